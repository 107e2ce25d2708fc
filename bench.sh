#!/usr/bin/env bash
# Builds a release tree and runs every benchmark program under build-release/bench/, printing
# one line per figure: "figure: value unit | baseline value unit | ratio r" (ratio = value /
# baseline). Arguments are passed to every program (e.g. --benchmark_filter=Store).
# Each program's full output and its JSON results stay in build-release/bench-results/.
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
exit $status
