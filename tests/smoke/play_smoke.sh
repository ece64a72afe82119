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
start_xvfb 200 240
runtime_folder "$1"
red='srgb(255,0,0)'
green='srgb(0,255,0)'
blue='srgb(0,0,255)'
# Looking at the far wall: above the middle (below it the frame-rate digits
# and the health bar stay out of the way) and 60 pixels to either side.
ahead='100 60'
right='160 75'
left='40 75'

shot() {  # shot: the game window's picture into $folder/game.png
    import -window "$game" "$folder/game.png"
}

colour_at() { pixel "$folder/game.png" $1; }

expect_colour() {  # expect_colour SPOT COLOUR WHAT
    local got
    got=$(colour_at "$1")
    near "$got" "$2" || fail "$3: at $1 the game shows $got, not $2"
}

# The window opens centred on the screen; the pointer waits at its centre.
read -r screen_width screen_height < <(xdotool getdisplaygeometry)
centre_x=$((screen_width / 2))
centre_y=$((screen_height / 2))
xdotool mousemove "$centre_x" "$centre_y"
start_runtime "$fixtures/play.tst"
game=$(wait_for_game_window) || fail "no game window appeared"
timeout 5 xdotool windowfocus --sync "$game" || fail "the game window did not take the keyboard"
sleep 0.5  # some frames

# 1. The start of the mouse look leaves the pointer where it is.
eval "$(xdotool getmouselocation --shell)"
[ "$X $Y" = "$centre_x $centre_y" ] || fail "the game moved the pointer from the window's centre to $X $Y"
shot
expect_colour "$ahead" "$red" "at the start"
expect_colour "$right" "$green" "at the start"
expect_colour "$left" "$blue" "at the start"

# 2. Walk until the red wall fills the sides, or give up after 5 s.
xdotool keydown Up
for _ in $(seq 25); do
    sleep 0.2
    shot
    near "$(colour_at "$right")" "$red" && near "$(colour_at "$left")" "$red" && break
done
xdotool keyup Up
expect_colour "$right" "$red" "after walking forward"
expect_colour "$left" "$red" "after walking forward"

# 3. Turn right in steps of 80 pixels (10 degrees) until the green wall is
#    ahead; standing at the red wall that takes some 60 degrees.
turned=""
for _ in $(seq 15); do
    for _ in 1 2 3 4; do
        xdotool mousemove_relative -- 20 0
        sleep 0.02
    done
    sleep 0.1
    shot
    seen=$(colour_at "$ahead")
    near "$seen" "$blue" && fail "moving the pointer right turned the view left"
    near "$seen" "$green" && { turned=yes; break; }
done
[ -n "$turned" ] || fail "1200 pixels of pointer motion to the right did not bring the green wall ahead (it shows $seen)"

# 4. Esc ends the game.
xdotool key Escape 2>/dev/null || true
wait_for_runtime_exit
[ "$status" = 0 ] || fail "the runtime ended with $status after Esc"
echo "play smoke test passed on display $DISPLAY: X keys walked the player, X pointer motion turned the view, Esc ended it"
