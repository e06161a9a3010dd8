#!/usr/bin/env bash
# Builds the .deb as a packager would (GCC, optimised, without the tests, warnings not errors,
# in build/package) and holds it to what a Debian user and packager expect: lintian reports
# nothing at all (pedantic, info and experimental tags included), the AppStream metadata and
# the menu entry validate, and the game, unpacked, starts from its menu entry's command in a
# window on a virtual display and draws.
# Usage: scripts/check-package.sh. Not part of scripts/test.sh: it builds the game once more.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --package
build=build/package
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTOR_BUILD_TESTS=OFF \
    -DVANTOR_BUILD_BENCH=OFF >/dev/null
fi
cmake --build "$build"
rm -f "$build"/vantor_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/vantor_*.deb)
echo "check-package: built $deb"

# lintian warns that it runs as root, which CI does.
lintian --pedantic --display-info --display-experimental \
  --fail-on error,warning,info,pedantic,experimental "$deb" 2> >(grep -v 'root privileges' >&2)
echo "check-package: lintian reports nothing"

root=$(mktemp -d /tmp/vantor-package.XXXXXX)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root/tree"
appstreamcli validate --pedantic --no-net "$root"/tree/usr/share/metainfo/*.metainfo.xml
desktop-file-validate "$root/tree/usr/share/applications/vantor.desktop"
echo "check-package: the AppStream metadata and the menu entry validate"

# The fonts come from fonts-dejavu-core, which the package depends on: the unpacked tree finds
# the system's where an installed one would.
mkdir -p "$root/tree/usr/share/fonts/truetype"
ln -s /usr/share/fonts/truetype/dejavu "$root/tree/usr/share/fonts/truetype/dejavu"
command=$(sed -n 's/^Exec=//p' "$root/tree/usr/share/applications/vantor.desktop")
# The menu entry's command, found on the PATH as a desktop finds it, in a window on a virtual
# display, for three seconds of play and a picture of the last frame.
if ! (cd "$root" && env -u VANTOR_ASSETS_DIR -u SDL_VIDEODRIVER PATH="$root/tree/usr/games:$PATH" \
      XDG_DATA_HOME="$root/xdg" ALSOFT_DRIVERS=null timeout 120 \
      xvfb-run -a $command --frames 180 --screenshot "$root/frame.png" >"$root/run.log" 2>&1); then
  cat "$root/run.log" >&2
  echo "check-package: '$command' from the menu entry failed" >&2
  exit 1
fi
if grep -qiE 'error|cannot|couldn.t' "$root/run.log" || [ ! -s "$root/frame.png" ]; then
  cat "$root/run.log" >&2
  echo "check-package: '$command' from the menu entry ran with errors or drew nothing" >&2
  exit 1
fi
echo "check-package: '$command' from the menu entry opened its window and drew"
