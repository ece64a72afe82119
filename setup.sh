#!/usr/bin/env bash
# Sets up a Debian 12 machine for Ortavel (installs the missing Debian
# packages), builds everything, then starts the editor or runs every test.
#   ./setup.sh run    build and start the editor
#   ./setup.sh test   build and run the whole suite: the normal build's suites,
#                     the same suites and the readers' fuzzers in one clang
#                     build with the sanitizers, and the real-window smoke
#                     tests under Xvfb
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(cmake ninja-build g++ pkg-config
          qt6-base-dev qt6-translations-l10n libgl-dev libglu1-mesa-dev libegl-dev libgl1-mesa-dri libegl-mesa0
          libsdl2-dev libx11-dev libgtest-dev libgmock-dev libbenchmark-dev
          fonts-liberation xvfb xauth x11-utils xdotool imagemagick
          clang libclang-rt-14-dev locales)

install_missing_packages() {
    local missing=()
    for p in "${PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

build() {  # build DIR [cmake options...]
    local dir=$1; shift
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
    cmake --build "$dir" -j"$(nproc)"
}

run_tests() {  # run_tests DIR
    ctest --test-dir "$1" --output-on-failure -j"$(nproc)"
}

# Each stage says how long it took, so that a slow one shows in CI's log.
stage() {  # stage NAME COMMAND [ARGS...]
    local name=$1 start=$SECONDS
    shift
    echo "== $name"
    "$@"
    echo "== $name: $(format_seconds $((SECONDS - start)))"
}

format_seconds() { printf '%d min %02d s' $(($1 / 60)) $(($1 % 60)); }

# The decimal-comma tests read and write numbers under the users' own locale;
# a fresh Debian has none but C and POSIX.
TEST_LOCALE=ru_RU.UTF-8
make_test_locale() {
    locale -a 2>/dev/null | grep -ix 'ru_RU\.utf-\?8' >/dev/null && return 0
    echo "Generating the $TEST_LOCALE locale"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo sed -i "s/^# *\($TEST_LOCALE UTF-8\)/\1/" /etc/locale.gen
    grep -qx "$TEST_LOCALE UTF-8" /etc/locale.gen || echo "$TEST_LOCALE UTF-8" | $sudo tee -a /etc/locale.gen >/dev/null
    # Only what is missing, so that the other locales are not built again.
    $sudo locale-gen --keep-existing >/dev/null
}

# The sanitizers' run: one clang build serves the unit suites under the
# address and undefined-behaviour sanitizers and the readers' fuzzers, which
# need clang's libFuzzer.
SANITIZED=build-sanitize
build_sanitized() {
    # A checkout whose sanitizer build another compiler made starts it afresh:
    # CMake keeps the compiler its cache names.
    if [ -f "$SANITIZED/CMakeCache.txt" ] && ! grep -q '^CMAKE_CXX_COMPILER:FILEPATH=.*clang' "$SANITIZED/CMakeCache.txt"; then
        rm -rf "$SANITIZED"
    fi
    CC=clang CXX=clang++ build "$SANITIZED" -DORTAVEL_FUZZ=ON -DORTAVEL_BENCH=OFF
}

run_sanitized_tests() {
    # Qt, fontconfig and Mesa keep process-lifetime allocations; leaks are not what this run checks.
    ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        run_tests "$SANITIZED"
}

# Each real-window script with the program it drives. Every script starts an
# Xvfb of its own on a free display and works in a scratch folder of its own,
# so they run side by side, as many at once as there are processors. The box
# storm keeps every processor busy on purpose and runs alone, after them.
SMOKE_TESTS=(
    "window_smoke.sh build/Ortavel/Ortavel"
    "modal_smoke.sh build/Ortavel/Ortavel"
    "draw_smoke.sh build/tests/editor_tests"
    "runtime_smoke.sh build/Ortavel/Test.exe"
    "health_bar_smoke.sh build/Ortavel/Test.exe"
    "play_smoke.sh build/Ortavel/Test.exe"
    "export_smoke.sh build/Ortavel/Ortavel"
    "game_build_smoke.sh build/Ortavel/Ortavel"
    "wall_walk_smoke.sh build/Ortavel/Ortavel"
    "insert_smoke.sh build/Ortavel/Ortavel"
    "select_smoke.sh build/Ortavel/Ortavel"
    "texture_smoke.sh build/Ortavel/Ortavel"
    "actor_swing_smoke.sh build/Ortavel/Ortavel"
    "lightmap_bake_smoke.sh build/Ortavel/Ortavel"
    "objects_panel_smoke.sh build/Ortavel/Ortavel"
    "copier_smoke.sh build/Ortavel/Ortavel"
    "template_smoke.sh build/Ortavel/Ortavel"
    "list_rows_smoke.sh build/Ortavel/Ortavel"
    "file_replacement_smoke.sh build/tests/file_replacement_check"
)
SMOKE_TEST_ALONE="box_storm_smoke.sh build/Ortavel/Test.exe"
SMOKE_REPORTS=build/smoke-reports
run_smoke_tests() {
    local entry failed
    rm -rf "$SMOKE_REPORTS"
    mkdir -p "$SMOKE_REPORTS"
    for entry in "${SMOKE_TESTS[@]}"; do
        wait_for_free_processor
        run_smoke_test $entry &
    done
    wait
    run_smoke_test $SMOKE_TEST_ALONE
    failed=$(cd "$SMOKE_REPORTS" && ls -- *.failed 2>/dev/null | sed 's/\.failed$//') || true
    [ -z "$failed" ] && return 0
    echo "real-window smoke tests FAILED (logs in $SMOKE_REPORTS):" $failed >&2
    return 1
}

# One script; its output shows in one piece when it ends (a lock keeps two
# that end together apart), with its name and time, and is kept in
# $SMOKE_REPORTS/<name>.log.
run_smoke_test() {  # run_smoke_test SCRIPT PROGRAM
    local name=${1%.sh} start=$SECONDS verdict=passed
    tests/smoke/"$1" "$2" >"$SMOKE_REPORTS/$name.log" 2>&1 || verdict=FAILED
    [ $verdict = passed ] || touch "$SMOKE_REPORTS/$name.failed"
    {
        flock 9
        echo "-- $name $verdict in $((SECONDS - start)) s"
        cat "$SMOKE_REPORTS/$name.log"
    } 9>"$SMOKE_REPORTS/print.lock"
}

# Waits until fewer background jobs than processors run.
wait_for_free_processor() {
    while [ "$(jobs -rp | wc -l)" -ge "$(nproc)" ]; do wait -n || true; done
}

FUZZ_SECONDS=${FUZZ_SECONDS:-30}
FUZZ_REPORTS=$SANITIZED/fuzz-reports
# Each reader of outside input for a short, bounded time, as many fuzzers at
# once as there are processors: each still has its whole time to itself.
run_fuzzers() {
    local fuzzer name pids=() names=() i failed=0
    rm -rf "$FUZZ_REPORTS"
    mkdir -p "$FUZZ_REPORTS"
    for fuzzer in "$SANITIZED"/fuzzers/*; do
        [ -x "$fuzzer" ] || continue
        wait_for_free_processor
        name=$(basename "$fuzzer")
        run_fuzzer "$fuzzer" >"$FUZZ_REPORTS/$name.summary" 2>&1 &
        pids+=($!)
        names+=("$name")
    done
    for i in "${!pids[@]}"; do
        wait "${pids[$i]}" || failed=1
        cat "$FUZZ_REPORTS/${names[$i]}.summary"
    done
    return $failed
}

# One fuzzer; its whole log, and on a failure the input that caused it, stay
# in $FUZZ_REPORTS/<name>/. A pass prints libFuzzer's closing lines, a failure
# the whole log and the input in hex.
run_fuzzer() {  # run_fuzzer PATH
    local name reports corpus status=0 input
    name=$(basename "$1")
    reports="$FUZZ_REPORTS/$name"
    corpus="$SANITIZED/corpus/$name"
    rm -rf "$reports"
    mkdir -p "$reports" "$corpus"
    echo "fuzzing $name for ${FUZZ_SECONDS}s (log: $reports/log.txt)"
    ASAN_OPTIONS=detect_leaks=0 "$1" -max_total_time="$FUZZ_SECONDS" -rss_limit_mb=2048 \
        -artifact_prefix="$reports/" "$corpus" tests/fixtures >"$reports/log.txt" 2>&1 || status=$?
    if [ "$status" -eq 0 ]; then
        grep -E 'DONE|^Done' "$reports/log.txt" || tail -n 2 "$reports/log.txt"
        return 0
    fi
    cat "$reports/log.txt"
    for input in "$reports"/*; do
        [ "$input" = "$reports/log.txt" ] && continue
        echo "input that failed: $input ($(stat -c %s "$input") bytes), first 512 in hex:"
        od -A d -t x1 -v "$input" | head -n 32
    done
    echo "$name FAILED with status $status; its log and input are kept in $reports" >&2
    return 1
}

case "${1:-}" in
run)
    install_missing_packages
    build build
    if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
        echo "No display: run the editor inside a desktop session (or under xvfb-run)." >&2
        exit 1
    fi
    exec build/Ortavel/Ortavel
    ;;
test)
    start=$SECONDS
    install_missing_packages
    make_test_locale
    stage "normal build" build build
    stage "suites" run_tests build
    stage "sanitized build" build_sanitized
    stage "sanitized suites" run_sanitized_tests
    stage "real-window smoke tests" run_smoke_tests
    stage "fuzzers" run_fuzzers
    echo "== all: $(format_seconds $((SECONDS - start)))"
    ;;
*)
    echo "usage: $0 run | test" >&2
    exit 2
    ;;
esac
