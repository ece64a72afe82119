# Sourced by every real-window smoke test: a private Xvfb, ended with the
# programs the test started when the script exits, a scratch folder, and the
# helpers every script shares: bounded waits for windows, processes and
# conditions, popup menus, and pixel reads of screenshots.

readonly smoke_timeout=60  # seconds any awaited change may take on a heavily loaded machine

# Removed when the script ends, with the test's programs: the editor and the
# runtime, when the script keeps their ids here.
folder=$(mktemp -d)
editor_pid=""
runtime_pid=""

fail() { echo "FAIL: $*"; exit 1; }

# start_xvfb: a screen of 1280 x 1024 on a display the server picks itself
# among the free ones, so that tests run side by side never share one; sets
# DISPLAY, or fails the test. The server never resets: it would each time
# its last client leaves, as every probe of the test does, and a program
# that connects during a reset is refused.
start_xvfb() {
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$folder/display" >/dev/null 2>&1 &
    xvfb_pid=$!
    trap stop_smoke EXIT
    # The server writes its display number once it takes connections.
    within "$smoke_timeout" test -s "$folder/display" || fail "Xvfb did not start"
    export DISPLAY=":$(cat "$folder/display")"
    within "$smoke_timeout" xdpyinfo >/dev/null 2>&1 || fail "Xvfb on $DISPLAY takes no connection"
}

# At the exit: the script's own `cleanup` first, when it defines one.
stop_smoke() {
    if declare -F cleanup >/dev/null; then cleanup || true; fi
    [ -n "$editor_pid" ] && kill "$editor_pid" 2>/dev/null
    [ -n "$runtime_pid" ] && kill "$runtime_pid" 2>/dev/null
    # Gone before the next test starts its own.
    kill "$xvfb_pid" 2>/dev/null && { wait "$xvfb_pid" 2>/dev/null || true; }
    rm -rf "$folder"
    true
}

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

# expect WHAT CHECK...: waits until CHECK holds, or fails the test with WHAT
# and what the last CHECK left in $why.
expect() {
    local what=$1
    shift
    why=""
    within "$smoke_timeout" "$@" || fail "$what${why:+: $why}"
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

window_hidden() {
    local info
    info=$(xwininfo -id "$1" 2>/dev/null) || return 0
    [[ $info != *'Map State: IsViewable'* ]]
}

# wait_window_gone ID: true once the window ID is hidden or destroyed, within the timeout.
wait_window_gone() { within "$smoke_timeout" window_hidden "$1"; }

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
# Popup menus

# menu_popups: the ids of the shown popup menus, one a line: the shown
# windows without a title (the editor has no tooltips; the toolkit marks a
# menu's window type only the first time it shows, so that cannot tell).
menu_popups() {
    comm -23 <(xdotool search --onlyvisible --classname . 2>/dev/null | sort) \
             <(xdotool search --onlyvisible --name . 2>/dev/null | sort)
}

# popups_shown COUNT: true while at least COUNT popup menus show.
popups_shown() { [ "$(menu_popups | wc -l)" -ge "$1" ]; }
popup_shown() { popups_shown 1; }
no_popup() { ! popup_shown; }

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

# probes_show IMAGE XS YS COLOURS NAMES: each probe of IMAGE (at the
# coordinates of the arrays named XS and YS) is near its colour of the array
# named COLOURS; else $why names the first probe (NAMES) that is not.
probes_show() {
    local -n probe_xs=$2 probe_ys=$3 probe_colours=$4 probe_names=$5
    local k seen
    for k in "${!probe_colours[@]}"; do
        seen=$(pixel "$1" "${probe_xs[$k]}" "${probe_ys[$k]}")
        near "$seen" "${probe_colours[$k]}" && continue
        why="the ${probe_names[$k]} shows $seen at ${probe_xs[$k]},${probe_ys[$k]}, not ${probe_colours[$k]}"
        return 1
    done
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

# ink_share IMAGE: the share of dark pixels (text) in the image, 0 to 1.
ink_share() {
    convert "$1" -colorspace Gray -threshold 30% -negate -format '%[fx:mean]' info:
}

# shows_text IMAGE: dark text on a light box: some pixels are ink, most are background.
shows_text() {
    local ink
    ink=$(ink_share "$1")
    awk -v ink="$ink" 'BEGIN { exit !(ink > 0.01 && ink < 0.3) }' && return 0
    why="it shows no text (ink share $ink)"
    return 1
}

# shot_again WINDOW IMAGE [AREA]: a new screenshot of WINDOW into IMAGE; true
# when AREA of it (all of it when none is given) equals the one before.
shot_again() {
    local sum
    import -window "$1" "$2" 2>/dev/null || return 1
    sum=$(convert "$2" ${3:+-crop "$3" +repage} -depth 8 rgb:- | md5sum)
    [ "$sum" = "$last_shot_sum" ] && return 0
    last_shot_sum=$sum
    return 1
}

# settled_shot WINDOW IMAGE [AREA]: a screenshot of WINDOW into IMAGE once two
# in a row show AREA alike, the window having drawn what it was doing; false
# when it never settles within the timeout.
settled_shot() {
    last_shot_sum=""
    within "$smoke_timeout" shot_again "$@"
}
