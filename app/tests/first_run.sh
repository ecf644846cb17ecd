#!/usr/bin/env bash
# Two headless starts on an empty data folder: the first one reaches the main menu and stores
# its first-start marks; the second one finds them.
set -euo pipefail
app="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
out="$("$app" --headless --data-dir "$dir" --seconds 12 --verbose 2>&1)"
grep -q '"firsttimeingame1": 1' "$dir/prefs.json" || { echo "firsttimeingame1 not stored"; exit 1; }
[ -s "$dir/savedGame.dat" ] || { echo "no savedGame.dat"; exit 1; }
grep -q "GameData" "$dir/savedGame.dat" || { echo "savedGame.dat holds no GameData record"; exit 1; }
first="$(md5sum < "$dir/savedGame.dat")"
"$app" --headless --data-dir "$dir" --seconds 12 >/dev/null 2>&1
second="$(md5sum < "$dir/savedGame.dat")"
[ "$first" != "$second" ] || { echo "the second start did not count the launch"; exit 1; }
if echo "$out" | grep -q "error: Exception"; then echo "$out" | grep "Exception"; exit 1; fi
echo "first run ok"
