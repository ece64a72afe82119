#!/usr/bin/env bash
# Starts the runtime's test build in real X windows under Xvfb, as the editor
# starts it: from a copy of the editor's folder, reading temp/Test.tst there.
#  1. a level of one yellow wall, never resized: the wall shows in the middle
#     of the window, the background colour around it; Esc ends it with 0;
#  2. a damaged level: the stop box shows its text, the text also reaches
#     standard error, and answering the box ends the program with 1.
#   tests/smoke/runtime_smoke.sh build/Ortavel/Test.exe
set -euo pipefail
source "$(dirname "$0")/xvfb.sh"
start_xvfb 120 160
runtime=$(realpath "$1")
fixtures=$(realpath "$(dirname "$0")/../fixtures/levels")
wall='srgb(255,255,0)'
background='srgb(26,51,77)'  # the fixture's 0.1 0.2 0.3

folder=$(mktemp -d)
pid=""
cleanup() { [ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$folder"; true; }

# The editor's folder as the runtime needs it: the program, its font, temp/.
cp "$runtime" "$(dirname "$runtime")/Font.bmp" "$folder/"
mkdir "$folder/temp"

fail() { echo "FAIL: $*"; exit 1; }

start_runtime() {  # start_runtime LEVEL: the runtime in the background, stderr kept
    cp "$1" "$folder/temp/Test.tst"
    (cd "$folder" && LIBGL_ALWAYS_SOFTWARE=1 exec ./Test.exe 2>"$folder/stderr.txt") & pid=$!
}

wait_for_window() {  # wait_for_window XDOTOOL-SEARCH-ARGS...: the id of the first visible match
    local window=""
    for _ in $(seq 100); do
        window=$(xdotool search --onlyvisible "$@" 2>/dev/null | head -n 1 || true)
        [ -n "$window" ] && { echo "$window"; return 0; }
        kill -0 "$pid" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}

near() {  # near COLOUR COLOUR: each channel within 3, as rounding differs between drivers
    awk -v a="$1" -v b="$2" 'BEGIN { gsub(/[^0-9,]/, "", a); gsub(/[^0-9,]/, "", b);
        split(a, x, ","); split(b, y, ",");
        for (i = 1; i <= 3; i++) if (x[i] - y[i] > 3 || y[i] - x[i] > 3) exit 1 }'
}

wait_for_exit() {  # wait_for_exit: the runtime's exit status into $status; fails after 10 s
    for _ in $(seq 100); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$pid" 2>/dev/null && fail "the runtime did not end"
    status=0
    wait "$pid" || status=$?
    pid=""
}

# 1. The level shows at once, without any resize.
start_runtime "$fixtures/jointless.tst"
# The game window has no name; SDL names its class after the program.
game=$(wait_for_window --class '^Test\.exe$') || fail "no game window appeared"
sleep 1  # some frames
import -window "$game" "$folder/game.png"
size=$(convert "$folder/game.png" -format '%w %h' info:)
[ "$size" = "200 150" ] || fail "the game window is $size, not 200 150"
# The wall spans about the middle 86 x 86 pixels; the player's model sits at
# the very centre, the frame-rate digits at the top left.
for spot in "75 50" "125 50" "75 100" "125 100"; do
    got=$(pixel "$folder/game.png" $spot)
    near "$got" "$wall" || fail "at $spot the game shows $got, not the wall $wall"
done
for spot in "100 5" "194 5" "5 144" "194 144"; do
    got=$(pixel "$folder/game.png" $spot)
    near "$got" "$background" || fail "at $spot the game shows $got, not the background $background"
done
xdotool windowfocus --sync "$game" 2>/dev/null || true
# The window may be gone before the key is released.
xdotool key --window "$game" Escape 2>/dev/null || true
wait_for_exit
[ "$status" = 0 ] || fail "the runtime ended with $status after Esc"

# 2. A damaged level: the box, its text on stderr, status 1 once answered.
head -c 300 "$fixtures/jointless.tst" >"$folder/damaged.tst"
start_runtime "$folder/damaged.tst"
box=$(wait_for_window --name '^Test$') || fail "no stop box appeared for a damaged level"
sleep 0.5
import -window "$box" "$folder/box.png"
# Dark text on the light box: some pixels are ink, most are background.
ink=$(convert "$folder/box.png" -colorspace Gray -threshold 30% -negate -format '%[fx:mean]' info:)
awk -v ink="$ink" 'BEGIN { exit !(ink > 0.01 && ink < 0.3) }' || fail "the box shows no text (ink share $ink)"
grep -q "Файл уровня .*Test.tst повреждён" "$folder/stderr.txt" || fail "the box's text is not on stderr: $(cat "$folder/stderr.txt")"
xdotool windowfocus --sync "$box" 2>/dev/null || true
xdotool key --window "$box" Return 2>/dev/null || true
wait_for_exit
[ "$status" = 1 ] || fail "the runtime ended with $status after the stop box"
echo "runtime smoke test passed on display $DISPLAY: the wall showed unresized, the stop box showed its text"
