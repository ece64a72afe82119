#!/usr/bin/env bash
# Starts the real editor in a real X window under Xvfb and plays a user's
# steps with xdotool: Файл → Параметры, a wireframe width of -25, "Принять",
# and Enter sent to the first correction box's window. xdotool presses that
# Enter through the keyboard and, the box being gone, never releases it, so
# the key stays down and repeats. Checks that only the first box ended (the
# second box and the dialog are still there), that the dialog goes on after
# the second box, and that the menu bar still opens "Файл" (also with a key
# held down) instead of the click landing on the window below.
set -euo pipefail
source "$(dirname "$0")/xvfb.sh"
start_xvfb 161 199
editor=$(realpath "$1")
parameters_title='Параметры'
box_title='^Ortavel$'  # message boxes carry the program's name

editor_pid=""
cleanup() {
    xdotool keyup Return 2>/dev/null || true
    [ -n "$editor_pid" ] && kill "$editor_pid" 2>/dev/null
    true
}

# visible PATTERN: the id of the first visible window named PATTERN, or nothing.
visible() { visible_window --name "$1" || true; }
wait_for() { wait_for_window --while "$editor_pid" --name "$1"; }
open_file_menu() { open_menu 26; }

"$editor" & editor_pid=$!
main=$(wait_for '^Ortavel \(') || fail "no editor window appeared"
sleep 1

open_file_menu || fail "the menu bar does not open Файл"
xdotool key Up Return  # the last item of Файл
dialog=$(wait_for "$parameters_title") || fail "Параметры did not open"
xdotool mousemove --window "$dialog" 209 27 click 1  # the wireframe width
xdotool key ctrl+a
xdotool type -- "-25"
xdotool key Return
first_box=$(wait_for "$box_title") || fail "no correction box after a width of -25"

xdotool key --window "$first_box" Return 2>/dev/null || true
sleep 1
second_box=$(visible "$box_title")
[ -n "$second_box" ] && [ "$second_box" != "$first_box" ] || fail "Enter at the first box ended the second box too"
[ -n "$(visible "$parameters_title")" ] || fail "Enter at the first box ended the Параметры dialog"

xdotool keyup Return
xdotool key Return  # at the second box, which has the keyboard
wait_gone "$box_title" || fail "the second correction box did not end on Enter"
[ -n "$(visible "$parameters_title")" ] || fail "the Параметры dialog ended with the second box"
xdotool key Escape
wait_gone "$parameters_title" || fail "Esc did not close the Параметры dialog"

xdotool mousemove --window "$main" 26 8
xdotool keydown Return
open_file_menu || fail "after the dialog, the menu bar does not open Файл while Enter is held"
sleep 1
popup_shown || fail "a held Enter closed the Файл menu"
xdotool keyup Return
xdotool key Escape
within "$smoke_timeout" no_popup || fail "Esc did not close the Файл menu"

# Esc has closed the menu; one more leaves the menu bar, the next closes the editor.
xdotool windowfocus --sync "$main" 2>/dev/null || true
xdotool key Escape
sleep 0.3
xdotool key Escape
wait_for_exit "$editor_pid" || fail "Esc did not close the editor"
editor_pid=""
[ $status -eq 0 ] || fail "the editor exited with status $status"
echo "smoke test passed: correction boxes, the Параметры dialog and the menu bar"
