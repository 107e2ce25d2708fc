"""The braid scenes' art: every design's braids seen from behind, grown strand by strand.

Both braid scenes show the girl from behind, as a hairdresser sees her: the braid-making scene
"BraidScene" big (head radius 200 design units, drawn at half size and shown twice as large)
and the decoration "BraidDecoration" smaller in the world, where the pins go on her hair.

  braid/bg, braid/deco_bg          the salon wall behind her
  braid/girl<N>                    girl N from behind without hair (shirt, neck, ears)
  braid/back_hair, braid/straight_hair, braid/bigbun_hair
                                   the back of her head in the base colour (design 12-14 straight;
                                   the gathered bun of design 8's finish)
  braid/d<D>/layer<K>              strand K of design D: the braid of its side grown to that
                                   guide, turned against the angle the scene lays it at
  braid/d<D>/side<I>, braid/d<D>/bun<I>
                                   finished sides and buns (the scene's O and B pictures)
  braid/dot, braid/arrow           a guide's dot and its dotted arrow
  braid/brush, braid/band, braid/arrow_band
  braid/deco_girl<N>, Cruller_hair/<C>, straight_hair/<C>, Bun8/<C>, D<D>/<C>
                                   the decoration's girl, back hairs, design 8's bun and every
                                   design's finished braids in the 8 colours
  colours/<C>                      the spray bottle's colour labels and the palette swatches
  braid/bottle, braid/delete, braid/pins_tab, braid/hair_tab, braid/braid_tab
  hair_pins/<N>                    ten hair pins

A design's look follows its card in the design menu, seen from behind. Where a look is laid out
(LOOKS) the scene generator reads the same numbers, so the guides lie on the braids they grow.
"""
import json
import math
import pathlib

from PIL import Image

from .kit import C, HAIR, PALETTE, SKIN, Pic, art_group, bead, bow, braid, flower, girl, outline_of, save, shade, \
    sparkle_star, star_points

# ---------------------------------------------------------------------------------------------
# Frames. A look is laid out in head units: head centre (0, 0), head radius 1, y down.

SCENE_R = 200                 # braid scene: head radius in design units
SCENE_HEAD = (0, 170)         # braid scene: head centre on the canvas (y up)
HALF = 0.5                    # braid-scene pictures are drawn at half size
DECO_R = 160                  # decoration: head radius in pixels (1 world unit = 100 px)
DECO_HEAD_WORLD = (0, 2.15)   # decoration: head centre in world units
FRAME = (-1.85, -1.7, 1.85, 3.5)   # what a whole-girl picture covers, in head units

# The eight colours of the palettes (1 black .. 8 golden, the colour every play starts with).
COLOURS = {1: (58, 48, 60), 2: (96, 120, 236), 3: (96, 200, 100), 4: (250, 140, 60),
           5: (246, 110, 190), 6: (170, 100, 226), 7: (226, 60, 70), 8: (240, 186, 70)}
BASE = 8
RAINBOW = ["red", "orange", "yellow", "green", "blue", "purple"]

# Each design's course: a word per part, as the braid scene plays it ("5:-60" a side of five
# guides laid at -60 degrees, "1:*" a one-guide side, "B" the band, "F" the flower-like bun wrap,
# "X" the bold braid). Guide k is arrow k and lays layer k.
COURSES = {
    1: "6:61 6:-71 6:61",
    2: "5:20 5:-60 5:60 5:-60 1:*",
    3: "5:40 5:-60 5:118 5:-118 1:*",
    4: "1:* B 5:-60 5:60 5:-90 5:98 F",
    5: "3:0 3:0 5:90 5:-100.14",
    6: "3:0 5:50 5:-50 4:0",
    7: "5:-60 5:60 5:-90 5:98 F 4:0",
    8: "1:* B 5:-60 5:60 5:-50 5:83 7:35 1:*",
    9: "5:-48 5:-57 5:-60 5:75 F 4:0",
    10: "5:-30 5:50 5:-50 5:-60 5:60 5:55 5:-90 1:* 4:0",
    12: "5:128 1:* 5:-90 5:-90 1:*",
    13: "5:128 1:* 5:-122 1:* 5:-121 5:128 5:100 F",
    14: "5:85.4 F 5:85.4 F 5:85.4 F",
    15: "5:148 1:* 1:* F 5:20 5:20 X",
}
DESIGNS = list(COURSES)


def arc(cx, cy, rx, ry, a0, a1, n=7):
    return [(cx + rx * math.cos(math.radians(a0 + (a1 - a0) * i / (n - 1))),
             cy + ry * math.sin(math.radians(a0 + (a1 - a0) * i / (n - 1)))) for i in range(n)]


def mirror(pts):
    return [(-x, y) for x, y in pts]


