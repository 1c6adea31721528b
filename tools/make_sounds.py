#!/usr/bin/env python3
"""Synthesises the game's sound effects and its music loop as WAV files.

    tools/make_sounds.py [--out assets/Sounds]

Writes <out>/Effects/<Name>.wav for each effect below and <out>/Musics/MainTheme.wav, all
16-bit PCM mono at 22050 Hz (the engine's clip loader reads PCM WAV). Everything is computed
from oscillators, envelopes and a seeded noise source, so every run writes the same bytes.
The music is exactly eight bars long and every note ends inside them, so it loops cleanly.
"""

import argparse
import math
import os
import random
import struct
import wave

RATE = 22050


def note(name):
    """Frequency of a note name such as "A4" or "F#3"."""
    names = {"C": -9, "C#": -8, "D": -7, "D#": -6, "E": -5, "F": -4, "F#": -3, "G": -2, "G#": -1, "A": 0, "A#": 1, "B": 2}
    pitch, octave = name[:-1], int(name[-1])
    return 440.0 * 2 ** ((names[pitch] + 12 * (octave - 4)) / 12)


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def mix_into(out, samples, start_seconds=0.0, gain=1.0):
    start = int(start_seconds * RATE)
    if len(out) < start + len(samples):
        out.extend([0.0] * (start + len(samples) - len(out)))
    for i, s in enumerate(samples):
        out[start + i] += s * gain
    return out


def envelope(n, attack, curve=1.0):
    """Linear attack, then a decay to 0 shaped by `curve` (1 linear, >1 faster)."""
    a = max(1, int(attack * RATE))
    out = []
    for i in range(n):
        if i < a:
            out.append(i / a)
        else:
            t = (i - a) / max(1, n - a)
            out.append((1 - t) ** curve)
    return out


def tone(freq, seconds, shape="sine", attack=0.005, curve=2.0, slide_to=None, vibrato=0.0):
    n = int(seconds * RATE)
    env = envelope(n, attack, curve)
    out, phase = [], 0.0
    for i in range(n):
        f = freq if slide_to is None else freq + (slide_to - freq) * i / n
        if vibrato:
            f *= 1 + vibrato * math.sin(2 * math.pi * 6 * i / RATE)
        phase += f / RATE
        p = phase % 1.0
        if shape == "sine":
            v = math.sin(2 * math.pi * p)
        elif shape == "square":
            v = 1.0 if p < 0.5 else -1.0
        elif shape == "saw":
            v = 2 * p - 1
        else:  # triangle
            v = 4 * abs(p - 0.5) - 1
        out.append(v * env[i])
    return out


def noise(seconds, seed, curve=2.0, attack=0.002, lowpass_from=1.0, lowpass_to=None):
    """White noise through a one-pole low-pass whose coefficient sweeps from..to (0..1)."""
    rng = random.Random(seed)
    n = int(seconds * RATE)
    env = envelope(n, attack, curve)
    out, y = [], 0.0
    for i in range(n):
        k = lowpass_from if lowpass_to is None else lowpass_from + (lowpass_to - lowpass_from) * i / n
        y += k * (rng.uniform(-1, 1) - y)
        out.append(y * env[i])
    return out


def normalise(samples, peak=0.85):
    top = max(1e-9, max(abs(s) for s in samples))
    return [s * peak / top for s in samples]


# ---- effects -------------------------------------------------------------------------------

def diamond():
    out = silence(0.4)
    mix_into(out, tone(note("E6"), 0.18, curve=3), 0.0)
    mix_into(out, tone(note("B6"), 0.3, curve=3), 0.07)
    mix_into(out, tone(note("E7"), 0.2, curve=4), 0.07, 0.3)
    return out


def ramp():
    out = mix_into([], noise(0.5, 1, curve=1.5, attack=0.08, lowpass_from=0.05, lowpass_to=0.5))
    return mix_into(out, tone(180, 0.5, shape="triangle", attack=0.05, curve=1.5, slide_to=520), 0, 0.5)


