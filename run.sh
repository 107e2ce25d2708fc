#!/usr/bin/env bash
# Builds and starts the game (arguments are passed on).
# With a display it opens the game's window. Without one it runs headless; given no arguments
# it then plays the autoplay demo: the built-in player goes from the splash through the design
# menu to the loading scene, and a picture of every scene entered is written to
# <build dir>/screenshots/ (the folder is printed at the end).
# GAME_BUILD_DIR (default build/) and GAME_JOBS (default: every core) override the defaults.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"

tools/install_deps.sh

build_dir=${GAME_BUILD_DIR:-build}
jobs=${GAME_JOBS:-$(nproc)}

cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGAME_BUILD_TESTS=ON \
  --log-level=WARNING
cmake --build "$build_dir" -j "$jobs" --target game
game="$build_dir/src/app/game"

if [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ]]; then
  exec "$game" "$@"
fi

if [[ $# -gt 0 ]]; then
  args=("$@")
  headless=0
  for arg in "$@"; do [[ "$arg" == "--headless" ]] && headless=1; done
  if [[ $headless -eq 0 ]]; then
    echo "run.sh: no display found, starting headless" >&2
    args=(--headless "$@")
  fi
  exec "$game" "${args[@]}"
fi

# The demo plays with its own player data, started afresh each time, so it never touches the
# progress of whoever plays the game on this machine.
shots="$build_dir/screenshots"
player="$build_dir/autoplay-player"
rm -rf "$player"
mkdir -p "$shots"
rm -f "$shots"/scene_*.png
echo "run.sh: no display found; playing the autoplay demo headless" >&2
status=0
"$game" --headless --autoplay --offline --frames 900 --data-dir "$player" \
  --screenshots "$shots" || status=$?
count=$(find "$shots" -maxdepth 1 -name 'scene_*.png' | wc -l)
echo "run.sh: $count screenshot(s) of the demo in $shots/"
exit $status
