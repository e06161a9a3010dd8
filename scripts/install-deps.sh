#!/usr/bin/env bash
# Installs every Debian package the build, the game and the tests need; with --web, also what
# the browser build and its test need (emscripten, dpkg-dev for the source packages, chromium,
# and npm where no npm is on the PATH); with --package, what scripts/check-package.sh holds
# the .deb to (lintian, the AppStream and menu entry validators, a virtual display); with
# --arm64, also what the arm64 cross-build and its run under emulation need (Debian's cross
# compilers, qemu's user-mode emulator, and the arm64 multiarch development packages of the
# libraries the build links, with Mesa's arm64 drivers for the rendering tests).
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

foreign=""
case "${1:-}" in
  "") ;;
  --web)
    packages+=(emscripten dpkg-dev chromium)
    command -v npm >/dev/null 2>&1 || packages+=(npm)
    ;;
  --package)
    packages+=(dpkg-dev lintian appstream desktop-file-utils xvfb xauth)
    ;;
  --arm64)
    foreign=arm64
    packages+=(
      crossbuild-essential-arm64 qemu-user-static
      libc6:arm64 libgtest-dev:arm64 libgmock-dev:arm64
      libsdl2-dev:arm64 libgles-dev:arm64 libegl-dev:arm64 libgl1-mesa-dri:arm64
      libbullet-dev:arm64 libbox2d-dev:arm64
      libopenal-dev:arm64 libopenal1:arm64
      libstb-dev:arm64 libcurl4-openssl-dev:arm64
    )
    ;;
  *)
    echo "install-deps: unknown argument '$1' (--web, --package or --arm64)" >&2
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
if [ -n "$foreign" ] && ! dpkg --print-foreign-architectures | grep -qx "$foreign"; then
  "${as_root[@]}" dpkg --add-architecture "$foreign"
fi
"${as_root[@]}" apt-get update -q
"${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
