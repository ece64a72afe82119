#!/usr/bin/env bash
# The copier texture and the OpenGL listing in real X windows under Xvfb,
# with real mouse, keys and file dialog; the editor finds the desktop's
# opener only in a folder of the test's own:
#  1. "Текстуры → Вывод текстуры копира" of the four-quarter picture: it
#     fills the drawing area about the view centre, each quarter darkened by
#     the copier tint;
#  2. a square drawn over the picture's middle in the solid view, the picture
#     bound and laid on it ("Нет" to keeping the drawing colour), the picture
#     hidden: each corner of the square shows the quarter it lay over, in full;
#  3. "Показать / скрыть текстурные ячейки": the square shows the cells' blue
#     lines, and the picture again once they are hidden;
#  4. "Генерировать код OpenGL" without an opener: a box says so, and
#     Kod_OpenGL.txt lies in the editor's folder; with the opener there, the
#     opener is asked to show that file;
#  5. Esc asks about the unsaved drawing; "Нет" ends the editor with 0.
# COPIER_SMOKE_SHOTS=DIR keeps the screenshots there.
#   tests/smoke/copier_smoke.sh build/Ortavel/Ortavel
set -euo pipefail
source "$(dirname "$0")/xvfb.sh"
source "$(dirname "$0")/editor_session.sh"
start_xvfb
picture=$(realpath "$(dirname "$0")/../fixtures/pictures/quarters_16x16.bmp")
cp "$picture" "$folder/quarters.bmp"

# The editor's only PATH is a folder that holds no opener until step 4 puts one there.
mkdir -p "$folder/bin"
printf '#!/bin/sh\nPATH=%q exec %q\n' "$folder/bin" "$(realpath "$1")" >"$folder/editor-without-opener"
chmod +x "$folder/editor-without-opener"

# The picture is fitted square into the drawing area, about the view centre;
# its quarters show red, green, blue and yellow (make_bmp_fixtures.py),
# halved by the copier tint of 0.5.
readonly quarter=150
readonly -a probe_x=($((view_centre_x - quarter)) $((view_centre_x + quarter)) $((view_centre_x - quarter)) $((view_centre_x + quarter)))
readonly -a probe_y=($((view_centre_y - quarter)) $((view_centre_y - quarter)) $((view_centre_y + quarter)) $((view_centre_y + quarter)))
readonly -a full_rgb=("200,40,40" "40,180,60" "50,70,220" "230,200,30")
readonly -a tinted_rgb=("100,20,20" "20,90,30" "25,35,110" "115,100,15")
readonly -a probe_name=("top left" "top right" "bottom left" "bottom right")

# The square over the picture's middle, a corner in each quarter.
readonly side=400 left=$((view_centre_x - 200)) top=$((view_centre_y - 200))

shoot() {
    settled_shot "$main" "$folder/$1.png" || { why="the window does not settle"; return 1; }
    if [ -n "${COPIER_SMOKE_SHOTS:-}" ]; then cp "$folder/$1.png" "$COPIER_SMOKE_SHOTS/"; fi
}

# quarters_show SHOT COLOURS-ARRAY-NAME: each probe shows its quarter's colour.
quarters_show() {
    shoot "$1" && probes_show "$folder/$1.png" probe_x probe_y "$2" probe_name
}

# cells_show: in the square's red quarter, where the picture has no blue,
# blue cell lines cross every ten pixels.
cells_show() {
    local share
    shoot cells || return 1
    share=$(convert "$folder/cells.png" -crop "150x150+$((left + 10))+$((top + 10))" +repage \
        -fx 'b > r + 0.2 && b > g + 0.2 ? 1 : 0' -format '%[fx:mean]' info:)
    awk -v s="$share" 'BEGIN { exit !(s > 0.05) }' && return 0
    why="only a share of $share of the square's red quarter is blue"
    return 1
}

