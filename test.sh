#!/usr/bin/env bash
# Builds everything with the tests and runs them all; exits non-zero when anything fails.
# GAME_BUILD_DIR (default build/) and GAME_JOBS (default: every core) override the defaults.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"

tools/install_deps.sh

build_dir=${GAME_BUILD_DIR:-build}
jobs=${GAME_JOBS:-$(nproc)}

cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGAME_BUILD_TESTS=ON \
  --log-level=WARNING
cmake --build "$build_dir" -j "$jobs"

# Tests never open a window or a sound device, whatever machine they run on.
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
ctest --test-dir "$build_dir" --output-on-failure --no-tests=error -j "$jobs" --timeout 300
