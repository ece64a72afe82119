#!/usr/bin/env bash
# Inserts a static object into a new project as a user does, in real X
# windows under Xvfb with real mouse and keys, and saves it:
#  1. "Файл → Вставить → Неподвижный объект", the fixture square.nob typed
#     into the real file dialog, its proposed name accepted: the flat green
#     square stands on the origin marker and shows, seen from above in plane
#     ZX, as an 80-pixel square about the view centre;
#  2. "Файл → Сохранить как" first.orv, "Файл → Открыть → Проект" of it (the
#     square shows again), "Сохранить как" second.orv: the two saves are the
#     same bytes, but for the static row count, which opening raises by one;
#  3. Esc ends the editor with 0.
#   tests/smoke/insert_smoke.sh build/Ortavel/Ortavel
set -euo pipefail
source "$(dirname "$0")/xvfb.sh"
source "$(dirname "$0")/editor_session.sh"
start_xvfb
fixture=$(realpath "$(dirname "$0")/../fixtures/documents/square.nob")

cp "$fixture" "$folder/square.nob"

# square_shows SHOT: the green square, from above in plane ZX: 80 pixels a
# side about the view centre, drawn as its outline in the wireframe view the
# editor starts in. Checked by the box around every pure green pixel of a
# settled screenshot's drawing.
square_shows() {
    local shot="$folder/$1.png" box
    settled_shot "$main" "$shot" || { why="the window does not settle"; return 1; }
    box=$(colour_box "$shot" 1000x800+140+148 '#00ff00')
    awk -v b="$box" -v x="$view_centre_x" -v y="$view_centre_y" 'BEGIN { split(b, v, " ");
        l = v[1] - x; t = v[2] - y; w = v[3]; h = v[4];
        exit !(w >= 78 && w <= 84 && h >= 78 && h <= 84 && l >= -43 && l <= -38 && t >= -43 && t <= -38) }' &&
        return 0
    why="the green square's pixels span $box (left top width height), not 80 x 80 about the view centre"
    return 1
}

start_editor "$(realpath "$1")"

# 1. The insertion through the real file dialog and the name dialog.
file_submenu_item "$insert_y" "$static_object_item_y"
answer_file_dialog 'Открыть' "$folder/square.nob"
name_dialog=$(editor_window '^Имя объекта$') || fail "no Имя объекта dialog after the file was chosen"
xdotool windowfocus --sync "$name_dialog" 2>/dev/null || true
xdotool key Return
wait_gone '^Имя объекта$' || fail "Enter did not accept the proposed name"
rest_pointer
expect "after the insertion" square_shows inserted

# 2. Save, open again, save again.
file_menu_item "$save_as_y"
answer_file_dialog 'Сохранить как' "$folder/first.orv"
wait_for_saved_file "$folder/first.orv" "Сохранить как wrote no first.orv"
file_submenu_item "$open_y" "$project_item_y"
answer_file_dialog 'Открыть' "$folder/first.orv"
wait_for_title '^Ortavel \(.*first\.orv' "the title does not name first.orv after opening it"
expect "after opening the saved project" square_shows reopened
file_menu_item "$save_as_y"
answer_file_dialog 'Сохранить как' "$folder/second.orv"
wait_for_saved_file "$folder/second.orv" "Сохранить как wrote no second.orv"

# The preamble: points, lightmaps flag, controlled point count, last
# autonomous index (-1: no row count follows), last static index, static row count.
first_rows=$(awk 'NR == 1 { print $6; exit }' "$folder/first.orv")
second_rows=$(awk 'NR == 1 { print $6; exit }' "$folder/second.orv")
[ "$(awk 'NR == 1 { print $4, $5; exit }' "$folder/first.orv")" = "-1 0" ] ||
    fail "first.orv does not hold one static object and no autonomous one: $(head -c 80 "$folder/first.orv")"
[ "$first_rows" -ge 5 ] && [ "$second_rows" -eq $((first_rows + 1)) ] ||
    fail "the static row count went from $first_rows to $second_rows, not up by one"
cmp <(awk 'NR == 1 { $6 = "R" } { print }' "$folder/first.orv") \
    <(awk 'NR == 1 { $6 = "R" } { print }' "$folder/second.orv") >/dev/null ||
    fail "opening first.orv and saving it again gives other bytes: $(diff <(tr ' ' '\n' < "$folder/first.orv") \
         <(tr ' ' '\n' < "$folder/second.orv") | head -n 6 | tr '\n' ' ')"

# 3. Esc ends the editor.
escape_ends_editor
echo "insert smoke test passed on display $DISPLAY: the inserted square showed, saved and opened again alike"
