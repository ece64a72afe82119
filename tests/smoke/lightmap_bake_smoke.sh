#!/usr/bin/env bash
# Bakes a lightmap from the menu and sees its shadow, in real X windows under
# Xvfb with real X input, from a copy of the editor's folder:
#  1. the lit room (tests/fixtures/documents/lit_room.orv: a floor, a box on
#     it and one light source to its side) opened, seen from above in plane ZX
#     as a solid picture;
#  2. "Освещение → Создать карту освещения" with a click on the progress
#     panel's pause button queued right behind it: the build stops, its button
#     says "Продолжить" in red, and no lightmap image is written while it
#     waits; a second click resumes it;
#  3. the build ends: the raw image lit_room.tga beside the project and the
#     blurred temp/Test.tga are written, and the floor behind the box (away from
#     the light) shows darker than the floor on the light's side;
#  4. "Тестирование → Запустить в тестовом режиме": the level carries the
#     lightmap, and the runtime's floor is darker in the box's shadow.
#   tests/smoke/lightmap_bake_smoke.sh build/Ortavel/Ortavel
set -euo pipefail
source "$(dirname "$0")/xvfb.sh"
source "$(dirname "$0")/editor_session.sh"
source "$(dirname "$0")/runtime_game.sh"
start_xvfb
editor=$(realpath "$1")

find "$(dirname "$editor")" -maxdepth 1 -type f -exec cp {} "$folder/" \;
cp "$(dirname "$0")/../fixtures/documents/lit_room.orv" "$folder/"

# Seen from above, the floor's model x and z are window x and y about these;
# the light stands at z -330, so the shadow falls toward +z behind the box.
readonly floor_lit='740 350' floor_shadow='740 760'
readonly resume_colour='srgb(255,0,0)'

# brightness COLOUR: the sum of its channels.
brightness() { awk -v c="$1" 'BEGIN { gsub(/[^0-9,]/, "", c); split(c, x, ","); print x[1] + x[2] + x[3] }'; }

# darker_in_shadow IMAGE LIT SHADOW: the shadow's pixel is clearly darker.
darker_in_shadow() {
    local lit shadow
    lit=$(pixel "$1" $2)
    shadow=$(pixel "$1" $3)
    [ "$(brightness "$shadow")" -lt $(($(brightness "$lit") * 3 / 4)) ] && return 0
    why="the lit floor is $lit, the floor in the shadow $shadow"
    return 1
}

paused() {
    import -window "$main" "$folder/paused.png" 2>/dev/null || return 1
    [ "$(colour_box "$folder/paused.png" "$pause_button_area" "$resume_colour")" != none ] && return 0
    why="the pause button does not say Продолжить in red"
    return 1
}

editor_shows_shadow() {
    settled_shot "$main" "$folder/baked.png" "$scene_area" || { why="the editor's picture does not settle"; return 1; }
    darker_in_shadow "$folder/baked.png" "$floor_lit" "$floor_shadow"
}

start_editor ./Ortavel

# 1. The room, from above, solid.
file_submenu_item "$open_y" "$project_item_y"
answer_file_dialog 'Открыть' "$folder/lit_room.orv"
wait_for_title '^Ortavel \(.*lit_room\.orv' "the title does not name lit_room.orv after opening it"
click_at "$plane_zx_x" "$plane_y"
click_at "$solid_view_x" "$solid_view_y"

# 2. The build, paused by a click that waits in the queue behind the menu's.
open_menu "$lighting_menu_x" || fail "the menu bar does not open Освещение"
xdotool mousemove --window "$main" "$create_lightmap_x" "$create_lightmap_y" click 1 \
    mousemove --window "$main" "$pause_build_x" "$pause_build_y" click 1
expect "the build paused from its panel" paused
[ ! -e "$folder/lit_room.tga" ] || fail "a paused build wrote its image"
click_at "$pause_build_x" "$pause_build_y"

# 3. The end of the build: both images, and the shadow in the editor.
wait_for_saved_file "$folder/lit_room.tga" "the raw lightmap beside the project"
wait_for_saved_file "$folder/temp/Test.tga" "the blurred lightmap in temp"
rest_pointer
expect "the editor shows the box's shadow on the floor" editor_shows_shadow

# 4. The test run.
menu_item "$testing_menu_x" "$run_test_mode_x" "$run_test_mode_y"
game=$(wait_for_game_window "$editor_pid") || fail "no runtime window appeared after Запустить в тестовом режиме"
runtime_pid=$(xdotool getwindowpid "$game" 2>/dev/null || true)
[ "$(sed -n 2p "$folder/temp/Test.tst" | awk '{ print $1 }')" = 1 ] ||
    fail "the level carries no lightmap: $(sed -n 2p "$folder/temp/Test.tst" | head -c 60)"
game_shows_shadow() {
    game_shot || { why="the runtime's picture does not settle"; return 1; }
    darker_in_shadow "$folder/game.png" "$game_lit" "$game_shadow"
}
readonly game_lit='60 120' game_shadow='140 120'
expect "the runtime shows the box's shadow on the floor" game_shows_shadow

escape_in_game
[ -z "$runtime_pid" ] || wait_for_exit "$runtime_pid" || fail "Esc did not end the runtime"
runtime_pid=""
escape_ends_editor
echo "lightmap bake smoke test passed on display $DISPLAY: the build paused and resumed from its panel, and its shadow shows in the editor and the test run"
