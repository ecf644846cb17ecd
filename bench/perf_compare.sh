#!/usr/bin/env bash
# Start-up, memory and idle CPU of the app beside other children's apps, in one run on one machine.
#
#   bench/perf_compare.sh [RUNS] [PLAYROOM_BINARY]
#
# Each run starts every app with a fresh home folder on its own Xvfb screen (1280x800), and the
# apps take turns within a run. Figures are medians over the runs:
#   mapped   ms from start until the app's window is mapped
#   content  ms from start until anything but black is on the screen
#   menu     peak RSS (MiB) by the time the app's first menu shows (10 s in; this app's first-run
#            consent panel is agreed to, as a parent would)
#   idle     cores busy over 5 s while that menu shows and nothing is touched
# and, for this app alone, the peak RSS over `--headless --tour` and the CPU time of 30 s of the
# main menu headless (its fixed clock runs as fast as the frames allow; the figure given is CPU
# seconds per second of menu shown).
# Peers that are not installed are left out; tuxmath is installed from bench/perf-deps.txt.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(dirname "$here")"
runs="${1:-5}"
app="${2:-$root/build/release/app/playroom}"
[ -x "$app" ] || { echo "perf_compare: no app at $app (build it with tools/build.sh release)" >&2; exit 2; }

missing=()
while read -r p; do
  p="${p%%#*}"; p="${p//[[:space:]]/}"
  [ -z "$p" ] && continue
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done < "$here/perf-deps.txt"
if [ ${#missing[@]} -gt 0 ]; then
  sudo=(); [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  echo "perf_compare: installing ${missing[*]}" >&2
  "${sudo[@]}" apt-get update -qq && "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

n=90
while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
display=":$n"
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
work="$(mktemp -d)"
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
export DISPLAY="$display" SDL_AUDIODRIVER=dummy
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

now_ms() { echo $(( $(date +%s%N) / 1000000 )); }
# True when the screen shows anything but black.
drawn() {
  xwd -root -silent 2>/dev/null | python3 -c '
import sys, struct
d = sys.stdin.buffer.read()
if len(d) < 100: sys.exit(1)
header, ncolors = struct.unpack(">I", d[0:4])[0], struct.unpack(">I", d[76:80])[0]
px = d[header + ncolors * 12:]
sys.exit(0 if px.strip(b"\0") else 1)'
}
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

declare -A cmd=(
  [playroom]="$app --data-dir @HOME@/data"
  [tuxmath]="/usr/games/tuxmath --windowed"
  [gcompris]="/usr/bin/gcompris-qt"
  [tuxpaint]="/usr/bin/tuxpaint --windowed --nosound"
)
apps=(playroom)
for a in tuxmath gcompris tuxpaint; do [ -x "${cmd[$a]%% *}" ] && apps+=("$a"); done

measure() {  # app run -> one line "mapped content menu idle"
  local a=$1 home="$work/$1-$2"
  mkdir -p "$home"
  local c="${cmd[$a]//@HOME@/$home}"
  local t0; t0=$(now_ms)
  HOME="$home" XDG_DATA_HOME="$home/.local/share" XDG_CONFIG_HOME="$home/.config" $c >/dev/null 2>&1 &
  local pid=$! mapped=-1 content=-1
  # The cheap check alone until the window is there, then the screen reads.
  while [ $(( $(now_ms) - t0 )) -lt 10000 ]; do
    if xdotool search --onlyvisible --pid "$pid" >/dev/null 2>&1; then mapped=$(( $(now_ms) - t0 )); break; fi
    sleep 0.005
  done
  while [ "$mapped" -ge 0 ] && [ $(( $(now_ms) - t0 )) -lt 10000 ]; do
    if drawn; then content=$(( $(now_ms) - t0 )); break; fi
  done
  sleep $(( 10 - ($(now_ms) - t0) / 1000 > 0 ? 10 - ($(now_ms) - t0) / 1000 : 0 ))
  if [ "$a" = playroom ]; then
    # The first-run consent panel's "Agree", where the app's 1280x720 layout puts it.
    local win; win=$(xdotool search --onlyvisible --pid "$pid" | head -1)
    eval "$(xdotool getwindowgeometry --shell "$win")"
    xdotool mousemove $(( X + WIDTH * 490 / 1280 )) $(( Y + HEIGHT * 465 / 720 )) click 1
    sleep 4
  fi
  if ! kill -0 "$pid" 2>/dev/null; then
    echo "perf_compare: $a exited before its menu was read (run $2 left out)" >&2
    return
  fi
  local menu; menu=$(awk '/VmHWM/ {print int($2 / 1024)}' "/proc/$pid/status")
  local c0 c1; c0=$(cpu_ticks "$pid"); sleep 5; c1=$(cpu_ticks "$pid")
  local idle; idle=$(awk -v d=$((c1 - c0)) -v hz="$(getconf CLK_TCK)" 'BEGIN {printf "%.2f", d / hz / 5}')
  kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null || true
  echo "$mapped $content $menu $idle"
}

median() { sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

for r in $(seq "$runs"); do
  for a in "${apps[@]}"; do measure "$a" "$r" >> "$work/$a.txt"; done
  echo "perf_compare: run $r of $runs done" >&2
done
tour=$( { /usr/bin/time -f '%M' "$app" --headless --tour --data-dir "$work/tour" >/dev/null; } 2>&1 | tail -1)
read -r hwall hcpu < <( { /usr/bin/time -f '%e %U %S' "$app" --headless --scene MainMenu --seconds 30 \
  --data-dir "$work/headless" >/dev/null; } 2>&1 | tail -1 | awk '{print $1, $2 + $3}')

printf '%-10s %10s %10s %10s %10s\n' app mapped_ms content_ms menu_MiB idle_cores
for a in "${apps[@]}"; do
  printf '%-10s' "$a"
  for col in 1 2 3 4; do printf ' %10s' "$(cut -d' ' -f$col "$work/$a.txt" | median)"; done
  echo
done
echo "playroom peak RSS over --headless --tour: $((tour / 1024)) MiB"
awk -v w="$hwall" -v c="$hcpu" 'BEGIN {printf "playroom headless main menu, 30 s: %.2f s wall, %.2f s CPU = %.3f core (goal <= 0.1)\n", w, c, c / 30}'
if [ -f "$work/tuxmath.txt" ]; then
  echo "ratios to tuxmath (playroom / tuxmath), and the goals:"
  goals=("<= 1" "<= 0.5" "<= 0.5" "idle: <= 0.1 core")
  for col in 1 2 3 4; do
    p=$(cut -d' ' -f$col "$work/playroom.txt" | median); t=$(cut -d' ' -f$col "$work/tuxmath.txt" | median)
    awk -v n="$(sed -n ${col}p <<< $'mapped\ncontent\nmenu\nidle')" -v p="$p" -v t="$t" -v g="${goals[$((col - 1))]}" \
      'BEGIN {printf "  %-8s %-6s (goal %s)\n", n, (t > 0 ? sprintf("%.2f", p / t) : "n/a"), g}'
  done
  t=$(cut -d' ' -f3 "$work/tuxmath.txt" | median)
  awk -v p="$((tour / 1024))" -v t="$t" 'BEGIN {printf "  %-8s %-6.2f (goal <= 1)\n", "tour", p / t}'
fi
