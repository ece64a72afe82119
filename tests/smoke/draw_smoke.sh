#!/usr/bin/env bash
# Runs the drawing tests of the real editor window once more on a real X
# display under Xvfb: a textured and a coloured square drawn with the mouse
# must show on screen, and the palette its pictures.
#   tests/smoke/draw_smoke.sh build/tests/editor_tests
set -euo pipefail
tests=$(realpath "$1")

for n in $(seq 120 160); do [ -e /tmp/.X$n-lock ] || break; done
Xvfb :$n -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 & xvfb=$!
trap 'kill $xvfb 2>/dev/null; true' EXIT
export DISPLAY=:$n
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
xdpyinfo >/dev/null 2>&1 || { echo "FAIL: Xvfb did not start on :$n"; exit 1; }

# The test harness takes the display it is given instead of the offscreen one.
unset QT_QPA_PLATFORM
ORTAVEL_TEST_DISPLAY=1 LIBGL_ALWAYS_SOFTWARE=1 "$tests" --gtest_filter='RealWindowDraw*' --gtest_brief=1
echo "draw smoke test passed on display :$n"
