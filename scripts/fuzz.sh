#!/usr/bin/env bash
# Builds the readers' fuzz targets with clang's libFuzzer and runs them side by side for a
# bounded time: the NRBF reader, the scene and prefab reader, the notification record
# reader, the asset bundle reader and the legacy save reader.
# Usage: scripts/fuzz.sh [seconds per target, default 60]. Exits non-zero on a finding, whose
# input is left in build/fuzz/<target>/ as crash-*, leak-*, timeout-* or oom-*.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-60}"
out=build/fuzz
mkdir -p "$out/obj"
flags=(-std=c++20 -g -O1 -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
  -Wall -Wextra -Wpedantic -Wshadow -Wold-style-cast -Wcast-align -Wnull-dereference
  -Wimplicit-fallthrough -Werror -I. -isystem /usr/include/SDL2 -isystem /usr/include/bullet)

# The readers and what they stand on; the rest of the engine needs SDL, GL and friends.
sources=(platform/core/*.cpp platform/data/*.cpp platform/serial/*.cpp
  platform/services/atomic_file.cpp platform/services/durable_write_*.cpp
  platform/services/preferences.cpp
  platform/services/bundle_archive.cpp platform/services/local_clock.cpp
  framework/persistence/legacy_save_file.cpp framework/persistence/save_data.cpp
  framework/persistence/save_record_stream.cpp
  framework/services/notifications/default_serializer.cpp
  framework/services/notifications/pending_notification.cpp)
# The desktop host's files: one ending in _web.cpp belongs to the browser build.
mapfile -t sources < <(printf '%s\n' "${sources[@]}" | grep -v '_web\.cpp$')
rm -f "$out"/obj/*.o
printf '%s\n' "${sources[@]}" | xargs -P "$(nproc)" -I{} sh -c \
  'src="$1"; shift; clang++ "$@" -c "$src" -o "$0/obj/$(echo "$src" | tr / _).o"' "$out" {} "${flags[@]}" \
  2>"$out/compile.log" || { cat "$out/compile.log"; exit 1; }
rm -f "$out/readers.a"
ar rcs "$out/readers.a" "$out"/obj/*.o

targets=(nrbf_reader scene_reader notification_record_reader bundle_archive_reader legacy_save_reader)
for target in "${targets[@]}"; do
  clang++ "${flags[@]/fuzzer-no-link/fuzzer}" "tests/fuzz/${target}_fuzz.cpp" "$out/readers.a" \
    -o "$out/${target}_fuzz" &
done
wait

# New inputs go to the build tree; the committed seeds stay as they are. The fuzzers' running
# commentary goes to logs, shown only for a finding.
pids=()
for target in "${targets[@]}"; do
  mkdir -p "$out/$target/corpus"
  seeds=tests/fuzz/corpus/$target
  "$out/${target}_fuzz" "$out/$target/corpus" $( [ -d "$seeds" ] && echo "$seeds" ) \
    -max_total_time="$seconds" -timeout=10 -artifact_prefix="$out/$target/" -print_final_stats=1 \
    > "$out/$target.log" 2>&1 &
  pids+=($!)
done
failed=0
for i in "${!targets[@]}"; do
  target=${targets[$i]}
  if ! wait "${pids[$i]}"; then
    tail -n 60 "$out/$target.log"
    echo "fuzz: the $target target failed; the input is in $out/$target/" >&2
    failed=1
    continue
  fi
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$out/$target.log" | grep -o '[0-9]*$' || true)
  echo "fuzz: $target ran ${seconds} s (${runs:-?} inputs) with no finding"
done
exit "$failed"
