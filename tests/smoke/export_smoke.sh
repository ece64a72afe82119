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
start_xvfb 200 240
editor=$(realpath "$1")
box_title='^Ortavel$'  # message boxes carry the program's name

# The editor's folder: the editor, the runtime, its font and the rest.
find "$(dirname "$editor")" -maxdepth 1 -type f -exec cp {} "$folder/" \;

# run_test_mode: "Тестирование" on the menu bar, then its one command.
run_test_mode() {
    open_menu 738 || fail "the menu bar does not open Тестирование"
    xdotool mousemove --window "$main" 800 29 click 1
}

# The runtime's window has no name; SDL names its class after the program.
runtime_window() {
    wait_for_window --while "$editor_pid" --class '^Test\.exe$'
}

# is_drawing_colour COLOUR: the default drawing colour (0.5, 0.5, 0), however
# the runtime's lighting darkens it: red and green alike and bright, no blue.
is_drawing_colour() {
    awk -v c="$1" 'BEGIN { gsub(/[^0-9,]/, "", c); split(c, x, ",");
        exit !(x[1] > 60 && x[2] > 60 && (x[1] - x[2]) ^ 2 <= 9 && x[3] < 20) }'
}

is_black() {  # is_black COLOUR: the new project's background
    awk -v c="$1" 'BEGIN { gsub(/[^0-9,]/, "", c); split(c, x, ",");
        exit !(x[1] < 4 && x[2] < 4 && x[3] < 4) }'
}

(cd "$folder" && LIBGL_ALWAYS_SOFTWARE=1 exec ./Ortavel) & editor_pid=$!
main=$(wait_for_window --while "$editor_pid" --name '^Ortavel \(') || fail "no editor window appeared"
sleep 1

# 1. A square of 120 pixels about the view centre (640, 548), each side one
# drag with the polygon tool the editor starts with; the last side closes it.
drag 580 488 700 488
drag 700 488 700 608
drag 700 608 580 608
drag 580 608 580 488
xdotool mousemove --window "$main" 1200 900
run_test_mode
game=$(runtime_window) || fail "no runtime window appeared after Запустить в тестовом режиме"
runtime_pid=$(xdotool getwindowpid "$game" 2>/dev/null || true)
[ -s "$folder/temp/Test.tst" ] || fail "the editor wrote no temp/Test.tst beside itself"
[ -n "$runtime_pid" ] && [ "$(readlink "/proc/$runtime_pid/cwd")" = "$folder" ] ||
    fail "the runtime does not run in the editor's folder"
sleep 1  # some frames
import -window "$game" "$folder/game.png"
size=$(convert "$folder/game.png" -format '%w %h' info:)
[ "$size" = "200 150" ] || fail "the runtime's window is $size, not 200 150"
# The square covers the middle; the frame-rate digits sit at the top left.
for spot in "80 55" "120 55" "80 95" "120 95"; do
    got=$(pixel "$folder/game.png" $spot)
    is_drawing_colour "$got" || fail "at $spot the runtime shows $got, not the drawn square"
done
for spot in "100 5" "194 5" "5 144" "194 144"; do
    got=$(pixel "$folder/game.png" $spot)
    is_black "$got" || fail "at $spot the runtime shows $got, not the black background"
done
xdotool windowfocus --sync "$game" 2>/dev/null || true
xdotool key --window "$game" Escape 2>/dev/null || true
wait_for_exit "$runtime_pid" || fail "Esc did not end the runtime"
runtime_pid=""

# 2. Without the runtime beside the editor: the stop box.
rm "$folder/Test.exe"
xdotool windowfocus --sync "$main" 2>/dev/null || true
run_test_mode
box=$(wait_for_window --while "$editor_pid" --name "$box_title") || fail "no box appeared without Test.exe"
sleep 0.5
import -window "$box" "$folder/box.png"
ink=$(convert "$folder/box.png" -colorspace Gray -threshold 30% -negate -format '%[fx:mean]' info:)
awk -v ink="$ink" 'BEGIN { exit !(ink > 0.01 && ink < 0.3) }' || fail "the box shows no text (ink share $ink)"
# The stop icon is the box's only red.
red=$(convert "$folder/box.png" -fx 'r > 0.7 && g < 0.3 && b < 0.3' -format '%[fx:mean]' info:)
awk -v red="$red" 'BEGIN { exit !(red > 0.002) }' || fail "the box shows no stop icon (red share $red)"
xdotool key --window "$box" Return 2>/dev/null || true
wait_gone "$box_title" || fail "Enter did not answer the box"

escape_ends_editor
echo "export smoke test passed on display $DISPLAY: the drawn square showed in the runtime, the missing runtime brought its box"
