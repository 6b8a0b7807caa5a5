#!/usr/bin/env bash
# Peak memory of export, import and the report against the number of photos: one generated job
# of 50 structures with 300 photos, and the same job with 3,000 (60 photos a structure instead
# of 6), photos of about 0.5 to 0.75 MB. The peaks should stay the same; the times grow with
# the photos.
set -euo pipefail
build=${KESTROVA_BENCH_BUILD:-build-release}
cli="$build/cli/kestrova-cli"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/measure.bash"

for photos in 6 60; do
  data="$work/data$photos"
  "$build/bench/generate-jobs" "$data" 1 5 10 "$photos" 1000000 >/dev/null
  id=$("$cli" --data-dir "$data" list | cut -f1)
  echo "-- job: $(ls "$data/photos" | wc -l) photos, $(du -sm "$data/photos" | cut -f1) MB"
  cat "$data/photos/"* >/dev/null
  measure "export$photos" "kestrova-cli export" "$work/export$photos.zip" \
    "$cli" --data-dir "$data" export "$id" "$work/export$photos.zip"
  measure "import$photos" "kestrova-cli import" "$work/imported$photos" \
    "$cli" --data-dir "$work/imported$photos" import "$work/export$photos.zip"
  rm -rf "$work/imported$photos"
  measure "report$photos" "kestrova-cli report" "$work/report$photos.pdf" \
    "$cli" --data-dir "$data" report "$id" "$work/report$photos.pdf"
  rm -rf "$work/export$photos.zip" "$work/report$photos.pdf"
done
for step in export import report; do
  ratio "$step, 3,000 / 300 photos:" "${step}60" "${step}6"
done
