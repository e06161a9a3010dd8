#!/usr/bin/env bash
# Installs what is needed, builds with the sanitizers on (GCC) and optimised with clang, and
# runs every test under both.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset dev
cmake --build --preset dev
scripts/fuzz.sh 60
ctest --preset dev -j "$(nproc)"
cmake --preset clang-release
cmake --build --preset clang-release
ctest --preset clang-release -j "$(nproc)"
