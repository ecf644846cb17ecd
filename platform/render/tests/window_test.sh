#!/usr/bin/env bash
# Starts Xvfb on a free display, runs the window check there and removes the server again.
# Usage: window_test.sh <render_window_check binary> <out.png>
set -euo pipefail
bin="$1"
out="$2"
command -v Xvfb >/dev/null || { echo "Xvfb is not installed" >&2; exit 1; }
display=""
for n in $(seq 90 140); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "no free X display" >&2; exit 1; }
Xvfb "$display" -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
xpid=$!
trap 'kill "$xpid" 2>/dev/null || true; wait "$xpid" 2>/dev/null || true' EXIT
for _ in $(seq 1 100); do
  [ -e "/tmp/.X11-unix/X${display#:}" ] && break
  kill -0 "$xpid" 2>/dev/null || { echo "Xvfb did not start" >&2; exit 1; }
  sleep 0.05
done
rm -f "$out"
DISPLAY="$display" SDL_VIDEODRIVER=x11 "$bin" "$out"
