#!/usr/bin/env bash
# Textures a square as a user does, in real X windows under Xvfb with the
# real mouse and keys:
#  1. the upper part of the texture button opens the real file dialog, and
#     the fixture picture of four coloured quarters is typed into it;
#  2. solid view, texture fill, and a 100-pixel square drawn with the
#     polygon tool: the square shows the picture upright, one quarter in
#     each corner;
#  3. "Сохранить как", "Создать → Новый проект" (the square goes), "Открыть →
#     Проект" of the saved file: the same quarters show at the same pixels;
#  4. Esc ends the editor with 0.
# TEXTURE_SMOKE_SHOTS=DIR keeps the three screenshots there.
#   tests/smoke/texture_smoke.sh build/Ortavel/Ortavel
set -euo pipefail
source "$(dirname "$0")/xvfb.sh"
source "$(dirname "$0")/editor_session.sh"
start_xvfb
picture=$(realpath "$(dirname "$0")/../fixtures/pictures/quarters_16x16.bmp")

cp "$picture" "$folder/quarters.bmp"

# The square: 100 pixels a side, left of the view centre.
readonly side=100 left=$((view_centre_x - 150)) top=$((view_centre_y - 50))

# The middle of each corner's quarter of the square, and the quarter's
# colour: the picture's top row is red and green, its bottom row blue and
# yellow (tests/fixtures/pictures/make_bmp_fixtures.py).
readonly q=$((side / 4))
readonly -a probe_x=($((left + q)) $((left + side - q)) $((left + q)) $((left + side - q)))
readonly -a probe_y=($((top + q)) $((top + q)) $((top + side - q)) $((top + side - q)))
readonly -a probe_rgb=("200,40,40" "40,180,60" "50,70,220" "230,200,30")
readonly -a probe_name=("top left" "top right" "bottom left" "bottom right")

# shoot NAME: a settled screenshot of the editor window, kept in
# $TEXTURE_SMOKE_SHOTS too when that names a folder.
shoot() {
    settled_shot "$main" "$folder/$1.png" || { why="the window does not settle"; return 1; }
    if [ -n "${TEXTURE_SMOKE_SHOTS:-}" ]; then cp "$folder/$1.png" "$TEXTURE_SMOKE_SHOTS/"; fi
}

# quarters_show SHOT: a new settled screenshot in which each corner of the square shows its quarter.
quarters_show() {
    shoot "$1" && probes_show "$folder/$1.png" probe_x probe_y probe_rgb probe_name
}

# square_gone SHOT: a new settled screenshot showing the background where the square's first quarter was.
square_gone() {
    shoot "$1" || return 1
    [ "$(pixel "$folder/$1.png" "${probe_x[0]}" "${probe_y[0]}")" = "srgb(0,0,0)" ]
}

start_editor "$(realpath "$1")"

# 1. The picture through the texture button and the real file dialog.
click_at "$texture_button_x" "$texture_button_upper_y"
answer_file_dialog 'Открыть' "$folder/quarters.bmp"

# 2. Solid view, texture fill, the polygon tool, and the square.
click_at "$solid_view_x" "$solid_view_y"
click_at "$fill_texture_x" "$fill_texture_y"
click_at "$polygon_tool_x" "$polygon_tool_y"
draw_square "$left" "$top" "$side"
expect "after drawing" quarters_show drawn

# 3. Saved, cleared by a new project, opened again.
file_menu_item "$save_as_y"
answer_file_dialog 'Сохранить как' "$folder/textured.orv"
wait_for_saved_file "$folder/textured.orv" "Сохранить как wrote no textured.orv"
grep -q "quarters.bmp" "$folder/textured.orv" || fail "textured.orv does not name the picture"
file_submenu_item "$new_y" "$new_project_item_y"
expect "the square still shows after Новый проект" square_gone cleared
file_submenu_item "$open_y" "$project_item_y"
answer_file_dialog 'Открыть' "$folder/textured.orv"
wait_for_title '^Ortavel \(.*textured\.orv' "the title does not name textured.orv after opening it"
expect "after opening the saved project" quarters_show reopened
for k in 0 1 2 3; do
    [ "$(pixel "$folder/drawn.png" "${probe_x[$k]}" "${probe_y[$k]}")" = \
      "$(pixel "$folder/reopened.png" "${probe_x[$k]}" "${probe_y[$k]}")" ] ||
        fail "the ${probe_name[$k]} quarter shows another colour after opening the saved project"
done

# 4. Esc ends the editor.
escape_ends_editor
echo "texture smoke test passed on display $DISPLAY: the chosen picture textured the drawn square, saved and opened again alike"
