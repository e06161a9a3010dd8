#!/usr/bin/env bash
# Installs what is needed, builds the optimised game and runs it: in a window where
# there is a display, as a headless demo where there is none. Extra arguments go to vantor.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release
cmake --build --preset release --target vantor
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/release/app/vantor "$@"
else
  exec build/release/app/vantor --headless "$@"
fi
