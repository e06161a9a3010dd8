#!/usr/bin/env python3
"""Writes the game's two music loops as WAV files: a calm one for the menus, a driving one
for the race. Each is a short song written below as data (chords, a melody, a bass line
and drum patterns), synthesised note by note with the standard library alone; sox turns
the WAV files into Ogg Vorbis (scripts/make-sounds.sh).

Usage: make_music.py OUT_DIR
"""

import math
import random
import struct
import sys
import wave

RATE = 22050

# Pitches as semitones above middle C (C4 = 0); None is a rest.
NOTE = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def pitch(name):
    """'E5' -> semitones from C4; 'F#3' and 'Bb4' work too."""
    if name == "-":
        return None
    base = NOTE[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        base, rest = base + 1, rest[1:]
    elif rest.startswith("b"):
        base, rest = base - 1, rest[1:]
    return base + 12 * (int(rest) - 4)


def frequency(semitones):
    return 261.6256 * 2 ** (semitones / 12)


# A song: tempo, bars of chords (one per bar), a melody of (note, length in eighths) per
# bar, a bass pattern per bar relative to the chord's root, drum patterns of 16 steps.
MENU = {
    "bpm": 100,
    "chords": ["C", "Am", "F", "G"] * 2 + ["Am", "F", "C", "G"] * 2,
    "melody": [
        "E5 2 G5 2 E5 1 D5 1 C5 2", "C5 2 E5 2 A5 4", "A5 2 G5 1 F5 1 E5 2 C5 2", "D5 4 - 2 B4 2",
        "E5 2 G5 2 C6 2 B5 2", "A5 3 G5 1 E5 4", "F5 2 A5 2 G5 2 F5 2", "D5 6 - 2",
        "C5 2 E5 2 A5 3 G5 1", "F5 2 E5 2 C5 4", "E5 2 G5 2 C6 3 B5 1", "B5 2 G5 2 D5 4",
        "A4 2 C5 2 E5 2 A5 2", "A5 2 F5 2 C5 4", "G5 2 E5 2 C5 2 E5 2", "D5 4 B4 2 - 2",
    ],
    "bass": "0 4 - 2 7 2",
    "kick": "x.......x.......",
    "snare": "....x.......x...",
    "hat": "..x...x...x...x.",
    "lead": "triangle",
    "lead_gain": 0.30,
    "bass_gain": 0.38,
    "drum_gain": 0.55,
}

RACE = {
    "bpm": 120,
    "chords": ["Am", "F", "C", "G"] * 2 + ["F", "G", "Em", "Am"] * 2,
    "melody": [
        "A5 1 A5 1 C6 1 A5 1 G5 2 E5 2", "F5 2 A5 2 C6 3 - 1", "G5 1 G5 1 E5 1 G5 1 C6 2 B5 2",
        "B5 2 D6 2 B5 2 G5 2",
        "A5 1 A5 1 C6 1 E6 1 D6 2 C6 2", "A5 2 C6 2 F5 4", "E5 1 G5 1 C6 1 G5 1 E5 2 G5 2",
        "D5 2 G5 2 B5 4",
        "A5 2 C6 2 F6 2 E6 2", "D6 2 B5 2 G5 4", "E5 2 G5 2 B5 2 E6 2", "C6 2 B5 2 A5 4",
        "F5 1 A5 1 C6 1 A5 1 F5 2 C6 2", "D6 2 B5 2 G5 2 D6 2", "B5 2 G5 2 E5 2 B5 2",
        "A5 6 - 2",
    ],
    "bass": "0 1 0 1 12 1 0 1 0 1 12 1 7 1 0 1",
    "kick": "x...x...x...x...",
    "snare": "....x.......x..x",
    "hat": "x.xxx.xxx.xxx.xx",
    "lead": "square",
    "lead_gain": 0.22,
    "bass_gain": 0.40,
    "drum_gain": 0.60,
}

CHORD_ROOT = {"C": "C3", "Am": "A2", "F": "F2", "G": "G2", "Em": "E2"}
CHORD_TONES = {"C": (0, 4, 7), "Am": (0, 3, 7), "F": (0, 4, 7), "G": (0, 4, 7), "Em": (0, 3, 7)}


class Track:
    """A loop of fixed length; whatever rings past the end wraps to the start, so the
    loop has no seam."""

    def __init__(self, seconds):
        self.samples = [0.0] * int(seconds * RATE)

    def add(self, start, values, gain):
        n = len(self.samples)
        first = int(start * RATE)
        for i, v in enumerate(values):
            self.samples[(first + i) % n] += v * gain


def envelope(i, count, attack, release):
    t = i / RATE
    length = count / RATE
    level = min(1.0, t / attack) if attack > 0 else 1.0
    tail = length - t
    if tail < release:
        level *= max(0.0, tail / release)
    return level


def tone(wave_kind, freq, seconds, attack=0.01, release=0.08, decay=0.0, vibrato=0.0):
    count = int(seconds * RATE)
    out = []
    phase = 0.0
    # Band-limited shapes: a few harmonics, so high notes don't alias at 22 kHz.
    harmonics = max(1, min(9, int(5000 / freq)))
    for i in range(count):
        t = i / RATE
        f = freq * (1 + vibrato * math.sin(2 * math.pi * 5.5 * t) * min(1.0, t * 4))
        phase += 2 * math.pi * f / RATE
        if wave_kind == "sine":
            v = math.sin(phase)
        elif wave_kind == "triangle":
            v = sum(((-1) ** k) * math.sin((2 * k + 1) * phase) / (2 * k + 1) ** 2
                    for k in range(0, (harmonics + 1) // 2)) * 8 / math.pi ** 2
        else:  # square
            v = sum(math.sin((2 * k + 1) * phase) / (2 * k + 1)
                    for k in range(0, (harmonics + 1) // 2)) * 4 / math.pi * 0.8
        level = envelope(i, count, attack, release)
        if decay > 0:
            level *= math.exp(-t / decay)
        out.append(v * level)
    return out


def kick():
    count = int(0.28 * RATE)
    out, phase = [], 0.0
    for i in range(count):
        t = i / RATE
        phase += 2 * math.pi * (45 + 110 * math.exp(-t / 0.03)) / RATE
        out.append(math.sin(phase) * math.exp(-t / 0.09))
    return out


def noise_burst(seconds, decay, brightness, rng):
    """White noise through a one-pole filter: brightness near 1 keeps only the hiss."""
    count = int(seconds * RATE)
    out, last = [], 0.0
    for i in range(count):
        white = rng.uniform(-1, 1)
        high = white - last * brightness
        last = white
        out.append(high * math.exp(-(i / RATE) / decay))
    return out


def snare(rng):
    body = tone("sine", 190, 0.12, attack=0.001, release=0.02, decay=0.04)
    rattle = noise_burst(0.18, 0.05, 0.3, rng)
    return [b * 0.5 + r * 0.6 for b, r in zip(body + [0.0] * len(rattle), rattle)]


def parse_line(text):
    words = text.split()
    return [(words[i], int(words[i + 1])) for i in range(0, len(words), 2)]


def render(song, seed):
    rng = random.Random(seed)
    beat = 60 / song["bpm"]
    eighth = beat / 2
    bar = beat * 4
    bars = len(song["chords"])
    track = Track(bars * bar)
    drums = {"kick": kick(), "snare": snare(rng), "hat": noise_burst(0.05, 0.012, 0.95, rng)}
    drum_gain = {"kick": 1.0, "snare": 0.55, "hat": 0.22}

    for b, chord in enumerate(song["chords"]):
        start = b * bar
        # Melody.
        t = start
        for name, eighths in parse_line(song["melody"][b]):
            p = pitch(name)
            length = eighths * eighth
            if p is not None:
                note = tone(song["lead"], frequency(p), length * 0.95, attack=0.01,
                            release=min(0.12, length * 0.4), vibrato=0.004)
                track.add(t, note, song["lead_gain"])
            t += length
        # A soft pad of the chord's tones under the melody, one octave above the bass.
        root = pitch(CHORD_ROOT[chord]) + 12
        for interval in CHORD_TONES[chord]:
            pad = tone("sine", frequency(root + interval), bar, attack=0.25, release=0.4)
            track.add(start, pad, 0.05)
        # Bass.
        t = start
        base = pitch(CHORD_ROOT[chord])
        for step, eighths in parse_line(song["bass"]):
            length = eighths * eighth
            if step != "-":
                note = tone("triangle", frequency(base + int(step)), length * 0.9,
                            attack=0.005, release=0.05, decay=0.5)
                track.add(t, note, song["bass_gain"])
            t += length
        # Drums: 16 steps a bar; the last bar of every four fills with an extra snare.
        for kind in ("kick", "snare", "hat"):
            pattern = song[kind]
            if kind == "snare" and b % 4 == 3:
                pattern = pattern[:13] + "xxx"
            for s, mark in enumerate(pattern):
                if mark == "x":
                    accent = 1.0 if s % 4 == 0 else 0.8
                    track.add(start + s * beat / 4, drums[kind],
                              song["drum_gain"] * drum_gain[kind] * accent)

    # Gentle limiting, then normalise to -1 dB.
    shaped = [math.tanh(v * 1.2) for v in track.samples]
    peak = max(abs(v) for v in shaped) or 1.0
    scale = 10 ** (-1 / 20) / peak
    return [v * scale for v in shaped]


def write_wav(path, samples):
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(b"".join(struct.pack("<h", int(v * 32767)) for v in samples))


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_music.py OUT_DIR")
    out_dir = sys.argv[1]
    write_wav(f"{out_dir}/music_menu.wav", render(MENU, seed=1))
    write_wav(f"{out_dir}/music_race.wav", render(RACE, seed=2))


if __name__ == "__main__":
    main()
