#!/usr/bin/env bash
# Builds a game as a user in real X windows under Xvfb, from a copy of the
# editor's folder (which holds the game build of the runtime, shab.sha):
#  1. a square drawn with the mouse in plane YX, then "Действия → Собрать
#     проект" chosen on the menu bar; the game's name and a folder typed into
#     the dialog "Собрать проект" and "Сохранить" clicked: the folder named
#     after the game holds its executable, run bit set, maps.map and Textyr;
#  2. the built game started in its folder as a player starts it: its window,
#     titled with the game's name, shows the square's colour in its middle and
#     the background around it; Esc ends it;
#  3. the game started without its maps.map, then with a damaged one: each
#     time its stop box, captioned with the game's name, names the whole path
#     of the file; answered, the game ends with 1; then Esc ends the editor.
#   tests/smoke/game_build_smoke.sh build/Ortavel/Ortavel
set -euo pipefail
source "$(dirname "$0")/xvfb.sh"
source "$(dirname "$0")/editor_session.sh"
source "$(dirname "$0")/runtime_game.sh"
start_xvfb
editor=$(realpath "$1")

# The editor's folder: the editor, the runtimes and the rest.
find "$(dirname "$editor")" -maxdepth 1 -type f -exec cp {} "$folder/" \;
[ -x "$folder/shab.sha" ] || fail "no game build of the runtime (shab.sha) beside $editor"
mkdir "$folder/games"
game_folder="$folder/games/Quest"

readonly build_dialog_title='^Собрать проект$'


# type_into_field WINDOW X Y TEXT: a click into the field at X Y of WINDOW, its text replaced by TEXT.
type_into_field() {
    xdotool mousemove --window "$1" "$2" "$3" click 1
    xdotool key ctrl+a
    xdotool type --delay 10 "$4"
}

# game_built: the game's folder whole, or $why says what is missing.
game_built() {
    [ -x "$game_folder/Quest.exe" ] || { why="no executable Quest.exe in $game_folder"; return 1; }
    [ -s "$game_folder/maps.map" ] || { why="no maps.map in $game_folder"; return 1; }
    [ -d "$game_folder/Textyr" ] || { why="no folder Textyr in $game_folder"; return 1; }
}

# start_game: the built game started as a player starts it, from its own folder.
start_game() {
    (cd "$game_folder" && LIBGL_ALWAYS_SOFTWARE=1 exec ./Quest.exe 2>"$folder/stderr.txt") & runtime_pid=$!
}

box_shows_text() { settled_shot "$box" "$folder/box.png" && shows_text "$folder/box.png"; }

# game_refuses_level WHAT LINE: the game started, its stop box captioned with
# the game's name shows and says LINE (on stderr too); answered, the game ends with 1.
game_refuses_level() {
    start_game
    box=$(wait_for_window --while "$runtime_pid" --name '^Quest$') ||
        fail "no stop box captioned Quest appeared $1 ($(cat "$folder/stderr.txt"))"
    expect "the stop box $1" box_shows_text
    grep -qxF "$2" "$folder/stderr.txt" || fail "the box $1 does not say '$2': $(cat "$folder/stderr.txt")"
    xdotool windowfocus --sync "$box" 2>/dev/null || true
    xdotool key --window "$box" Return 2>/dev/null || true
    # Let go, as a hand does: the key sent to a box that closes on it stays
    # down for the display, and the next game's box would take it as an answer.
    xdotool keyup Return
    wait_for_runtime_exit
    [ "$status" -eq 1 ] || fail "the game $1 ended with status $status"
}

start_editor ./Ortavel

# 1. A square of 120 pixels about the view centre, then the build from the menu.
draw_square $((view_centre_x - 60)) $((view_centre_y - 60)) 120
menu_item "$actions_menu_x" "$build_project_x" "$build_project_y"
dialog=$(editor_window "$build_dialog_title") || fail "Собрать проект opened no dialog"
xdotool windowfocus --sync "$dialog" 2>/dev/null || true
type_into_field "$dialog" "$build_name_x" "$build_name_y" Quest
type_into_field "$dialog" "$build_name_x" "$build_folder_y" "$folder/games"
xdotool mousemove --window "$dialog" "$build_save_x" "$build_save_y" click 1
wait_gone "$build_dialog_title" || fail "Сохранить did not close the dialog"
expect "the built game" game_built
visible_window --name "$box_title" >/dev/null && fail "the build showed a box"

# 2. The game started as a player starts it: from its own folder.
start_game
game=$(wait_for_window --while "$runtime_pid" --class '^Quest\.exe$') ||
    fail "the built game showed no window ($(cat "$folder/stderr.txt"))"
[ "$(xdotool getwindowname "$game")" = Quest ] || fail "the game's window is titled '$(xdotool getwindowname "$game")'"
expect "the built game" square_shows
escape_in_game
wait_for_runtime_exit
[ "$status" -eq 0 ] || fail "the built game ended with status $status"

# 3. Without its level, then with a damaged one: the box bears the game's
# name and says where the file is.
level="$(realpath "$game_folder")/maps.map"
mv "$game_folder/maps.map" "$game_folder/maps.away"
game_refuses_level "without its level" "Quest: Не удаётся прочитать файл уровня $level."
printf '7 \n' >"$game_folder/maps.map"
game_refuses_level "with a damaged level" "Quest: Файл уровня $level повреждён: раздел «заголовок»: точки уровня: файл обрывается раньше объявленных записей (строка 1)."

escape_asks_then_ends_editor
echo "game build smoke test passed on display $DISPLAY: the game built from the menu showed the drawn square, and its box its name and level path"
