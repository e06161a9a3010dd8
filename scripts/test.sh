#!/usr/bin/env bash
# Installs what is needed, builds with the sanitizers on (GCC) and optimised with clang, and
# runs every test under both; then the bot plays levels 1 to 30, and without shooting must die;
# then the browser build is played in headless chromium against the desktop build.
# A C++ file that differs from .clang-format fails the run before anything is built.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --web
scripts/check-format.sh
# The browser build's libraries build meanwhile: their configure steps run one check at a time.
mkdir -p build
scripts/web-deps.sh > build/web-deps.log 2>&1 &
web_deps=$!
cmake --preset dev
cmake --build --preset dev
scripts/fuzz.sh 60
ctest --preset dev -j "$(nproc)"
cmake --preset clang-release
cmake --build --preset clang-release
build/clang-release/app/vantor check-levels 1-30
build/clang-release/app/vantor check-levels 1-30 --no-shoot
build/clang-release/app/vantor check-levels 1-30 --continue
ctest --preset clang-release -j "$(nproc)"
wait "$web_deps" || { cat build/web-deps.log; exit 1; }
cmake --preset web
cmake --build --preset web
scripts/web-test.sh
