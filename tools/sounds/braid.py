"""The braid module's sounds: the dots of a guide, the magic of a finished strand, the praise,
the brush's swish and the spray.

braid_dot1..4     a soft bell for each dot the brush touches, on four notes of one chord, so a
                  traced guide sounds like a little tune
braid_magic1..5   a short rising glitter when a strand, side or bun is done
praise_*          seven kind words, spoken
braid_swish       the brush picked up: a soft brushing noise
braid_spray       the spray bottle's "psst"
"""
import math
import random

from .kit import RATE, envelope, sound_group, speak, write


def bell(freq, length=0.32):
    out = []
    for i in range(int(RATE * length)):
        t = i / RATE
        v = math.sin(2 * math.pi * freq * t) + 0.35 * math.sin(2 * math.pi * freq * 2.01 * t)
        out.append(v / 1.35 * envelope(t, 0.003, 0.11))
    return out


def glitter(base, seed, length=0.6):
    rng = random.Random(seed)                          # the same glitter on every run
    out = [0.0] * int(RATE * length)
    for k in range(6):
        f = base * (2 ** (k / 4))                      # climbing in small steps reads as "done!"
        start = int(RATE * 0.06 * k)
        for i in range(start, len(out)):
            t = (i - start) / RATE
            out[i] += 0.3 * math.sin(2 * math.pi * f * t) * envelope(t, 0.002, 0.09)
    for i in range(len(out)):
        out[i] += 0.04 * (rng.random() * 2 - 1) * envelope(i / RATE, 0.01, 0.25)
    return out


def noise(seed, length, attack, decay, smooth):
    """Filtered noise: `smooth` near 1 is soft and low (a brush), lower is hissy (a spray)."""
    rng = random.Random(seed)
    out, y = [], 0.0
    for i in range(int(RATE * length)):
        y = smooth * y + (1 - smooth) * (rng.random() * 2 - 1)
        out.append(y * envelope(i / RATE, attack, decay))
    return out


@sound_group("braid")
def make_braid():
    for k, freq in enumerate((1047, 1319, 1568, 2093), start=1):   # C6 E6 G6 C7
        write(f"braid_dot{k}", bell(freq))
    for k, base in enumerate((784, 880, 988, 1047, 1175), start=1):
        write(f"braid_magic{k}", glitter(base, k))
    write("braid_swish", noise(3, 0.35, 0.05, 0.12, 0.92))
    write("braid_spray", noise(5, 0.7, 0.02, 0.3, 0.35))
    for name, words in (("great", "Great!"), ("well_done", "Well done!"), ("wow", "Wow!"),
                        ("beautiful", "Beautiful!"), ("super", "Super!"), ("yay", "Yay!"), ("lovely", "Lovely!")):
        speak(f"praise_{name}", words)
