"""The hair spa's pictures (data/sprites/spa/...): the girl in every state of her hair, and the
tools with their working looks.

Every hair picture is GIRL_W x GIRL_H with her head centre at HEAD and head radius R, the same
frame as her own picture (spa/girl<n>), so the scene lays them all on one spot and they line up.
Hair that hangs behind her is cut away where her face and body are, so a layer laid over her
looks like hair behind her; the fringe is drawn over her forehead.

  spa/girl<n>               her body and face, no hair (front view)
  spa/back<n>               her back view (variant 2, after she turns round)
  spa/clipped<n>            hair pinned up in a bun (variant 1 before the clip comes off)
  spa/open<n>, spa/lock<n>  long messy hair and a lock of it (laid out dull, washed bright)
  spa/clean<n>              long clean shiny hair (fades in while she is dried)
  spa/tangle<n>             a frizzy tangle the comb takes out
  spa/front<n>, spa/behind<n>   variant 2's front view hair (with the leaves on it) and its back
  spa/open_back<n>, spa/clean_back<n>, spa/lock_back<n>   the back view's hair
  spa/curly<n>, spa/curly_wet<n>, spa/curly_clean<n>      variant 3's curls: messy, washed, dried
  spa/straight<n>, spa/cut<n>    long straight hair, and the same cut to the shoulders
  spa/water_*, spa/drops    the wet shine over each kind of hair, and water drops
  spa/bubble, spa/leaf, spa/leaf_ring, spa/dirt, spa/tray, spa/mark, spa/cut_guide, arrows
  spa/shampoo, spa/shower, spa/shower_on, spa/dryer, spa/comb, spa/comb_on, spa/tweezers,
  spa/tweezers_shut, spa/straightener, spa/straightener_plate, spa/scissors, spa/clip
  spa/bg                    the spa room
"""
import math

from PIL import ImageChops

from .kit import (C, HAIR, SKIN, Pic, art_group, back_hair, background, bokeh, draw_girl, fringe, girl, hair_shine,
                  round_button, save, shade, sparkle_star, star_points, white_shape)

GIRL_W, GIRL_H = 720, 1032
HEAD = (360, 360)
R = 156
GIRLS = range(1, 7)


def hair_colour(g, f=1.0):
    return (*shade(HAIR[g["hair"]], f)[:3], 255)


def dull(col):
    """Unwashed hair: a muddy, greyer version of its colour."""
    mud = (120, 110, 96)
    return tuple(int(0.5 * c + 0.5 * m) for c, m in zip(col[:3], mud)) + (255,)


def cut_out_girl(p):
    """Makes the picture clear over her face and down the middle of her front, so the hair
    sits behind her head and falls over her shoulders on both sides."""
    cx, cy = HEAD
    mask = Pic(GIRL_W, GIRL_H)
    mask.shape(C("white"), lambda pen: (pen.ellipse(cx, cy, 0.94 * R, 0.98 * R),
                                        pen.ellipse(cx - 0.9 * R, cy + 0.08 * R, 0.19 * R, 0.22 * R),
                                        pen.ellipse(cx + 0.9 * R, cy + 0.08 * R, 0.19 * R, 0.22 * R),
                                        pen.rect(cx - 0.6 * R, cy + 0.45 * R, cx + 0.6 * R, GIRL_H + 10)), outline=None)
    alpha = ImageChops.subtract(p.img.getchannel("A"), mask.img.getchannel("A"))
    p.img.putalpha(alpha)


def long_shape(pen, cx, cy, r, length=1.9, width=1.16):
    pen.rect(cx - width * r, cy - 1.12 * r, cx + width * r, cy + length * r, r * 0.9)


def curly_shape(pen, cx, cy, r):
    pen.rect(cx - 1.0 * r, cy - 1.1 * r, cx + 1.0 * r, cy + 0.72 * r, r * 0.8)
    for k in range(14):
        a = math.radians(-200 + k * (220 / 13))
        pen.ellipse(cx + math.cos(a) * 0.92 * r, cy - 0.2 * r + math.sin(a) * 0.95 * r, 0.19 * r)
    for k in range(5):
        pen.ellipse(cx - 0.8 * r + k * 0.4 * r, cy + 0.72 * r, 0.19 * r)


