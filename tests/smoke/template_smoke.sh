#!/usr/bin/env bash
# Composes an animated-texture template as a user does, in real X windows
# under Xvfb with the real mouse and keys:
#  1. "Текстуры → Создать шаблон анимированной текстуры" opens the dialog,
#     titled as a new template;
#  2. "Добавить текстуру" and the real file dialog take the picture of four
#     coloured quarters: the preview shows it upright;
#  3. a second picture, of other colours, is added; "Анимировать" makes the
#     preview change between the two, and again stops it;
#  4. "Сохранить шаблон" and the real save dialog write the sat file: both
#     frames named in it, and the title names the file;
#  5. "Закрыть" closes the dialog, and Esc ends the editor with 0.
# TEMPLATE_SMOKE_SHOTS=DIR keeps the screenshots there.
#   tests/smoke/template_smoke.sh build/Ortavel/Ortavel
set -euo pipefail
source "$(dirname "$0")/xvfb.sh"
source "$(dirname "$0")/editor_session.sh"
start_xvfb
pictures=$(realpath "$(dirname "$0")/../fixtures/pictures")
cp "$pictures/quarters_16x16.bmp" "$folder/quarters.bmp"
# A 2x2 picture of three colours (make_bmp_fixtures.py); its top left is no red.
cp "$pictures/paletted8_2x2.bmp" "$folder/second.bmp"

readonly new_title='^Шаблон анимированной текстуры  -  \[  Новый  \]$'
readonly -a quarter_rgb=("200,40,40" "40,180,60" "50,70,220" "230,200,30")
readonly -a quarter_name=("top left" "top right" "bottom left" "bottom right")

# click_in_template X Y: a click in the template dialog.
click_in_template() {
    xdotool mousemove --window "$template" "$1" "$2" click 1
}

shoot() {  # shoot NAME: a screenshot of the dialog, kept in $TEMPLATE_SMOKE_SHOTS too
    import -window "$template" "$folder/$1.png" 2>/dev/null || { why="no screenshot of the dialog"; return 1; }
    if [ -n "${TEMPLATE_SMOKE_SHOTS:-}" ]; then cp "$folder/$1.png" "$TEMPLATE_SMOKE_SHOTS/"; fi
}

# quarters_show SHOT: the preview shows the four quarters, each in its corner.
quarters_show() {
    shoot "$1" && probes_show "$folder/$1.png" template_quarter_x template_quarter_y quarter_rgb quarter_name
}

# other_frame_shows SHOT: the preview's top left is not the first picture's red.
other_frame_shows() {
    local seen
    shoot "$1" || return 1
    seen=$(pixel "$folder/$1.png" "${template_quarter_x[0]}" "${template_quarter_y[0]}")
    near "$seen" "${quarter_rgb[0]}" || return 0
    why="the preview's top left stays $seen"
    return 1
}

template_title_matches() {
    local title
    title=$(xdotool getwindowname "$template" 2>/dev/null) && grep -Eq "$1" <<<"$title"
}

start_editor "$(realpath "$1")"

# 1. The menu command opens the dialog.
menu_item "$textures_menu_x" "$animated_template_x" "$animated_template_y"
template=$(editor_window "$new_title") || fail "the menu command opened no template dialog"

# 2. A frame through the real file dialog, shown upright.
click_in_template "$template_add_x" "$template_add_y"
answer_file_dialog 'Открыть' "$folder/quarters.bmp"
expect "after adding the first frame" quarters_show first

# 3. A second frame; the animation goes from one to the other and stops.
click_in_template "$template_add_x" "$template_add_y"
answer_file_dialog 'Открыть' "$folder/second.bmp"
expect "after adding the second frame" other_frame_shows second
click_in_template "$template_animate_x" "$template_animate_y"
expect "the animation does not come to the first frame" quarters_show playing_first
expect "the animation does not go on to the second frame" other_frame_shows playing_second
click_in_template "$template_animate_x" "$template_animate_y"

# 4. Saved through the real save dialog.
click_in_template "$template_save_x" "$template_save_y"
answer_file_dialog 'Сохранить как' "$folder/smoke.sat"
wait_for_saved_file "$folder/smoke.sat" "Сохранить шаблон wrote no smoke.sat"
[ "$(head -n 1 "$folder/smoke.sat")" = $'1 \r' ] || fail "smoke.sat does not begin with the last index 1"
grep -q "^!$folder/quarters.bmp"$'\r$' "$folder/smoke.sat" || fail "smoke.sat does not name quarters.bmp"
grep -q "^!second.bmp"$'\r$' "$folder/smoke.sat" || fail "smoke.sat does not name second.bmp"
within "$smoke_timeout" template_title_matches '\[  smoke\.sat  \]$' ||
    fail "the dialog's title does not name smoke.sat ('$(xdotool getwindowname "$template")')"

# 5. Closed, and the editor ended.
click_in_template "$template_close_x" "$template_close_y"
wait_window_gone "$template" || fail "Закрыть did not close the template dialog"
escape_ends_editor
echo "template smoke test passed on display $DISPLAY: two frames added, previewed upright, animated and saved"
