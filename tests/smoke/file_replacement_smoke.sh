#!/usr/bin/env bash
# The file replacement with the system's own calls, which no test program
# makes: its check program replaces files in a scratch folder and says what
# it found (see file_replacement_check.cpp).
#   tests/smoke/file_replacement_smoke.sh build/tests/file_replacement_check
set -euo pipefail
source "$(dirname "$0")/xvfb.sh"
trap 'rm -rf "$folder"' EXIT  # no window, so none of the library's own ending
"$1" "$folder" || fail "the file replacement's own calls did not replace as they must"
echo "file replacement with the system's calls: PASS"
