#!/usr/bin/env bash
# Installs what is needed, builds the browser build (scripts/web-deps.sh, then the web preset)
# and serves the page on http://127.0.0.1:8080/ (PORT=N for another port) until stopped.
# With --build-only it stops after building.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --web
scripts/web-deps.sh
cmake --preset web
cmake --build --preset web
[ "${1:-}" = "--build-only" ] && exit 0
port=${PORT:-8080}
echo "web: serving the game on http://127.0.0.1:$port/"
exec python3 -m http.server --bind 127.0.0.1 --directory build/web/page "$port"