def strands(p, cx, cy, r, col, n=9, top=-0.7, bottom=1.8, width=1.0):
    """Lines of hair falling from the crown: what makes hair read as hair."""
    pen = p.pen((*shade(col, 0.78)[:3], 200))
    for k in range(n):
        x = cx + (k - (n - 1) / 2) * (2 * width * r / n)
        pen.line([(x, cy + top * r), (x + (k % 3 - 1) * 0.05 * r, cy + bottom * r)], r * 0.035)
    p.flush(pen)


def flyaways(p, cx, cy, r, col):
    """Messy hair: wisps sticking out every way."""
    pen = p.pen(col)
    for k in range(16):
        a = math.radians(-190 + k * 14)
        x0, y0 = cx + math.cos(a) * 1.05 * r, cy - 0.15 * r + math.sin(a) * 1.05 * r
        x1, y1 = cx + math.cos(a + 0.25) * 1.38 * r, cy - 0.15 * r + math.sin(a + 0.25) * 1.32 * r
        pen.line([(x0, y0), ((x0 + x1) / 2 + 0.06 * r, (y0 + y1) / 2), (x1, y1)], r * 0.05)
    for side in (-1, 1):
        for k in range(3):
            y = cy + (0.6 + k * 0.4) * r
            pen.line([(cx + side * 1.1 * r, y), (cx + side * 1.38 * r, y + 0.18 * r)], r * 0.05)
    p.flush(pen)


def shine(p, cx, cy, r, col, sparkles=True):
    hair_shine(p, cx, cy - 0.15 * r, 1.0 * r, 1.0 * r, 200, 250, r * 0.09, col)
    hair_shine(p, cx, cy - 0.15 * r, 1.0 * r, 1.0 * r, 290, 335, r * 0.09, col)
    if sparkles:
        for x, y, s in ((-1.05, -0.7, 0.16), (1.0, 0.5, 0.13), (-0.95, 1.2, 0.12)):
            sparkle_star(p, cx + x * r, cy + y * r, s * r, C("white"))


def hair_pic(g, back, front=None, cut=True):
    """One hair layer of girl `g`: `back(p, col)` behind her (cut away where she is), then
    `front(p, col)` over her forehead."""
    p = Pic(GIRL_W, GIRL_H)
    back(p)
    if cut:
        cut_out_girl(p)
    if front:
        front(p)
    return p


# ---------------------------------------------------------------------------------------------
# Variant 1: clipped, open (with its locks), clean, tangles.

def clipped(g):
    col = hair_colour(g)
    cx, cy = HEAD

    def back(p):
        p.shape(col, lambda pen: pen.ellipse(cx, cy - 0.12 * r_, 1.1 * r_, 1.04 * r_), ow=R * 0.04)
        p.shape(col, lambda pen: pen.ellipse(cx, cy - 1.25 * R, 0.55 * R, 0.45 * R), ow=R * 0.04)
    r_ = R

    def front(p):
        fringe(p, cx, cy, R, col, "scallop")
        strands(p, cx, cy - 1.25 * R, R * 0.4, col, n=5, top=-0.8, bottom=0.8)
    return hair_pic(g, back, front)


def open_hair(g):
    col = dull(hair_colour(g))
    cx, cy = HEAD

    def back(p):
        p.shape(col, lambda pen: long_shape(pen, cx, cy, R), ow=R * 0.04)
        strands(p, cx, cy, R, col)
        flyaways(p, cx, cy, R, col)
    return hair_pic(g, back, lambda p: fringe(p, cx, cy, R, col, "scallop"))


def lock(g, back_view=False):
    """Locks of hair hanging over her shoulders, drawn bright: the scene dulls them until the
    shower washes them."""
    col = hair_colour(g)
    cx, cy = HEAD
    p = Pic(GIRL_W, GIRL_H)
    for side in (-1, 1):
        x = cx + side * (0.98 if not back_view else 0.55) * R
        top = cy + (0.45 if not back_view else 0.3) * R
        pts = [(x, top), (x + side * 0.1 * R, cy + 1.1 * R), (x + side * 0.02 * R, cy + 1.75 * R)]
        p.shape(col, lambda pen, pts=pts: pen.line(pts, 0.26 * R), ow=R * 0.03)
        hair_shine(p, x, cy + 1.1 * R, 0.06 * R, 0.5 * R, 250, 290, R * 0.05, col)
    return p


