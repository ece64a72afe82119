#!/usr/bin/env bash
# Plays the test run as a user in real X windows under Xvfb, from a copy of
# the editor's folder (the export writes temp/Test.tst beside the editor):
#  1. a square drawn with the mouse in plane YX, then "Тестирование →
#     Запустить в тестовом режиме" clicked on the menu bar: the runtime's
#     window shows the square's colour in its middle and the background around
#     it, unresized; Esc ends the runtime;
#  2. with Test.exe gone from the folder, the same command brings the stop
#     box; Enter answers it, and Esc ends the editor with 0.
#   tests/smoke/export_smoke.sh build/Ortavel/Ortavel
set -euo pipefail
source "$(dirname "$0")/xvfb.sh"
source "$(dirname "$0")/editor_session.sh"
source "$(dirname "$0")/runtime_game.sh"
start_xvfb
editor=$(realpath "$1")

# The editor's folder: the editor, the runtime, its font and the rest.
find "$(dirname "$editor")" -maxdepth 1 -type f -exec cp {} "$folder/" \;

run_test_mode() { menu_item "$testing_menu_x" "$run_test_mode_x" "$run_test_mode_y"; }


# The stop icon is the box's only red.
shows_stop_icon() {
    local red
    red=$(convert "$1" -fx 'r > 0.7 && g < 0.3 && b < 0.3' -format '%[fx:mean]' info:)
    awk -v red="$red" 'BEGIN { exit !(red > 0.002) }' && return 0
    why="it shows no stop icon (red share $red)"
    return 1
}

stop_box_shows() {
    settled_shot "$box" "$folder/box.png" && shows_text "$folder/box.png" && shows_stop_icon "$folder/box.png"
}

start_editor ./Ortavel

# 1. A square of 120 pixels about the view centre with the polygon tool the
# editor starts with.
draw_square $((view_centre_x - 60)) $((view_centre_y - 60)) 120
run_test_mode
game=$(wait_for_game_window "$editor_pid") || fail "no runtime window appeared after Запустить в тестовом режиме"
runtime_pid=$(xdotool getwindowpid "$game" 2>/dev/null || true)
[ -s "$folder/temp/Test.tst" ] || fail "the editor wrote no temp/Test.tst beside itself"
[ -n "$runtime_pid" ] && [ "$(readlink "/proc/$runtime_pid/cwd")" = "$folder" ] ||
    fail "the runtime does not run in the editor's folder"
expect "the runtime" square_shows
escape_in_game
wait_for_exit "$runtime_pid" || fail "Esc did not end the runtime"
runtime_pid=""

# 2. Without the runtime beside the editor: the stop box.
rm "$folder/Test.exe"
xdotool windowfocus --sync "$main" 2>/dev/null || true
run_test_mode
box=$(editor_window "$box_title") || fail "no box appeared without Test.exe"
expect "the box without Test.exe" stop_box_shows
xdotool key --window "$box" Return 2>/dev/null || true
wait_gone "$box_title" || fail "Enter did not answer the box"

escape_asks_then_ends_editor
echo "export smoke test passed on display $DISPLAY: the drawn square showed in the runtime, the missing runtime brought its box"
