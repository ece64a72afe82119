#!/usr/bin/env bash
# Runs the drawing tests of the real editor window once more on a real X
# display under Xvfb: a textured and a coloured square drawn with the mouse
# must show on screen, and the palette its pictures; a question opened while a
# side is dragged must leave no band on screen.
#   tests/smoke/draw_smoke.sh build/tests/editor_tests
set -euo pipefail
source "$(dirname "$0")/xvfb.sh"
start_xvfb
tests=$(realpath "$1")


# The test harness takes the display it is given instead of the offscreen one.
unset QT_QPA_PLATFORM
ORTAVEL_TEST_DISPLAY=1 LIBGL_ALWAYS_SOFTWARE=1 "$tests" --gtest_filter='RealWindowDraw*' --gtest_brief=1
echo "draw smoke test passed on display $DISPLAY"
