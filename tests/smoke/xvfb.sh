# Sourced by the real-window smoke tests: a private Xvfb on the first free
# display of a range, ended when the script exits (after the script's own
# `cleanup`, when it defines one), and the helpers every script shares:
# waiting for windows and processes, the menu bar, mouse drags, and pixel
# reads of screenshots. Helpers that act in a window act in $main, the
# program's main window.

readonly smoke_timeout=10  # seconds any awaited change may take on a loaded machine

# start_xvfb FIRST LAST: sets DISPLAY, or fails the test.
start_xvfb() {
    local n
    for n in $(seq "$1" "$2"); do [ -e /tmp/.X$n-lock ] || break; done
    Xvfb :$n -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    trap stop_smoke EXIT
    export DISPLAY=:$n
    within "$smoke_timeout" xdpyinfo >/dev/null 2>&1 && return 0
    echo "FAIL: Xvfb did not start on :$n"
    exit 1
}

stop_smoke() {
    if declare -F cleanup >/dev/null; then cleanup || true; fi
    kill "$xvfb_pid" 2>/dev/null
    true
}

fail() { echo "FAIL: $*"; exit 1; }

# ---------------------------------------------------------------------------
# Waiting

clock_us() { echo "${EPOCHREALTIME//[^0-9]/}"; }  # microseconds, whatever the locale's decimal sign

# within SECONDS COMMAND...: runs COMMAND every 0.1 s until it succeeds (true)
# or SECONDS have passed (false); a COMMAND that returns 2 gives up at once.
within() {
    local limit=$(($1 * 1000000)) start status
    shift
    start=$(clock_us)
    while :; do
        status=0
        "$@" || status=$?
        [ $status -eq 0 ] && return 0
        [ $status -eq 2 ] && return 1
        [ $(($(clock_us) - start)) -ge $limit ] && return 1
        sleep 0.1
    done
}

# visible_window XDOTOOL-SEARCH-ARGS...: prints the first visible match; false when none.
visible_window() {
    local window
    window=$(xdotool search --onlyvisible "$@" 2>/dev/null | head -n 1 || true)
    [ -n "$window" ] && echo "$window"
}

# visible_while PID XDOTOOL-SEARCH-ARGS...: as visible_window, but 2 once PID has ended.
visible_while() {
    local pid=$1
    shift
    visible_window "$@" && return 0
    kill -0 "$pid" 2>/dev/null || return 2
    return 1
}

# wait_for_window [--while PID] XDOTOOL-SEARCH-ARGS...: prints the id of the
# first visible match; false after the timeout, or at once when PID has ended.
wait_for_window() {
    if [ "$1" = --while ]; then
        local pid=$2
        shift 2
        within "$smoke_timeout" visible_while "$pid" "$@"
        return
    fi
    within "$smoke_timeout" visible_window "$@"
}

no_window_named() { ! visible_window --name "$1" >/dev/null; }

# wait_gone PATTERN: true once no visible window is named PATTERN, within the timeout.
wait_gone() { within "$smoke_timeout" no_window_named "$1"; }

process_ended() { ! kill -0 "$1" 2>/dev/null; }

# wait_for_exit PID: waits for the program's end and sets $status to its exit
# status (127 when it was no child of this shell); false when it is still
# running after the timeout.
wait_for_exit() {
    within "$smoke_timeout" process_ended "$1" || return 1
    status=0
    wait "$1" 2>/dev/null || status=$?
}

# ---------------------------------------------------------------------------
# Menus and the mouse

# popup_shown: true while a popup menu shows (a shown window without a title).
popup_shown() {
    comm -23 <(xdotool search --onlyvisible --classname . 2>/dev/null | sort) \
             <(xdotool search --onlyvisible --name . 2>/dev/null | sort) | grep -q .
}

no_popup() { ! popup_shown; }

# open_menu X: clicks the menu bar's title at X until its popup shows.
open_menu() {
    for _ in $(seq 10); do
        xdotool mousemove --window "$main" "$1" 8 click 1
        within 1 popup_shown && return 0
    done
    return 1
}

# drag X1 Y1 X2 Y2: pressed at the first point, moved through the middle,
# released at the second.
drag() {
    xdotool mousemove --window "$main" "$1" "$2" mousedown 1
    xdotool mousemove --window "$main" $((($1 + $3) / 2)) $((($2 + $4) / 2))
    xdotool mousemove --window "$main" "$3" "$4" mouseup 1
    sleep 0.1
}

# ---------------------------------------------------------------------------
# Pixels

pixel() {  # pixel IMAGE X Y
    convert "$1" -format "%[pixel:p{$2,$3}]" info:
}

near() {  # near COLOUR COLOUR: each channel within 3, as rounding differs between drivers
    awk -v a="$1" -v b="$2" 'BEGIN { gsub(/[^0-9,]/, "", a); gsub(/[^0-9,]/, "", b);
        split(a, x, ","); split(b, y, ",");
        for (i = 1; i <= 3; i++) if (x[i] - y[i] > 3 || y[i] - x[i] > 3) exit 1 }'
}

# colour_box IMAGE WIDTHxHEIGHT+LEFT+TOP COLOUR: "LEFT TOP WIDTH HEIGHT" of the
# box around every pixel of COLOUR (within 2%) in that part of the image, in
# the image's coordinates; "none" when no pixel there has the colour.
colour_box() {
    local box
    box=$(convert "$1" -crop "$2" +repage -fill black -fuzz 2% +opaque "$3" -format '%@' info: 2>/dev/null)
    awk -v b="$box" -v c="$2" 'BEGIN { split(b, v, /[x+]/); split(c, o, /[x+]/);
        if (v[1] == 0) print "none"; else print v[3] + o[3], v[4] + o[4], v[1], v[2] }'
}
