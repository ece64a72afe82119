# The editor's "Файл" menu and its file dialogs, driven with real X input.
# Sourced after xvfb.sh by the smoke tests that open and save documents; they
# set $main (the editor window) and $editor_pid.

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