def splash():
    out = mix_into([], noise(0.7, 2, curve=2.5, lowpass_from=0.6, lowpass_to=0.05))
    for k, start in enumerate((0.05, 0.12, 0.2)):
        mix_into(out, tone(900 + 300 * k, 0.08, curve=3, slide_to=400), start, 0.15)
    return out


def crash():
    out = mix_into([], tone(70, 0.6, curve=3, slide_to=35), 0, 1.0)
    mix_into(out, noise(0.7, 3, curve=3, lowpass_from=0.9, lowpass_to=0.1), 0, 0.8)
    return [max(-0.7, min(0.7, s * 1.4)) for s in out]  # a little clipping for grit


def boost():
    out = mix_into([], tone(160, 0.8, shape="saw", attack=0.02, curve=1.2, slide_to=760), 0, 0.6)
    return mix_into(out, noise(0.8, 4, curve=1.2, lowpass_from=0.1, lowpass_to=0.6), 0, 0.5)


def tap():
    return mix_into(tone(1100, 0.06, curve=4, slide_to=700), noise(0.02, 5, curve=3), 0, 0.3)


def arpeggio(notes, step, length, shape="triangle"):
    out = silence(step * len(notes) + length)
    for i, n in enumerate(notes):
        mix_into(out, tone(note(n), length, shape=shape, curve=2.5), i * step, 0.7)
    return out


def win():
    out = arpeggio(["C5", "E5", "G5", "C6"], 0.12, 0.5)
    return mix_into(out, tone(note("C6"), 0.7, curve=2, vibrato=0.004), 0.48, 0.5)


def lose():
    out = silence(1.1)
    for i, n in enumerate(["G4", "F#4", "F4"]):
        mix_into(out, tone(note(n), 0.25, shape="square", curve=1.5), i * 0.22, 0.3)
    return mix_into(out, tone(note("E4"), 0.45, shape="square", curve=1.5, slide_to=note("D4")), 0.66, 0.3)


def minigame_success():
    out = arpeggio(["G5", "D6"], 0.08, 0.3, shape="sine")
    for k in range(5):
        mix_into(out, tone(note("A6") * (1 + 0.12 * k), 0.1, curve=4), 0.15 + 0.05 * k, 0.2)
    return out


def minigame_miss():
    return mix_into(tone(150, 0.4, shape="square", curve=1.2, slide_to=110), tone(155, 0.4, shape="square", curve=1.2, slide_to=113), 0, 0.5)


def whoosh(seconds, seed, low, high, gain=0.8):
    """Filtered noise that opens and closes: air rushing past."""
    out = silence(seconds)
    n = len(out)
    rushing = noise(seconds, seed, curve=1.0, attack=seconds * 0.4, lowpass_from=low, lowpass_to=high)
    for i in range(n):
        t = i / n
        out[i] = rushing[i] * math.sin(math.pi * t) * gain
    return out


def jump():
    out = whoosh(0.35, 10, 0.05, 0.35)
    return mix_into(out, tone(300, 0.25, shape="sine", attack=0.02, curve=2, slide_to=700), 0, 0.25)


def roll():
    out = whoosh(0.55, 11, 0.08, 0.5)
    # A wobble as the ski turns over: the whoosh swells twice.
    for i in range(len(out)):
        out[i] *= 0.6 + 0.4 * abs(math.sin(2 * math.pi * 2 * i / RATE))
    return mix_into(out, tone(420, 0.5, shape="triangle", attack=0.03, curve=1.5, slide_to=260), 0, 0.2)


def tornado():
    out = whoosh(1.0, 12, 0.04, 0.6, gain=0.9)
    for i in range(len(out)):
        out[i] *= 0.55 + 0.45 * math.sin(2 * math.pi * (4 + 6 * i / len(out)) * i / RATE) ** 2
    return mix_into(out, tone(200, 1.0, shape="saw", attack=0.1, curve=1.2, slide_to=620), 0, 0.12)


