#!/usr/bin/env bash
# Bakes a lightmap from the menu and sees its shadow, in real X windows under
# Xvfb with real X input, from a copy of the editor's folder:
#  1. the lit room (tests/fixtures/documents/lit_room.orv: a floor, a box on
#     it and its light to one side, thirty dim light sources in one place)
#     opened, seen from above in plane ZX as a solid picture;
#  2. "Освещение → Создать карту освещения": once the progress panel shows, a
#     click on its pause button stops the build, the button says "Продолжить"
#     in red, and no lightmap image is written while it waits; a second click
#     resumes it;
#  3. the build ends: the raw image lit_room.tga beside the project and the
#     blurred temp/Test.tga are written, and the floor behind the box (away from
#     the light) shows darker than the floor on the light's side;
#  4. "Тестирование → Запустить в тестовом режиме": the level carries the
#     lightmap, and the runtime's floor is darker in the box's shadow;
#  5. a second build asks whether to replace the lightmap; "Да" saves the
#     project with it, so that its file holds the coordinates the image is
#     read with, and Esc then ends the editor without asking.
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
readonly lights=30
readonly pause_x=$((panel_left + lights * panel_bar_width + pause_from_bars_x)) pause_y=$((panel_top + pause_from_top_y))
pause_area() {
    local w h x y
    IFS='x+' read -r w h x y <<<"$pause_inside"
    echo "${w}x${h}+$((panel_left + lights * panel_bar_width + x))+$((panel_top + y))"
}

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

# panel_shown: the first light's bar, red while waiting, green once under way.
panel_shown() {
    local bar
    import -window "$main" "$folder/panel.png" 2>/dev/null || return 1
    bar=$(pixel "$folder/panel.png" "$first_bar_x" "$first_bar_y")
    near "$bar" 'srgb(255,0,0)' || near "$bar" 'srgb(0,255,0)' && return 0
    why="the first light's bar shows $bar"
    return 1
}

paused() {
    import -window "$main" "$folder/paused.png" 2>/dev/null || return 1
    [ "$(colour_box "$folder/paused.png" "$(pause_area)" "$resume_colour")" != none ] && return 0
    why="the pause button does not say Продолжить in red"
    return 1
}

# still_paused SECONDS: the bars stay as the pause left them for SECONDS: the
# timer steps no paused build.
still_paused() {
    local until=$(($(clock_us) + $1 * 1000000)) bars="$((lights * panel_bar_width))x50+$panel_left+$((panel_top + 3))" held
    held=$(convert "$folder/paused.png" -crop "$bars" +repage -depth 8 rgb:- | md5sum)
    while [ "$(clock_us)" -lt "$until" ]; do
        import -window "$main" "$folder/now.png" 2>/dev/null || fail "the editor's window is gone"
        [ "$(convert "$folder/now.png" -crop "$bars" +repage -depth 8 rgb:- | md5sum)" = "$held" ] ||
            fail "the paused build went on: its bars grew"
    done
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

# 2. The build, paused and resumed from its panel.
menu_item "$lighting_menu_x" "$create_lightmap_x" "$create_lightmap_y"
expect "the build's progress panel" panel_shown
click_at "$pause_x" "$pause_y"
expect "the build paused from its panel" paused
[ ! -e "$folder/lit_room.tga" ] || fail "the build ended before its pause: its image is written"
still_paused 2
[ ! -e "$folder/lit_room.tga" ] || fail "a paused build wrote its image"
click_at "$pause_x" "$pause_y"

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

# 5. Another build, its lightmap saved with the project.
project_before=$(md5sum <"$folder/lit_room.orv")
project_changed() {
    [ "$(md5sum <"$folder/lit_room.orv")" != "$project_before" ] && return 0
    why="lit_room.orv is as it was opened"
    return 1
}
menu_item "$lighting_menu_x" "$create_lightmap_x" "$create_lightmap_y"
answer_yes "the end of the second build"
expect "the project saved with its new lightmap" project_changed
wait_for_saved_file "$folder/lit_room.orv" "the project beside its lightmap"
grep -q 'lit_room' <<<"$(xdotool getwindowname "$main")" || fail "the title no longer names lit_room.orv"
escape_ends_editor
echo "lightmap bake smoke test passed on display $DISPLAY: the build paused and resumed from its panel, its shadow shows in the editor and the test run, and a replacing build saves the project with its lightmap"
