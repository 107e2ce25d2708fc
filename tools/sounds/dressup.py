"""The dress-up scene's sounds: magic chimes when something is put on, the camera's shutter.
Its praise voices are the spa's (praise1..praise7, tools/sounds/spa.py).

magic1..magic5   a little rising chime on five keys: an item goes on her
shutter          the camera: a short click and a soft whirr
"""
import math
import random

from .kit import RATE, envelope, sound_group, write

def chime(root, length=0.55):
    notes = [root, root * 5 / 4, root * 3 / 2, root * 2]
    out = [0.0] * int(RATE * length)
    for k, f in enumerate(notes):
        start = int(RATE * 0.06 * k)
        for i in range(start, len(out)):
            t = (i - start) / RATE
            out[i] += 0.3 * (math.sin(2 * math.pi * f * t) + 0.25 * math.sin(4 * math.pi * f * t)) * envelope(t, 0.004, 0.16)
    return out


def shutter(length=0.35):
    rng = random.Random(11)
    out = []
    for i in range(int(RATE * length)):
        t = i / RATE
        click = (rng.random() * 2 - 1) * envelope(t, 0.001, 0.012)
        second = (rng.random() * 2 - 1) * envelope(max(t - 0.09, 0), 0.001, 0.015) if t > 0.09 else 0.0
        whirr = 0.25 * math.sin(2 * math.pi * (300 + 500 * t) * t) * envelope(max(t - 0.12, 0), 0.02, 0.1) if t > 0.12 else 0.0
        out.append(click + second + whirr)
    return out


@sound_group("dressup")
def make_dressup():
    for k, root in enumerate((784, 880, 988, 1047, 1175), start=1):   # G5 A5 B5 C6 D6
        write(f"magic{k}", chime(root))
    write("shutter", shutter())
