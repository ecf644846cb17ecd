#!/usr/bin/env bash
# Builds the fuzz targets (build/fuzz, clang with libFuzzer, ASan and UBSan), replays each target's
# seed corpus as a regression test, then fuzzes it for SECONDS (0: replay only).
# Usage: fuzz/run.sh TARGET|all SECONDS
#   TARGET: record, settings, manifest, list_line, bundle, image or clip
# New inputs are kept in build/fuzz/corpus/TARGET; a crash fails the run and leaves its input in
# build/fuzz/crashes/TARGET. PLAYROOM_JOBS limits the build's jobs.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
all=(record settings manifest list_line bundle image clip)
usage() { echo "usage: fuzz/run.sh TARGET|all SECONDS (TARGET: ${all[*]})" >&2; exit 2; }
[ $# -eq 2 ] || usage
[[ "$2" =~ ^[0-9]+$ ]] || usage
seconds="$2"
if [ "$1" = all ]; then
  targets=("${all[@]}")
else
  [[ " ${all[*]} " == *" $1 "* ]] || usage
  targets=("$1")
fi

dir="$root/build/fuzz"
jobs="${PLAYROOM_JOBS:-$(nproc)}"
if [ ! -f "$dir/CMakeCache.txt" ]; then
  launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  CC=clang CXX=clang++ cmake -S "$root" -B "$dir" -G Ninja "${launcher[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DPLAYROOM_FUZZ=ON >/dev/null
fi
cmake --build "$dir" -j "$jobs" --target fuzzers
python3 "$root/fuzz/make_seeds.py" "$dir/seeds" "${targets[@]}"

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"
limits=(-rss_limit_mb=2048 -timeout=20)
passed=0
failed=0
for t in "${targets[@]}"; do
  bin="$dir/fuzz/${t}_fuzz"
  seeds=("$dir/seeds/$t"/*)
  echo "fuzz: $t: replaying ${#seeds[@]} seeds"
  if ! "$bin" "${limits[@]}" "${seeds[@]}" >"$dir/$t-replay.log" 2>&1; then
    tail -n 40 "$dir/$t-replay.log"
    echo "fuzz: $t: a seed failed (log: build/fuzz/$t-replay.log)" >&2
    failed=$((failed + 1))
    continue
  fi
  if [ "$seconds" -eq 0 ]; then
    passed=$((passed + 1))
    continue
  fi
  mkdir -p "$dir/corpus/$t" "$dir/crashes/$t"
  echo "fuzz: $t: fuzzing for $seconds s"
  if ! "$bin" "${limits[@]}" -max_len=65536 -max_total_time="$seconds" -print_final_stats=1 \
      -artifact_prefix="$dir/crashes/$t/" "$dir/corpus/$t" "$dir/seeds/$t" >"$dir/$t-fuzz.log" 2>&1; then
    tail -n 40 "$dir/$t-fuzz.log"
    echo "fuzz: $t: crashed (input in build/fuzz/crashes/$t, log: build/fuzz/$t-fuzz.log)" >&2
    failed=$((failed + 1))
    continue
  fi
  runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$dir/$t-fuzz.log")"
  corpus="$(sed -n 's/.*DONE .* corp: \([0-9]*\)\/\([0-9a-zA-Z]*\).*/\1 inputs, \2/p' "$dir/$t-fuzz.log")"
  echo "fuzz: $t: ${runs:-?} runs, no crash; corpus ${corpus:-?}"
  passed=$((passed + 1))
done
echo "fuzz: $passed passed, $failed failed"
[ $failed -eq 0 ]
