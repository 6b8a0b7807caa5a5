#!/usr/bin/env bash
# The summary and report screens' long work on a generated job of 300 photos of 3.6-5.1 MB
# (bench/screen_work.cpp), in rounds (KESTROVA_BENCH_ROUNDS, 3 by default):
# - the export through the summary screen (made in the temporary folder, moved where saved)
#   beside `kestrova-cli export` (the export alone), with how often the screen's progress
#   changed and the peak memory of each;
# - the time until the report screen draws its first preview page, beside
#   `kestrova-cli report` (the build alone).
set -euo pipefail
build=${KESTROVA_BENCH_BUILD:-build-release}
rounds=${KESTROVA_BENCH_ROUNDS:-3}
cli="$build/cli/kestrova-cli"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/measure.bash"
export QT_QPA_PLATFORM=offscreen

"$build/bench/generate-jobs" "$work/data" 1 5 10 6 7000000 >/dev/null
id=$("$cli" --data-dir "$work/data" list | cut -f1)
echo "job: $(ls "$work/data/photos" | wc -l) photos, $(du -sm "$work/data/photos" | cut -f1) MB"
cat "$work/data/photos/"* >/dev/null  # the page cache holds them for every run alike

for round in $(seq "$rounds"); do
  echo "-- round $round"
  rm -f "$work"/*.zip "$work"/*.pdf
  measure cli "kestrova-cli export" "$work/cli.zip" \
    "$cli" --data-dir "$work/data" export "$id" "$work/cli.zip"
  measure screen "export through screen" "$work/screen.zip" \
    "$build/bench/screen-work" export "$work/data" "$work/screen.zip"
  ratio "screen / cli:" screen cli
  measure report "kestrova-cli report" "$work/cli.pdf" \
    "$cli" --data-dir "$work/data" report "$id" "$work/cli.pdf"
  measure preview "first preview page" - "$build/bench/screen-work" preview "$work/data"
done