def clean_hair(g, back_view=False):
    col = hair_colour(g, 1.18)
    cx, cy = HEAD

    def back(p):
        p.shape(col, lambda pen: long_shape(pen, cx, cy, R), ow=R * 0.04)
        strands(p, cx, cy, R, col)
        shine(p, cx, cy, R, col)
    if back_view:
        p = Pic(GIRL_W, GIRL_H)
        back(p)
        return p
    return hair_pic(g, back, lambda p: fringe(p, cx, cy, R, col, "scallop"))


def tangle(g):
    """A frizzy knot of hair: loops scribbled over each other."""
    col = hair_colour(g, 0.9)
    p = Pic(160, 160)
    pen = p.pen(shade(col, 0.7))
    for k in range(7):
        a = k * 0.9
        pen.arc(80 + 20 * math.cos(a), 80 + 20 * math.sin(a), 37, 27, k * 40, k * 40 + 300, 8)
    p.flush(pen)
    pen = p.pen(shade(col, 1.25))
    for k in range(7):
        a = k * 0.9 + 0.4
        pen.arc(80 + 17 * math.cos(a), 80 + 17 * math.sin(a), 34, 25, k * 40 + 20, k * 40 + 310, 6)
    p.flush(pen)
    return p


# ---------------------------------------------------------------------------------------------
# Variant 2: front hair with room for the leaves, the back view and its hair.

def behind_front_view(g):
    col = hair_colour(g, 0.95)
    cx, cy = HEAD
    return hair_pic(g, lambda p: (p.shape(col, lambda pen: long_shape(pen, cx, cy, R), ow=R * 0.04),
                                  strands(p, cx, cy, R, col)))


def front_hair(g):
    col = hair_colour(g, 0.95)
    cx, cy = HEAD
    p = Pic(GIRL_W, GIRL_H)
    fringe(p, cx, cy, R, col, "middle")
    return p


def back_view(g):
    """Her from behind: shirt, neck and the back of her head, covering the front view."""
    p = Pic(GIRL_W, GIRL_H)
    cx, cy = HEAD
    skin = (*SKIN[g["skin"]], 255)
    draw_girl(p, cx, cy, R, g, layers=("body",))
    col = dull(hair_colour(g))
    p.shape(skin, lambda pen: (pen.ellipse(cx - 0.95 * R, cy + 0.08 * R, 0.17 * R, 0.2 * R),
                               pen.ellipse(cx + 0.95 * R, cy + 0.08 * R, 0.17 * R, 0.2 * R)), ow=R * 0.04)
    p.shape(col, lambda pen: pen.ellipse(cx, cy - 0.05 * R, 1.02 * R, 1.05 * R), ow=R * 0.04)
    return p


def back_hair_pic(g, colour, messy):
    cx, cy = HEAD
    p = Pic(GIRL_W, GIRL_H)
    p.shape(colour, lambda pen: (pen.ellipse(cx, cy - 0.05 * R, 1.1 * R, 1.12 * R), long_shape(pen, cx, cy, R, 1.9, 1.05)),
            ow=R * 0.04)
    strands(p, cx, cy, R, colour, n=11, top=-1.0)
    if messy:
        flyaways(p, cx, cy, R, colour)
    else:
        shine(p, cx, cy, R, colour)
    return p


def dirt():
    p = Pic(90, 70)
    p.shape((150, 104, 70, 255), lambda pen: (pen.ellipse(40, 38, 28, 20), pen.ellipse(60, 30, 18, 14),
                                              pen.ellipse(24, 28, 12, 10)), ow=3)
    pen = p.pen((110, 74, 48, 255))
    pen.line([(30, 44), (52, 36)], 5)
    p.flush(pen)
    return p


# ---------------------------------------------------------------------------------------------
# Variant 3: curls, washed and dried; straight; cut.

def curly(g, state):
    base = hair_colour(g)
    col = {"messy": dull(base), "wet": (*shade(base, 0.72)[:3], 255), "clean": hair_colour(g, 1.1)}[state]
    cx, cy = HEAD

    def back(p):
        p.shape(col, lambda pen: curly_shape(pen, cx, cy, R), ow=R * 0.04)
        pen = p.pen((*shade(col, 0.75)[:3], 190))
        for k in range(10):
            a = math.radians(-190 + k * 22)
            pen.arc(cx + math.cos(a) * 0.75 * R, cy - 0.1 * R + math.sin(a) * 0.8 * R, 0.12 * R, 0.12 * R, 0, 300,
                    R * 0.04)
        p.flush(pen)
        if state == "messy":
            flyaways(p, cx, cy, R, col)
        if state == "wet":
            hair_shine(p, cx, cy - 0.15 * R, 0.95 * R, 0.95 * R, 200, 260, R * 0.1, (150, 210, 255))
        if state == "clean":
            shine(p, cx, cy, R, col)

    def front(p):
        fringe(p, cx, cy, R, col, "scallop")
    return hair_pic(g, back, front)


