#!/usr/bin/env bash
# Makes the game's images into assets/textures/ (PNG, drawn from flat shapes by
# make_images.py with Python's standard library): the skies, the five colour symbols, coin,
# hand, cog, arrows, pause, logo and the application icon; and the icon at the desktop's
# smaller sizes into packaging/icons/.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
python3 "$here/make_images.py" "$here/../assets/textures" "$here/../packaging/icons"