# The looks. "sides": finished-side picture index -> (path, width, extras); a path is a braid
# along head-unit points. "buns": bun picture index -> list of (kind, x, y, size, colour).
# "spots": where the guides of parts that lay no braid (buns, flower, bold) lie, by part index.
# "final": the sides and buns the decoration shows as the finished look.
L1 = [(-0.62, -0.1), (-0.85, 0.7), (-0.9, 1.5), (-0.82, 2.2)]
LOOKS = {
    1: dict(sides={0: (L1, 0.42), 1: (mirror(L1), 0.42), 2: ([(0, 0.1), (0.05, 0.9), (0, 1.7), (0.02, 2.3)], 0.46)},
            buns={0: [("bow", -0.82, 2.3, 0.26, "pink")], 1: [("bow", 0.82, 2.3, 0.26, "pink")],
                  2: [("bow", 0.02, 2.4, 0.28, "pink")]}),
    2: dict(sides={0: ([(0.0, -0.85), (0.35, -0.55), (0.6, -0.1)], 0.55), 1: ([(0.6, -0.1), (0.75, 0.4), (0.72, 0.9)], 0.52),
                   2: ([(0.72, 0.9), (0.62, 1.4), (0.5, 1.85)], 0.48), 3: ([(0.5, 1.85), (0.42, 2.2), (0.4, 2.5)], 0.44)},
            buns={0: [("bow", 0.4, 2.55, 0.3, "rose")]}, spots={5: (0.4, 2.55)}),
    3: dict(sides={0: (arc(0, -0.1, 1.0, 0.85, 185, 225, 4), 0.38), 1: (arc(0, -0.1, 1.0, 0.85, 222, 270, 4), 0.38),
                   2: (arc(0, -0.1, 1.0, 0.85, 268, 316, 4), 0.38), 3: (arc(0, -0.1, 1.0, 0.85, 313, 355, 4), 0.38)},
            buns={0: [("flower", -0.55, -0.98, 0.17, "white"), ("flower", 0.0, -1.1, 0.17, "yellow"),
                      ("flower", 0.55, -0.98, 0.17, "white")]}, spots={5: (0.0, -1.05)}),
    4: dict(sides={0: ([(-0.35, 0.55), (-0.55, -0.2), (-0.72, -0.9)], 0.36), 1: ([(0.35, 0.55), (0.55, -0.2), (0.72, -0.9)], 0.36),
                   2: ([(-0.95, 0.25), (-0.9, -0.45), (-0.74, -0.95)], 0.32), 3: ([(0.95, 0.25), (0.9, -0.45), (0.74, -0.95)], 0.32)},
            buns={0: [("band", 0.0, -0.45, 0.7, "purple")],
                  1: [("bun", -0.72, -1.0, 0.44, None), ("ring", -0.72, -1.0, 0.44, None), ("bead", -0.72, -1.5, 0.1, "purple")],
                  2: [("bun", 0.72, -1.0, 0.44, None), ("ring", 0.72, -1.0, 0.44, None), ("bead", 0.72, -1.5, 0.1, "purple")]},
            spots={1: (0.0, -0.45), 7: (0.0, -1.0)}, band=(0.0, -0.45)),
    5: dict(sides={0: ([(-0.95, 0.4), (-0.7, -0.3), (-0.15, -0.95)], 0.34), 1: ([(0.95, 0.4), (0.7, -0.3), (0.15, -0.95)], 0.34),
                   2: ([(0.0, -1.0), (0.45, -1.3), (0.95, -0.95), (1.15, -0.3)], 0.5),
                   3: ([(1.15, -0.3), (1.25, 0.5), (1.12, 1.3), (1.0, 1.9)], 0.46)},
            buns={}, extras=[("band", 0.02, -1.02, 0.55, "yellow")]),
    6: dict(sides={0: ([(-0.45, -0.95), (-0.2, -0.2), (-0.15, 0.5)], 0.26),
                   1: ("group", [(-1.0, -0.5), (-0.82, -0.5), (-0.64, -0.5)], 1.7),
                   2: ("group", [(-0.36, -0.3), (0.0, -0.3), (0.36, -0.3)], 1.9),
                   3: ("group", [(0.64, -0.5), (0.82, -0.5), (1.0, -0.5)], 1.7)}, buns={}),
    7: dict(sides={0: (arc(0, 0.1, 1.05, 0.7, 170, 215, 4), 0.34), 1: (arc(0, 0.1, 1.05, 0.7, 212, 270, 4), 0.34),
                   2: (arc(0, 0.1, 1.05, 0.7, 268, 326, 4), 0.34), 3: (arc(0, 0.1, 1.05, 0.7, 323, 370, 4), 0.34),
                   4: ([(0.0, 0.75), (0.05, 1.2), (0.0, 1.5)], 0.3)},
            buns={0: [("flower", -0.9, -0.35, 0.2, "pink_light")], 1: [("flower", 0.9, -0.35, 0.2, "pink_light")]},
            spots={5: (0.0, -0.5)}, hair="bob"),
    8: dict(sides={0: ([(-0.2, -1.0), (-0.62, -0.55), (-0.8, 0.1)], 0.4), 1: ([(0.2, -1.0), (0.62, -0.55), (0.8, 0.1)], 0.4),
                   2: ([(-0.8, 0.1), (-0.85, 0.8), (-0.7, 1.4)], 0.4), 3: ([(0.8, 0.1), (0.85, 0.8), (0.7, 1.4)], 0.4),
                   4: ([(-0.7, 1.4), (0.0, 1.6), (0.7, 1.4)], 0.44)},
            buns={0: [("band", 0.0, -0.45, 0.7, "blue")], 1: [("bow", 0.0, -1.25, 0.3, "blue")]},
            spots={1: (0.0, -0.45), 8: (0.0, -1.1)}, band=(0.0, -0.45)),
    9: dict(sides={0: (arc(0, 0.0, 1.0, 0.6, 180, 222, 4), 0.3), 1: (arc(0, 0.0, 1.0, 0.6, 220, 270, 4), 0.3),
                   2: (arc(0, 0.0, 1.0, 0.6, 268, 318, 4), 0.3), 3: (arc(0, 0.0, 1.0, 0.6, 316, 360, 4), 0.3),
                   4: ("group", [(-0.6, 0.35), (0.0, 0.5), (0.6, 0.35)], 1.5)},
            buns={0: [("flower", -1.0, 0.05, 0.2, "white")], 1: [("flower", 1.0, 0.05, 0.2, "white")]},
            spots={5: (0.0, -0.65)}, hair="wavy"),
    10: dict(sides={k: ([(1.05 * math.cos(math.radians(a)), -0.1 + 0.95 * math.sin(math.radians(a))),
                         (0.3 * math.cos(math.radians(a)), -1.15 + 0.2 * math.sin(math.radians(a)))], 0.28)
                    for k, a in enumerate((170, 140, 115, 90, 65, 40, 10))} | {
                 7: (arc(0, -1.25, 0.5, 0.4, 200, 540, 12), 0.26)},
             buns={0: [("bun", 0.0, -1.25, 0.48, None), ("star", -0.62, -1.0, 0.12, "gold"), ("star", 0.62, -1.0, 0.12, "gold")]},
             spots={8: (0.0, -1.25)}),
    12: dict(sides={0: ([(-0.45, -0.35), (-0.8, 0.3), (-1.0, 0.9)], 0.32),
                    2: ([(0.45, -0.35), (0.8, 0.3), (1.0, 0.9)], 0.32), 3: ([(1.0, 0.9), (1.05, 1.3), (0.95, 1.6)], 0.3)},
             buns={0: [("loop", -1.0, 1.2, 0.4, None), ("bow", -0.95, -0.35, 0.2, "red")],
                   1: [("loop", 1.0, 1.2, 0.4, None), ("bow", 0.95, -0.35, 0.2, "red")]},
             spots={2: (-1.0, 1.2), 5: (1.0, 1.2)}, hair="straight"),
    13: dict(sides={0: ([(-0.95, -0.2), (-0.5, -0.75), (-0.1, -0.95)], 0.3), 2: ([(0.95, -0.2), (0.5, -0.75), (0.1, -0.95)], 0.3),
                    4: ([(-0.6, 0.2), (-0.7, 1.0), (-0.62, 1.8)], 0.34), 5: ([(0.0, 0.3), (0.0, 1.1), (0.0, 1.9)], 0.34),
                    6: ([(0.6, 0.2), (0.7, 1.0), (0.62, 1.8)], 0.34)},
             buns={0: [("bun", 0.0, -1.08, 0.36, None)], 1: [("ring", 0.0, -1.08, 0.36, None)],
                   2: [("bead", -0.26, -0.72, 0.07, "white"), ("bead", 0.0, -0.7, 0.07, "white")],
                   3: [("bead", 0.26, -0.72, 0.07, "white"), ("flower", 0.0, -1.42, 0.15, "pink")]},
             spots={2: (0.0, -1.08), 4: (0.0, -1.08), 8: (0.0, -0.9)}, hair="straight"),
    14: dict(sides={0: ([(-0.4, -0.2), (-0.75, -0.55), (-1.05, -0.7)], 0.32), 1: ([(0.4, -0.2), (0.75, -0.55), (1.05, -0.7)], 0.32),
                    2: ([(0.0, 0.1), (0.0, 0.7), (0.0, 1.2)], 0.32)},
             buns={0: [("puff", -1.05, -0.7, 0.3, None)], 1: [("bow", -0.78, -0.42, 0.24, "yellow")],
                   2: [("puff", 1.05, -0.7, 0.3, None)], 3: [("bow", 0.78, -0.42, 0.24, "yellow")],
                   4: [("puff", 0.0, 1.35, 0.3, None)], 5: [("bow", 0.0, 1.0, 0.24, "yellow")]},
             spots={2: (-1.05, -0.7), 4: (1.05, -0.7), 6: (0.0, 1.35)}, hair="straight"),
    15: dict(sides={0: ([(-0.8, -0.6), (-0.3, -0.95), (0.3, -0.95), (0.8, -0.6)], 0.3),
                    3: ([(-0.5, -0.3), (-0.3, 0.5), (-0.1, 1.2)], 0.36), 4: ([(0.5, -0.3), (0.3, 0.5), (0.1, 1.2)], 0.36),
                    5: ("rainbow", [(0.0, -0.4), (-0.1, 0.5), (0.05, 1.4), (-0.05, 2.3)], 0.7)},
             buns={0: [("bead", -0.8, -0.6, 0.1, "pink")], 1: [("bead", 0.8, -0.6, 0.1, "teal")],
                   2: [("star", -0.5, -1.1, 0.14, "yellow")], 3: [("star", 0.5, -1.1, 0.14, "yellow")]},
             spots={2: (-0.8, -0.6), 3: (0.8, -0.6), 4: (0.0, -1.05), 7: (0.0, 0.6)}),
}
FINAL = {  # what stays on her at the end (the decoration's finished look)
    15: dict(sides=[0, 5], buns=[0, 1, 2, 3]),
    8: dict(sides=[0, 1, 2, 3], buns=[0, 1]),
}