def air_style():
    out = whoosh(0.3, 13, 0.1, 0.4, gain=0.6)
    return mix_into(out, arpeggio(["C5", "G5"], 0.06, 0.2, shape="sine"), 0.05, 0.5)


def ring():
    out = silence(0.8)
    for k, (n, start) in enumerate((("A5", 0.0), ("E6", 0.05), ("A6", 0.1))):
        mix_into(out, tone(note(n), 0.7 - 0.1 * k, curve=3, vibrato=0.002), start, 0.45)
    return out


EFFECTS = {
    "Diamond": diamond,
    "Ramp": ramp,
    "Splash": splash,
    "Crash": crash,
    "Boost": boost,
    "Tap": tap,
    "Win": win,
    "Lose": lose,
    "MinigameSuccess": minigame_success,
    "MinigameMiss": minigame_miss,
    "Jump": jump,
    "Roll": roll,
    "Tornado": tornado,
    "AirStyle": air_style,
    "Ring": ring,
}


# ---- music ---------------------------------------------------------------------------------

def kick(seed):
    body = tone(110, 0.18, shape="sine", attack=0.002, curve=3, slide_to=45)
    return mix_into(body, noise(0.02, seed, curve=4), 0, 0.3)


def main_theme():
    """Eight bars at 120 beats per minute, a bright A section and a lifting B section: bass,
    off-beat chords, a melody, a kick on the beat and a hi-hat between."""
    beat = 0.5
    bars = [
        # (bass, chord above, melody of four beats)
        ("C3", ["E4", "G4"], ["E5", "G5", "C6", "G5"]),
        ("A2", ["C4", "E4"], ["A5", "E5", "C5", "E5"]),
        ("F2", ["A3", "C4"], ["F5", "A5", "C6", "A5"]),
        ("G2", ["B3", "D4"], ["G5", "B5", "D6", "B5"]),
        ("F2", ["A3", "C4"], ["A5", "C6", "A5", "F5"]),
        ("G2", ["B3", "D4"], ["B5", "D6", "B5", "G5"]),
        ("E2", ["G3", "B3"], ["G5", "B5", "E6", "D6"]),
        ("G2", ["B3", "D4", "F4"], ["D6", "B5", "G5", "B5"]),
    ]
    total = 4 * len(bars) * beat
    out = silence(total)
    for bar, (bass, upper, melody) in enumerate(bars):
        for b in range(4):
            t = (bar * 4 + b) * beat
            mix_into(out, tone(note(bass), beat * 0.9, shape="triangle", curve=1.5), t, 0.5)
            for u in upper:
                mix_into(out, tone(note(u), beat * 0.4, shape="square", curve=2.5), t + beat / 2, 0.05)
            mix_into(out, kick(200 + bar * 4 + b), t, 0.45)
            mix_into(out, noise(0.05, 100 + bar * 4 + b, curve=4), t + beat / 2, 0.15)
            mix_into(out, tone(note(melody[b]), beat * 0.85, shape="sine", curve=1.8, vibrato=0.003), t, 0.33)
    return out[: int(total * RATE)]


def write_wav(path, samples):
    samples = normalise(samples)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(round(max(-1.0, min(1.0, s)) * 32767))) for s in samples))
    print(path)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--out", default=os.path.join(here, "..", "assets", "Sounds"))
    args = parser.parse_args()
    effects = os.path.join(args.out, "Effects")
    musics = os.path.join(args.out, "Musics")
    os.makedirs(effects, exist_ok=True)
    os.makedirs(musics, exist_ok=True)
    for name, make in EFFECTS.items():
        write_wav(os.path.join(effects, name + ".wav"), make())
    write_wav(os.path.join(musics, "MainTheme.wav"), main_theme())


if __name__ == "__main__":
    main()
