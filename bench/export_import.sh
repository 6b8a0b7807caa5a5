#!/usr/bin/env bash
# Export and import of a large job: time and peak memory of `kestrova-cli export` and `import`
# for a generated job of 300 photos of 3.6-5.1 MB (1.3 GB), side by side with Info-ZIP's zip and
# unzip on the same photo files. Every run starts with the photos in the page cache and nothing
# left to write back. The import writes each photo durably (flushed to the disk); unzip does not.
set -euo pipefail
build=${KESTROVA_BENCH_BUILD:-build-release}
cli="$build/cli/kestrova-cli"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# 5 areas of 10 structures of 6 photos; the generator's JPEGs come out at about 0.5 to 0.75 of
# the size asked for.
"$build/bench/generate-jobs" "$work/data" 1 5 10 6 7000000 >/dev/null
id=$("$cli" --data-dir "$work/data" list | cut -f1)
echo "job: $(ls "$work/data/photos" | wc -l) photos, $(du -sm "$work/data/photos" | cut -f1) MB"
cat "$work/data/photos/"* >/dev/null  # the page cache holds them for every run alike

# measure KEY LABEL COMMAND...: runs it once, prints and keeps its elapsed seconds, processor
# seconds (user + system: steadier than elapsed time on a busy machine) and peak memory.
declare -A secs cpu kbytes
measure() {
  local key=$1 label=$2 user system
  shift 2
  sync
  /usr/bin/time -f "%e s %M KB %U %S" -o "$work/time" "$@" >/dev/null
  read -r secs[$key] _ kbytes[$key] _ user system <"$work/time"
  cpu[$key]=$(awk -v u="$user" -v s="$system" 'BEGIN { printf "%.2f", u + s }')
  printf '%-22s %7s s elapsed %7s s processor %9s KB peak\n' "$label" "${secs[$key]}" \
    "${cpu[$key]}" "${kbytes[$key]}"
}
# ratio LABEL KEY OTHER_KEY
ratio() {
  awk -v a="${secs[$2]}" -v b="${secs[$3]}" -v p="${cpu[$2]}" -v q="${cpu[$3]}" \
    -v c="${kbytes[$2]}" -v d="${kbytes[$3]}" -v name="$1" \
    'BEGIN { printf "%-20s elapsed %.2fx, processor %.2fx, peak memory %.2fx\n", name, a / b,
             p / q, c / d }'
}

measure list "kestrova-cli list" "$cli" --data-dir "$work/data" list  # loading the job alone
measure export "kestrova-cli export" "$cli" --data-dir "$work/data" export "$id" "$work/export.zip"
measure zip6 "zip -r (level 6)" bash -c 'cd "$1" && zip -qr "$2" photos' _ "$work/data" "$work/zip6.zip"
measure zip1 "zip -1 -r (level 1)" bash -c 'cd "$1" && zip -1 -qr "$2" photos' _ "$work/data" "$work/zip1.zip"
echo "sizes: export $(du -m "$work/export.zip" | cut -f1) MB, zip -r $(du -m "$work/zip6.zip" | cut -f1) MB," \
  "zip -1 -r $(du -m "$work/zip1.zip" | cut -f1) MB"
rm -f "$work/zip1.zip"
measure import "kestrova-cli import" "$cli" --data-dir "$work/imported" import "$work/export.zip"
measure unzip "unzip" unzip -q "$work/zip6.zip" -d "$work/unzipped"

ratio "export / zip -r:" export zip6
ratio "export / zip -1 -r:" export zip1
ratio "import / unzip:" import unzip