def parts(design):
    return COURSES[design].split()


def guides(design):
    """Every guide of the course in order: (arrow number, part index, guide g, guides in part, word)."""
    out = []
    n = 0
    for p, word in enumerate(parts(design)):
        if word == "B":
            continue
        count = 5 if word == "F" else 4 if word == "X" else int(word.split(":")[0])
        for g in range(1, count + 1):
            n += 1
            out.append((n, p, g, count, word))
    return out


def side_of_part(design):
    """Finished-side picture index of every side part (those of 1-guide sides left out)."""
    out = {}
    sides = 0
    words = parts(design)
    for p, word in enumerate(words):
        if word in ("B", "F", "X"):
            continue
        sides += 1
        if word.startswith("1:"):
            continue
        index = sides - 2 if design in (4, 8) else sides - 1
        if design == 10 and sides == 9:
            index = 7
        out[p] = index
    return out


def angle_of(word):
    return 0.0 if ":" not in word or word.endswith("*") else float(word.split(":")[1])


def layer_plan(design):
    """For every layer k: (side index or None, fraction of the side grown, angle it is laid at,
    kind) where kind is "side", "flower" (with its strand 0 or 1) or "bold"."""
    sides = side_of_part(design)
    plan = {}
    for n, p, g, count, word in guides(design):
        if word == "F":
            if g <= 2:
                twist = (-23 if g == 2 else 0) if design != 4 else (-23 if g == 1 else 23)
                plan[n] = (None, g - 1, twist, "flower")
            else:
                plan[n] = (None, 0, 0, "none")
        elif word == "X":
            plan[n] = (5, min(g, 3) / 3, 0.0, "bold") if g <= 3 else (None, 0, 0, "none")
        elif p in sides:
            plan[n] = (sides[p], g / count, angle_of(word), "side")
        else:
            plan[n] = (None, 0, 0, "none")
    return plan


