# Sourced (after xvfb.sh) by the smoke tests that start the runtime's test
# build in a real X window as the editor starts it: from a copy of the
# editor's folder, reading temp/Test.tst there.

fixtures=$(realpath "$(dirname "${BASH_SOURCE[0]}")/../fixtures/levels")

# runtime_folder PROGRAM: the editor's folder as the runtime needs it: the program, its font, temp/.
runtime_folder() {
    local runtime
    runtime=$(realpath "$1")
    cp "$runtime" "$(dirname "$runtime")/Font.bmp" "$folder/"
    mkdir "$folder/temp"
}

start_runtime() {  # start_runtime LEVEL: the runtime in the background, stderr kept
    cp "$1" "$folder/temp/Test.tst"
    (cd "$folder" && LIBGL_ALWAYS_SOFTWARE=1 exec ./Test.exe 2>"$folder/stderr.txt") & runtime_pid=$!
}

# wait_for_game_window [PID]: the id of the game window, while PID (the
# runtime started here, or the program that starts it) runs. The window is
# named "Test", as the runtime's stop boxes are; SDL names its class after the
# program.
wait_for_game_window() { wait_for_window --while "${1:-$runtime_pid}" --class '^Test\.exe$'; }

# escape_in_game: Esc pressed and let go on the X keyboard while the game
# window $game has it, as a player does. The release goes through the server
# too although the runtime ends on the press: one sent to the game window
# after it is gone would leave Esc down in the server, which then drops the
# next Esc press as a second press of a held key, whichever window has the
# keyboard by then.
escape_in_game() {
    timeout "$smoke_timeout" xdotool windowfocus --sync "$game" || fail "the game window did not take the keyboard"
    xdotool key Escape
}

wait_for_runtime_exit() {  # wait_for_runtime_exit: the runtime's exit status into $status
    wait_for_exit "$runtime_pid" || fail "the runtime did not end"
    runtime_pid=""
}

# The game's picture in its first size without its top rows, where the health
# bar and the frame-rate digits beneath it lie at the levels' field of view
# of 60 degrees: the digits change as the rate does.
readonly game_view_area=200x128+0+22

# game_shot: a settled picture of the game window $game into $folder/game.png,
# the frame-rate digits left out of the comparison.
game_shot() { settled_shot "$game" "$folder/game.png" "$game_view_area"; }

# game_shows COLOUR-TEST COLOUR SPOT...: true when the game's last picture
# shows at each SPOT ("X Y") a pixel that COLOUR-TEST passes for COLOUR;
# else $why names the first spot that does not.
game_shows() {
    local test=$1 colour=$2 spot got
    shift 2
    for spot in "$@"; do
        got=$(pixel "$folder/game.png" $spot)
        "$test" "$got" "$colour" && continue
        why="at $spot the game shows $got, not $colour"
        return 1
    done
}

# game_size_is WIDTH HEIGHT: true when the game's last picture has that size.
game_size_is() {
    local size
    size=$(convert "$folder/game.png" -format '%w %h' info:)
    [ "$size" = "$1 $2" ] && return 0
    why="the game window is $size, not $1 $2"
    return 1
}

# is_drawing_colour COLOUR: the default drawing colour (0.5, 0.5, 0), however
# the game's lighting darkens it: red and green alike and bright, no blue.
is_drawing_colour() {
    awk -v c="$1" 'BEGIN { gsub(/[^0-9,]/, "", c); split(c, x, ",");
        exit !(x[1] > 60 && x[2] > 60 && (x[1] - x[2]) ^ 2 <= 9 && x[3] < 20) }'
}

is_black() {  # is_black COLOUR: a new project's background
    awk -v c="$1" 'BEGIN { gsub(/[^0-9,]/, "", c); split(c, x, ",");
        exit !(x[1] < 4 && x[2] < 4 && x[3] < 4) }'
}

# square_shows: the game's picture shows the square drawn over the middle of a
# new project's view on black (the frame-rate digits at the top left are left
# out by game_shot).
square_shows() {
    game_shot || { why="the game's picture does not settle"; return 1; }
    game_size_is 200 150 &&
        game_shows is_drawing_colour "the drawn square" "80 55" "120 55" "80 95" "120 95" &&
        game_shows is_black "the black background" "100 5" "194 5" "5 144" "194 144"
}
