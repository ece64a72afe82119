#!/usr/bin/env bash
# Selects, deletes and takes back polygons as a user does, in a real editor
# window under Xvfb with real mouse input, checking the drawing area's pixels
# after every step:
#  1. two 80-pixel squares drawn with the polygon tool the editor starts with
#     both show in the drawing colour, and the palette's undo button lights up;
#  2. "Выделить рамкой" on the palette and a frame dragged around the left
#     square: it alone shows in the selection colour;
#  3. "Правка → Удалить", the box "Выделение будет удалено" answered "Да"
#     with the mouse: only the right square is left, where it was drawn;
#  4. the palette's undo takes that last polygon back: the drawing area is
#     empty and the undo button greys, there being nothing left to undo;
#  5. Esc ends the editor with 0.
#   tests/smoke/select_smoke.sh build/Ortavel/Ortavel
set -euo pipefail
source "$(dirname "$0")/xvfb.sh"
source "$(dirname "$0")/editor_session.sh"
start_xvfb 241 280
editor=$(realpath "$1")
box_title='^Ortavel$'  # message boxes carry the program's name

# Colours of the wireframe view the editor starts in.
readonly drawing_colour='srgb(128,128,0)'   # the default drawing colour (0.5, 0.5, 0)
readonly selected_colour='srgb(0,255,76)'   # selected points (0, 1, 0.3), which colour their sides
readonly axis_colour='srgb(255,0,255)'      # the origin marker's axes
# The drawing area between the palette and the status bar, in window coordinates.
readonly scene_area=1270x860+5+100
# Where the squares drawn below show, as LEFT TOP WIDTH HEIGHT: sides from 520
# to 600 and from 680 to 760 across, 508 to 588 down, each line a pixel wide.
readonly left_square='519 508 82 82'
readonly right_square='679 508 82 82'
readonly both_squares='519 508 242 82'
readonly nothing='none'

# Places in the editor window: palette buttons, the "Правка" menu, a spot off the drawing.
readonly undo_button_x=17 undo_button_y=38
readonly undo_button_area=24x24+6+27
readonly frame_select_x=466 frame_select_y=68
readonly edit_menu_x=80 delete_item_x=105 delete_item_y=75
readonly rest_x=1200 rest_y=990  # on the status bar, where the cursor draws nothing in the scene

# draw_square LEFT TOP SIDE: four sides dragged clockwise; the last closes the polygon.
draw_square() {
    local l=$1 t=$2 r=$(($1 + $3)) b=$(($2 + $3))
    drag "$l" "$t" "$r" "$t"
    drag "$r" "$t" "$r" "$b"
    drag "$r" "$b" "$l" "$b"
    drag "$l" "$b" "$l" "$t"
}

click_at() {  # click_at X Y: a click in the editor window, the cursor then put aside
    xdotool mousemove --window "$main" "$1" "$2" click 1
    xdotool mousemove --window "$main" "$rest_x" "$rest_y"
}

shot() { import -window "$main" "$folder/scene.png"; }

# box_near BOX BOX: both "none", or each of LEFT TOP WIDTH HEIGHT within 2 pixels.
box_near() {
    [ "$1" = "$2" ] && return 0
    awk -v a="$1" -v b="$2" 'BEGIN { if (split(a, x, " ") != 4 || split(b, y, " ") != 4) exit 1;
        for (i = 1; i <= 4; i++) if (x[i] - y[i] > 2 || y[i] - x[i] > 2) exit 1 }'
}

# scene_shows DRAWN SELECTED: a fresh screenshot whose drawing-colour pixels
# span DRAWN and whose selection-colour pixels span SELECTED.
scene_shows() {
    shot
    box_near "$(colour_box "$folder/scene.png" "$scene_area" "$drawing_colour")" "$1" &&
        box_near "$(colour_box "$folder/scene.png" "$scene_area" "$selected_colour")" "$2"
}

# expect_scene WHEN DRAWN SELECTED: waits for the drawing area to show so, or fails.
expect_scene() {
    within "$smoke_timeout" scene_shows "$2" "$3" && return 0
    fail "$1: the drawing colour spans $(colour_box "$folder/scene.png" "$scene_area" "$drawing_colour")" \
         "(want $2), the selection colour $(colour_box "$folder/scene.png" "$scene_area" "$selected_colour")" \
         "(want $3), each as LEFT TOP WIDTH HEIGHT"
}

axes_shown() { shot; [ "$(colour_box "$folder/scene.png" "$scene_area" "$axis_colour")" != "$nothing" ]; }

# The undo button shows a blue arrow while there is something to undo, a grey one otherwise.
undo_blueness() {
    convert "$folder/scene.png" -crop "$undo_button_area" +repage -format '%[fx:mean.b - mean.r]' info:
}
undo_shows() {  # undo_shows lit|grey: a fresh screenshot with the undo button so
    shot
    local bound=">0.03"
    [ "$1" = grey ] && bound="<0.01"
    awk -v b="$(undo_blueness)" "BEGIN { exit !(b $bound) }"
}
expect_undo() {  # expect_undo WHEN lit|grey: waits for the undo button to show so, or fails
    within "$smoke_timeout" undo_shows "$2" || fail "$1: the undo button is not $2 (blueness $(undo_blueness))"
}

# answer_yes: clicks "Да", the left of the delete box's two buttons at its bottom right.
answer_yes() {
    local box WIDTH HEIGHT
    box=$(wait_for_window --while "$editor_pid" --name "$box_title") ||
        fail "Правка → Удалить brought no box about the deletion"
    eval "$(xdotool getwindowgeometry --shell "$box" | grep -E '^(WIDTH|HEIGHT)=')"
    xdotool mousemove --window "$box" $((WIDTH - 139)) $((HEIGHT - 23)) click 1
    wait_gone "$box_title" || fail "a click on Да did not answer the delete box"
}

(cd "$folder" && LIBGL_ALWAYS_SOFTWARE=1 exec "$editor") & editor_pid=$!
main=$(wait_for_window --while "$editor_pid" --name '^Ortavel \(') || fail "no editor window appeared"
within "$smoke_timeout" axes_shown || fail "the drawing area shows no axes"
expect_scene "at the start" "$nothing" "$nothing"

# 1. Two squares with the polygon tool.
draw_square 520 508 80
draw_square 680 508 80
xdotool mousemove --window "$main" "$rest_x" "$rest_y"
expect_scene "after drawing two squares" "$both_squares" "$nothing"
expect_undo "after drawing" lit

# 2. A frame around the left square selects it alone.
click_at "$frame_select_x" "$frame_select_y"
drag 490 478 630 618
xdotool mousemove --window "$main" "$rest_x" "$rest_y"
expect_scene "after the frame around the left square" "$right_square" "$left_square"

# 3. Delete the selection from the menu.
open_menu "$edit_menu_x" || fail "the menu bar does not open Правка"
click_at "$delete_item_x" "$delete_item_y"
answer_yes
expect_scene "after Правка → Удалить" "$right_square" "$nothing"

# 4. Undo takes back the polygon drawn last, the one left.
expect_undo "after the deletion" lit
click_at "$undo_button_x" "$undo_button_y"
expect_scene "after undo" "$nothing" "$nothing"
expect_undo "with nothing left to undo" grey

# 5. Esc ends the editor.
escape_ends_editor
echo "select smoke test passed on display $DISPLAY: a framed square was selected, deleted from the menu, the other undone"
