#!/usr/bin/env bash
# Sets up, builds and starts the app: a window when a display is there, the headless tour otherwise.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/tools/setup.sh"
# Only the app and what it reads (its assets); the tests are built by tools/test.sh.
"$root/tools/build.sh" release playroom
app="$root/build/release/app/playroom"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$app" "$@"
fi
mkdir -p "$root/build/tour"
exec "$app" --headless --tour --screenshot-dir "$root/build/tour" "$@"
