#!/usr/bin/env bash
# The runtime's test build in a real X window under Xvfb, its window moved to
# the screen's corner and sized as a user's drag of its border sizes it: 4:3
# (640 x 480), 5:4 (1280 x 1024, the whole screen) and upright (480 x 640),
# on the yellow wall's level under several fields of view. In each:
#  - the health bar shows whole: where the view shows it at its own place,
#    there; elsewhere fitted into the view, from the window's left edge and a
#    quarter of its width long;
#  - the frame-rate digits show whole (a strip of square glyphs, none cut at
#    the window's edge) and beneath the bar, never under it; where the bar
#    keeps its own place the digits keep theirs.
#   tests/smoke/health_bar_smoke.sh build/Ortavel/Test.exe
set -euo pipefail
source "$(dirname "$0")/xvfb.sh"
source "$(dirname "$0")/runtime_game.sh"
start_xvfb
runtime_folder "$1"
bar_green='srgb(0,128,0)'  # full health

# Field of view, window size, and whether the bar keeps its own place there.
readonly views=(
    "1 640x480 fitted"   "1 1280x1024 fitted"   "1 480x640 fitted"
    "60 640x480 fitted"  "60 1280x1024 fitted"  "60 480x640 fitted"
    "90 640x480 own"     "90 1280x1024 own"     "90 480x640 fitted"
    "120 640x480 own"    "120 1280x1024 own"    "120 480x640 own"
    "179 640x480 fitted" "179 1280x1024 fitted" "179 480x640 fitted"
)

# The level with another field of view (the tenth number of its first line).
level_with_view() {  # level_with_view DEGREES
    awk -v fov="$1" 'NR == 1 { $11 = fov } { print }' "$fixtures/jointless.tst" >"$folder/view.tst"
}

# grey_box IMAGE: "LEFT TOP WIDTH HEIGHT COUNT" of the grey pixels (the
# digits are white on black, filtered to greys; nothing else of the frame is
# grey), COUNT being how many there are; "none" when there are none.
grey_box() {
    convert "$1" -colorspace HSL -channel G -separate +channel -threshold 3% -negate \
        -bordercolor black -border 1 -format '%@ %[fx:mean*w*h]' info: |
        awk '{ split($1, v, /[x+]/); if ($2 < 0.5) print "none"; else print v[3] - 1, v[4] - 1, v[1], v[2], int($2 + 0.5) }'
}

# within_one A B: the two pixel measures differ by at most one.
within_one() { [ $(($1 - $2)) -ge -1 ] && [ $(($1 - $2)) -le 1 ]; }

# eye_to_window FOV W H X Y: the window pixel (from the top left) of the eye
# point (X, Y) at the bar's depth 1.1 under that view, rounded.
eye_to_window() {
    awk -v fov="$1" -v w="$2" -v h="$3" -v x="$4" -v y="$5" 'BEGIN {
        hh = 1.1 * sin(fov * 3.14159265358979 / 360) / cos(fov * 3.14159265358979 / 360); hw = hh * w / h;
        printf "%d %d\n", w / 2 * (1 + x / hw) + 0.5, h / 2 * (1 - y / hh) + 0.5 }'
}

