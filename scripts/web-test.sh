#!/usr/bin/env bash
# Plays the browser build in Debian's chromium, headless (tests/web/browser_test.mjs), and
# holds it to what the desktop build prints for the same run: the bot's level 1 and the track
# of level 2 that follows. Needs the web preset built (scripts/web.sh --build-only) and a
# desktop vantor: build/clang-release/app/vantor, or $VANTOR. Pictures go to build/web/shots.
set -euo pipefail
cd "$(dirname "$0")/.."
vantor=${VANTOR:-build/clang-release/app/vantor}
if [ ! -x "$vantor" ]; then
  echo "web-test: no desktop build at $vantor (build clang-release, or set VANTOR)" >&2
  exit 1
fi
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
desktop=$("$vantor" --autoplay --headless --frames 4000 --data-dir "$data" 2>&1) || true
level1=$(grep -m1 -E '^level 1 (complete|lost)' <<<"$desktop" || true)
level2=$(awk '/^level 1 (complete|lost)/ {after = 1; next} after && /^dist / {print; exit}' \
  <<<"$desktop")
if [ -z "$level1" ] || [ -z "$level2" ]; then
  echo "web-test: the desktop's bot did not finish level 1 and build level 2:" >&2
  echo "$desktop" | tail -n 20 >&2
  exit 1
fi
(cd tests/web && npm ci --no-audit --no-fund --silent)
mkdir -p build/web/shots
node tests/web/browser_test.mjs build/web/page --level1 "$level1" --level2 "$level2" \
  --shots build/web/shots
