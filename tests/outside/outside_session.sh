#!/usr/bin/env bash
# Runs a command beside a real desktop session: a virtual X server with a window manager, a
# session bus and the accessibility bus that screen readers listen on.
#   outside_session.sh COMMAND [ARG ...]
# The command runs with HOME in a new temporary folder (so the program's data folder is new),
# DISPLAY set and Qt's accessibility bridge switched on. Its status is the script's.
set -euo pipefail
for tool in Xvfb openbox dbus-run-session xdotool /usr/libexec/at-spi-bus-launcher; do
  command -v "$tool" >/dev/null || { echo "outside_session: $tool is missing" >&2; exit 1; }
done
home=$(mktemp -d)
export HOME=$home XDG_CONFIG_HOME=$home/.config XDG_RUNTIME_DIR=$home/run
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
# The X server picks a display number no other server holds and writes it down.
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$home/display" >"$home/xvfb.log" 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; rm -rf "$home"' EXIT
for _ in $(seq 100); do [ -s "$home/display" ] && break; sleep 0.1; done
[ -s "$home/display" ] || { echo "outside_session: the X server did not start" >&2; cat "$home/xvfb.log" >&2; exit 1; }
export DISPLAY=:$(head -n1 "$home/display")
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 QT_QPA_PLATFORM=xcb NO_AT_BRIDGE=0
dbus-run-session -- bash -c '
  openbox >/dev/null 2>&1 &
  wm=$!
  /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
  bus=$!
  sleep 1
  status=0
  "$@" || status=$?
  kill "$wm" "$bus" 2>/dev/null || true
  exit $status' outside_session "$@" 2> >(grep -v "Failed to set fd limit" >&2)
