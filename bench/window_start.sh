#!/usr/bin/env bash
# Time from starting kestrova to its first frame on screen, in a virtual X server (OpenGL by
# Mesa's software renderer): with an empty data folder, and with 100 generated projects of
# about 1 MB each. The program takes its data folder from the documents folder of $HOME.
set -euo pipefail
build=${KESTROVA_BENCH_BUILD:-build-release}
runs=${KESTROVA_BENCH_RUNS:-5}
program=$(realpath "$build/launcher/linux/kestrova")

# One run: milliseconds from the exec of the program to its first frame, and the program's
# own account (engine ready, first frame after main).
one_run() {
  local home=$1
  HOME=$home XDG_CONFIG_HOME=$home/.config KESTROVA_FIRST_FRAME=quit \
    xvfb-run -a -s "-screen 0 1400x900x24" \
    sh -c 'date +%s%3N; exec "$0" 2>&1' "$program" |
    awk '/^[0-9]+$/ { start = $1 }
         /first frame at/ { printf "%d ms to the first frame (%d after main; engine ready %d after main)\n",
                            $5 - start, $10, $17 }'
}

measure() {
  local label=$1 home=$2
  echo "$label:"
  one_run "$home" >/dev/null  # warm the page cache and the shader cache
  for _ in $(seq "$runs"); do one_run "$home"; done
}

empty=$(mktemp -d)
large=$(mktemp -d)
trap 'rm -rf "$empty" "$large"' EXIT
"$build/bench/generate-jobs" "$large/Documents/Quorvel" 100 6 20 0 0 >/dev/null
du -sh "$large/Documents/Quorvel/data" | awk '{print "large data folder: " $1 " in 100 project documents"}'

measure "empty data folder" "$empty"
measure "100 projects of about 1 MB" "$large"
