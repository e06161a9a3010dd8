#!/usr/bin/env bash
# Builds the NRBF reader fuzz target with clang's libFuzzer and runs it for a bounded time.
# Usage: scripts/fuzz.sh [seconds, default 60]. Exits non-zero on a finding, whose input is
# left in build/fuzz/ as crash-*, leak-*, timeout-* or oom-*.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-60}"
out=build/fuzz
mkdir -p "$out/corpus/nrbf"

# The serial sources alone: the rest of the platform needs SDL and friends.
clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -Wall -Wextra -Wpedantic -Wshadow -Wold-style-cast -Wcast-align -Wnull-dereference \
  -Wimplicit-fallthrough -Werror -I. \
  tests/fuzz/nrbf_reader_fuzz.cpp \
  platform/serial/nrbf_reader.cpp platform/serial/nrbf_writer.cpp \
  platform/serial/nrbf_value.cpp platform/serial/utf8.cpp \
  -o "$out/nrbf_reader_fuzz"

# New inputs go to the build tree; the committed seeds stay as they are. The fuzzer's
# running commentary goes to a log, shown only when it finds something.
log="$out/nrbf_reader_fuzz.log"
if ! "$out/nrbf_reader_fuzz" "$out/corpus/nrbf" tests/fuzz/corpus/nrbf \
  -max_total_time="$seconds" -timeout=10 -artifact_prefix="$out/" -print_final_stats=1 \
  > "$log" 2>&1; then
  tail -n 60 "$log"
  echo "fuzz: the NRBF reader failed; the input is in $out/" >&2
  exit 1
fi
runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || true)
echo "fuzz: NRBF reader ran ${seconds} s (${runs:-?} inputs) with no finding"
