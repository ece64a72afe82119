# Sourced (after xvfb.sh) by the smoke tests that start the runtime's test
# build in a real X window as the editor starts it: from a copy of the
# editor's folder, reading temp/Test.tst there.

fixtures=$(realpath "$(dirname "${BASH_SOURCE[0]}")/../fixtures/levels")
folder=$(mktemp -d)
pid=""
cleanup() { [ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$folder"; true; }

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

# The game window has no name; SDL names its class after the program.
wait_for_game_window() { wait_for_window --while "$pid" --class '^Test\.exe$'; }

wait_for_runtime_exit() {  # wait_for_runtime_exit: the runtime's exit status into $status
    wait_for_exit "$pid" || fail "the runtime did not end"
    pid=""
}
