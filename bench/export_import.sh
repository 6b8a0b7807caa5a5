#!/usr/bin/env bash
# Export and import of a large job: time, peak memory and output size of `kestrova-cli export`
# and `import` for a generated job of 300 photos of 3.6-5.1 MB (1.3 GB), side by side with
# Info-ZIP's zip and unzip on the same photo files, in rounds (KESTROVA_BENCH_ROUNDS, 3 by
# default). Every run starts with the photos in the page cache and nothing left to write back.
# The import writes each photo durably (flushed to the disk); unzip does not.
set -euo pipefail
build=${KESTROVA_BENCH_BUILD:-build-release}
rounds=${KESTROVA_BENCH_ROUNDS:-3}
cli="$build/cli/kestrova-cli"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/measure.bash"

# 5 areas of 10 structures of 6 photos; the generator's JPEGs come out at about 0.5 to 0.75 of
# the size asked for.
"$build/bench/generate-jobs" "$work/data" 1 5 10 6 7000000 >/dev/null
id=$("$cli" --data-dir "$work/data" list | cut -f1)
echo "job: $(ls "$work/data/photos" | wc -l) photos, $(du -sm "$work/data/photos" | cut -f1) MB"
cat "$work/data/photos/"* >/dev/null  # the page cache holds them for every run alike

for round in $(seq "$rounds"); do
  echo "-- round $round"
  rm -rf "$work"/*.zip "$work/imported" "$work/unzipped"
  measure list "kestrova-cli list" - "$cli" --data-dir "$work/data" list  # loading the job alone
  measure export "kestrova-cli export" "$work/export.zip" \
    "$cli" --data-dir "$work/data" export "$id" "$work/export.zip"
  measure zip6 "zip -r (level 6)" "$work/zip6.zip" \
    bash -c 'cd "$1" && zip -qr "$2" photos' _ "$work/data" "$work/zip6.zip"
  measure zip1 "zip -1 -r (level 1)" "$work/zip1.zip" \
    bash -c 'cd "$1" && zip -1 -qr "$2" photos' _ "$work/data" "$work/zip1.zip"
  measure import "kestrova-cli import" "$work/imported" \
    "$cli" --data-dir "$work/imported" import "$work/export.zip"
  measure unzip "unzip" "$work/unzipped" unzip -q "$work/zip6.zip" -d "$work/unzipped"
  ratio "export / zip -r:" export zip6
  ratio "export / zip -1 -r:" export zip1
  ratio "import / unzip:" import unzip
done
