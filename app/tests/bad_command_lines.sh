#!/usr/bin/env bash
# Bad command lines end to end: each exits 2 and says why on standard error; a good override runs.
set -uo pipefail
app="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
fails=0
# args | text the message must hold
while IFS='|' read -r args needle; do
  [ -z "$args" ] && continue
  # shellcheck disable=SC2086
  err="$("$app" --headless --data-dir "$dir" $args 2>&1 >/dev/null)"
  code=$?
  if [ $code -ne 2 ] || ! grep -qF -- "$needle" <<<"$err"; then
    echo "FAIL: '$args' exited $code, said: $err"
    fails=$((fails + 1))
  fi
done <<'CASES'
--set no.such.key=1|no setting named 'no.such.key'
--set app.platformKind=tablet --set ads.nosuch=true|'ads.nosuch'
--seconds inf|--seconds
--seconds nan|--seconds
--seconds 0|--seconds
--seconds -2|--seconds
--dt nan|--dt
--dt -0.5|--dt
--no-such-option|unknown option
--scene NoSuchScene|no scene named 'NoSuchScene'
--tour --scene NoSuchScene|no scene named 'NoSuchScene'
CASES
"$app" --headless --data-dir "$dir" --frames 2 --set app.platformKind=tablet >/dev/null 2>&1 ||
  { echo "FAIL: a known --set key did not run"; fails=$((fails + 1)); }
# A tour of one scene shows that scene and its views only.
"$app" --headless --data-dir "$dir" --tour --scene Messageing --tour-seconds 0.1 --screenshot-dir "$dir/shots" \
  >/dev/null 2>&1 || { echo "FAIL: a tour of one scene did not run"; fails=$((fails + 1)); }
shots="$(cd "$dir/shots" 2>/dev/null && ls | sed 's/^[0-9]*-//' | LC_ALL=C sort | tr '\n' ' ')"
[ "$shots" = "Messageing-Chat.png Messageing.png " ] ||
  { echo "FAIL: a tour of one scene wrote: $shots"; fails=$((fails + 1)); }
[ $fails -eq 0 ] && echo "bad command lines ok"
exit $fails
