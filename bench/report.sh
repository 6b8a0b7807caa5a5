#!/usr/bin/env bash
# The PDF report: time and peak memory of `kestrova-cli report`, and the size of the PDF, for
# the example job and for a generated job of 50 structures with 300 photos of 3.6-5.1 MB.
set -euo pipefail
build=${KESTROVA_BENCH_BUILD:-build-release}
cli="$build/cli/kestrova-cli"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# run LABEL DATA ID: three runs, then the size and page count of the PDF.
run() {
  local label=$1 data=$2 id=$3
  for n in 1 2 3; do
    /usr/bin/time -f "$label: %e s, peak memory %M KB" \
      "$cli" --data-dir "$data" report "$id" "$work/report.pdf" 2>&1 >/dev/null |
      grep -v XDG_RUNTIME_DIR
  done
  echo "$label: PDF of $(du -k "$work/report.pdf" | cut -f1) KB," \
    "$(grep -ac '/Type /Page$' "$work/report.pdf") pages"
}

id=$("$cli" --data-dir "$work/example" example)
run "example job" "$work/example" "$id"

# 5 areas of 10 structures of 6 photos; the generator's JPEGs come out at about 0.5 to 0.75 of
# the size asked for.
"$build/bench/generate-jobs" "$work/large" 1 5 10 6 7000000 >/dev/null
id=$("$cli" --data-dir "$work/large" list | cut -f1)
echo "large job: $(ls "$work/large/photos" | wc -l) photos, $(du -sm "$work/large/photos" | cut -f1) MB"
cat "$work/large/photos/"* >/dev/null  # every run reads them from the page cache
run "large job" "$work/large" "$id"