def to_scene(x, y):
    """Head units to braid-scene canvas units (y up)."""
    return (SCENE_HEAD[0] + x * SCENE_R, SCENE_HEAD[1] - y * SCENE_R)


def cut_path(pts, frac):
    """The first `frac` of a path, by length."""
    if frac >= 1:
        return list(pts)
    lengths = [math.hypot(b[0] - a[0], b[1] - a[1]) for a, b in zip(pts, pts[1:])]
    want = sum(lengths) * max(frac, 0.12)
    out = [pts[0]]
    for (a, b), seg in zip(zip(pts, pts[1:]), lengths):
        if want <= seg:
            f = want / seg if seg else 0
            out.append((a[0] + (b[0] - a[0]) * f, a[1] + (b[1] - a[1]) * f))
            return out
        out.append(b)
        want -= seg
    return out


def point_at(pts, frac):
    return cut_path(pts, frac)[-1]


def hair_colour(design, c):
    return (*COLOURS[c], 255)


def natural_hair(n):
    """Girl n's own hair colour, as the spa draws her."""
    return (*HAIR[girl(n)["hair"]], 255)


# ---------------------------------------------------------------------------------------------
# Drawing the pieces of a look onto a Pic whose head centre is (cx, cy), radius r (pixels).

def draw_side(p, design, index, cx, cy, r, hair, frac=1.0):
    kind = LOOKS[design]["sides"][index]
    P = lambda pts: [(cx + x * r, cy + y * r) for x, y in pts]  # noqa: E731
    if kind[0] == "group":          # a row of little braids hanging from these roots
        _, roots, length = kind
        beads = ["yellow", "pink", "teal", "white", "orange"]
        for k, (x, y) in enumerate(roots):
            pts = cut_path([(x, y), (x * 1.1, y + length * 0.5), (x * 1.05, y + length)], frac)
            braid(p, P(pts), 0.22 * r, hair, taper=0.1)
            if frac >= 1:
                bead(p, cx + x * 1.05 * r, cy + (y + length + 0.08) * r, 0.08 * r, C(beads[(k + index) % 5]))
        return
    if kind[0] == "rainbow":
        # A rainbow in the starting colour; a sprayed colour paints it in bands of its own shades.
        _, pts, width = kind
        if tuple(hair[:3]) == COLOURS[BASE]:
            stripes = [(*PALETTE[c], 255) for c in RAINBOW]
        else:
            stripes = [(*shade(hair, f)[:3], 255) for f in (1.4, 1.2, 1.0, 0.8, 1.0, 1.2)]
        braid(p, P(cut_path(pts, frac)), width * r, hair, tie=C("white") if frac >= 1 else None, stripes=stripes)
        return
    pts, width = kind
    braid(p, P(cut_path(pts, frac)), width * r, hair, taper=0.15 if frac < 1 else 0.3)


def draw_bun(p, design, index, cx, cy, r, hair):
    for kind, x, y, s, colour in LOOKS[design]["buns"].get(index, []):
        X, Y, S = cx + x * r, cy + y * r, s * r
        if kind == "bow":
            bow(p, X, Y, S, C(colour))
        elif kind == "flower":
            flower(p, X, Y, S, C(colour), "yellow" if colour != "yellow" else "pink")
        elif kind == "bead":
            bead(p, X, Y, S, C(colour))
        elif kind == "star":
            p.shape(C("gold"), lambda pen: pen.poly(star_points(X, Y, S, S * 0.45)), ow=2)
        elif kind == "band":
            p.shape(C(colour), lambda pen: pen.oval(X, Y, S * 0.5, S * 0.16, 0), ow=r * 0.03)
            pen = p.pen(shade(C(colour), 1.4))
            pen.arc(X, Y, S * 0.42, S * 0.1, 200, 340, r * 0.025)
            p.flush(pen)
        elif kind in ("bun", "puff", "ring", "loop"):
            if kind == "puff":
                def puff(pen):
                    for k in range(7):
                        a = math.radians(k * 51)
                        pen.ellipse(X + math.cos(a) * S * 0.9, Y + math.sin(a) * S * 0.9, S * 0.8)
                p.shape(hair, puff, ow=r * 0.03)
            elif kind == "ring":
                braid(p, arc(X, Y, S * 0.95, S * 0.85, 180, 540, 12), 0.2 * r, hair, taper=0.0)
            elif kind == "loop":
                braid(p, arc(X, Y, S * 0.7, S * 0.9, -90, 270, 12), 0.26 * r, hair, taper=0.0)
            else:
                p.shape(hair, lambda pen: pen.ellipse(X, Y, S), ow=r * 0.03)
                pen = p.pen(outline_of(hair))
                pen.arc(X - S * 0.1, Y, S * 0.55, S * 0.5, 120, 300, r * 0.03)
                p.flush(pen)
                pen = p.pen((*shade(hair, 1.4)[:3], 170))
                pen.arc(X, Y, S * 0.75, S * 0.75, 210, 260, r * 0.05)
                p.flush(pen)


