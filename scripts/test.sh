#!/usr/bin/env bash
# Installs what is needed, builds with the sanitizers on (GCC) and optimised with clang, and
# runs every test under both; then the bot plays levels 1 to 30, and without shooting must die;
# then the browser build is played in headless chromium against the desktop build.
# A C++ file that differs from .clang-format fails the run before anything is built, and a
# scene or prefab that is not in the reviewable form fails it after the first build.
#
# With --arm64, instead: the arm64 cross-build (phones' processors), its whole test suite and
# the level checks, run under qemu's user-mode emulator.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" = "--arm64" ]; then
  scripts/install-deps.sh --arm64
  cmake --preset arm64
  cmake --build --preset arm64
  ctest --preset arm64 -j "$(nproc)"
  # No binfmt here: the emulator is named, as the tests' emulator is in the toolchain file.
  qemu-aarch64-static build/arm64/app/vantor check-levels 1-30
  qemu-aarch64-static build/arm64/app/vantor check-levels 1-30 --no-shoot
  qemu-aarch64-static build/arm64/app/vantor check-levels 1-30 --continue
  exit 0
elif [ $# -gt 0 ]; then
  echo "test: unknown argument '$1' (only --arm64)" >&2
  exit 2
fi
scripts/install-deps.sh --web
scripts/check-format.sh
# The browser build's libraries build meanwhile: their configure steps run one check at a time.
mkdir -p build
scripts/web-deps.sh > build/web-deps.log 2>&1 &
web_deps=$!
cmake --preset dev
cmake --build --preset dev
scripts/format-scenes.sh --check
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
