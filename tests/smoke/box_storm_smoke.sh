#!/usr/bin/env bash
# Starts the runtime's test build under Xvfb on a level whose explosion
# frames are all missing pictures, so that it opens one "Failed to open DIB
# file" box after the other, and answers each box as soon as it shows, while
# the machine is kept busy. However quickly the boxes come and go, the game
# opens after the last one and Esc ends it with 0; no X error ends it.
#   tests/smoke/box_storm_smoke.sh build/Ortavel/Test.exe
set -euo pipefail
source "$(dirname "$0")/xvfb.sh"
source "$(dirname "$0")/runtime_game.sh"
readonly missing_pictures=40
load_pids=()
stop_load() { for p in "${load_pids[@]}"; do kill "$p" 2>/dev/null || true; done; load_pids=(); }
cleanup() { stop_load; }
start_xvfb
runtime_folder "$1"

# The level's explosion frame count (the line after the shot texture's name)
# becomes $missing_pictures, each frame a picture that is not there.
awk -v n="$missing_pictures" '
    !done && previous == "!!?" && $0 ~ /^0 *\r?$/ {
        print n " "
        for (k = 1; k <= n; ++k) print "!missing_frame_" k ".bmp"
        done = 1; previous = ""; next
    }
    { print; previous = $0 }' "$fixtures/jointless.tst" >"$folder/storm.tst"
[ "$(grep -c '^!missing_frame_' "$folder/storm.tst")" = "$missing_pictures" ] || fail "the level was not made"

start_runtime "$folder/storm.tst"
wait_for_window --while "$runtime_pid" --name '^Error$' >/dev/null || fail "no box showed for the first missing picture"
for _ in 1 2 3 4; do (while :; do :; done) & load_pids+=($!); done

# A new box may take the window id of the one before it, so every box that
# shows is answered, also one answered a moment ago and not gone yet.
answer_next_box() {  # presses Return in the box showing; 2 once the runtime has ended
    local box
    box=$(visible_window --name '^Error$') || { kill -0 "$runtime_pid" 2>/dev/null || return 2; return 1; }
    xdotool key --window "$box" Return 2>/dev/null || true
}
boxes_shown() { grep -ac "Failed to open DIB file" "$folder/stderr.txt" || true; }
# Until the last picture's box has shown and gone; a box may be answered
# before it is seen here, so every one is counted on stderr.
while [ "$(boxes_shown)" -lt "$missing_pictures" ] || visible_window --name '^Error$' >/dev/null; do
    within "$smoke_timeout" answer_next_box || break
done
stop_load

if ! kill -0 "$runtime_pid" 2>/dev/null; then
    status=0
    wait "$runtime_pid" || status=$?
    fail "the runtime ended with $status after $(boxes_shown) boxes: $(tail -n 2 "$folder/stderr.txt")"
fi
[ "$(boxes_shown)" = "$missing_pictures" ] || fail "$(boxes_shown) of $missing_pictures boxes showed"
game=$(wait_for_game_window) || fail "no game window appeared after the boxes"
escape_in_game
wait_for_runtime_exit
[ "$status" = 0 ] || fail "the runtime ended with $status after Esc: $(tail -n 2 "$folder/stderr.txt")"
echo "box storm smoke test passed on display $DISPLAY: $missing_pictures boxes answered under load, the game ended with 0"
