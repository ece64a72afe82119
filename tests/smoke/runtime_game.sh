# Sourced (after xvfb.sh) by the smoke tests that start the runtime's test
# build in a real X window as the editor starts it: from a copy of the
# editor's folder, reading temp/Test.tst there.

fixtures=$(realpath "$(dirname "${BASH_SOURCE[0]}")/../fixtures/levels")
folder=$(mktemp -d)
pid=""
cleanup() { [ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$folder"; true; }

fail() { echo "FAIL: $*"; exit 1; }

# runtime_folder PROGRAM: the editor's folder as the runtime needs it: the program, its font, temp/.
runtime_folder() {
    local runtime
    runtime=$(realpath "$1")
    cp "$runtime" "$(dirname "$runtime")/Font.bmp" "$folder/"
    mkdir "$folder/temp"
}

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

# The game window has no name; SDL names its class after the program.
wait_for_game_window() { wait_for_window --class '^Test\.exe$'; }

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
