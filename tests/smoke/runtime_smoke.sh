#!/usr/bin/env bash
# Starts the runtime's test build in real X windows under Xvfb, as the editor
# starts it: from a copy of the editor's folder, reading temp/Test.tst there.
#  1. a level of one yellow wall, never resized: the wall shows in the middle
#     of the window titled "Test", the background colour around it; Esc ends
#     it with 0;
#  2. a damaged level: the stop box shows its text, the text also reaches
#     standard error, and answering the box ends the program with 1.
#   tests/smoke/runtime_smoke.sh build/Ortavel/Test.exe
set -euo pipefail
source "$(dirname "$0")/xvfb.sh"
source "$(dirname "$0")/runtime_game.sh"
start_xvfb
runtime_folder "$1"
wall='srgb(255,255,0)'
background='srgb(26,51,77)'  # the fixture's 0.1 0.2 0.3

# The wall spans about the middle 86 x 86 pixels; the player's model sits at
# the very centre, the frame-rate digits at the top left.
wall_shows() {
    game_shot || { why="the game's picture does not settle"; return 1; }
    game_size_is 200 150 &&
        game_shows near "$wall" "75 50" "125 50" "75 100" "125 100" &&
        game_shows near "$background" "100 5" "194 5" "5 144" "194 144"
}

box_shows_text() { settled_shot "$box" "$folder/box.png" && shows_text "$folder/box.png"; }

# 1. The level shows at once, without any resize.
start_runtime "$fixtures/jointless.tst"
game=$(wait_for_game_window) || fail "no game window appeared"
[ "$(xdotool getwindowname "$game")" = Test ] || fail "the game's window is titled '$(xdotool getwindowname "$game")'"
expect "the level" wall_shows
escape_in_game
wait_for_runtime_exit
[ "$status" = 0 ] || fail "the runtime ended with $status after Esc"

# 2. A damaged level: the box, its text on stderr, status 1 once answered.
head -c 300 "$fixtures/jointless.tst" >"$folder/damaged.tst"
start_runtime "$folder/damaged.tst"
box=$(wait_for_window --while "$runtime_pid" --name '^Test$') || fail "no stop box appeared for a damaged level"
expect "the stop box" box_shows_text
grep -q "Файл уровня .*Test.tst повреждён" "$folder/stderr.txt" || fail "the box's text is not on stderr: $(cat "$folder/stderr.txt")"
xdotool windowfocus --sync "$box" 2>/dev/null || true
xdotool key --window "$box" Return 2>/dev/null || true
wait_for_runtime_exit
[ "$status" = 1 ] || fail "the runtime ended with $status after the stop box"
echo "runtime smoke test passed on display $DISPLAY: the wall showed unresized, the stop box showed its text"
