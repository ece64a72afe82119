#!/usr/bin/env bash
# Sets up a Debian 12 machine for Ortavel (installs the missing Debian
# packages), builds everything, then starts the editor or runs every test.
#   ./setup.sh run    build and start the editor
#   ./setup.sh test   build and run the whole suite: normal build, sanitizer
#                     build and the real-window smoke tests under Xvfb
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(cmake ninja-build g++ pkg-config
          qt6-base-dev qt6-translations-l10n libgl-dev libglu1-mesa-dev libegl-dev libgl1-mesa-dri libegl-mesa0
          libsdl2-dev libgtest-dev libgmock-dev libbenchmark-dev
          fonts-liberation xvfb xauth x11-utils xdotool imagemagick
          clang libclang-rt-14-dev)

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

FUZZ_SECONDS=${FUZZ_SECONDS:-30}
run_fuzzers() {  # each reader of outside input for a short, bounded time
    CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DORTAVEL_FUZZ=ON -DORTAVEL_TESTS=OFF -DORTAVEL_BENCH=OFF >/dev/null
    local targets=() fuzzer
    for fuzzer in tests/fuzz/*Fuzz.cpp; do targets+=("$(basename "$fuzzer" .cpp)"); done
    cmake --build build-fuzz -j"$(nproc)" --target "${targets[@]}"
    for fuzzer in build-fuzz/fuzzers/*; do
        [ -x "$fuzzer" ] || continue
        echo "fuzzing $(basename "$fuzzer") for ${FUZZ_SECONDS}s"
        mkdir -p "build-fuzz/corpus/$(basename "$fuzzer")"
        ASAN_OPTIONS=detect_leaks=0 "$fuzzer" -max_total_time="$FUZZ_SECONDS" -rss_limit_mb=2048 \
            "build-fuzz/corpus/$(basename "$fuzzer")" tests/fixtures 2>&1 | tail -n 3
    done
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
    install_missing_packages
    build build
    run_tests build
    # Qt, fontconfig and Mesa keep process-lifetime allocations; leaks are not what this run checks.
    export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    build build-sanitize -DORTAVEL_SANITIZE=ON -DORTAVEL_BENCH=OFF
    run_tests build-sanitize
    unset ASAN_OPTIONS UBSAN_OPTIONS
    tests/smoke/window_smoke.sh build/Ortavel/Ortavel
    tests/smoke/modal_smoke.sh build/Ortavel/Ortavel
    tests/smoke/draw_smoke.sh build/tests/editor_tests
    run_fuzzers
    ;;
*)
    echo "usage: $0 run | test" >&2
    exit 2
    ;;
esac
