#!/usr/bin/env bash
# Makes the game's sounds with sox into assets/audio/ (mono, 22050 Hz, Ogg Vorbis).
# Short, soft and distinct: each is a few tones with a quick fade, nothing recorded; the
# music loops are synthesised by make_music.py.
set -euo pipefail
out="$(cd "$(dirname "$0")/.." && pwd)/assets/audio"
mkdir -p "$out"
fmt=(-r 22050 -c 1)

make() { local name="$1"; shift; sox -n "${fmt[@]}" "$out/$name.ogg" "$@"; }

make shot      synth 0.08 square 880-440 vol 0.25 fade q 0.005 0.08 0.05
make impact    synth 0.15 brownnoise vol 0.5 lowpass 900 fade q 0.002 0.15 0.12
make good_hit  synth 0.18 sine 660-1320 vol 0.35 fade q 0.005 0.18 0.1
make wrong_hit synth 0.2 square 150-75 vol 0.45 lowpass 500 fade q 0.002 0.2 0.16
make coin      synth 0.2 pluck 1568 vol 0.4 fade q 0.002 0.2 0.15
make portal    synth 0.45 sine 300-900 tremolo 12 60 vol 0.3 fade q 0.05 0.45 0.2
make death     synth 0.6 sawtooth 400-80 vol 0.25 lowpass 1500 fade q 0.01 0.6 0.3
make fever     synth 0.5 square 523-1046 tremolo 16 50 vol 0.2 fade q 0.02 0.5 0.2
make finish    synth 0.15 sine 523 vol 0.35 : synth 0.15 sine 659 vol 0.35 : synth 0.35 sine 784 vol 0.35 fade q 0.01 0.35 0.25
make menu_open  synth 0.12 sine 500-900 vol 0.3 fade q 0.005 0.12 0.06
make menu_close synth 0.12 sine 900-500 vol 0.3 fade q 0.005 0.12 0.06
# The two music loops (menus, race): melody, bass and drums written as data in make_music.py.
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
python3 "$(dirname "$0")/make_music.py" "$tmp"
for loop in music_menu music_race; do sox "$tmp/$loop.wav" "${fmt[@]}" -C 3 "$out/$loop.ogg"; done
