#!/usr/bin/env bash
# Textures a square as a user does, in real X windows under Xvfb with the
# real mouse and keys:
#  1. the upper part of the texture button opens the real file dialog, and
#     the fixture picture of four coloured quarters is typed into it;
#  2. solid view, texture fill, and a 100-pixel square drawn side by side
#     with the polygon tool: the square shows the picture upright, one
#     quarter in each corner;
#  3. "Сохранить как", "Создать → Новый проект" (the square goes), "Открыть →
#     Проект" of the saved file: the same quarters show at the same pixels;
#  4. Esc ends the editor with 0.
# TEXTURE_SMOKE_SHOTS=DIR keeps the three screenshots there.
#   tests/smoke/texture_smoke.sh build/Ortavel/Ortavel
set -euo pipefail
source "$(dirname "$0")/xvfb.sh"
source "$(dirname "$0")/editor_session.sh"
start_xvfb 321 360
editor=$(realpath "$1")
picture=$(realpath "$(dirname "$0")/../fixtures/quarters_16x16.bmp")

cp "$picture" "$folder/quarters.bmp"

# Places in the editor window's coordinates: the client area starts 19
# pixels down, below the menu bar.
readonly menu_bar=19
readonly solid_x=109 solid_y=$((19 + menu_bar))
readonly fill_texture_x=372 fill_texture_y=$((48 + menu_bar))
readonly polygon_tool_x=47 polygon_tool_y=$((48 + menu_bar))
readonly texture_button_x=405 texture_button_upper_y=$((43 + menu_bar))
# The square: 100 pixels a side, left of the view centre (640, 548).
readonly left=490 top=498 side=100

click_at() { xdotool mousemove --window "$main" "$1" "$2" click 1; sleep 0.3; }

# draw_side X1 Y1 X2 Y2: one side of the polygon, pressed at its start and
# released at its end, slowly enough for the polygon tool to see each step.
draw_side() {
    xdotool mousemove --window "$main" "$1" "$2" mousedown 1
    sleep 0.2
    xdotool mousemove --window "$main" $(( ($1 + $3) / 2 )) $(( ($2 + $4) / 2 ))
    sleep 0.1
    xdotool mousemove --window "$main" "$3" "$4"
    sleep 0.2
    xdotool mouseup 1
    sleep 0.3
}

# The middle of each corner's quarter of the square, and the quarter's
# colour: the picture's top row is red and green, its bottom row blue and
# yellow (tests/fixtures/make_bmp_fixtures.py).
readonly q=$((side / 4))
readonly -a probe_x=($((left + q)) $((left + side - q)) $((left + q)) $((left + side - q)))
readonly -a probe_y=($((top + q)) $((top + q)) $((top + side - q)) $((top + side - q)))
readonly -a probe_rgb=("200,40,40" "40,180,60" "50,70,220" "230,200,30")
readonly -a probe_name=("top left" "top right" "bottom left" "bottom right")

# shoot NAME: a screenshot of the editor window with the mouse out of the way.
shoot() {
    xdotool mousemove --window "$main" 1200 980
    sleep 1
    import -window "$main" "$folder/$1.png"
    if [ -n "${TEXTURE_SMOKE_SHOTS:-}" ]; then cp "$folder/$1.png" "$TEXTURE_SMOKE_SHOTS/"; fi
}

# check_quarters SHOT WHEN: each corner of the square shows its quarter.
check_quarters() {
    local k seen
    for k in 0 1 2 3; do
        seen=$(pixel "$folder/$1.png" "${probe_x[$k]}" "${probe_y[$k]}")
        near "$seen" "${probe_rgb[$k]}" ||
            fail "$2: the square's ${probe_name[$k]} shows $seen at ${probe_x[$k]},${probe_y[$k]}, not ${probe_rgb[$k]}"
    done
}

(cd "$folder" && LIBGL_ALWAYS_SOFTWARE=1 exec "$editor") & editor_pid=$!
main=$(wait_for_window --while "$editor_pid" --name '^Ortavel \(') || fail "no editor window appeared"
sleep 1

# 1. The picture through the texture button and the real file dialog.
click_at "$texture_button_x" "$texture_button_upper_y"
answer_file_dialog 'Открыть' "$folder/quarters.bmp"

# 2. Solid view, texture fill, the polygon tool, and the square side by side.
click_at "$solid_x" "$solid_y"
click_at "$fill_texture_x" "$fill_texture_y"
click_at "$polygon_tool_x" "$polygon_tool_y"
draw_side $left $top $((left + side)) $top
draw_side $((left + side)) $top $((left + side)) $((top + side))
draw_side $((left + side)) $((top + side)) $left $((top + side))
draw_side $left $((top + side)) $left $top
shoot drawn
check_quarters drawn "after drawing"

# 3. Saved, cleared by a new project, opened again.
file_menu_item "$save_as_y"
answer_file_dialog 'Сохранить как' "$folder/textured.orv"
[ -s "$folder/textured.orv" ] || fail "Сохранить как wrote no textured.orv"
grep -q "quarters.bmp" "$folder/textured.orv" || fail "textured.orv does not name the picture"
file_submenu_item "$new_y" "$new_project_item_y"
shoot cleared
[ "$(pixel "$folder/cleared.png" "${probe_x[0]}" "${probe_y[0]}")" = "srgb(0,0,0)" ] ||
    fail "the square still shows after Новый проект"
file_submenu_item "$open_y" "$project_item_y"
answer_file_dialog 'Открыть' "$folder/textured.orv"
wait_for_window --name '^Ortavel \(.*textured\.orv' >/dev/null || fail "the title does not name textured.orv after opening it"
shoot reopened
check_quarters reopened "after opening the saved project"
for k in 0 1 2 3; do
    [ "$(pixel "$folder/drawn.png" "${probe_x[$k]}" "${probe_y[$k]}")" = \
      "$(pixel "$folder/reopened.png" "${probe_x[$k]}" "${probe_y[$k]}")" ] ||
        fail "the ${probe_name[$k]} quarter shows another colour after opening the saved project"
done

# 4. Esc ends the editor.
escape_ends_editor
echo "texture smoke test passed on display $DISPLAY: the chosen picture textured the drawn square, saved and opened again alike"
