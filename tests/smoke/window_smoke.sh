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
window=""
for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --name 'Ortavel' 2>/dev/null | head -n 1 || true)
    [ -n "$window" ] && break
    kill -0 "$editor_pid" 2>/dev/null || { echo "FAIL: the editor exited before showing its window"; exit 1; }
    sleep 0.2
done
[ -n "$window" ] || { echo "FAIL: no editor window appeared"; exit 1; }

# The window shows first with its template caption; the title follows at once.
title=""
for _ in $(seq 50); do
    title=$(xdotool getwindowname "$window" 2>/dev/null || true)
    [ "$title" = "$expected_title" ] && break
    sleep 0.2
done
if [ "$title" != "$expected_title" ]; then
    echo "FAIL: window title is '$title', expected '$expected_title'"; exit 1
fi

xdotool windowfocus --sync "$window" 2>/dev/null || true
sleep 0.5
xdotool key Escape
for _ in $(seq 50); do
    kill -0 "$editor_pid" 2>/dev/null || break
    sleep 0.2
done
if kill -0 "$editor_pid" 2>/dev/null; then echo "FAIL: Esc did not close the editor"; exit 1; fi
status=0; wait "$editor_pid" || status=$?
editor_pid=""
[ $status -eq 0 ] || { echo "FAIL: the editor exited with status $status"; exit 1; }
echo "smoke test passed: '$title' appeared and closed on Esc"