def draw_extras(p, design, cx, cy, r):
    for kind, x, y, s, colour in LOOKS[design].get("extras", []):
        if kind == "band":
            p.shape(C(colour), lambda pen: pen.oval(cx + x * r, cy + y * r, s * r * 0.5, s * r * 0.16, 0), ow=r * 0.03)


def draw_back_of_head(p, cx, cy, r, hair, kind):
    """The back of her head: hair over the whole head, down to the nape (or longer)."""
    def cap(pen):
        pen.ellipse(cx, cy - 0.05 * r, 1.08 * r, 1.08 * r)
        if kind == "straight":
            pen.rect(cx - 1.08 * r, cy - 0.05 * r, cx + 1.08 * r, cy + 2.3 * r, 0.35 * r)
        elif kind == "wavy":
            pen.rect(cx - 1.05 * r, cy - 0.05 * r, cx + 1.05 * r, cy + 1.5 * r, 0.6 * r)
        elif kind == "bob":
            pen.rect(cx - 1.15 * r, cy - 0.05 * r, cx + 1.15 * r, cy + 0.85 * r, 0.5 * r)
        else:
            pen.rect(cx - 0.95 * r, cy - 0.05 * r, cx + 0.95 * r, cy + 0.75 * r, 0.5 * r)
    p.shape(hair, cap, ow=r * 0.04)
    pen = p.pen(outline_of(hair))
    if kind == "straight":
        for k in range(-3, 4):
            pen.line([(cx + k * 0.26 * r, cy - 0.7 * r), (cx + k * 0.28 * r, cy + 2.1 * r)], r * 0.025)
    else:
        for k in range(-2, 3):       # soft waves: the "cruller" curls of the default hair
            x = cx + k * 0.38 * r
            pen.arc(x, cy - 0.2 * r, 0.2 * r, 0.5 * r, 100, 260, r * 0.025)
            pen.arc(x + 0.05 * r, cy + 0.45 * r, 0.18 * r, 0.3 * r, 100, 260, r * 0.025)
    p.flush(pen)
    pen = p.pen((*shade(hair, 1.45)[:3], 150))
    pen.arc(cx, cy - 0.1 * r, 0.8 * r, 0.8 * r, 215, 300, r * 0.08)
    p.flush(pen)


def draw_big_bun_hair(p, cx, cy, r, hair):
    """Design 8's finish: all her hair gathered into one big bun on top."""
    p.shape(hair, lambda pen: pen.ellipse(cx, cy - 0.05 * r, 1.02 * r, 1.0 * r), ow=r * 0.04)
    p.shape(hair, lambda pen: pen.ellipse(cx, cy - 1.2 * r, 0.62 * r, 0.55 * r), ow=r * 0.04)
    pen = p.pen(outline_of(hair))
    for k in range(-2, 3):
        pen.line([(cx + k * 0.3 * r, cy + 0.7 * r), (cx + k * 0.08 * r, cy - 0.7 * r)], r * 0.025)
    pen.arc(cx, cy - 1.2 * r, 0.4 * r, 0.32 * r, 190, 350, r * 0.03)
    p.flush(pen)


def draw_girl_back(p, cx, cy, r, g):
    """Girl g from behind without her hair: shirt and shoulders, neck, ears."""
    skin = (*SKIN[g["skin"]], 255)
    shirt = C(g["shirt"])
    p.shape(shirt, lambda pen: pen.rect(cx - 1.25 * r, cy + 1.05 * r, cx + 1.25 * r, cy + 3.2 * r, r * 0.7), ow=r * 0.04)
    p.shape(skin, lambda pen: pen.rect(cx - 0.3 * r, cy + 0.5 * r, cx + 0.3 * r, cy + 1.2 * r, r * 0.12), ow=r * 0.03)
    def head(pen):
        pen.ellipse(cx - 0.98 * r, cy + 0.05 * r, 0.18 * r, 0.22 * r)
        pen.ellipse(cx + 0.98 * r, cy + 0.05 * r, 0.18 * r, 0.22 * r)
        pen.ellipse(cx, cy, 0.95 * r, 0.98 * r)
    p.shape(skin, head, ow=r * 0.04)
    pen = p.pen(shade(shirt, 1.3))
    pen.arc(cx, cy + 1.08 * r, 0.46 * r, 0.2 * r, 190, 350, r * 0.07)
    p.flush(pen)


def frame_pic(r):
    x0, y0, x1, y1 = FRAME
    return Pic(int((x1 - x0) * r), int((y1 - y0) * r)), -x0 * r, -y0 * r


def cropped(pic):
    """The drawn part of a picture and the head-unit offset of its centre from the frame's."""
    img = pic.final()
    box = img.getbbox() or (0, 0, 1, 1)
    return img.crop(box), box


# ---------------------------------------------------------------------------------------------
# The braid scene.

PLACES = {}   # resource path -> (canvas x, y, width, height): the scene generator reads these
LAYOUT_FILE = pathlib.Path(__file__).resolve().parent.parent / "scenes" / "braid_layout.json"


def save_placed(path, pic, r, cx, cy):
    """Saves the drawn part of a frame picture and remembers where it goes on the canvas."""
    img, box = cropped(pic)
    save(path, img)
    scale = SCENE_R / r
    mx = (box[0] + box[2]) / 2 - cx
    my = (box[1] + box[3]) / 2 - cy
    PLACES[path] = (SCENE_HEAD[0] + mx * scale, SCENE_HEAD[1] - my * scale, (box[2] - box[0]) * scale,
                    (box[3] - box[1]) * scale)


