#!/usr/bin/env bash
# Builds and starts the game (arguments are passed on).
# With a display it opens the game's window. Without one it runs headless; given no arguments
# it then plays the autoplay demo: every design (--design all) from a fresh store, the seven
# open ones first and each locked one once the design that opens it is finished, the girl
# changing between plays (girls 4-6 once the reward's free-girl offer has opened them), each
# from the menu through the spa, the braids, the decoration and the dress-up back to the menu.
# A picture of every scene entered and of every step done is written to
# <build dir>/screenshots/, with contact_sheet.png: every finished look side by side, each
# labelled with its design's card; both are printed at the end, after a summary line per
# design (scenes passed, game seconds, coins paid).
# The demo shows the publisher stand-in's test ads (--fake-ads); the game itself, started with
# a display, shows none.
# Then a short families-mode run of design 1 writes its pictures, the parental gate among them,
# to <build dir>/screenshots/families/.
# The demo's exit status is the game's: 0 when the bot played to the end, 3 when it got stuck
# (the log names the step), 4 when it refused to play something locked.
# With --promo-server first, a promotion server is started on a free loopback port
# (data/promo_server/), the game's promotion panels download from it, and the demo plays online
# (against that server only) so they fill; the server is stopped when the game ends.
# With --web it builds the browser version instead and serves it on 127.0.0.1 until stopped.
# GAME_BUILD_DIR (default build/) and GAME_JOBS (default: every core) override the defaults.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"

# ./run.sh --web: the browser version, served on loopback (tools/web/run_web.sh says more).
if [[ "${1:-}" == "--web" ]]; then
  shift
  exec tools/web/run_web.sh "$@"
fi

tools/install_deps.sh

build_dir=${GAME_BUILD_DIR:-build}
jobs=${GAME_JOBS:-$(nproc)}

promo=0
if [[ "${1:-}" == "--promo-server" ]]; then
  promo=1
  shift
fi

cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGAME_BUILD_TESTS=ON \
  --log-level=WARNING
targets=(game)
[[ $promo -eq 1 ]] && targets+=(promo_server)
cmake --build "$build_dir" -j "$jobs" --target "${targets[@]}"
game="$build_dir/src/app/game"

promo_args=()
if [[ $promo -eq 1 ]]; then
  url_file=$(mktemp -u "${TMPDIR:-/tmp}/promo-server-url.XXXXXX")
  "$build_dir/tests/support/promo_server" --root data/promo_server --url-file "$url_file" --seconds 3600 &
  server_pid=$!
  # Only the server this script started is stopped, by its own process id.
  trap 'kill "$server_pid" 2>/dev/null || true; rm -f "$url_file"' EXIT
  for _ in $(seq 100); do
    [[ -s "$url_file" ]] && break
    sleep 0.1
  done
  if [[ ! -s "$url_file" ]]; then
    echo "run.sh: the promotion server did not start" >&2
    exit 1
  fi
  promo_args=(--promo-server "$(cat "$url_file")")
fi

if [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ]]; then
  status=0
  "$game" "${promo_args[@]}" "$@" || status=$?
  exit $status
fi

if [[ $# -gt 0 ]]; then
  args=("$@")
  headless=0
  for arg in "$@"; do [[ "$arg" == "--headless" ]] && headless=1; done
  if [[ $headless -eq 0 ]]; then
    echo "run.sh: no display found, starting headless" >&2
    args=(--headless "$@")
  fi
  status=0
  "$game" "${promo_args[@]}" "${args[@]}" || status=$?
  exit $status
fi

# The demo plays with its own player data, started afresh each time, so it never touches the
# progress of whoever plays the game on this machine.
shots="$build_dir/screenshots"
player="$build_dir/autoplay-player"
# The photos the bot saves to the gallery stay in the build folder too, never in the pictures
# folder of whoever runs the demo.
pictures="$build_dir/autoplay-pictures"
rm -rf "$player" "$pictures"
mkdir -p "$shots"
rm -f "$shots"/scene_*.png "$shots/contact_sheet.png"
echo "run.sh: no display found; playing the autoplay demo headless" >&2
status=0
# No frame count: the game quits as soon as the bot is done or stuck.
"$game" --headless --autoplay --design all --fake-ads --online "${promo_args[@]}" --data-dir "$player" \
  --pictures-dir "$pictures" --screenshots "$shots" || status=$?
count=$(find "$shots" -maxdepth 1 -name 'scene_*.png' | wc -l)
echo "run.sh: $count screenshot(s) of the demo in $shots/"
echo "run.sh: the photos the bot saved to the gallery: $pictures/"
if [[ -s "$shots/contact_sheet.png" ]]; then
  echo "run.sh: every finished look side by side: $shots/contact_sheet.png"
else
  echo "run.sh: no contact sheet was written (no play got as far as its photo)" >&2
fi

# Families mode: a short second run of one design, in a folder of its own under the demo's;
# its pictures include the parental gate the bot passes as a grown-up would.
families_shots="$shots/families"
rm -rf "$families_shots" "$player-families"
mkdir -p "$families_shots"
families_status=0
"$game" --headless --autoplay --families --design 1 --fake-ads --online "${promo_args[@]}" \
  --data-dir "$player-families" --pictures-dir "$pictures" --screenshots "$families_shots" \
  || families_status=$?
count=$(find "$families_shots" -maxdepth 1 -name 'scene_*.png' | wc -l)
echo "run.sh: families mode: $count screenshot(s) in $families_shots/ (the gate: *_parental_gate.png)"
[[ $status -eq 0 ]] && status=$families_status
case $status in
  0) echo "run.sh: the bot played the demo to the end" >&2 ;;
  3) echo "run.sh: the bot got stuck (exit 3); the log above names the step" >&2 ;;
  4) echo "run.sh: the bot refused to play (exit 4); the log above says why" >&2 ;;
  *) echo "run.sh: the game ended with status $status" >&2 ;;
esac
exit $status
