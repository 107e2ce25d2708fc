"""The hair spa's sounds: praise voices, task jingles and the tools.

praise1..praise7  short spoken praise, one picked at random when a tool's work is done
jingle1..jingle5  little rising tunes that go with the praise
shower            running water (loops while the shower is held)
dryer             the soft hum and rush of a hair dryer (loops while held)
comb              a quick brush through hair
shampoo           foam fizzing under the bottle (loops while it meets new bubbles)
drag              a light whoosh as a tool is picked up
straightener      a gentle steam sizzle (loops while the hair is pressed)
pluck             a soft pop as a leaf comes out
snip              scissors snipping (loops while they cut)
"""
import math
import random

from .kit import RATE, envelope, sound_group, speak, write

PRAISE = ["Great!", "Well done!", "Wow!", "Super!", "So pretty!", "Good job!", "Amazing!"]

# Five short tunes, each a rising figure in a bright major key (notes in Hz).
JINGLES = [
    [523, 659, 784, 1047],
    [587, 740, 880, 1175],
    [659, 784, 988, 1319],
    [784, 988, 1175, 1568, 1319, 1568],
    [523, 784, 659, 1047],
]


def jingle(notes, step=0.11):
    out = [0.0] * int(RATE * (step * len(notes) + 0.45))
    for k, f in enumerate(notes):
        start = int(RATE * step * k)
        for i in range(start, len(out)):
            t = (i - start) / RATE
            v = math.sin(2 * math.pi * f * t) + 0.25 * math.sin(4 * math.pi * f * t)
            out[i] += v * envelope(t, 0.004, 0.16)
    return out


def noise(length, seed, smooth):
    """Noise with a one-pole low-pass: `smooth` near 1 is a dull rush, near 0 a bright hiss."""
    rng = random.Random(seed)
    out, last = [], 0.0
    for _ in range(int(RATE * length)):
        last = smooth * last + (1 - smooth) * (rng.random() * 2 - 1)
        out.append(last)
    return out


def looped(samples, fade=0.05):
    """Fades the two ends into each other so the sound loops without a click."""
    n = int(RATE * fade)
    body = samples[n:]
    for i in range(n):
        body[-n + i] = body[-n + i] * (1 - i / n) + samples[i] * (i / n)
    return body


def shower():
    rng = random.Random(3)
    base = noise(1.6, 11, 0.55)
    # Drops: tiny bright blips scattered over the rush.
    for _ in range(60):
        at = rng.randrange(len(base) - 800)
        f = rng.uniform(1800, 3200)
        for i in range(700):
            t = i / RATE
            base[at + i] += 0.5 * math.sin(2 * math.pi * f * t) * envelope(t, 0.001, 0.006)
    return looped(base)


def dryer():
    rush = noise(1.6, 5, 0.8)
    return looped([v + 0.25 * math.sin(2 * math.pi * 140 * i / RATE) for i, v in enumerate(rush)])


def comb():
    rng = random.Random(9)
    out = [0.0] * int(RATE * 0.35)
    # A row of teeth going through hair: quick soft ticks, getting fainter.
    for k in range(14):
        start = int(RATE * 0.022 * k)
        level = 1.0 - k / 16
        for i in range(300):
            if start + i < len(out):
                out[start + i] += level * (rng.random() * 2 - 1) * envelope(i / RATE, 0.0005, 0.003)
    return out


def shampoo():
    rng = random.Random(21)
    out = [0.0] * int(RATE * 1.2)
    for _ in range(45):                               # many little bubbles popping
        at = rng.randrange(len(out) - 2000)
        f0 = rng.uniform(300, 700)
        phase = 0.0
        for i in range(1600):
            t = i / RATE
            phase += 2 * math.pi * (f0 + 2500 * t) / RATE
            out[at + i] += 0.4 * math.sin(phase) * envelope(t, 0.002, 0.012)
    return looped(out)


def whoosh(length=0.25):
    hiss = noise(length, 2, 0.3)
    return [v * math.sin(math.pi * i / len(hiss)) ** 2 for i, v in enumerate(hiss)]


def sizzle():
    hiss = noise(1.4, 17, 0.05)
    rng = random.Random(4)
    return looped([v * (0.6 + 0.4 * rng.random()) for v in hiss])


def pluck(length=0.15):
    out, phase = [], 0.0
    for i in range(int(RATE * length)):
        t = i / RATE
        phase += 2 * math.pi * (900 - 500 * t / length) / RATE
        out.append(math.sin(phase) * envelope(t, 0.002, 0.03))
    return out


def snip():
    out = [0.0] * int(RATE * 0.5)
    for start in (0.0, 0.25):                         # two snips a half second: the loop's beat
        s = int(RATE * start)
        for i in range(1800):
            t = i / RATE
            v = math.sin(2 * math.pi * 3100 * t) * 0.5 + math.sin(2 * math.pi * 1900 * t)
            out[s + i] += v * envelope(t, 0.0008, 0.01)
    return out


@sound_group("spa")
def make_spa():
    for k, words in enumerate(PRAISE, start=1):
        speak(f"praise{k}", words)
    for k, notes in enumerate(JINGLES, start=1):
        write(f"jingle{k}", jingle(notes))
    write("shower", shower())
    write("dryer", dryer())
    write("comb", comb())
    write("shampoo", shampoo())
    write("drag", whoosh())
    write("straightener", sizzle())
    write("pluck", pluck())
    write("snip", snip())