def straight(g, length):
    col = hair_colour(g, 1.05)
    cx, cy = HEAD

    def back(p):
        p.shape(col, lambda pen: long_shape(pen, cx, cy, R, length, 1.16), ow=R * 0.04)
        if length < 1.5:        # the cut: a straight, even edge with neat tips
            pen = p.pen(shade(col, 0.8))
            for k in range(9):
                x = cx - 1.0 * R + k * 0.25 * R
                pen.line([(x, cy + (length - 0.25) * R), (x, cy + (length - 0.02) * R)], R * 0.04)
            p.flush(pen)
        strands(p, cx, cy, R, col, n=11, bottom=length - 0.1, width=1.1)
        hair_shine(p, cx - 0.6 * R, cy + 0.4 * R, 0.1 * R, 0.9 * R, 240, 300, R * 0.1, col)
        hair_shine(p, cx + 0.6 * R, cy + 0.4 * R, 0.1 * R, 0.9 * R, 240, 300, R * 0.1, col)
        shine(p, cx, cy, R, col, sparkles=length < 1.5)
    return hair_pic(g, back, lambda p: fringe(p, cx, cy, R, col, "middle"))


# ---------------------------------------------------------------------------------------------
# Water: the wet shine over each kind of hair, and drops.

def water(shape):
    cx, cy = HEAD
    p = Pic(GIRL_W, GIRL_H)
    fill = (*C("sky")[:3], 120)
    if shape == "long":
        p.shape(fill, lambda pen: long_shape(pen, cx, cy, R * 1.02), outline=None)
    elif shape == "back":
        p.shape(fill, lambda pen: (pen.ellipse(cx, cy - 0.05 * R, 1.12 * R, 1.14 * R), long_shape(pen, cx, cy, R, 1.9, 1.07)),
                outline=None)
    else:
        p.shape(fill, lambda pen: curly_shape(pen, cx, cy, R * 1.02), outline=None)
    pen = p.pen(C("white", 150))
    for k in range(7):
        x = cx - 0.9 * R + k * 0.3 * R
        pen.line([(x, cy - 0.6 * R + (k % 2) * 0.3 * R), (x - 0.05 * R, cy + 0.5 * R + (k % 3) * 0.3 * R)], R * 0.05)
    p.flush(pen)
    if shape != "back":
        cut_out_girl(p)
    return p


def drops():
    cx, cy = HEAD
    p = Pic(GIRL_W, GIRL_H)
    for k in range(16):
        x = cx + (k * 0.37 % 2.4 - 1.2) * R
        y = cy + (-0.9 + (k * 0.61 % 2.6)) * R
        if abs(x - cx) < 1.0 * R and y > cy - 1.0 * R:
            continue                    # not on her face
        p.shape(C("sky"), lambda pen, x=x, y=y: pen.poly(
            [(x, y - 16)] + [(x + 9 * math.cos(a), y + 6 + 9 * math.sin(a)) for a in [i * math.pi / 8 for i in range(9)]]),
                outline=C("blue"), ow=2)
        pen = p.pen(C("white", 220))
        pen.ellipse(x - 3, y + 3, 2.5)
        p.flush(pen)
    return p


# ---------------------------------------------------------------------------------------------
# Small things: bubble, leaf, tray, cut marks and the guides.

def bubble():
    p = Pic(100, 100)
    p.shape(C("white", 235), lambda pen: pen.ellipse(50, 52, 40), outline=C("sky"), ow=3)
    p.shape(C("pink_pale", 235), lambda pen: pen.ellipse(30, 38, 18), outline=C("sky"), ow=2)
    p.shape(C("lilac_pale", 235), lambda pen: pen.ellipse(70, 34, 16), outline=C("sky"), ow=2)
    pen = p.pen(C("white"))
    pen.ellipse(38, 40, 8)
    pen.arc(50, 52, 30, 30, 200, 250, 4, fill=C("sky_pale"))
    p.flush(pen)
    return p


