# Sourced by the real-window smoke tests: a private Xvfb on the first free
# display of a range, ended when the script exits (after the script's own
# `cleanup`, when it defines one), and a pixel read of a screenshot.

# start_xvfb FIRST LAST: sets DISPLAY, or fails the test.
start_xvfb() {
    local n
    for n in $(seq "$1" "$2"); do [ -e /tmp/.X$n-lock ] || break; done
    Xvfb :$n -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    trap stop_smoke EXIT
    export DISPLAY=:$n
    for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && return 0; sleep 0.1; done
    echo "FAIL: Xvfb did not start on :$n"
    exit 1
}

stop_smoke() {
    if declare -F cleanup >/dev/null; then cleanup || true; fi
    kill "$xvfb_pid" 2>/dev/null
    true
}

pixel() {  # pixel IMAGE X Y
    convert "$1" -format "%[pixel:p{$2,$3}]" info:
}
