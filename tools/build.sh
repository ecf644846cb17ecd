#!/usr/bin/env bash
# Configures and builds one tree: every target, or only the ones named.
# Usage: tools/build.sh [release|asan] [TARGET...]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
kind="${1:-release}"
shift || true
targets=()
[ $# -gt 0 ] && targets=(--target "$@")
jobs="${PLAYROOM_JOBS:-$(nproc)}"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
gen=()
command -v ninja >/dev/null && gen=(-G Ninja)
case "$kind" in
  release) dir="$root/build/release"; opts=(-DCMAKE_BUILD_TYPE=RelWithDebInfo) ;;
  asan)    dir="$root/build/asan";    opts=(-DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-g1 -O1" "-DCMAKE_C_FLAGS_DEBUG=-g1 -O1" -DPLAYROOM_SANITIZE=ON) ;;
  *) echo "build.sh: unknown build kind '$kind' (release or asan)" >&2; exit 2 ;;
esac
# Generator and launcher are fixed at the first configure; the options are applied every time.
if [ ! -f "$dir/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$dir" "${gen[@]}" "${launcher[@]}" "${opts[@]}"
else
  cmake -S "$root" -B "$dir" "${opts[@]}" >/dev/null
fi
cmake --build "$dir" -j "$jobs" "${targets[@]}"
