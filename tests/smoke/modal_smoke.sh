#!/usr/bin/env bash
# Starts the real editor in a real X window under Xvfb and plays a user's
# steps with xdotool: Файл → Параметры, a wireframe width of -25, "Принять",
# and Enter sent to the first correction box's window. xdotool presses that
# Enter through the keyboard and, the box being gone, never releases it, so
# the key stays down and repeats. Checks that only the first box ended (the
# second box and the dialog are still there), that the dialog goes on after
# the second box, and that the menu bar still opens "Файл" (also with a key
# held down) instead of the click landing on the window below.
#   tests/smoke/modal_smoke.sh build/Ortavel/Ortavel
set -euo pipefail
source "$(dirname "$0")/xvfb.sh"
source "$(dirname "$0")/editor_session.sh"
start_xvfb
parameters_title='Параметры'
# A held key starts repeating after X's repeat delay (660 ms unless set
# otherwise); what a held Enter must not do is watched for this long.
readonly repeat_watch_seconds=1.5

cleanup() { xdotool keyup Return 2>/dev/null || true; }

# visible PATTERN: the id of the first visible window named PATTERN, or nothing.
visible() { visible_window --name "$1" || true; }

start_editor "$(realpath "$1")"

open_menu "$file_menu_x" || fail "the menu bar does not open Файл"
xdotool key Up Return  # the last item of Файл
dialog=$(editor_window "$parameters_title") || fail "Параметры did not open"
xdotool mousemove --window "$dialog" "$wireframe_width_x" "$wireframe_width_y" click 1
xdotool key ctrl+a
xdotool type -- "-25"
xdotool key Return
first_box=$(editor_window "$box_title") || fail "no correction box after a width of -25"

xdotool key --window "$first_box" Return 2>/dev/null || true
wait_window_gone "$first_box" || fail "Enter did not end the first correction box"
second_box=$(editor_window "$box_title") || fail "Enter at the first box ended the second box too"
sleep "$repeat_watch_seconds"
[ "$(visible "$box_title")" = "$second_box" ] || fail "Enter at the first box ended the second box too"
[ -n "$(visible "$parameters_title")" ] || fail "Enter at the first box ended the Параметры dialog"

xdotool keyup Return
xdotool key Return  # at the second box, which has the keyboard
wait_gone "$box_title" || fail "the second correction box did not end on Enter"
[ -n "$(visible "$parameters_title")" ] || fail "the Параметры dialog ended with the second box"
xdotool key Escape
wait_gone "$parameters_title" || fail "Esc did not close the Параметры dialog"

xdotool mousemove --window "$main" "$file_menu_x" "$menu_bar_y"
xdotool keydown Return
open_menu "$file_menu_x" || fail "after the dialog, the menu bar does not open Файл while Enter is held"
sleep "$repeat_watch_seconds"
popup_shown || fail "a held Enter closed the Файл menu"
xdotool keyup Return
xdotool key Escape
within "$smoke_timeout" no_popup || fail "Esc did not close the Файл menu"

# Esc has closed the menu; one more leaves the menu bar, the next closes the editor.
xdotool windowfocus --sync "$main" 2>/dev/null || true
xdotool key Escape
escape_ends_editor
echo "smoke test passed: correction boxes, the Параметры dialog and the menu bar"
