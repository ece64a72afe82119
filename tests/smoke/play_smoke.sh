#!/usr/bin/env bash
# Plays the runtime's test build in a real X window under Xvfb with real X
# input (xdotool's XTest keys and pointer motion, not messages injected into
# the program), on the play room: the eye looks at a red wall, green on its
# right, blue on its left (tests/fixtures/levels/play.tst).
#  1. the pointer stays where it was when the game started, at the centre of
#     the window: the mouse look measures from the real pointer;
#  2. holding Up walks toward the red wall until it covers the places where
#     the side walls showed;
#  3. moving the pointer to the right turns the view right, the game warping
#     the pointer back to the centre after every move: the green wall comes
#     into the middle, never the blue one;
#  4. Esc ends the game with status 0.
#   tests/smoke/play_smoke.sh build/Ortavel/Test.exe
set -euo pipefail
source "$(dirname "$0")/xvfb.sh"
source "$(dirname "$0")/runtime_game.sh"
start_xvfb
runtime_folder "$1"
red='srgb(255,0,0)'
green='srgb(0,255,0)'
blue='srgb(0,0,255)'
# Looking at the far wall: above the middle (below it the frame-rate digits
# and the health bar stay out of the way) and 60 pixels to either side.
ahead='100 60'
right='160 75'
left='40 75'

# shows SPOT COLOUR [SPOT COLOUR...]: the game's last picture shows each COLOUR at its SPOT.
shows() {
    while [ $# -ge 2 ]; do
        game_shows near "$2" "$1" || return 1
        shift 2
    done
}

# looks SPOT COLOUR...: a settled picture of the game shows so.
looks() {
    game_shot || { why="the game's picture does not settle"; return 1; }
    shows "$@"
}

# looks_now SPOT COLOUR...: the game's picture of this moment shows so.
looks_now() {
    import -window "$game" "$folder/game.png" 2>/dev/null || return 1
    shows "$@"
}

# The window opens centred on the screen; the pointer waits at its centre.
read -r screen_width screen_height < <(xdotool getdisplaygeometry)
centre_x=$((screen_width / 2))
centre_y=$((screen_height / 2))
pointer_on_centre_line() {
    eval "$(xdotool getmouselocation --shell)"
    [ "$X" = "$centre_x" ]
}

xdotool mousemove "$centre_x" "$centre_y"
start_runtime "$fixtures/play.tst"
game=$(wait_for_game_window) || fail "no game window appeared"
timeout 5 xdotool windowfocus --sync "$game" || fail "the game window did not take the keyboard"

# 1. The start of the mouse look, done before the frames show, leaves the
#    pointer where it is.
expect "at the start" looks "$ahead" "$red" "$right" "$green" "$left" "$blue"
eval "$(xdotool getmouselocation --shell)"
[ "$X $Y" = "$centre_x $centre_y" ] || fail "the game moved the pointer from the window's centre to $X $Y"

# 2. Walk until the red wall fills the sides.
xdotool keydown Up
expect "after walking forward" looks_now "$right" "$red" "$left" "$red"
xdotool keyup Up

# 3. Turn right in steps of 80 pixels (10 degrees) until the green wall is
#    ahead; standing at the red wall that takes some 60 degrees. Each move of
#    the pointer is measured once the game has warped it back.
turned=""
for _ in $(seq 15); do
    for _ in 1 2 3 4; do
        xdotool mousemove_relative -- 20 0
        within "$smoke_timeout" pointer_on_centre_line || fail "the game did not warp the pointer back to the centre"
    done
    game_shot || fail "the game's picture does not settle after turning"
    seen=$(pixel "$folder/game.png" $ahead)
    near "$seen" "$blue" && fail "moving the pointer right turned the view left"
    near "$seen" "$green" && { turned=yes; break; }
done
[ -n "$turned" ] || fail "1200 pixels of pointer motion to the right did not bring the green wall ahead (it shows $seen)"

# 4. Esc ends the game.
xdotool key Escape 2>/dev/null || true
wait_for_runtime_exit
[ "$status" = 0 ] || fail "the runtime ended with $status after Esc"
echo "play smoke test passed on display $DISPLAY: X keys walked the player, X pointer motion turned the view, Esc ended it"
