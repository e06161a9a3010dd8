#!/usr/bin/env bash
# Installs what is needed, builds with the sanitizers on and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset dev
cmake --build --preset dev
scripts/fuzz.sh 60
ctest --preset dev -j "$(nproc)"