def layer_picture(design, k, plan, r):
    side, frac, angle, kind = plan
    pic, cx, cy = frame_pic(r)
    hair = hair_colour(design, BASE)
    look = LOOKS[design]
    if kind == "side":
        draw_side(pic, design, side, cx, cy, r, hair, frac)
        pivot = look_pivot(design, side)
    elif kind == "bold":
        draw_side(pic, design, 5, cx, cy, r, hair, frac)
        pivot = look_pivot(design, 5)
    elif kind == "flower":
        spot = flower_spot(design)
        strand = frac  # 0 or 1: the two strands wound round the bun
        sx = spot[0] + (-0.45 if strand == 0 else 0.45)
        pts = [(sx, spot[1] + 0.35), (spot[0] + (-0.2 if strand == 0 else 0.2), spot[1] - 0.1), (spot[0], spot[1] - 0.4)]
        braid(pic, [(cx + x * r, cy + y * r) for x, y in pts], 0.28 * r, hair, taper=0.2)
        pivot = spot
    else:
        return None
    img = pic.final()
    px, py = cx + pivot[0] * r, cy + pivot[1] * r
    # The scene turns the strand to `angle`: draw it turned back by as much, about its pivot.
    img = img.rotate(-angle, resample=Image.BICUBIC, center=(px, py))
    box = img.getbbox() or (0, 0, 1, 1)
    half = max(abs(box[0] - px), abs(box[2] - px), abs(box[1] - py), abs(box[3] - py)) + 2
    square = img.crop((int(px - half), int(py - half), int(px + half), int(py + half)))
    path = f"braid/d{design}/layer{k}"
    save(path, square)
    scale = SCENE_R / r
    x, y = to_scene(*pivot)
    PLACES[path] = (x, y, 2 * half * scale, 2 * half * scale)
    return path


def look_pivot(design, side):
    kind = LOOKS[design]["sides"][side]
    if kind[0] == "group":
        roots, length = kind[1], kind[2]
        return (sum(x for x, _ in roots) / len(roots), roots[0][1] + length / 2)
    pts = kind[1] if kind[0] == "rainbow" else kind[0]
    return point_at(pts, 0.5)


def flower_spot(design):
    spots = LOOKS[design].get("spots", {})
    for p, word in enumerate(parts(design)):
        if word == "F" and p in spots:
            return spots[p]
    return (0.0, -1.0)


def guide_points(design, n, p, g, count, word):
    """Head-unit points of the three dots of guide n: along the braid it grows, or round the
    bun or band it puts on."""
    sides = side_of_part(design)
    if word not in ("F", "X", "B") and p in sides:
        kind = LOOKS[design]["sides"][sides[p]]
        if kind[0] == "group":
            roots, length = kind[1], kind[2]
            x, y = roots[(g - 1) % len(roots)]
            return [(x, y + length * t) for t in (0.15, 0.5, 0.85)]
        pts = kind[1] if kind[0] == "rainbow" else kind[0]
        a, b = (g - 1) / count, g / count
        return [point_at(pts, a + (b - a) * t) for t in (0.1, 0.5, 0.9)]
    if word == "X":
        pts = LOOKS[design]["sides"][5][1]
        a, b = (g - 1) / 4, g / 4
        return [point_at(pts, a + (b - a) * t) for t in (0.1, 0.5, 0.9)]
    spot = LOOKS[design].get("spots", {}).get(p, (0.0, -0.9))
    if word == "F":
        a0 = 200 + 65 * (g - 1)
        return [(spot[0] + 0.32 * math.cos(math.radians(a0 + 40 * t)), spot[1] + 0.28 * math.sin(math.radians(a0 + 40 * t)))
                for t in (0, 1, 2)]
    return [(spot[0] - 0.28, spot[1] + 0.1), (spot[0], spot[1] - 0.12), (spot[0] + 0.28, spot[1] + 0.1)]


def back_hair_kind(design):
    return LOOKS[design].get("hair", "straight" if design in (12, 13, 14) else "cruller")


@art_group("braid_scene")
def make_braid_scene():
    r = int(SCENE_R * HALF)
    p = Pic(960, 540)
    p.shape(C("lilac_pale"), lambda pen: pen.rect(0, 0, 960, 540), outline=None)
    pen = p.pen(C("white", 110))
    for k in range(9):
        pen.ellipse(60 + k * 110, 80 + (k % 3) * 170, 28 + (k % 2) * 16)
    p.flush(pen)
    p.shape(C("pink_light"), lambda pen: pen.rect(0, 430, 960, 540), outline=None)
    save("braid/bg", p)
    for n in range(1, 7):
        pic, cx, cy = frame_pic(r)
        draw_girl_back(pic, cx, cy, r, girl(n))
        save_placed(f"braid/girl{n}", pic, r, cx, cy)
    for kind, path in (("cruller", "braid/back_hair"), ("straight", "braid/straight_hair")):
        pic, cx, cy = frame_pic(r)
        draw_back_of_head(pic, cx, cy, r, hair_colour(1, BASE), kind)
        save_placed(path, pic, r, cx, cy)
    for kind in ("bob", "wavy"):
        pic, cx, cy = frame_pic(r)
        draw_back_of_head(pic, cx, cy, r, hair_colour(1, BASE), kind)
        save_placed(f"braid/{kind}_hair", pic, r, cx, cy)
    pic, cx, cy = frame_pic(r)
    draw_big_bun_hair(pic, cx, cy, r, hair_colour(8, BASE))
    save_placed("braid/bigbun_hair", pic, r, cx, cy)
    # Her own hair colour until the first spray: the back hair of each girl, "<picture>_g<n>",
    # which the scene picks for the girl playing (her hair keeps the colour of the spa).
    for n in range(1, 7):
        hair = natural_hair(n)
        for kind, path in (("cruller", "braid/back_hair"), ("straight", "braid/straight_hair")):
            pic, cx, cy = frame_pic(r)
            draw_back_of_head(pic, cx, cy, r, hair, kind)
            save_placed(f"{path}_g{n}", pic, r, cx, cy)
        pic, cx, cy = frame_pic(r)
        draw_big_bun_hair(pic, cx, cy, r, hair)
        save_placed(f"braid/bigbun_hair_g{n}", pic, r, cx, cy)
    for design in DESIGNS:
        hair = hair_colour(design, BASE)
        for index in LOOKS[design]["sides"]:
            pic, cx, cy = frame_pic(r)
            draw_side(pic, design, index, cx, cy, r, hair)
            save_placed(f"braid/d{design}/side{index}", pic, r, cx, cy)
        for index in LOOKS[design]["buns"]:
            pic, cx, cy = frame_pic(r)
            draw_bun(pic, design, index, cx, cy, r, hair)
            save_placed(f"braid/d{design}/bun{index}", pic, r, cx, cy)
        if LOOKS[design].get("extras"):
            pic, cx, cy = frame_pic(r)
            draw_extras(pic, design, cx, cy, r)
            save_placed(f"braid/d{design}/extras", pic, r, cx, cy)
        for k, plan in layer_plan(design).items():
            layer_picture(design, k, plan, r)
    # A strand picture for layers the course never shows.
    save("braid/none", Pic(4, 4))
    tools()
    write_layout()


