#!/usr/bin/env bash
# Start-up of the core: time and peak memory of `kestrova-cli list` over a data folder of
# 100 generated projects of about 1 MB each.
set -euo pipefail
build=${KESTROVA_BENCH_BUILD:-build-release}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
"$build/bench/generate-jobs" "$data" 100 6 20 0 0 >/dev/null
du -sh "$data/data" | awk '{print "data folder: " $1 " in 100 project documents"}'
"$build/cli/kestrova-cli" --data-dir "$data" list >/dev/null  # warm the page cache
for run in 1 2 3; do
  /usr/bin/time -f "kestrova-cli list: %e s, peak memory %M KB" \
    "$build/cli/kestrova-cli" --data-dir "$data" list >/dev/null
done