# answer_no WHAT: "Нет", the second button of the box WHAT brought, from the keyboard.
answer_no() {
    local box
    box=$(editor_window "$box_title") || fail "$1 brought no box"
    xdotool windowfocus --sync "$box" 2>/dev/null || true
    xdotool key --window "$box" Tab space
    wait_gone "$box_title" || fail "Нет did not answer the box $1 brought"
}

# answer_ok WHAT: "OK" of the box WHAT brought, from the keyboard.
answer_ok() {
    local box
    box=$(editor_window "$box_title") || fail "$1 brought no box"
    xdotool windowfocus --sync "$box" 2>/dev/null || true
    xdotool key --window "$box" space
    wait_gone "$box_title" || fail "OK did not close the box $1 brought"
}

box_tells_no_viewer() {
    local box
    box=$(visible_window --name "$box_title") || { why="no box"; return 1; }
    import -window "$box" "$folder/no-viewer.png" 2>/dev/null || { why="the box cannot be shot"; return 1; }
    if [ -n "${COPIER_SMOKE_SHOTS:-}" ]; then cp "$folder/no-viewer.png" "$COPIER_SMOKE_SHOTS/"; fi
    shows_text "$folder/no-viewer.png"
}

# listing_written: the whole listing is UTF-8, as the text viewer reads it.
listing_written() {
    iconv -f UTF-8 -t UTF-8 "$folder/Kod_OpenGL.txt" >/dev/null 2>&1 &&
        grep -q '^// Код прорисовки:' "$folder/Kod_OpenGL.txt" &&
        grep -q '^glBegin(GL_QUADS);' "$folder/Kod_OpenGL.txt"
}

start_editor "$folder/editor-without-opener"

# 1. The picture behind the drawing.
menu_item "$textures_menu_x" "$textures_item_x" "$load_copier_y"
answer_file_dialog 'Открыть' "$folder/quarters.bmp"
expect "the copier picture does not show its quarters" quarters_show copier tinted_rgb

# 2. A square over it, textured from it where it lies.
click_at "$solid_view_x" "$solid_view_y"
click_at "$polygon_tool_x" "$polygon_tool_y"
draw_square "$left" "$top" "$side"
menu_item "$textures_menu_x" "$textures_item_x" "$bind_copier_y"
menu_item "$textures_menu_x" "$textures_item_x" "$auto_coordinates_y"
answer_no "Автогенерация текстурных координат"
menu_item "$actions_menu_x" "$actions_item_x" "$show_copier_y"
expect "the square does not show the picture it lay over" quarters_show textured full_rgb

# 3. The texture cells.
menu_item "$actions_menu_x" "$actions_item_x" "$texture_cells_y"
expect "the texture cells do not show" cells_show
menu_item "$actions_menu_x" "$actions_item_x" "$texture_cells_y"
expect "the square does not show the picture after the cells" quarters_show uncelled full_rgb

# 4. The listing, first without a text viewer, then with one.
menu_item "$actions_menu_x" "$actions_item_x" "$opengl_code_y"
expect "no box says that no text viewer is set" box_tells_no_viewer
answer_ok "the listing without a text viewer"
expect "Kod_OpenGL.txt was not written beside the editor" listing_written
rm "$folder/Kod_OpenGL.txt"
# It runs with the editor's PATH, which holds nothing but itself.
printf '#!/bin/sh\necho "$@" > %q.tmp\n/bin/mv %q.tmp %q\n' "$folder/opened" "$folder/opened" "$folder/opened" \
    >"$folder/bin/xdg-open"
chmod +x "$folder/bin/xdg-open"
menu_item "$actions_menu_x" "$actions_item_x" "$opengl_code_y"
expect "the opener was not asked to show the listing" test -s "$folder/opened"
[ "$(cat "$folder/opened")" = "$(realpath "$folder")/Kod_OpenGL.txt" ] ||
    fail "the opener was asked to show '$(cat "$folder/opened")'"
listing_written || fail "the listing shown is not the drawing's"

# 5. Esc asks about the unsaved drawing.
escape_asks_then_ends_editor
echo "copier smoke test passed on display $DISPLAY: the picture showed, textured the square where it lay, and the listing was written and shown"
