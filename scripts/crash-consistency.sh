#!/usr/bin/env bash
# Kills a saving child process, and a buying one, many more times than the test suite does and
# checks the data folder after each kill (see tests/framework/persistence/crash_consistency_test.cpp
# and tests/game/shop/purchase_crash_test.cpp).
# Usage: scripts/crash-consistency.sh [kills, default 2000]. Needs the dev build.
set -euo pipefail
cd "$(dirname "$0")/.."

kills="${1:-2000}"
cmake --build --preset dev --target framework_persistence_tests game_shop_tests
for program in framework_persistence_tests game_shop_tests; do
  VANTOR_CRASH_KILLS="$kills" "build/dev/tests/$program" --gtest_filter='CrashConsistency.*'
done
