#!/usr/bin/env bash
# Rewrites every scene and prefab under assets/ in the reviewable form (one line per value
# that differs from its default; see platform/data/scene_format.h), or with --check only lists
# the files that are not in it. Builds the dump-scene tool of the dev build first.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --build --preset dev --target dump-scene >/dev/null
mapfile -t files < <(find assets/scenes assets/prefabs assets/dev -name '*.json' | sort)
VANTOR_ASSETS_DIR="$PWD/assets" build/dev/app/dump-scene "$@" "${files[@]}"
