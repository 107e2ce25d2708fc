#!/usr/bin/env bash
# Builds the browser version of the game into <GAME_WEB_BUILD_DIR>/site (default build-web/site):
# the libraries for the browser (tools/build_web_deps.sh, once), then the game with emscripten.
# GAME_JOBS (default: every core) sets the parallel compiles; ccache is used when installed.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."

build_dir=${GAME_WEB_BUILD_DIR:-build-web}
jobs=${GAME_JOBS:-$(nproc)}
tools/build_web_deps.sh "$build_dir/web-deps"

# Debian's emscripten finds its JavaScript helpers (acorn...) only through NODE_PATH, and must
# never try to fetch a port of a library (the frozen cache refuses instead).
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs} EM_FROZEN_CACHE=1
launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
if [[ ! -e "$build_dir/build.ninja" ]]; then
  emcmake cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" \
    --log-level=WARNING >/dev/null
fi
# The toolchain warns that threads and a growing memory make JavaScript's view of it slower;
# the game's code runs in wasm, so the line is left out of the build's output.
set +e
cmake --build "$build_dir" -j "$jobs" 2>&1 | grep -v -e 'Wpthreads-mem-growth'
status=${PIPESTATUS[0]}
set -e
if [[ $status -ne 0 || ! -s "$build_dir/site/game.wasm" ]]; then
  echo "web: the browser build failed" >&2
  exit 1
fi
# Compressed once here, as a static host would keep them, rather than by the server on the
# first visit, which would then wait for it.
python3 tools/web/serve.py --precompress "$build_dir/site"
echo "web: the page is in $build_dir/site" >&2
