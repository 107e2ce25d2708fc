#!/usr/bin/env bash
# Builds everything with the tests and runs them all; exits non-zero when anything fails.
# GAME_BUILD_DIR (default build/) and GAME_JOBS (default: every core) override the defaults.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"

tools/install_deps.sh

# GAME_SANITIZE=ON builds and runs everything under AddressSanitizer and UBSan in build-asan/.
sanitize=${GAME_SANITIZE:-OFF}
if [[ "$sanitize" == "ON" ]]; then
  build_dir=${GAME_BUILD_DIR:-build-asan}
  export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
  export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
else
  build_dir=${GAME_BUILD_DIR:-build}
fi
jobs=${GAME_JOBS:-$(nproc)}
# The browser version is built too and its tests (web.*) run in Chromium; GAME_WEB=OFF leaves it
# out (the tests are then reported as skipped), as the sanitizer pass always does (it checks the
# desktop code).
web=${GAME_WEB:-ON}
[[ "$sanitize" == "ON" ]] && web=OFF
if [[ "$web" == "ON" ]]; then
  tools/web/prepare_tests.sh
fi

# Benchmarks are compiled with the tests (so they keep building) but only bench.sh runs them.
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGAME_BUILD_TESTS=ON \
  -DGAME_SANITIZE="$sanitize" -DGAME_WEB="$web" -DGAME_BUILD_BENCH="$([[ "$sanitize" == "ON" ]] && echo OFF || echo ON)" \
  --log-level=WARNING
cmake --build "$build_dir" -j "$jobs"

# Tests never open a window or a sound device, whatever machine they run on.
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
ctest --test-dir "$build_dir" --output-on-failure --no-tests=error -j "$jobs" --timeout 300