def write_layout():
    """What the scene generator (standard library only) needs of the art: where each picture
    goes on the braid scene's canvas, and per design its strands with their angles, its guides'
    dots, its finished-side and bun pictures and where the band goes."""
    designs = {}
    for design in DESIGNS:
        look = LOOKS[design]
        layers, arrows = [], []
        plan = layer_plan(design)
        for n, p, g, count, word in guides(design):
            side, frac, angle, kind = plan[n]
            path = f"braid/d{design}/layer{n}" if kind != "none" else "braid/none"
            swing = 0 if kind in ("flower", "bold") else 25   # strands swing into place
            layers.append([path, angle, angle + swing])
            arrows.append([[round(v, 1) for v in to_scene(*pt)] for pt in guide_points(design, n, p, g, count, word)])
        sides = [f"braid/d{design}/side{i}" if i in look["sides"] else "braid/none"
                 for i in range(max(look["sides"]) + 1)]
        buns = [f"braid/d{design}/bun{i}" if i in look["buns"] else "braid/none"
                for i in range(max(look["buns"]) + 1 if look["buns"] else 0)]
        entry = dict(layers=layers, arrows=arrows, sides=sides, buns=buns, hair=back_hair_kind(design))
        if look.get("extras"):
            entry["extras"] = f"braid/d{design}/extras"
        if "band" in look:
            entry["band"] = [round(v, 1) for v in to_scene(*look["band"])]
        designs[str(design)] = entry
    places = {k: [round(v, 1) for v in PLACES[k]] for k in sorted(PLACES)}
    LAYOUT_FILE.write_text(json.dumps(dict(places=places, designs=designs), separators=(",", ":")) + "\n")


def tools():
    # A guide: round dots to trace and a dotted arrow that shows the way.
    p = Pic(64, 64)
    p.shape(C("white"), lambda pen: pen.ellipse(32, 32, 24), outline=C("pink"), ow=6)
    p.shape(C("pink"), lambda pen: pen.ellipse(32, 32, 9), outline=None)
    save("braid/dot", p)
    p = Pic(200, 60)
    pen = p.pen(C("white", 230))
    for k in range(6):
        pen.ellipse(14 + k * 28, 30, 6)
    pen.poly([(170, 10), (196, 30), (170, 50)])
    p.flush(pen)
    save("braid/arrow", p)
    # The brush: a round pink handle below, soft bristles on top where it touches the hair.
    p = Pic(120, 200)
    p.shape(C("pink"), lambda pen: pen.rect(44, 70, 76, 196, 16), ow=4)
    p.shape(C("purple"), lambda pen: pen.rect(20, 20, 100, 84, 24), ow=4)
    pen = p.pen(C("cream"))
    for k in range(6):
        pen.line([(30 + k * 12, 22), (30 + k * 12, 6)], 5)
    p.flush(pen)
    sparkle_star(p, 60, 140, 12, C("white"))
    save("braid/brush", p)
    p = Pic(120, 120)
    p.shape(C("purple"), lambda pen: pen.ellipse(60, 60, 48, 30), ow=5)
    p.shape((0, 0, 0, 0), lambda pen: pen.ellipse(60, 60, 30, 14), outline=None)
    bead(p, 60, 30, 12, C("yellow"))
    save("braid/band", p)
    p = Pic(160, 90)
    p.shape(C("yellow"), lambda pen: pen.poly([(10, 30), (110, 30), (110, 8), (154, 45), (110, 82), (110, 60), (10, 60)]), ow=5)
    save("braid/arrow_band", p)


# ---------------------------------------------------------------------------------------------
# The decoration.

def deco_frame():
    return frame_pic(DECO_R)


