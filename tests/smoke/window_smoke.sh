#!/usr/bin/env bash
# Starts the real editor in a real X window under Xvfb, checks that its main
# window appears with the start-up title, presses Esc and checks that the
# program closes cleanly.
#   tests/smoke/window_smoke.sh build/Ortavel/Ortavel
set -euo pipefail
source "$(dirname "$0")/xvfb.sh"
source "$(dirname "$0")/editor_session.sh"
start_xvfb
expected_title='Ortavel ( проект )  -  [  Новый  ]'

start_editor "$(realpath "$1")"
# The window shows first with its template caption; the title follows at once.
title_shown() { [ "$(xdotool getwindowname "$main" 2>/dev/null)" = "$expected_title" ]; }
within "$smoke_timeout" title_shown ||
    fail "window title is '$(xdotool getwindowname "$main" 2>/dev/null)', expected '$expected_title'"

escape_ends_editor
echo "smoke test passed: '$expected_title' appeared and closed on Esc"
