#!/usr/bin/env bash
# The objects panel in real X windows under Xvfb, from a copy of the editor's
# folder with a caption font beside it:
#  1. "Файл → Создать → Неподвижный объект", then "Сохранить как" three times
#     into Models below the editor's folder: the editor's own writer makes
#     the library's three object files;
#  2. "Панели → Панель объектов": the panel shows three thumbnails side by
#     side (the grey squares with red borders of files without a label), each
#     with its caption in black below it;
#  3. Esc ends the editor with 0 at once: showing the panel changed nothing
#     of the saved object.
#   tests/smoke/objects_panel_smoke.sh build/Ortavel/Ortavel
set -euo pipefail
source "$(dirname "$0")/xvfb.sh"
source "$(dirname "$0")/editor_session.sh"
start_xvfb
editor=$(realpath "$1")

find "$(dirname "$editor")" -maxdepth 1 -type f -exec cp {} "$folder/" \;
mkdir -p "$folder/Models"

# A caption font of the letters the names use, each a block of 3 x 5 pixels
# 4 pixels wide: a count, the glyph heads, then each glyph's points.
write_font() {
    local letters=abeghlmpt c x y
    {
        echo "${#letters}"
        for ((c = 0; c < ${#letters}; c++)); do echo "${letters:c:1} 3 0 15"; done
        for ((c = 0; c < ${#letters}; c++)); do
            for ((y = 0; y < 5; y++)); do for ((x = 0; x < 3; x++)); do printf '%d %d ' "$x" "$y"; done; done
            echo
        done
    } >"$folder/font.ftn"
}
write_font

readonly new_static_object_y=96                           # "Файл → Создать → Неподвижный объект"
readonly panels_menu_x=655 objects_panel_x=710 objects_panel_y=75  # "Панели → Панель объектов"
readonly panel_area=400x300+880+90                        # the right of the window, below the palette

# three_items_shown: three red-bordered thumbnails in a row in the panel, and
# black caption ink in the band below each of them.
three_items_shown() {
    local shot="$folder/panel.png" box left top width height i ink
    settled_shot "$main" "$shot" || { why="the window does not settle"; return 1; }
    box=$(colour_box "$shot" "$panel_area" '#ff0000')
    [ "$box" != none ] || { why="no red thumbnail border in the panel"; return 1; }
    read -r left top width height <<<"$box"
    if [ "$width" -lt 180 ] || [ "$width" -gt 190 ] || [ "$height" -lt 48 ] ||
        [ "$height" -gt 52 ]; then
        why="the red thumbnail borders span $box (left top width height), not three 50-pixel cells 67 apart"
        return 1
    fi
    for i in 0 1 2; do
        convert "$shot" -crop "64x30+$((left - 7 + 67 * i))+$((top + height + 1))" +repage "$folder/caption.png"
        ink=$(ink_share "$folder/caption.png")
        awk -v ink="$ink" 'BEGIN { exit !(ink > 0.01 && ink < 0.5) }' ||
            { why="the band below thumbnail $((i + 1)) shows no caption (ink share $ink)"; return 1; }
    done
}

start_editor "$folder/Ortavel"

# 1. The library, written by the editor.
file_submenu_item "$new_y" "$new_static_object_y"
wait_for_title "неподвижный объект" "the title does not name a static object after Создать → Неподвижный объект"
for name in alpha beta gamma; do
    file_menu_item "$save_as_y"
    answer_file_dialog 'Сохранить как' "$folder/Models/$name.nob"
    wait_for_saved_file "$folder/Models/$name.nob" "Сохранить как wrote no Models/$name.nob"
done

# 2. The panel.
menu_item "$panels_menu_x" "$objects_panel_x" "$objects_panel_y"
rest_pointer
expect "after Панели → Панель объектов" three_items_shown

# 3. Esc ends the editor unasked.
escape_ends_editor
echo "objects panel smoke test passed on display $DISPLAY: three library files showed as thumbnails with captions"
