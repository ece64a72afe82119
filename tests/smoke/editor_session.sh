# A session of the editor in a folder of its own, driven with real X input:
# its start, its menus and file dialogs, clicks, drags and polygons drawn with
# the mouse, waits for its title and its saved files, and its end by Esc.
# Sourced after xvfb.sh; start_editor sets $main (the editor window) and
# $editor_pid, which the other helpers act on.

source "$(dirname "${BASH_SOURCE[0]}")/places.sh"

readonly box_title='^Ortavel$'  # message boxes carry the program's name
readonly axis_colour='srgb(255,0,255)'  # the origin marker's axes

# editor_window PATTERN: prints the id of the editor's first shown window
# named PATTERN; false after the timeout, or at once when the editor has ended.
editor_window() { wait_for_window --while "$editor_pid" --name "$1"; }

axes_shown() {
    import -window "$main" "$folder/start.png" 2>/dev/null &&
        [ "$(colour_box "$folder/start.png" "$scene_area" "$axis_colour")" != none ]
}

# What a started editor was doing when no window of it showed: the windows
# the server knows by its name and, where gdb is at hand, its threads' stacks.
report_editor_start() {
    echo "Windows named Ortavel:"
    xwininfo -root -tree 2>/dev/null | grep -i 'ortavel' | head -n 5 || true
    command -v gdb >/dev/null || return 0
    echo "The editor's threads:"
    timeout 30 gdb -batch -p "$editor_pid" -ex 'thread apply all bt 12' 2>/dev/null |
        grep -E '^(Thread|#)' | head -n 80 || true
}

# start_editor PROGRAM: PROGRAM started in $folder, its main window shown with
# a document's title and the drawing area painted, ready for input.
start_editor() {
    (cd "$folder" && LIBGL_ALWAYS_SOFTWARE=1 exec "$1") & editor_pid=$!
    if ! main=$(editor_window '^Ortavel \('); then
        process_ended "$editor_pid" && fail "the editor exited before showing its window"
        report_editor_start
        fail "no editor window appeared"
    fi
    within "$smoke_timeout" axes_shown || fail "the drawing area shows no axes"
}

# escape_ends_editor: Esc in the main window ends the editor with status 0, or the test fails.
escape_ends_editor() {
    xdotool windowfocus --sync "$main" 2>/dev/null || true
    xdotool key Escape
    wait_for_exit "$editor_pid" || fail "Esc did not close the editor"
    editor_pid=""
    [ $status -eq 0 ] || fail "the editor exited with status $status"
}

# escape_asks_then_ends_editor: Esc on an unsaved drawing asks whether to
# save it; "Нет" (the second button, reached with Tab and pressed with the
# space bar, as on a keyboard) ends the editor with status 0.
escape_asks_then_ends_editor() {
    local box
    xdotool windowfocus --sync "$main" 2>/dev/null || true
    xdotool key Escape
    box=$(editor_window "$box_title") || fail "Esc on an unsaved drawing ended the editor without asking"
    xdotool windowfocus --sync "$box" 2>/dev/null || true
    xdotool key --window "$box" Tab space
    wait_for_exit "$editor_pid" || fail "Нет to the save question did not close the editor"
    editor_pid=""
    [ $status -eq 0 ] || fail "the editor exited with status $status"
}

title_matches() {
    local title
    title=$(xdotool getwindowname "$main" 2>/dev/null) && grep -Eq "$1" <<<"$title"
}

# wait_for_title PATTERN WHAT: waits for the main window's title to match, or fails.
wait_for_title() {
    within "$smoke_timeout" title_matches "$1" ||
        fail "$2 (the title is '$(xdotool getwindowname "$main" 2>/dev/null)')"
}

# ---------------------------------------------------------------------------
# The mouse, in the editor window's coordinates

rest_pointer() { xdotool mousemove --window "$main" "$rest_x" "$rest_y"; }

# click_at X Y: a click in the editor window, the cursor then put aside.
click_at() {
    xdotool mousemove --window "$main" "$1" "$2" click 1
    rest_pointer
}

# drag X1 Y1 X2 Y2: pressed at the first point, moved through the middle,
# released at the second.
drag() {
    xdotool mousemove --window "$main" "$1" "$2" mousedown 1
    xdotool mousemove --window "$main" $((($1 + $3) / 2)) $((($2 + $4) / 2))
    xdotool mousemove --window "$main" "$3" "$4" mouseup 1
}

