# A session of the editor in a folder of its own, its "Файл" menu and its file
# dialogs, and its end by Esc, driven with real X input. Sourced after xvfb.sh;
# the scripts set $main (the editor window) and $editor_pid.

folder=$(mktemp -d)
editor_pid=""
cleanup() {  # also ends a runtime the editor started, when a script keeps its id
    [ -n "$editor_pid" ] && kill "$editor_pid" 2>/dev/null
    [ -n "${runtime_pid:-}" ] && kill "$runtime_pid" 2>/dev/null
    rm -rf "$folder"
    true
}

# escape_ends_editor: Esc in the main window ends the editor with status 0, or the test fails.
escape_ends_editor() {
    xdotool windowfocus --sync "$main" 2>/dev/null || true
    sleep 0.3
    xdotool key Escape
    wait_for_exit "$editor_pid" || fail "Esc did not close the editor"
    editor_pid=""
    [ $status -eq 0 ] || fail "the editor exited with status $status"
}

# Places on the "Файл" menu, in the editor window's coordinates.
readonly file_menu_x=26 item_x=60 submenu_x=250
readonly new_y=28 open_y=51 save_as_y=98 insert_y=121
readonly new_project_item_y=28 project_item_y=51 static_object_item_y=165

open_file_menu() { open_menu "$file_menu_x"; }

# file_menu_item Y: the item of "Файл" at height Y.
file_menu_item() {
    open_file_menu || fail "the menu bar does not open Файл"
    xdotool mousemove --window "$main" "$item_x" "$1" click 1
}

# file_submenu_item PARENT-Y ITEM-Y: the item at ITEM-Y of the submenu of "Файл" at PARENT-Y.
file_submenu_item() {
    open_file_menu || fail "the menu bar does not open Файл"
    xdotool mousemove --window "$main" "$item_x" "$1"
    sleep 0.5
    # Along the parent's row first, so that the submenu stays open.
    xdotool mousemove --window "$main" "$submenu_x" "$1"
    sleep 0.3
    xdotool mousemove --window "$main" "$submenu_x" "$2" click 1
}

# answer_file_dialog TITLE PATH: types PATH into the file dialog named TITLE and accepts it.
answer_file_dialog() {
    local dialog
    dialog=$(wait_for_window --while "$editor_pid" --name "^$1\$") || fail "no $1 dialog appeared"
    sleep 0.5
    xdotool windowfocus --sync "$dialog" 2>/dev/null || true
    xdotool key ctrl+a
    xdotool type --delay 10 "$2"
    xdotool key Return
    wait_gone "^$1\$" || fail "the $1 dialog did not take $2"
}
