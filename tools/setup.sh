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

missing=()
for p in "${want[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "setup: installing ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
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
    command -v npm >/dev/null || { echo "setup: npm is missing (install Node.js with npm)" >&2; exit 1; }
    echo "setup: installing npm packages"
    pkgs=$(sed -e 's/#.*//' -e '/^[[:space:]]*$/d' "$here/deps/npm-packages.txt")
    (cd "$npm_dir" && [ -f package.json ] || echo '{"name":"playroom-assets","private":true}' > package.json)
    (cd "$npm_dir" && npm install --no-audit --no-fund --silent $pkgs)
  fi
fi
