#!/usr/bin/env bash
# The program end to end, offscreen: kestrova LAUNCHER CASE
#   first-frame    a fresh home: the window's first frame comes, the data folder is made
#   held           another process holds the folder's lock: the window still comes (with the
#                  plain message) and nothing is written to the folder
#   unreadable     the data folder cannot be made: no window, status 1, the reason on stderr
set -euo pipefail
program=$1
case_name=$2
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
data="$home/Documents/Quorvel"
export HOME=$home XDG_CONFIG_HOME=$home/.config QT_QPA_PLATFORM=offscreen KESTROVA_FIRST_FRAME=quit

fail() { echo "FAIL: $*" >&2; exit 1; }

case $case_name in
  first-frame)
    output=$(timeout 60 "$program" 2>&1) || fail "status $? from the program: $output"
    grep -q "first frame at" <<<"$output" || fail "no first frame: $output"
    [ -d "$data/data" ] && [ -d "$data/photos" ] || fail "the data folder was not made"
    ;;
  held)
    mkdir -p "$data"
    touch "$data/.lock"
    before=$(find "$data" | sort)
    output=$(flock -n "$data/.lock" timeout 60 "$program" 2>&1) || fail "status $?: $output"
    grep -q "first frame at" <<<"$output" || fail "no window: $output"
    [ "$(find "$data" | sort)" = "$before" ] || fail "the folder changed: $(find "$data")"
    ;;
  unreadable)
    mkdir -p "$home/Documents"
    echo "not a folder" >"$data"
    status=0
    output=$(timeout 60 "$program" 2>&1) || status=$?
    [ "$status" -eq 1 ] || fail "status $status, not 1: $output"
    grep -q "Failed to create view controller." <<<"$output" || fail "no launcher message: $output"
    grep -q "Kestrova could not start" <<<"$output" || fail "no reason: $output"
    if grep -q "first frame at" <<<"$output"; then fail "a window came: $output"; fi
    ;;
  *)
    fail "no such case $case_name"
    ;;
esac
echo "ok: $case_name"