@art_group("braid_decoration")
def make_decoration():
    r = DECO_R
    p = Pic(960, 540)
    p.shape(C("sky_pale"), lambda pen: pen.rect(0, 0, 960, 540), outline=None)
    pen = p.pen(C("white", 120))
    for k in range(10):
        pen.ellipse(40 + k * 100, 60 + (k % 4) * 120, 22 + (k % 3) * 10)
    p.flush(pen)
    save("braid/deco_bg", p)
    for n in range(1, 7):
        pic, cx, cy = deco_frame()
        draw_girl_back(pic, cx, cy, r, girl(n))
        save(f"braid/deco_girl{n}", pic)
    # Each girl's own colour before the first spray ("g<n>"), then the eight spray colours.
    for n in range(1, 7):
        for kind, folder in (("cruller", "Cruller_hair"), ("straight", "straight_hair")):
            pic, cx, cy = deco_frame()
            draw_back_of_head(pic, cx, cy, r, natural_hair(n), kind)
            save(f"{folder}/g{n}", pic)
        pic, cx, cy = deco_frame()
        draw_big_bun_hair(pic, cx, cy, r, natural_hair(n))
        save(f"Bun8/g{n}", pic)
    for c in COLOURS:
        hair = (*COLOURS[c], 255)
        for kind, folder in (("cruller", "Cruller_hair"), ("straight", "straight_hair")):
            pic, cx, cy = deco_frame()
            draw_back_of_head(pic, cx, cy, r, hair, kind)
            save(f"{folder}/{c}", pic)
        pic, cx, cy = deco_frame()
        draw_big_bun_hair(pic, cx, cy, r, hair)
        save(f"Bun8/{c}", pic)
        for design in DESIGNS:
            pic, cx, cy = deco_frame()
            final = FINAL.get(design, dict(sides=list(LOOKS[design]["sides"]), buns=list(LOOKS[design]["buns"])))
            if back_hair_kind(design) in ("bob", "wavy"):
                draw_back_of_head(pic, cx, cy, r, hair, back_hair_kind(design))
            for index in final["sides"]:
                draw_side(pic, design, index, cx, cy, r, hair)
            for index in final["buns"]:
                draw_bun(pic, design, index, cx, cy, r, hair)
            draw_extras(pic, design, cx, cy, r)
            save(f"D{design}/{c}", pic)
        # The label on the spray bottle and the palette's swatch: a round drop of the colour.
        sw = Pic(120, 120)
        sw.shape(hair, lambda pen: pen.ellipse(60, 64, 46), ow=6)
        sw.shape(hair, lambda pen: pen.poly([(30, 50), (60, 6), (90, 50)]), outline=None)
        pen = sw.pen(C("white", 170))
        pen.ellipse(44, 56, 12)
        sw.flush(pen)
        save(f"colours/{c}", sw)
    bottle()
    pins()
    p = Pic(140, 140)
    p.shape(C("grey") if "grey" in PALETTE else (170, 170, 190, 255), lambda pen: pen.rect(30, 40, 110, 130, 14), ow=5)
    p.shape((150, 150, 170, 255), lambda pen: pen.rect(20, 24, 120, 44, 8), ow=4)
    pen = p.pen((110, 110, 130, 255))
    for k in range(3):
        pen.line([(50 + k * 20, 58), (50 + k * 20, 116)], 6)
    p.flush(pen)
    save("braid/delete", p)
    for name, drawn in (("hair_tab", lambda q: draw_back_of_head(q, 80, 80, 52, (*COLOURS[5], 255), "cruller")),
                        ("braid_tab", lambda q: braid(q, [(80, 30), (86, 80), (80, 130)], 34, (*COLOURS[6], 255)))):
        q = Pic(160, 160)
        q.shape(C("white"), lambda pen: pen.ellipse(80, 80, 70), outline=C("pink"), ow=6)
        drawn(q)
        save(f"braid/{name}", q)


def bottle():
    p = Pic(180, 300)
    p.shape(C("white"), lambda pen: pen.rect(30, 110, 150, 290, 36), outline=C("ink", 180), ow=5)
    p.shape(C("pink"), lambda pen: pen.rect(64, 56, 116, 112, 10), ow=4)
    p.shape(C("purple"), lambda pen: pen.rect(40, 20, 130, 62, 14), ow=4)
    p.shape(C("purple"), lambda pen: pen.rect(4, 30, 44, 46, 6), ow=3)
    save("braid/bottle", p)
    q = Pic(40, 40)
    q.shape(C("white", 200), lambda pen: pen.ellipse(20, 20, 14), outline=None)
    save("braid/nozzle", q)


def pins():
    """Ten hair pins: flowers, stars, hearts, butterflies, bows and pearls, bright and big."""
    def pic():
        return Pic(96, 96)
    kinds = [
        lambda p: flower(p, 48, 48, 34, C("pink"), "yellow"),
        lambda p: p.shape(C("yellow"), lambda pen: pen.poly(star_points(48, 50, 42, 18)), ow=5),
        lambda p: bow(p, 48, 48, 36, C("red")),
        lambda p: flower(p, 48, 48, 34, C("white"), "pink"),
        lambda p: bead(p, 48, 48, 30, C("teal")),
        lambda p: butterfly(p, C("purple")),
        lambda p: heart(p, C("rose") if "rose" in PALETTE else C("pink")),
        lambda p: bow(p, 48, 48, 36, C("blue")),
        lambda p: flower(p, 48, 48, 34, C("orange"), "white"),
        lambda p: p.shape(C("mint") if "mint" in PALETTE else C("teal"), lambda pen: pen.poly(star_points(48, 50, 42, 18, 6)), ow=5),
    ]
    for n, draw in enumerate(kinds, start=1):
        p = pic()
        draw(p)
        pen = p.pen(C("white", 200))
        pen.ellipse(36, 34, 6)
        p.flush(pen)
        save(f"hair_pins/{n}", p)


def butterfly(p, colour):
    def wings(pen):
        for side in (-1, 1):
            pen.oval(48 + side * 20, 36, 22, 16, side * 20)
            pen.oval(48 + side * 16, 62, 16, 12, -side * 20)
    p.shape(colour, wings, ow=4)
    p.shape(C("ink"), lambda pen: pen.rect(44, 26, 52, 74, 4), outline=None)


def heart(p, colour):
    from .kit import heart_points
    p.shape(colour, lambda pen: pen.poly(heart_points(48, 50, 36)), ow=5)