def leaf():
    p = Pic(90, 90)
    pts = [(45 + 36 * math.cos(t) * (1 if t < math.pi else 1), 45 + 18 * math.sin(t) * math.sin(t / 2))
           for t in [i * 2 * math.pi / 40 for i in range(40)]]
    p.shape(C("green"), lambda pen: pen.oval(45, 45, 38, 20, -30), ow=3)
    pen = p.pen(shade(C("green"), 0.7))
    pen.line([(16, 62), (74, 28)], 3)
    for k in range(3):
        x = 30 + k * 14
        pen.line([(x, 55 - k * 8), (x + 6, 44 - k * 8)], 2)
    p.flush(pen)
    del pts
    return p


def leaf_ring():
    p = Pic(130, 130)
    pen = p.pen(C("yellow", 230))
    for k in range(12):
        pen.arc(65, 65, 55, 55, k * 30, k * 30 + 18, 7)
    p.flush(pen)
    return p


def tray():
    p = Pic(220, 140)
    p.shape(C("pink"), lambda pen: pen.ellipse(110, 80, 100, 48), ow=5)
    p.shape(C("pink_pale"), lambda pen: pen.ellipse(110, 72, 84, 34), outline=None)
    return p


def mark():
    p = Pic(50, 50)
    p.shape(C("white"), lambda pen: pen.ellipse(25, 25, 16), outline=C("rose"), ow=4)
    return p


def cut_guide():
    p = Pic(420, 90)
    pen = p.pen(C("white", 230))
    for k in range(9):
        pen.line([(20 + k * 44, 45), (44 + k * 44, 45)], 8)
    p.flush(pen)
    return p


def arrow(kind):
    """A fat guide arrow: "down" points down, "curve" sweeps over the hair."""
    p = Pic(200, 200)
    if kind == "down":
        p.shape(C("yellow"), lambda pen: pen.poly([(70, 20), (130, 20), (130, 110), (170, 110), (100, 185), (30, 110), (70, 110)]),
                outline=C("orange"), ow=5)
    else:
        def draw(pen):
            pen.arc(100, 130, 70, 70, 190, 330, 30)
            pen.poly([(150, 50), (195, 75), (160, 120)])
        p.shape(C("yellow"), draw, outline=C("orange"), ow=5)
    return p


# ---------------------------------------------------------------------------------------------
# The tools, 200 x 200, each with a handle the finger holds in the middle.

def shampoo():
    p = Pic(200, 200)
    p.shape(C("pink"), lambda pen: pen.rect(60, 60, 140, 185, 28))
    p.shape(C("white"), lambda pen: pen.rect(82, 30, 118, 62, 6))
    p.shape(C("white"), lambda pen: pen.rect(100, 22, 150, 36, 6))
    p.shape(C("pink_pale"), lambda pen: pen.rect(72, 100, 128, 150, 14), outline=None)
    for x, y, s in ((90, 118, 12), (110, 130, 10), (104, 112, 7)):
        p.shape(C("sky_pale"), lambda pen, x=x, y=y, s=s: pen.ellipse(x, y, s), outline=C("sky"), ow=2)
    return p


def shower(on):
    p = Pic(200, 200)
    p.shape(C("grey"), lambda pen: pen.line([(150, 190), (120, 95)], 26))
    p.shape(C("sky"), lambda pen: pen.ellipse(95, 80, 62, 38))
    pen = p.pen(C("blue"))
    for k in range(7):
        pen.ellipse(52 + k * 14, 92, 4)
    p.flush(pen)
    if on:
        pen = p.pen(C("sky", 220))
        for k in range(7):
            x = 52 + k * 14
            pen.line([(x, 104), (x - 18 + k * 6, 196)], 5)
        p.flush(pen)
    return p


def dryer():
    p = Pic(200, 200)
    p.shape(C("purple"), lambda pen: pen.rect(110, 100, 145, 190, 14))
    p.shape(C("lilac"), lambda pen: (pen.ellipse(120, 80, 60), pen.rect(20, 55, 120, 105, 16)))
    p.shape(C("white"), lambda pen: pen.ellipse(120, 80, 26), outline=C("purple"), ow=3)
    return p


def comb_tool(on):
    from .kit import comb as comb_icon
    p = Pic(200, 200)
    comb_icon(p, 100, 100, 70)
    if on:
        for x, y in ((40, 40), (165, 45), (100, 170)):
            sparkle_star(p, x, y, 16, C("yellow"))
    return p


def tweezers(shut):
    p = Pic(200, 200)
    spread = 4 if shut else 22
    for side in (-1, 1):
        p.shape(C("teal"), lambda pen, s=side: pen.line([(100 + s * 14, 20), (100 + s * spread, 185)], 18))
    p.shape(C("white"), lambda pen: pen.rect(84, 14, 116, 40, 10))
    return p


