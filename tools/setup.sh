#!/usr/bin/env bash
# Installs every Debian and npm package the build, the assets and the tests need.
# Idempotent: does nothing when everything is already there.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

want=()
for f in "$here"/deps/*.txt; do
  [ "$(basename "$f")" = npm-packages.txt ] && continue  # the npm section below reads that one
  while read -r line; do
    line="${line%%#*}"; line="${line//[[:space:]]/}"
    [ -n "$line" ] && want+=("$line")
  done < "$f"
done
mapfile -t want < <(printf '%s\n' "${want[@]}" | sort -u)  # lists share packages

# A Node.js installed from elsewhere brings its own npm (and conflicts with Debian's npm package):
# these packages count as there when their command is.
declare -A command_of=([nodejs]=node [npm]=npm)

missing=()
for p in "${want[@]}"; do
  [ -n "${command_of[$p]:-}" ] && command -v "${command_of[$p]}" >/dev/null && continue
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
      echo "setup: missing Debian packages: ${missing[*]}" >&2
      echo "setup: not root and no sudo here; as root, run:" >&2
      echo "  apt-get update && apt-get install -y --no-install-recommends ${missing[*]}" >&2
      echo "setup: then run this command again" >&2
      exit 1
    fi
    sudo=(sudo)
  fi
  echo "setup: installing ${missing[*]}"
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# npm packages for the asset build, kept inside the tree's build cache.
if [ -f "$here/deps/npm-packages.txt" ]; then
  npm_dir="$here/../build/npm"
  mkdir -p "$npm_dir"
  need_npm=0
  while read -r pkg; do
    pkg="${pkg%%#*}"; pkg="${pkg//[[:space:]]/}"
    [ -z "$pkg" ] && continue
    # name[@version], where a scoped name starts with its own "@"
    if [ "${pkg:0:1}" = "@" ]; then rest="${pkg:1}"; name="@${rest%%@*}"; else name="${pkg%%@*}"; fi
    version=""; [ "$name" != "$pkg" ] && version="${pkg#"$name"@}"
    meta="$npm_dir/node_modules/$name/package.json"
    if [ ! -f "$meta" ]; then
      need_npm=1
    elif [ -n "$version" ] && ! grep -q "\"version\": *\"$version\"" "$meta"; then
      need_npm=1
    fi
  done < "$here/deps/npm-packages.txt"
  if [ $need_npm -eq 1 ]; then
    command -v npm >/dev/null || { echo "setup: npm is missing (tools/deps/setup.txt lists it)" >&2; exit 1; }
    echo "setup: installing npm packages"
    pkgs=$(sed -e 's/#.*//' -e '/^[[:space:]]*$/d' "$here/deps/npm-packages.txt")
    (cd "$npm_dir" && [ -f package.json ] || echo '{"name":"playroom-assets","private":true}' > package.json)
    # npm's own error shows when the registry cannot be reached or a package is not there.
    # shellcheck disable=SC2086
    if ! (cd "$npm_dir" && npm install --no-audit --no-fund --loglevel=error $pkgs); then
      echo "setup: npm install failed (npm's error above): $pkgs" >&2
      exit 1
    fi
  fi
fi
