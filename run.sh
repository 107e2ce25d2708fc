#!/usr/bin/env bash
# Builds and starts the game (arguments are passed on).
# With a display it opens the game's window. Without one it runs headless; given no arguments
# it then plays the autoplay demo: the built-in player goes from the splash through the design
# menu (girl 2) and plays designs 5, 1 and 13 in turn, one of each hair spa variant, each from
# the menu through every step of its spa to Next and back to the menu; a picture of every scene
# entered and of every spa step done is written to <build dir>/screenshots/ (the folder is
# printed at the end). The demo shows the publisher stand-in's test ads (--fake-ads); the game
# itself, started with a display, shows none.
# The demo's exit status is the game's: 0 when the bot played to the end, 3 when it got stuck
# (the log names the step), 4 when it refused to play something locked.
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
# No frame count: the game quits as soon as the bot is done or stuck.
"$game" --headless --autoplay --design 5,1,13 --fake-ads --offline --data-dir "$player" \
  --screenshots "$shots" || status=$?
count=$(find "$shots" -maxdepth 1 -name 'scene_*.png' | wc -l)
echo "run.sh: $count screenshot(s) of the demo in $shots/"
case $status in
  0) echo "run.sh: the bot played the demo to the end" >&2 ;;
  3) echo "run.sh: the bot got stuck (exit 3); the log above names the step" >&2 ;;
  4) echo "run.sh: the bot refused to play (exit 4); the log above says why" >&2 ;;
  *) echo "run.sh: the game ended with status $status" >&2 ;;
esac
exit $status