def straightener(plate):
    p = Pic(200, 200)
    if plate:
        p.shape(C("rose"), lambda pen: pen.rect(108, 15, 136, 190, 12))
        p.shape(C("grey"), lambda pen: pen.rect(112, 20, 132, 110, 8), outline=None)
    else:
        p.shape(C("pink"), lambda pen: pen.rect(64, 15, 92, 190, 12))
        p.shape(C("grey"), lambda pen: pen.rect(68, 20, 88, 110, 8), outline=None)
        p.shape(C("white"), lambda pen: pen.ellipse(100, 180, 14))
    return p


def scissors_tool():
    from .kit import scissors as scissors_icon
    p = Pic(200, 200)
    scissors_icon(p, 100, 100, 70)
    return p


def clip():
    p = Pic(160, 160)
    for side in (-1, 1):
        p.shape(C("yellow"), lambda pen, s=side: pen.oval(80 + s * 38, 80, 40, 56, s * 12), ow=5)
    p.shape(C("orange"), lambda pen: pen.rect(68, 30, 92, 130, 10), ow=4)
    return p


def g_turn(p, x, y, s):
    pen = p.pen(C("white"))
    pen.arc(x, y, s * 0.75, s * 0.75, 200, 500, s * 0.28)
    p.flush(pen)
    white_shape(p, lambda pen: pen.poly([(x - s * 1.05, y - s * 0.05), (x - s * 0.5, y - s * 0.05), (x - s * 0.78, y + s * 0.5)]))


def spa_background():
    def deco(p, w, h):
        bokeh(p, w, h, ["white", "sky_pale", "lilac_pale"], 5)
        for x, y in ((150, 160), (1780, 220), (1650, 900), (120, 860)):
            sparkle_star(p, x, y, 26, C("white"))
    background("spa/bg", "mint", ["sky_pale"], deco)


@art_group("spa")
def make_spa():
    spa_background()
    for n in GIRLS:
        g = girl(n, mouth="open")
        body = Pic(GIRL_W, GIRL_H)
        draw_girl(body, *HEAD, R, g, layers=("body", "face", "front"))
        save(f"spa/girl{n}", body)
        save(f"spa/clipped{n}", clipped(g))
        save(f"spa/open{n}", open_hair(g))
        save(f"spa/lock{n}", lock(g))
        save(f"spa/clean{n}", clean_hair(g))
        save(f"spa/tangle{n}", tangle(g))
        save(f"spa/behind{n}", behind_front_view(g))
        save(f"spa/front{n}", front_hair(g))
        save(f"spa/back{n}", back_view(g))
        save(f"spa/open_back{n}", back_hair_pic(g, dull(hair_colour(g)), True))
        save(f"spa/clean_back{n}", back_hair_pic(g, hair_colour(g, 1.08), False))
        save(f"spa/lock_back{n}", lock(g, back_view=True))
        save(f"spa/curly{n}", curly(g, "messy"))
        save(f"spa/curly_wet{n}", curly(g, "wet"))
        save(f"spa/curly_clean{n}", curly(g, "clean"))
        save(f"spa/straight{n}", straight(g, 1.9))
        save(f"spa/cut{n}", straight(g, 1.05))
    for shape in ("long", "back", "curly"):
        save(f"spa/water_{shape}", water(shape))
    save("spa/drops", drops())
    save("spa/bubble", bubble())
    save("spa/leaf", leaf())
    save("spa/leaf_ring", leaf_ring())
    save("spa/dirt", dirt())
    save("spa/tray", tray())
    save("spa/mark", mark())
    save("spa/cut_guide", cut_guide())
    save("spa/arrow_down", arrow("down"))
    save("spa/arrow_curve", arrow("curve"))
    save("spa/shampoo", shampoo())
    save("spa/shower", shower(False))
    save("spa/shower_on", shower(True))
    save("spa/dryer", dryer())
    save("spa/comb", comb_tool(False))
    save("spa/comb_on", comb_tool(True))
    save("spa/tweezers", tweezers(False))
    save("spa/tweezers_shut", tweezers(True))
    save("spa/straightener", straightener(False))
    save("spa/straightener_plate", straightener(True))
    save("spa/scissors", scissors_tool())
    save("spa/clip", clip())
    round_button("spa/turn", "purple", g_turn)
