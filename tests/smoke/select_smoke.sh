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
start_xvfb

# Colours of the wireframe view the editor starts in.
readonly drawing_colour='srgb(128,128,0)'   # the default drawing colour (0.5, 0.5, 0)
readonly selected_colour='srgb(0,255,76)'   # selected points (0, 1, 0.3), which colour their sides
# Where the squares drawn below show, as LEFT TOP WIDTH HEIGHT: sides from 520
# to 600 and from 680 to 760 across, 508 to 588 down, each line a pixel wide.
readonly left_square='519 508 82 82'
readonly right_square='679 508 82 82'
readonly both_squares='519 508 242 82'
readonly nothing='none'

shot() { settled_shot "$main" "$folder/scene.png"; }

# box_near BOX BOX: both "none", or each of LEFT TOP WIDTH HEIGHT within 2 pixels.
box_near() {
    [ "$1" = "$2" ] && return 0
    awk -v a="$1" -v b="$2" 'BEGIN { if (split(a, x, " ") != 4 || split(b, y, " ") != 4) exit 1;
        for (i = 1; i <= 4; i++) if (x[i] - y[i] > 2 || y[i] - x[i] > 2) exit 1 }'
}

# scene_shows DRAWN SELECTED: a fresh settled screenshot whose drawing-colour
# pixels span DRAWN and whose selection-colour pixels span SELECTED.
scene_shows() {
    local drawn selected
    shot || { why="the window does not settle"; return 1; }
    drawn=$(colour_box "$folder/scene.png" "$scene_area" "$drawing_colour")
    selected=$(colour_box "$folder/scene.png" "$scene_area" "$selected_colour")
    box_near "$drawn" "$1" && box_near "$selected" "$2" && return 0
    why="the drawing colour spans $drawn (want $1), the selection colour $selected (want $2), each as LEFT TOP WIDTH HEIGHT"
    return 1
}

# The undo button shows a blue arrow while there is something to undo, a grey one otherwise.
undo_blueness() {
    convert "$folder/scene.png" -crop "$undo_button_area" +repage -format '%[fx:mean.b - mean.r]' info:
}
undo_shows() {  # undo_shows lit|grey: a fresh settled screenshot with the undo button so
    local bound=">0.03" blueness
    shot || { why="the window does not settle"; return 1; }
    [ "$1" = grey ] && bound="<0.01"
    blueness=$(undo_blueness)
    awk -v b="$blueness" "BEGIN { exit !(b $bound) }" && return 0
    why="the undo button is not $1 (blueness $blueness)"
    return 1
}

start_editor "$(realpath "$1")"
expect "at the start" scene_shows "$nothing" "$nothing"

# 1. Two squares with the polygon tool.
draw_square 520 508 80
draw_square 680 508 80
expect "after drawing two squares" scene_shows "$both_squares" "$nothing"
expect "after drawing" undo_shows lit

# 2. A frame around the left square selects it alone.
click_at "$frame_select_x" "$frame_select_y"
drag 490 478 630 618
rest_pointer
expect "after the frame around the left square" scene_shows "$right_square" "$left_square"

# 3. Delete the selection from the menu.
menu_item "$edit_menu_x" "$delete_item_x" "$delete_item_y"
answer_yes "Правка → Удалить"
expect "after Правка → Удалить" scene_shows "$right_square" "$nothing"

# 4. Undo takes back the polygon drawn last, the one left.
expect "after the deletion" undo_shows lit
click_at "$undo_button_x" "$undo_button_y"
expect "after undo" scene_shows "$nothing" "$nothing"
expect "with nothing left to undo" undo_shows grey

# 5. Esc asks whether to save the changed drawing; "Нет" ends the editor.
escape_asks_then_ends_editor
echo "select smoke test passed on display $DISPLAY: a framed square was selected, deleted from the menu, the other undone"
