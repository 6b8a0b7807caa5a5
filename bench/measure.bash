# Shared by the whole-process benchmarks (sourced, not run): timing of one command and the
# ratio of two. Needs $work, a scratch folder.

declare -A secs cpu kbytes outkb

# measure KEY LABEL OUTPUT COMMAND...: runs the command once and prints its elapsed seconds,
# processor seconds (user + system: steadier than elapsed time on a busy machine), peak
# memory and the size of OUTPUT (a file or a folder; - for none). Every run starts with
# nothing left to write back.
measure() {
  local key=$1 label=$2 output=$3 user system
  shift 3
  sync
  /usr/bin/time -f "%e %M %U %S" -o "$work/time" "$@" >/dev/null 2> >(grep -v XDG_RUNTIME_DIR >&2)
  read -r secs[$key] kbytes[$key] user system <"$work/time"
  cpu[$key]=$(awk -v u="$user" -v s="$system" 'BEGIN { printf "%.2f", u + s }')
  outkb[$key]=0
  [ "$output" = - ] || outkb[$key]=$(du -sk "$output" | cut -f1)
  printf '%-24s %7s s elapsed %7s s processor %8s KB peak %9s KB written\n' "$label" \
    "${secs[$key]}" "${cpu[$key]}" "${kbytes[$key]}" "${outkb[$key]}"
}

# ratio LABEL KEY PEER_KEY: each figure of KEY over the peer's.
ratio() {
  awk -v a="${secs[$2]}" -v b="${secs[$3]}" -v p="${cpu[$2]}" -v q="${cpu[$3]}" \
    -v c="${kbytes[$2]}" -v d="${kbytes[$3]}" -v e="${outkb[$2]}" -v f="${outkb[$3]}" -v name="$1" \
    'function r(x, y) { return y > 0 ? sprintf("%.2fx", x / y) : "-" }
     BEGIN { printf "%-24s elapsed %s, processor %s, peak memory %s, written %s\n", name,
             r(a, b), r(p, q), r(c, d), r(e, f) }'
}
