#!/usr/bin/env bash
# Kills a saving child process many more times than the test suite does and checks the data
# folder after each kill (see tests/framework/persistence/crash_consistency_test.cpp).
# Usage: scripts/crash-consistency.sh [kills, default 2000]. Needs the dev build.
set -euo pipefail
cd "$(dirname "$0")/.."

kills="${1:-2000}"
cmake --build --preset dev --target framework_persistence_tests
VANTOR_CRASH_KILLS="$kills" build/dev/tests/framework_persistence_tests \
  --gtest_filter='CrashConsistency.*'
