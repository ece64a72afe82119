#!/usr/bin/env bash
# Starts the real editor in a real X window under Xvfb, checks that its main
# window appears with the start-up title, presses Esc and checks that the
# program closes cleanly.
set -euo pipefail
source "$(dirname "$0")/xvfb.sh"
start_xvfb 120 160
editor=$(realpath "$1")
expected_title='Ortavel ( проект )  -  [  Новый  ]'

editor_pid=""
cleanup() { [ -n "$editor_pid" ] && kill "$editor_pid" 2>/dev/null; true; }

"$editor" & editor_pid=$!
if ! window=$(wait_for_window --while "$editor_pid" --name 'Ortavel'); then
    process_ended "$editor_pid" && fail "the editor exited before showing its window"
    fail "no editor window appeared"
fi

# The window shows first with its template caption; the title follows at once.
title_shown() { [ "$(xdotool getwindowname "$window" 2>/dev/null)" = "$expected_title" ]; }
within "$smoke_timeout" title_shown ||
    fail "window title is '$(xdotool getwindowname "$window" 2>/dev/null)', expected '$expected_title'"

xdotool windowfocus --sync "$window" 2>/dev/null || true
sleep 0.5
xdotool key Escape
wait_for_exit "$editor_pid" || fail "Esc did not close the editor"
editor_pid=""
[ $status -eq 0 ] || fail "the editor exited with status $status"
echo "smoke test passed: '$expected_title' appeared and closed on Esc"
