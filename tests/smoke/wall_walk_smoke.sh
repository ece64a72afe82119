#!/usr/bin/env bash
# Walks into a wall of a level tried from the editor, in real X windows under
# Xvfb with real X input, from a copy of the editor's folder:
#  1. the room of four walls (tests/fixtures/documents/walls.orv) opened with
#     "Файл → Открыть → Проект" and tried with "Тестирование → Запустить в
#     тестовом режиме": the level carries wall points, and the runtime shows
#     the red end wall ahead with the blue background above it;
#  2. Up held down: the player walks to the wall and stops there, the wall
#     filling the view once the picture settles;
#  3. with Up still held, the picture stays as it is: the player never gets
#     through. Esc ends the runtime, then the editor.
#   tests/smoke/wall_walk_smoke.sh build/Ortavel/Ortavel
set -euo pipefail
source "$(dirname "$0")/xvfb.sh"
source "$(dirname "$0")/editor_session.sh"
source "$(dirname "$0")/runtime_game.sh"
start_xvfb
editor=$(realpath "$1")

# The editor's folder: the editor, the runtime, its font and the rest; the room beside them.
find "$(dirname "$editor")" -maxdepth 1 -type f -exec cp {} "$folder/" \;
cp "$(dirname "$0")/../fixtures/documents/walls.orv" "$folder/"

# Spots of the 200 x 150 game window, clear of the frame-rate digits at the
# top left: the middle, above the wall's top edge as seen from the start, and
# four more toward the corners.
middle='100 75'
above='100 22'
corners=('25 30' '175 30' '25 110' '175 110')

# is_red COLOUR: the end wall, however faint the fog.
is_red() {
    awk -v c="$1" 'BEGIN { gsub(/[^0-9,]/, "", c); split(c, x, ",");
        exit !(x[1] > 150 && x[2] < 80 && x[3] < 80) }'
}
# is_background COLOUR: the project's blue background.
is_background() {
    awk -v c="$1" 'BEGIN { gsub(/[^0-9,]/, "", c); split(c, x, ",");
        exit !(x[3] > 150 && x[1] < 80 && x[2] < 80) }'
}

at_start() {
    game_shot || { why="the runtime's picture does not settle"; return 1; }
    game_size_is 200 150 &&
        game_shows is_red "the red end wall" "$middle" &&
        game_shows is_background "the blue background" "$above"
}

readonly background='srgb(0,0,255)'

# wall_fills: a settled picture, Up held, shows the wall and no background.
wall_fills() {
    local seen
    game_shot || { why="the picture never settles: the player keeps moving"; return 1; }
    game_shows is_red "the red end wall" "$middle" "$above" "${corners[@]}" || return 1
    seen=$(colour_box "$folder/game.png" 200x138+0+12 "$background")
    [ "$seen" = none ] && return 0
    why="the background shows at $seen (left top width height)"
    return 1
}

# stays_for SECONDS: every picture for SECONDS more is the settled one.
stays_for() {
    local until=$(($(clock_us) + $1 * 1000000)) settled
    settled=$(convert "$folder/game.png" -crop "$game_view_area" +repage -depth 8 rgb:- | md5sum)
    while [ "$(clock_us)" -lt "$until" ]; do
        import -window "$game" "$folder/now.png" 2>/dev/null || fail "the game window is gone"
        [ "$(convert "$folder/now.png" -crop "$game_view_area" +repage -depth 8 rgb:- | md5sum)" = "$settled" ] ||
            fail "with Up still held the picture changed: the player got through the wall ($(pixel "$folder/now.png" $middle) in the middle)"
    done
}

wall_point_count() { sed -n 3p "$folder/temp/Test.tst" | awk '{ print $1 }'; }

start_editor ./Ortavel

# 1. The room, opened and tried.
file_submenu_item "$open_y" "$project_item_y"
answer_file_dialog 'Открыть' "$folder/walls.orv"
wait_for_title '^Ortavel \(.*walls\.orv' "the title does not name walls.orv after opening it"
menu_item "$testing_menu_x" "$run_test_mode_x" "$run_test_mode_y"
game=$(wait_for_game_window "$editor_pid") || fail "no runtime window appeared after Запустить в тестовом режиме"
runtime_pid=$(xdotool getwindowpid "$game" 2>/dev/null || true)
[ "$(wall_point_count)" -gt 0 ] 2>/dev/null || fail "the level carries no wall points: $(sed -n 3p "$folder/temp/Test.tst" | head -c 60)"
expect "the runtime at the start" at_start

# 2. Up held: walk to the wall and stop.
timeout 5 xdotool windowfocus --sync "$game" || fail "the game window did not take the keyboard"
xdotool keydown Up
expect "walking into the end wall with Up held" wall_fills

# 3. Still held: nothing changes.
stays_for 3
xdotool keyup Up

escape_in_game
[ -z "$runtime_pid" ] || wait_for_exit "$runtime_pid" || fail "Esc did not end the runtime"
runtime_pid=""
escape_ends_editor
echo "wall walk smoke test passed on display $DISPLAY: the opened room's end wall stopped the player and stayed in view"
