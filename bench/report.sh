#!/usr/bin/env bash
# The PDF report: time, peak memory and size of `kestrova-cli report` for the example job and
# for a generated job of 50 structures with 300 photos of 3.6-5.1 MB, in rounds
# (KESTROVA_BENCH_ROUNDS, 3 by default). Its peer: ImageMagick's montage laying the same photos
# out as contact sheets of JPEG pages, 3 by 4 tiles of 667 x 479 pixels (the report's tile at
# 300 dpi) a page, at quality 85. montage reads every photo of a run whole before it lays any
# out, and Debian's resource policy refuses 300 photos at once (and 12 of full size make it
# spill its pixels to disk), so it runs once a page, told the size it needs (jpeg:size) so that
# it decodes at a reduced scale as the report does.
set -euo pipefail
build=${KESTROVA_BENCH_BUILD:-build-release}
rounds=${KESTROVA_BENCH_ROUNDS:-3}
cli="$build/cli/kestrova-cli"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/measure.bash"

pages() { grep -ac '/Type /Page$' "$1"; }

example=$("$cli" --data-dir "$work/example" example)
# 5 areas of 10 structures of 6 photos; the generator's JPEGs come out at about 0.5 to 0.75 of
# the size asked for.
"$build/bench/generate-jobs" "$work/large" 1 5 10 6 7000000 >/dev/null
large=$("$cli" --data-dir "$work/large" list | cut -f1)
echo "large job: $(ls "$work/large/photos" | wc -l) photos, $(du -sm "$work/large/photos" | cut -f1) MB"
cat "$work/large/photos/"* >/dev/null  # every run reads them from the page cache

for round in $(seq "$rounds"); do
  echo "-- round $round"
  rm -rf "$work/sheets" "$work"/*.pdf
  mkdir "$work/sheets"
  measure example "report, example job" "$work/example.pdf" \
    "$cli" --data-dir "$work/example" report "$example" "$work/example.pdf"
  measure report "report, large job" "$work/large.pdf" \
    "$cli" --data-dir "$work/large" report "$large" "$work/large.pdf"
  measure montage "montage, large job" "$work/sheets" bash -c '
    photos=("$1"/*.jpg)
    for ((at = 0; at < ${#photos[@]}; at += 12)); do
      montage -define jpeg:size=667x479 "${photos[@]:at:12}" -tile 3x4 -geometry 667x479+0+0 \
        -quality 85 "$2/sheet-$((at / 12 + 1)).jpg"
    done' _ "$work/large/photos" "$work/sheets"
  echo "pages: report $(pages "$work/large.pdf"), montage $(ls "$work/sheets" | wc -l)"
  ratio "report / montage:" report montage
done