# draw_polygon X1 Y1 X2 Y2 X3 Y3 ...: a polygon with the polygon tool, as a
# user draws it: pressed on the first corner and dragged along the first
# side, which places both its ends, then a click on each further corner, and
# one on the first again to close it. The cursor is then put aside.
draw_polygon() {
    local x1=$1 y1=$2
    drag "$1" "$2" "$3" "$4"
    shift 4
    while [ $# -ge 2 ]; do
        xdotool mousemove --window "$main" "$1" "$2" click 1
        shift 2
    done
    xdotool mousemove --window "$main" "$x1" "$y1" click 1
    rest_pointer
}

# draw_square LEFT TOP SIDE: its corners clockwise from the top left.
draw_square() {
    local l=$1 t=$2 r=$(($1 + $3)) b=$(($2 + $3))
    draw_polygon "$l" "$t" "$r" "$t" "$r" "$b" "$l" "$b"
}

# ---------------------------------------------------------------------------
# Menus

# open_menu X: a click on the menu bar's title at X, and its popup shown.
open_menu() {
    xdotool mousemove --window "$main" "$1" "$menu_bar_y" click 1
    within "$smoke_timeout" popup_shown
}

# menu_item TITLE-X ITEM-X ITEM-Y: the item at ITEM-X ITEM-Y of the menu whose title is at TITLE-X.
menu_item() {
    open_menu "$1" || fail "the menu bar does not open the menu at x $1"
    click_at "$2" "$3"
}

# file_menu_item Y: the item of "Файл" at height Y.
file_menu_item() { menu_item "$file_menu_x" "$file_item_x" "$1"; }

# file_submenu_item PARENT-Y ITEM-Y: the item at ITEM-Y of the submenu of "Файл" at PARENT-Y.
file_submenu_item() {
    open_menu "$file_menu_x" || fail "the menu bar does not open Файл"
    xdotool mousemove --window "$main" "$file_item_x" "$1" click 1
    within "$smoke_timeout" popups_shown 2 || fail "the item of Файл at y $1 opens no submenu"
    # Along the parent's row first, so that the submenu stays open.
    xdotool mousemove --window "$main" "$file_submenu_x" "$1"
    click_at "$file_submenu_x" "$2"
}

# ---------------------------------------------------------------------------
# Dialogs and boxes

# answer_text_dialog PATTERN TEXT: types TEXT over the field of the dialog
# whose title matches PATTERN and accepts it.
answer_text_dialog() {
    local dialog
    dialog=$(editor_window "$1") || fail "no dialog $1 appeared"
    xdotool windowfocus --sync "$dialog" 2>/dev/null || true
    xdotool key ctrl+a
    xdotool type --delay 10 "$2"
    xdotool key Return
    wait_gone "$1" || fail "the dialog $1 did not take $2"
}

# answer_file_dialog TITLE PATH: types PATH into the file dialog named TITLE and accepts it.
answer_file_dialog() { answer_text_dialog "^$1\$" "$2"; }

# answer_yes WHAT: clicks "Да" in the editor's yes/no box, which WHAT brought.
answer_yes() {
    local box WIDTH HEIGHT
    box=$(editor_window "$box_title") || fail "$1 brought no box"
    eval "$(xdotool getwindowgeometry --shell "$box" | grep -E '^(WIDTH|HEIGHT)=')"
    xdotool mousemove --window "$box" $((WIDTH - box_yes_from_right)) $((HEIGHT - box_yes_from_bottom)) click 1
    wait_gone "$box_title" || fail "a click on Да did not answer the box $1 brought"
}

# ---------------------------------------------------------------------------
# Saved files

# saved_file PATH: true once PATH is whole: there, not empty, its size as at
# the last look, and the editor's temporary file beside it
# (".ortavel-save.XXXXXX", renamed to NAME once written) gone; 2, to give up, when the editor shows a
# box instead or has ended.
saved_file() {
    local size temps
    if visible_window --name "$box_title" >/dev/null; then
        why="the editor showed a box instead"
        return 2
    fi
    process_ended "$editor_pid" && { why="the editor has ended"; return 2; }
    size=$(stat -c %s "$1" 2>/dev/null || echo 0)
    temps=$(find "$(dirname "$1")" -maxdepth 1 -name ".ortavel-save.??????" | wc -l)
    if [ "$size" -gt 0 ] && [ "$temps" -eq 0 ] && [ "$size" = "$last_saved_size" ]; then
        return 0
    fi
    last_saved_size=$size
    why="its size is $size bytes, $temps temporary files beside it"
    return 1
}

# wait_for_saved_file PATH WHAT: waits until the editor has written PATH whole, or fails.
wait_for_saved_file() {
    last_saved_size=""
    expect "$2" saved_file "$1"
}
