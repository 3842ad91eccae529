#!/bin/sh
# Before/after figures of the keyword library in one run: builds twe_bench of an earlier commit in
# a temporary worktree, then runs it and this tree's twe_bench one after the other, several rounds,
# on the same CPU, and prints each figure's median of every run.
#
#   bench/twe/compare_with_commit.sh <commit> [rounds] [cpu]
#
# Run from the top of the source tree after building this tree's twe_bench in build/. The news
# text needs LORVIK_FIXTURES_DIR (see README.md). The earlier tree's peak-memory figure is taken
# with this tree's measuring helper, so that both are measured the same way.
set -eu

commit=${1:?usage: compare_with_commit.sh <commit> [rounds] [cpu]}
rounds=${2:-3}
cpu=${3:-2}
filter='BM_Perform4K|BM_Segment/news/min|BM_PeakMemory1MB/news'
after=build/bin/twe_bench
[ -x "$after" ] || { echo "build this tree's twe_bench first (ninja -C build twe_bench)" >&2; exit 1; }

work=$(mktemp -d)
trap 'git worktree remove --force "$work/tree" >/dev/null 2>&1 || true; rm -rf "$work"' EXIT
git worktree add --detach "$work/tree" "$commit" >/dev/null
cp tests/twe/child_peak_memory.h "$work/tree/tests/twe/child_peak_memory.h"
cmake -S "$work/tree" -B "$work/tree/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
ninja -C "$work/tree/build" twe_bench >/dev/null
before=$work/tree/build/bin/twe_bench

run() {
  taskset -c "$cpu" "$2" --benchmark_filter="$filter" --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true 2>/dev/null |
    awk -v who="$1" '/_median/ {
      figure = $1; sub(/\/min_time.*|\/iterations.*/, "", figure)
      for (i = 2; i <= NF; i++) if ($i ~ /^(bytes_per_second|peak_growth_MB)=/) print who, figure, $i
    }'
}

i=1
while [ "$i" -le "$rounds" ]; do
  run before "$before"
  run after "$after"
  i=$((i + 1))
done | sort -s -k2,2 -k1,1 | awk '
  { key = $2 " " $1; value = $3; sub(/^[A-Za-z_]+=/, "", value); sub(/M\/s$/, "", value)
    list[key] = list[key] " " value; if (!(key in seen)) { seen[key] = 1; order[++n] = key } }
  END { for (k = 1; k <= n; k++) print order[k] ":" list[order[k]] }'
