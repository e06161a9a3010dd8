#!/usr/bin/env bash
# Installs every Debian package the build, the game and the tests need; with --web, also what
# the browser build and its test need (emscripten, dpkg-dev for the source packages, chromium,
# and npm where no npm is on the PATH); with --package, what scripts/check-package.sh holds
# the .deb to (lintian, the AppStream and menu entry validators, a virtual display).
# Idempotent: packages already present are left as they are.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  clang libclang-rt-14-dev clang-format
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libgles-dev libegl-dev libgl1-mesa-dri
  libbullet-dev libbox2d-dev
  libopenal-dev libopenal1
  nlohmann-json3-dev libstb-dev
  libcurl4-openssl-dev
  fonts-dejavu-core sox
  python3
)

case "${1:-}" in
  "") ;;
  --web)
    packages+=(emscripten dpkg-dev chromium)
    command -v npm >/dev/null 2>&1 || packages+=(npm)
    ;;
  --package)
    packages+=(dpkg-dev lintian appstream desktop-file-utils xvfb xauth)
    ;;
  *)
    echo "install-deps: unknown argument '$1' (--web or --package)" >&2
    exit 2
    ;;
esac

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "install-deps: run as root or install sudo" >&2
  exit 1
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all packages present"
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -q
"${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
