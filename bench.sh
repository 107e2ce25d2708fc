#!/usr/bin/env bash
# Builds a release tree and runs every benchmark program under build-release/bench/, printing
# one line per figure: "figure: value unit | baseline value unit | ratio r" (ratio = value /
# baseline). Arguments are passed to every program (e.g. --benchmark_filter=Store).
# Each program's full output and its JSON results stay in build-release/bench-results/.
# GAME_BENCH_DESIGNS sets the designs the whole-run benchmark plays (default 5,1,13,4,15).
# Where the browser build exists (build-web/site, made by ./run.sh --web or ./test.sh), the
# page's figures follow (bench/web/page_load.mjs in headless Chromium; GAME_WEB_BUILD_DIR
# names another build folder).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"

tools/install_deps.sh

build_dir=${GAME_BENCH_BUILD_DIR:-build-release}
jobs=${GAME_JOBS:-$(nproc)}

# The build talks on stderr so that standard output carries only the figure lines.
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DGAME_BUILD_TESTS=OFF \
  -DGAME_BUILD_BENCH=ON --log-level=WARNING >&2
cmake --build "$build_dir" -j "$jobs" >&2

results="$build_dir/bench-results"
# Benchmarks that write files write them here, on the disk the project lives on, rather than
# on whatever /tmp happens to be.
scratch="$build_dir/bench-scratch"
mkdir -p "$results" "$scratch"

programs=()
if [[ -d "$build_dir/bench" ]]; then
  mapfile -t programs < <(find "$build_dir/bench" -path '*/CMakeFiles' -prune -o \
    -type f -perm -u+x -print | sort)
fi
if [[ ${#programs[@]} -eq 0 ]]; then
  echo "bench.sh: no benchmark programs under $build_dir/bench/" >&2
  exit 1
fi

# The window figures need a display: without one, an X server in memory (Xvfb) stands in when
# it is installed (apt-get install xvfb); else those figures are skipped, and say so.
xvfb_pid=""
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]] && command -v Xvfb >/dev/null; then
  display_file=$(mktemp "${TMPDIR:-/tmp}/bench-xvfb.XXXXXX")
  Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$display_file" 2>/dev/null &
  xvfb_pid=$!
  # Only the server this script started is stopped, by its own process id.
  trap 'kill "$xvfb_pid" 2>/dev/null || true; rm -f "$display_file"' EXIT
  for _ in $(seq 50); do
    [[ -s "$display_file" ]] && break
    sleep 0.1
  done
  if [[ -s "$display_file" ]]; then
    export DISPLAY=":$(tr -d '[:space:]' <"$display_file")"
    echo "bench.sh: no display; the window figures run under Xvfb on $DISPLAY" >&2
  else
    echo "bench.sh: Xvfb did not start; the window figures are skipped" >&2
  fi
elif [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "bench.sh: no display and no Xvfb (apt-get install xvfb); the window figures are skipped" >&2
fi

status=0
for program in "${programs[@]}"; do
  name=$(basename "$program")
  echo "bench.sh: running $name" >&2
  if ! TMPDIR="$scratch" "$program" --benchmark_out="$results/$name.json" \
      --benchmark_out_format=json "$@" >"$results/$name.txt" 2>&1; then
    echo "bench.sh: $name failed; its output is in $results/$name.txt" >&2
    status=1
  fi
  grep '^FIGURE ' "$results/$name.txt" | sed 's/^FIGURE //' || true
  grep "^figure '.*' skipped" "$results/$name.txt" >&2 || true
done

# The page: its load, its download and a play in it, beside the desktop's window.
site="${GAME_WEB_BUILD_DIR:-build-web}/site"
if [[ ! -s "$site/game.wasm" ]]; then
  echo "bench.sh: no browser build in $site (./run.sh --web makes it); the page's figures are skipped" >&2
elif [[ ! -e tests/web/node_modules/playwright-core/package.json ]] || ! command -v node >/dev/null; then
  echo "bench.sh: no node or playwright-core (tools/web/prepare_tests.sh installs them); the page's figures are skipped" >&2
else
  echo "bench.sh: running page_load (the browser build)" >&2
  if ! node bench/web/page_load.mjs --site "$site" --desktop-game "$build_dir/src/app/game" \
      2> >(tee "$results/page_load.txt" >&2); then
    echo "bench.sh: page_load failed; its output is in $results/page_load.txt" >&2
    status=1
  fi
fi
exit $status
