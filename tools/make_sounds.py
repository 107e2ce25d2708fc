#!/usr/bin/env python3
"""Synthesises the menu sounds into data/sounds/ (22050 Hz, mono, 16-bit WAV).

Standard library only. The output is committed; run this again after changing a sound:

    python3 tools/make_sounds.py

click1..click4  the button clicks: short soft "tok" sounds on four pitches, so a menu that
                picks one at random never sounds like a machine gun
pop             a soft bubble pop
sparkle         a little rising glitter for rewards and unlocks
"""
import math
import pathlib
import random
import struct
import wave

RATE = 22050
OUT = pathlib.Path(__file__).resolve().parent.parent / "data" / "sounds"
PEAK = 0.55            # headroom: children's tablets are loud and their speakers distort


def envelope(t, attack, decay):
    """A quick rise and an exponential fall: no clicks at the start, no tail that drags on."""
    if t < attack:
        return t / attack
    return math.exp(-(t - attack) / decay)


def click(freq, length=0.075):
    out = []
    for i in range(int(RATE * length)):
        t = i / RATE
        f = freq * (1.0 - 0.25 * t / length)          # a slight fall in pitch sounds like a tap
        phase = 2 * math.pi * f * t
        v = math.sin(phase) + 0.3 * math.sin(2 * phase)
        out.append(v / 1.3 * envelope(t, 0.002, 0.018))
    return out


def pop(length=0.12):
    out = []
    phase = 0.0
    for i in range(int(RATE * length)):
        t = i / RATE
        f = 260 + 900 * (t / length) ** 0.6           # a fast rising sweep reads as a bubble
        phase += 2 * math.pi * f / RATE
        out.append(math.sin(phase) * envelope(t, 0.004, 0.03))
    return out


def sparkle(length=0.7):
    rng = random.Random(7)                             # the same sparkle on every run
    notes = [1568, 1976, 2349, 3136, 2637]             # G6 B6 D7 G7 E7: bright and friendly
    out = [0.0] * int(RATE * length)
    for k, f in enumerate(notes):
        start = int(RATE * 0.08 * k)
        for i in range(start, len(out)):
            t = (i - start) / RATE
            out[i] += 0.35 * math.sin(2 * math.pi * f * t) * envelope(t, 0.003, 0.12)
    for i in range(len(out)):                          # a faint shimmer of noise on top
        t = i / RATE
        out[i] += 0.05 * (rng.random() * 2 - 1) * envelope(t, 0.01, 0.2)
    return out


def write(name, samples):
    top = max(abs(v) for v in samples) or 1.0
    frames = b"".join(struct.pack("<h", int(v / top * PEAK * 32767)) for v in samples)
    OUT.mkdir(parents=True, exist_ok=True)
    with wave.open(str(OUT / (name + ".wav")), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)


def main():
    for k, freq in enumerate((660, 784, 988, 1175), start=1):   # E5 G5 B5 D6
        write(f"click{k}", click(freq))
    write("pop", pop())
    write("sparkle", sparkle())
    print("sounds written to", OUT)


if __name__ == "__main__":
    main()
