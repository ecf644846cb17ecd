#!/usr/bin/env bash
# tools/setup.sh against stand-in system commands: what it installs, and what it says when it cannot.
set -uo pipefail
setup="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/setup.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fails=0
fail() { echo "FAIL: $*"; fails=$((fails + 1)); }

# A tree holding the script and one package list, and a PATH of stand-ins only (no sudo among them).
# UID: what `id -u` says; INSTALLED: packages dpkg-query knows; NPM: "ok", "fails" or "none".
run_setup() {
  local uid="$1" installed="$2" npm="$3"
  rm -rf "$work/t" && mkdir -p "$work/t/tools/deps" "$work/t/bin"
  cp "$setup" "$work/t/tools/setup.sh"
  printf 'libfoo-dev\nnpm\n' > "$work/t/tools/deps/main.txt"
  echo "left-pad@1.3.0" > "$work/t/tools/deps/npm-packages.txt"
  for tool in bash sed grep sort dirname basename mkdir cat env; do ln -s "$(command -v "$tool")" "$work/t/bin/$tool"; done
  printf '#!/bin/bash\n[ "$1" = -u ] && echo %s || echo stub\n' "$uid" > "$work/t/bin/id"
  printf '#!/bin/bash\nfor p in %s; do [ "${@: -1}" = "$p" ] && { echo "install ok installed"; exit 0; }; done\nexit 1\n' \
    "$installed" > "$work/t/bin/dpkg-query"
  printf '#!/bin/bash\necho "$*" >> "%s/apt.log"\n' "$work/t" > "$work/t/bin/apt-get"
  case "$npm" in
    ok) printf '#!/bin/bash\nmkdir -p node_modules/left-pad && echo "{\\"version\\": \\"1.3.0\\"}" > node_modules/left-pad/package.json\n' > "$work/t/bin/npm" ;;
    fails) printf '#!/bin/bash\n[[ " $* " == *" --silent "* ]] || echo "npm ERR! code ENOTFOUND registry unreachable" >&2\nexit 1\n' \
      > "$work/t/bin/npm" ;;
  esac
  chmod +x "$work/t/bin/"*
  out="$(PATH="$work/t/bin" bash "$work/t/tools/setup.sh" 2>&1)"
  code=$?
  apt="$(cat "$work/t/apt.log" 2>/dev/null)"
}

# Not root and no sudo: names the command to run as root and installs nothing.
run_setup 1000 "" ok
[ $code -eq 1 ] || fail "no sudo: exit $code"
grep -qF "apt-get update && apt-get install -y --no-install-recommends libfoo-dev" <<<"$out" || fail "no sudo: said: $out"
[ -z "$apt" ] || fail "no sudo: apt-get ran: $apt"

# Root: installs what is missing; an npm command from elsewhere stands for the npm package.
run_setup 0 "" ok
[ $code -eq 0 ] || fail "root: exit $code: $out"
grep -q "install .*libfoo-dev" <<<"$apt" || fail "root: apt-get was not asked for libfoo-dev: $apt"
grep -q "install .* npm" <<<"$apt" && fail "root: npm installed over the npm command there: $apt"

# Everything there: nothing installed, nothing said.
run_setup 1000 "libfoo-dev npm" ok
[ $code -eq 0 ] && [ -z "$apt" ] || fail "all there: exit $code, apt: $apt, said: $out"

# npm cannot reach its registry: its own error shows and the set-up fails.
run_setup 0 "libfoo-dev npm" fails
[ $code -eq 1 ] || fail "npm fails: exit $code"
grep -qF "npm ERR! code ENOTFOUND" <<<"$out" || fail "npm fails: npm's error hidden: $out"

# No npm at all, and the npm package not installed: apt-get is asked for it.
run_setup 0 "libfoo-dev" none
grep -q "install .*npm" <<<"$apt" || fail "no npm: apt-get was not asked for npm: $apt"

[ $fails -eq 0 ] && echo "setup ok"
exit $fails
