#!/usr/bin/env bash
# Builds and starts the game (arguments are passed on). Without a display it runs headless.
# Until the game itself is part of the build, it runs the engine demo, which is always headless.
# GAME_BUILD_DIR (default build/) and GAME_JOBS (default: every core) override the defaults.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"

tools/install_deps.sh

build_dir=${GAME_BUILD_DIR:-build}
jobs=${GAME_JOBS:-$(nproc)}

cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGAME_BUILD_TESTS=ON \
  --log-level=WARNING

targets=$(ninja -C "$build_dir" -t targets all)
has_target() {
  grep -q "^$1: " <<<"$targets"
}

if has_target game; then
  cmake --build "$build_dir" -j "$jobs" --target game
  args=("$@")
  if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    headless=0
    for arg in "$@"; do [[ "$arg" == "--headless" ]] && headless=1; done
    if [[ $headless -eq 0 ]]; then
      echo "run.sh: no display found, starting headless" >&2
      args=(--headless "$@")
    fi
  fi
  exec "$build_dir/src/app/game" "${args[@]}"
fi

if has_target engine_demo; then
  cmake --build "$build_dir" -j "$jobs" --target engine_demo
  demo=$(find "$build_dir" -path '*/CMakeFiles' -prune -o -type f -name engine_demo -perm -u+x \
    -print | head -n 1)
  if [[ -n "$demo" ]]; then
    echo "run.sh: the game is not built yet; running the headless engine demo ($demo)" >&2
    export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
    exec "$demo" "$@"
  fi
fi

echo "run.sh: nothing to run yet: neither the game (target 'game', src/app/) nor the engine" \
  "demo (target 'engine_demo', src/platform/engine/) is part of the build." >&2
exit 1
