#!/usr/bin/env bash
# Tries a project with a character in real X windows under Xvfb, from a copy
# of the editor's folder: the project of one autonomous object, a red body on
# two green legs that swing on two joints (tests/fixtures/documents/
# actor_swing.orv), is opened with "Файл → Открыть → Проект" and tried with
# "Тестирование → Запустить в тестовом режиме". The player stands still:
#  1. the runtime's window shows the character's body ahead of the eye;
#  2. the picture changes where the character stands: its legs swing;
#  3. the character walks: its body moves on the screen;
#  4. Esc ends the runtime, and Esc the editor.
#   tests/smoke/actor_swing_smoke.sh build/Ortavel/Ortavel
set -euo pipefail
source "$(dirname "$0")/xvfb.sh"
source "$(dirname "$0")/editor_session.sh"
source "$(dirname "$0")/runtime_game.sh"
start_xvfb
editor=$(realpath "$1")
project=$(realpath "$(dirname "$0")/../fixtures/documents/actor_swing.orv")

# The editor's folder: the editor, the runtime, its font and the rest.
find "$(dirname "$editor")" -maxdepth 1 -type f -exec cp {} "$folder/" \;
cp "$project" "$folder/actor.orv"

# The frame-rate digits sit in the top rows: never looked at.
readonly view_area=200x138+0+12

# body_box IMAGE: "LEFT TOP WIDTH HEIGHT" around the body's red, however the
# runtime's lighting darkens it; "none" when no pixel is that red.
body_box() {
    local box
    box=$(convert "$1" -crop "$view_area" +repage -fx 'r > 0.35 && g < 0.25 && b < 0.25' -format '%@' info: 2>/dev/null)
    awk -v b="$box" -v c="$view_area" 'BEGIN { split(b, v, /[x+]/); split(c, o, /[x+]/);
        if (v[1] == 0 || v[1] == 200 && v[2] == 138) print "none"; else print v[3] + o[3], v[4] + o[4], v[1], v[2] }'
}

# body_shows: the game's picture shows the body; its box into $first_box.
body_shows() {
    import -window "$game" "$folder/first.png" 2>/dev/null || return 1
    first_box=$(body_box "$folder/first.png")
    [ "$first_box" != none ] && return 0
    why="no red of the character's body on the screen"
    return 1
}

# The character's place at the first look, widened below to its legs.
region_of() {
    local left top width height
    read -r left top width height <<<"$1"
    echo "$((width + 8))x$((height * 2 + 8))+$((left > 4 ? left - 4 : 0))+$((top > 4 ? top - 4 : 0))"
}

region_sum() { convert "$1" -crop "$2" +repage -depth 8 rgb:- | md5sum; }

# region_changes: a new picture differs from the first where the character stood.
region_changes() {
    import -window "$game" "$folder/later.png" 2>/dev/null || return 1
    [ "$(region_sum "$folder/later.png" "$region")" != "$first_sum" ] && return 0
    why="the picture where the character stands ($region) stays as it was"
    return 1
}

# body_moves: the body's box differs from the first.
body_moves() {
    import -window "$game" "$folder/later.png" 2>/dev/null || return 1
    local box
    box=$(body_box "$folder/later.png")
    [ "$box" != none ] && [ "$box" != "$first_box" ] && return 0
    why="the body stays at $first_box (now $box)"
    return 1
}

start_editor ./Ortavel
file_submenu_item "$open_y" "$project_item_y"
answer_file_dialog 'Открыть' "$folder/actor.orv"
wait_for_title '^Ortavel \(.*actor\.orv' "the title does not name actor.orv after opening it"
menu_item "$testing_menu_x" "$run_test_mode_x" "$run_test_mode_y"
game=$(wait_for_game_window "$editor_pid") || fail "no runtime window appeared after Запустить в тестовом режиме"
runtime_pid=$(xdotool getwindowpid "$game" 2>/dev/null || true)

# 1. The body ahead of the eye.
expect "the runtime" body_shows
region=$(region_of "$first_box")
first_sum=$(region_sum "$folder/first.png" "$region")

# 2. and 3. The player touches nothing; the character swings and walks.
expect "the character's place" region_changes
expect "the character's walk" body_moves

# 4. Esc ends the runtime, then the editor.
escape_in_game
[ -z "$runtime_pid" ] || wait_for_exit "$runtime_pid" || fail "Esc did not end the runtime"
runtime_pid=""
escape_ends_editor
echo "actor swing smoke test passed on display $DISPLAY: the opened character showed in the test run, swung and walked"
