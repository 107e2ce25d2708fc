"""The flow module's sounds: the menus' clicks, a bubble pop and the reward sparkle.

click1..click4  the button clicks: short soft "tok" sounds on four pitches, so a menu that
                picks one at random never sounds like a machine gun
pop             a soft bubble pop
sparkle         a little rising glitter for rewards and unlocks
locked          a tap on a padlock: a tiny rattle of the shackle, then two soft falling notes
                ("uh-oh", not a buzzer: nothing went wrong, it just opens later)
"""
import math
import random

from .kit import RATE, envelope, sound_group, write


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


def locked():
    out = [0.0] * int(RATE * 0.36)
    # The shackle rattles twice: short bright clinks with no pitch to sing along to.
    for start, f in ((0.0, 2900), (0.045, 3400)):
        s0 = int(RATE * start)
        for i in range(s0, min(len(out), s0 + int(RATE * 0.03))):
            t = (i - s0) / RATE
            tail = min(1.0, (0.03 - t) / 0.01)
            out[i] += 0.35 * math.sin(2 * math.pi * f * t) * envelope(t, 0.001, 0.006) * tail
    # Then "uh-oh": a falling minor third, round and low enough not to startle.
    for start, f, length in ((0.09, 523, 0.11), (0.2, 440, 0.16)):   # C5, A4
        s0 = int(RATE * start)
        for i in range(s0, min(len(out), s0 + int(RATE * length))):
            t = (i - s0) / RATE
            phase = 2 * math.pi * f * t
            v = math.sin(phase) + 0.25 * math.sin(2 * phase) + 0.1 * math.sin(3 * phase)
            tail = min(1.0, (length - t) / 0.02)                # no click where a note stops
            out[i] += 0.6 * v * envelope(t, 0.008, length * 0.45) * tail
    return out


@sound_group("menu")
def make_menu():
    for k, freq in enumerate((660, 784, 988, 1175), start=1):   # E5 G5 B5 D6
        write(f"click{k}", click(freq))
    write("pop", pop())
    write("sparkle", sparkle())
    write("locked", locked())
