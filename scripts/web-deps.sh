#!/usr/bin/env bash
# Builds the libraries of the browser build (Bullet, Box2D, SDL2) from Debian's source packages
# with Debian's emscripten, into a folder that later builds reuse (build/web-deps, or
# $VANTOR_WEB_DEPS). A folder built by this same script with the same emscripten is kept as it
# is. The sources come through an apt state of the folder's own with deb-src lines made from
# the system's Debian sources, so the system's package lists are left untouched.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
deps=${VANTOR_WEB_DEPS:-$root/build/web-deps}
mkdir -p "$deps"
deps=$(cd "$deps" && pwd)

stamp="$(sha256sum "$root/scripts/web-deps.sh" | cut -d' ' -f1) $(emcc --version | head -n1)"
if [ -f "$deps/stamp" ] && [ "$(cat "$deps/stamp")" = "$stamp" ]; then
  echo "web-deps: reusing $deps"
  exit 0
fi
rm -rf "$deps/apt" "$deps/src" "$deps/build" "$deps/include" "$deps/lib" "$deps/stamp"

# Debian's own sources, as deb-src.
apt_dir="$deps/apt"
mkdir -p "$apt_dir/parts" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
found=0
if [ -f /etc/apt/sources.list ] && grep -q '^deb ' /etc/apt/sources.list; then
  sed -n 's/^deb /deb-src /p' /etc/apt/sources.list > "$apt_dir/parts/system.list"
  found=1
fi
for f in /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] || continue
  if grep -qi 'debian' "$f"; then
    sed 's/^Types:.*$/Types: deb-src/' "$f" > "$apt_dir/parts/$(basename "$f")"
    found=1
  fi
done
if [ "$found" -eq 0 ]; then
  echo "web-deps: no Debian source in /etc/apt/sources.list or /etc/apt/sources.list.d/*.sources" >&2
  exit 1
fi
apt_options=(
  -o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$apt_dir/parts"
  -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache"
  -o "APT::Sandbox::User=root" -q
)
apt-get "${apt_options[@]}" update > "$apt_dir/update.log"
mkdir -p "$deps/src"
(cd "$deps/src" && apt-get "${apt_options[@]}" source --only-source libsdl2 bullet box2d \
  > "$apt_dir/source.log")

jobs=$(nproc)
build() {  # name source-folder cmake-options...
  local name=$1 source=$2
  shift 2
  echo "web-deps: building $name"
  emcmake cmake -S "$source" -B "$deps/build/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$deps" -DBUILD_SHARED_LIBS=OFF "$@" > "$deps/build/$name.log" 2>&1 &&
    cmake --build "$deps/build/$name" -j "$jobs" >> "$deps/build/$name.log" 2>&1 &&
    cmake --install "$deps/build/$name" >> "$deps/build/$name.log" 2>&1 ||
    { echo "web-deps: $name failed; see $deps/build/$name.log" >&2; return 1; }
}
mkdir -p "$deps/build"
src() { find "$deps/src" -maxdepth 1 -type d -name "$1-*" | head -n1; }

# The same options as Debian's own builds, less what the game does not use.
build box2d "$(src box2d)" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF \
  -DBOX2D_BUILD_DOCS=OFF &
build bullet "$(src bullet)" -DUSE_DOUBLE_PRECISION=OFF -DBUILD_BULLET3=OFF -DBUILD_EXTRAS=OFF \
  -DBUILD_BULLET2_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF \
  -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF \
  -DINSTALL_LIBS=ON &
build sdl2 "$(src libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF &
failed=0
for job in $(jobs -p); do wait "$job" || failed=1; done
[ "$failed" -eq 0 ] || exit 1

rm -rf "$deps/src" "$deps/build" "$apt_dir/cache"
echo "$stamp" > "$deps/stamp"
echo "web-deps: built into $deps"