# bar_and_digits_right FOV WIDTH HEIGHT PLACE: a shot of the game window at
# that size shows the bar and the digits as the header says; else $why.
bar_and_digits_right() {
    local fov=$1 width=$2 height=$3 place=$4 size bar digits
    import -window "$game" "$folder/game.png" 2>/dev/null || { why="no screenshot"; return 1; }
    size=$(convert "$folder/game.png" -format '%w %h' info:)
    [ "$size" = "$width $height" ] || { why="the window is $size"; return 1; }
    bar=$(colour_box "$folder/game.png" "${width}x${height}+0+0" "$bar_green")
    digits=$(grey_box "$folder/game.png")
    [ "$bar" != none ] || { why="no health bar shows"; return 1; }
    [ "$digits" != none ] || { why="no frame-rate digits show"; return 1; }
    read -r bar_left bar_top bar_width bar_height <<<"$bar"
    read -r digits_left digits_top digits_width digits_height digits_count <<<"$digits"
    why="bar at $bar, digits at $digits"
    # The bar: at its own place, or fitted from the left edge.
    local left top right bottom
    if [ "$place" = own ]; then
        read -r left top <<<"$(eye_to_window "$fov" "$width" "$height" -1 0.75)"
        read -r right bottom <<<"$(eye_to_window "$fov" "$width" "$height" -0.5 0.72)"
    else
        left=0 right=$((width / 4))
        top=$(awk -v w="$width" -v h="$height" 'BEGIN { printf "%d", h / 2 * (1 - 0.75 * w / h) + 0.5 }')
        bottom=$(awk -v w="$width" -v h="$height" 'BEGIN { printf "%d", h / 2 * (1 - 0.72 * w / h) + 0.5 }')
    fi
    within_one "$bar_left" "$left" && within_one $((bar_left + bar_width)) "$right" &&
        within_one "$bar_top" "$top" && within_one $((bar_top + bar_height)) "$bottom" ||
        { why="$why: the bar is not at $left $top - $right $bottom"; return 1; }
    # The digits: a whole strip of one to three square glyphs (each edge
    # rounded to its pixel), inside the window and beneath the bar.
    [ "$digits_count" -eq $((digits_width * digits_height)) ] || { why="$why: the digits are not whole"; return 1; }
    local glyphs=$(((digits_width + digits_height / 2) / digits_height))
    local uneven=$((digits_width - glyphs * digits_height))
    [ "$glyphs" -ge 1 ] && [ "$glyphs" -le 3 ] && [ "${uneven#-}" -le "$glyphs" ] ||
        { why="$why: the digits are cut"; return 1; }
    [ "$digits_left" -gt 0 ] && [ $((digits_top + digits_height)) -lt "$height" ] ||
        { why="$why: the digits touch the window's edge"; return 1; }
    [ "$digits_top" -ge $((bar_top + bar_height)) ] || { why="$why: the digits lie under the bar"; return 1; }
    [ "$place" = own ] || return 0
    read -r left top <<<"$(eye_to_window "$fov" "$width" "$height" -0.82 0.6)"
    read -r right bottom <<<"$(eye_to_window "$fov" "$width" "$height" -0.77 0.55)"
    within_one "$digits_left" "$left" && within_one "$digits_top" "$top" &&
        within_one $((digits_top + digits_height)) "$bottom" ||
        { why="$why: the digits are not at their own place $left $top"; return 1; }
}

last_view=""
for view in "${views[@]}"; do
    read -r fov size place <<<"$view"
    if [ "$fov" != "$last_view" ]; then
        if [ -n "$last_view" ]; then
            escape_in_game
            wait_for_runtime_exit
            [ "$status" = 0 ] || fail "the runtime ended with $status after Esc"
        fi
        level_with_view "$fov"
        start_runtime "$folder/view.tst"
        game=$(wait_for_game_window) || fail "no game window appeared at $fov degrees"
        timeout "$smoke_timeout" xdotool windowmove --sync "$game" 0 0 || fail "the game window did not move to the corner"
        last_view=$fov
    fi
    timeout "$smoke_timeout" xdotool windowsize --sync "$game" "${size%x*}" "${size#*x}" || fail "the game window did not take $size"
    expect "the bar and the digits at $fov degrees in $size" bar_and_digits_right "$fov" "${size%x*}" "${size#*x}" "$place"
done
escape_in_game
wait_for_runtime_exit
[ "$status" = 0 ] || fail "the runtime ended with $status after Esc"
echo "health bar smoke test passed on display $DISPLAY: the bar and the frame-rate digits whole and apart in every window shape"
