#!/usr/bin/env bash
# Sets up, builds and runs every test: the full tree, then the full tree again under ASan and UBSan,
# then each fuzz target: its seed corpus replayed, and PLAYROOM_FUZZ_SECONDS (default 30) of fuzzing.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/tools/setup.sh"
"$root/tools/build.sh" release
"$root/tools/build.sh" asan
jobs="${PLAYROOM_JOBS:-$(nproc)}"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
status=0
ctest --test-dir "$root/build/release" -j "$jobs" --output-on-failure --timeout 600 || status=1
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  ctest --test-dir "$root/build/asan" -j "$jobs" --output-on-failure --timeout 900 || status=1
"$root/fuzz/run.sh" all "${PLAYROOM_FUZZ_SECONDS:-30}" || status=1
exit $status
