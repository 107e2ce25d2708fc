"""The dress-up scene's pictures: the six girls standing (front and back), the clothes, the
jewellery and the make-up she can put on, her hair in every design and colour, the photo
backgrounds and frames, and the panels of the reward that follows.

Every layer of a girl is drawn on the same canvas (GIRL_W x GIRL_H, head centre HEAD, head
radius R), so the scene stacks them on one rectangle and they fit any girl: the six share one
figure and differ in skin, eyes and the outfit they arrive in. Hair is drawn on the top part
only (HAIR_H high), which the scene lays over the same top edge.

Colour numbers 1..8 are the hair and braid colours of the decoration's spray bottles.
"""
import math

from PIL import Image, ImageDraw

from . import flow
from .flow import DESIGNS
from .kit import (C, EYES, PALETTE, SKIN, Pen, Pic, art_group, back_hair, bead, bow, braid, coin, coin_pill, face,
                  flower, fringe, girl, hair_shine, heart_points, outline_of, round_button, save, shade, sparkle_star,
                  star_points, white_shape)

GIRL_W, GIRL_H = 600, 900
HAIR_H = 620
CX, CY, R = 300, 235, 125
EYE_DX, EYE_DY = 0.36 * R, 0.1 * R
ITEMS = 6

# The spray colours of the decoration, as hair: 1 black, 2 blue, 3 green, 4 orange, 5 pink,
# 6 purple, 7 red, 8 golden.
HAIR_COLOURS = {1: (58, 44, 60), 2: (96, 150, 240), 3: (96, 200, 110), 4: (255, 150, 60), 5: (255, 120, 190),
                6: (162, 96, 214), 7: (226, 64, 70), 8: (240, 184, 64)}

DRESS_DESIGNS = [  # colour, trim, pattern, sleeves
    ("pink", "white", "dots", "puff"),
    ("sky", "yellow", "stars", "straps"),
    ("mint", "pink", "flowers", "puff"),
    ("lilac", "gold", "hearts", "straps"),
    ("yellow", "orange", "stripes", "puff"),
    ("rose", "pink_light", "sparkles", "straps"),
]
JEWEL = ["pink", "sky", "gold", "mint", "purple", "red"]
BLUSH = [(255, 120, 150), (255, 150, 110), (240, 90, 120), (210, 140, 230), (255, 110, 170), (255, 170, 90)]
SHADES = [(150, 110, 230), (90, 170, 240), (100, 210, 160), (255, 150, 200), (240, 190, 70), (90, 200, 210)]
LENSES = [(70, 140, 240), (70, 190, 110), (160, 90, 220), (240, 110, 170), (40, 190, 190), (220, 160, 40)]
LINERS = [PALETTE["ink"], (60, 110, 220), (140, 70, 200), (30, 150, 150), (210, 150, 30), (230, 70, 140)]
LASHES = [PALETTE["ink"], (50, 60, 160), (120, 50, 170), (200, 60, 120), (30, 120, 120), (60, 40, 40)]
LIPS = [(230, 40, 70), (255, 100, 150), (255, 120, 90), (170, 70, 190), (236, 150, 60), (250, 60, 120)]


def girl_canvas():
    return Pic(GIRL_W, GIRL_H)


def eye_centre(side):
    """side -1: her right eye (the viewer's left), +1 the other."""
    return CX + side * EYE_DX, CY + EYE_DY


# ---------------------------------------------------------------------------------------------
# The figure: arms, legs and neck in her skin, front and back.

def figure(p, skin):
    s = (*skin[:3], 255)
    # arms first, so the shoulders of the clothes sit over them
    for side in (-1, 1):
        p.shape(s, lambda pen, k=side: pen.line([(CX + k * 0.8 * R, CY + 1.45 * R), (CX + k * 1.08 * R, CY + 2.3 * R),
                                                  (CX + k * 1.16 * R, CY + 3.0 * R)], 0.3 * R), ow=R * 0.03)
        p.shape(s, lambda pen, k=side: pen.ellipse(CX + k * 1.17 * R, CY + 3.12 * R, 0.17 * R), ow=R * 0.03)
    for side in (-1, 1):
        p.shape(s, lambda pen, k=side: pen.rect(CX + k * 0.34 * R - 0.15 * R, CY + 3.0 * R, CX + k * 0.34 * R + 0.15 * R,
                                                 CY + 4.95 * R, 0.12 * R), ow=R * 0.03)
        # shoes
        p.shape(C("pink"), lambda pen, k=side: pen.rect(CX + k * 0.38 * R - 0.24 * R, CY + 4.85 * R,
                                                         CX + k * 0.38 * R + 0.22 * R, CY + 5.2 * R, 0.15 * R), ow=R * 0.04)
    p.shape(s, lambda pen: pen.rect(CX - 0.24 * R, CY + 0.6 * R, CX + 0.24 * R, CY + 1.35 * R, 0.1 * R), ow=R * 0.03)
    # the torso under the clothes
    p.shape(s, lambda pen: pen.rect(CX - 0.78 * R, CY + 1.2 * R, CX + 0.78 * R, CY + 3.2 * R, 0.4 * R), ow=R * 0.03)


def face_for(p, g):
    face(p, CX, CY, R, (*SKIN[g["skin"]], 255), g["eyes"], "round", "smile", g["freckles"])


# ---------------------------------------------------------------------------------------------
# Clothes: the outfit she arrives in, and six dresses (front and back).

def tee(p, colour, back=False):
    col = C(colour)
    def shirt(pen):
        pen.rect(CX - 0.82 * R, CY + 1.2 * R, CX + 0.82 * R, CY + 2.75 * R, 0.35 * R)
        for k in (-1, 1):
            pen.oval(CX + k * 0.86 * R, CY + 1.55 * R, 0.28 * R, 0.36 * R, k * 30)
    p.shape(col, shirt, ow=R * 0.04)
    if not back:
        pen = p.pen(C("white", 200))
        pen.arc(CX, CY + 1.22 * R, 0.3 * R, 0.22 * R, 10, 170, 0.07 * R)
        p.flush(pen)
        sparkle_star(p, CX + 0.3 * R, CY + 2.0 * R, 0.2 * R, C("white"))
    p.shape(shade(col, 0.75), lambda pen: pen.rect(CX - 0.8 * R, CY + 2.65 * R, CX + 0.8 * R, CY + 3.45 * R, 0.2 * R),
            ow=R * 0.04)


def dress_shape(pen):
    pen.rect(CX - 0.74 * R, CY + 1.2 * R, CX + 0.74 * R, CY + 2.65 * R, 0.3 * R)
    pen.poly([(CX - 0.7 * R, CY + 2.5 * R), (CX + 0.7 * R, CY + 2.5 * R), (CX + 1.35 * R, CY + 4.05 * R),
              (CX - 1.35 * R, CY + 4.05 * R)])
    pen.chord(CX, CY + 4.0 * R, 1.36 * R, 0.22 * R, 0, 180)


def pattern(p, kind, colour):
    inside = p.mask()
    dress_shape(Pen(ImageDraw.Draw(inside), 255))
    layer = Pic(GIRL_W, GIRL_H)
    pen = layer.pen(colour)
    if kind == "dots":
        for i in range(40):
            pen.ellipse(CX - 1.3 * R + (i % 8) * 0.37 * R + (i // 8 % 2) * 0.18 * R, CY + 1.4 * R + (i // 8) * 0.55 * R, 0.07 * R)
    elif kind == "stars":
        for i in range(24):
            x, y = CX - 1.2 * R + (i % 6) * 0.48 * R + (i // 6 % 2) * 0.24 * R, CY + 1.5 * R + (i // 6) * 0.7 * R
            pen.poly(star_points(x, y, 0.12 * R, 0.05 * R))
    elif kind == "flowers":
        for i in range(18):
            x, y = CX - 1.1 * R + (i % 6) * 0.45 * R + (i // 6 % 2) * 0.22 * R, CY + 1.6 * R + (i // 6) * 0.85 * R
            for k in range(5):
                a = math.radians(k * 72)
                pen.ellipse(x + math.cos(a) * 0.07 * R, y + math.sin(a) * 0.07 * R, 0.06 * R)
    elif kind == "hearts":
        for i in range(20):
            x, y = CX - 1.2 * R + (i % 5) * 0.6 * R + (i // 5 % 2) * 0.3 * R, CY + 1.55 * R + (i // 5) * 0.7 * R
            pen.poly(heart_points(x, y, 0.1 * R))
    elif kind == "stripes":
        for i in range(9):
            y = CY + 1.4 * R + i * 0.33 * R
            pen.rect(CX - 1.5 * R, y, CX + 1.5 * R, y + 0.12 * R)
    elif kind == "sparkles":
        for i in range(30):
            x, y = CX - 1.25 * R + (i * 37 % 100) / 100 * 2.5 * R, CY + 1.4 * R + (i * 61 % 100) / 100 * 2.6 * R
            pen.poly(star_points(x, y, 0.08 * R, 0.025 * R, 4))
    layer.flush(pen)
    cut = Image.new("RGBA", p.img.size, (0, 0, 0, 0))
    cut.paste(layer.img, (0, 0), Image.composite(layer.img.getchannel("A"), inside, inside))
    p.img.alpha_composite(cut)


def dress(p, n, back=False):
    colour, trim, kind, sleeves = DRESS_DESIGNS[n - 1]
    col = C(colour)
    if sleeves == "puff":
        for k in (-1, 1):
            p.shape(shade(col, 1.15), lambda pen, s=k: pen.ellipse(CX + s * 0.82 * R, CY + 1.45 * R, 0.3 * R, 0.26 * R),
                    ow=R * 0.04)
    p.shape(col, dress_shape, ow=R * 0.045)
    pattern(p, kind, C(trim, 230))
    # the hem and the waist
    pen = p.pen(C(trim))
    pen.arc(CX, CY + 4.0 * R, 1.33 * R, 0.2 * R, 10, 170, 0.1 * R)
    pen.rect(CX - 0.72 * R, CY + 2.45 * R, CX + 0.72 * R, CY + 2.62 * R, 0.06 * R)
    p.flush(pen)
    if sleeves == "straps":
        for k in (-1, 1):
            p.shape(C(trim), lambda pen, s=k: pen.line([(CX + s * 0.5 * R, CY + 1.25 * R), (CX + s * 0.42 * R, CY + 1.05 * R)],
                                                       0.12 * R), ow=R * 0.03)
    if back:
        bow(p, CX, CY + 2.55 * R, 0.32 * R, C(trim))
    else:
        pen = p.pen(C("white", 190))
        pen.arc(CX, CY + 1.22 * R, 0.32 * R, 0.22 * R, 10, 170, 0.06 * R)
        p.flush(pen)
        flower(p, CX - 0.45 * R, CY + 2.54 * R, 0.14 * R, C(trim), "white")


# ---------------------------------------------------------------------------------------------
# Jewellery.

def necklace(p, n):
    col = C(JEWEL[n - 1])
    pts = [(CX + 0.42 * R * math.cos(math.radians(a)), CY + 1.15 * R + 0.3 * R * math.sin(math.radians(a)))
           for a in range(10, 171, 16)]
    if n in (1, 4):      # pearls
        for x, y in pts:
            bead(p, x, y, 0.065 * R, C("white") if n == 1 else col)
    else:
        pen = p.pen(C("gold"))
        pen.line(pts, 0.05 * R)
        p.flush(pen)
    px, py = CX, CY + 1.5 * R
    if n == 2:
        p.shape(col, lambda pen: pen.poly(heart_points(px, py, 0.16 * R)), ow=R * 0.03)
    elif n == 3:
        p.shape(C("gold"), lambda pen: pen.poly(star_points(px, py, 0.18 * R, 0.08 * R)), ow=R * 0.03)
    elif n == 5:
        flower(p, px, py, 0.14 * R, col, "yellow")
    elif n == 6:
        p.shape(col, lambda pen: pen.poly([(px, py - 0.16 * R), (px + 0.13 * R, py), (px, py + 0.2 * R), (px - 0.13 * R, py)]),
                ow=R * 0.03)
        sparkle_star(p, px + 0.05 * R, py - 0.03 * R, 0.05 * R, C("white"))
    elif n == 4:
        bead(p, px, py - 0.05 * R, 0.11 * R, C("pink"))


def earrings(p, n):
    col = C(JEWEL[n - 1])
    for side in (-1, 1):
        x, y = CX + side * 0.93 * R, CY + 0.3 * R
        if n == 1:
            bead(p, x, y + 0.04 * R, 0.08 * R, C("white"))
        elif n == 2:
            pen = p.pen(C("gold"))
            pen.arc(x, y + 0.14 * R, 0.12 * R, 0.14 * R, 0, 360, 0.045 * R)
            p.flush(pen)
        elif n == 3:
            p.shape(C("gold"), lambda pen, xx=x: pen.poly(star_points(xx, y + 0.12 * R, 0.13 * R, 0.055 * R)), ow=R * 0.03)
        elif n == 4:
            p.shape(col, lambda pen, xx=x: pen.poly(heart_points(xx, y + 0.13 * R, 0.12 * R)), ow=R * 0.03)
        elif n == 5:
            flower(p, x, y + 0.1 * R, 0.1 * R, col, "yellow")
        else:
            pen = p.pen(C("gold"))
            pen.line([(x, y), (x, y + 0.14 * R)], 0.03 * R)
            p.flush(pen)
            p.shape(col, lambda pen, xx=x: pen.poly([(xx, y + 0.1 * R), (xx + 0.08 * R, y + 0.2 * R), (xx, y + 0.32 * R),
                                                     (xx - 0.08 * R, y + 0.2 * R)]), ow=R * 0.03)


def bracelets(p, n):
    col = C(JEWEL[n - 1])
    for side in (-1, 1):
        x, y = CX + side * 1.15 * R, CY + 2.88 * R
        if n in (1, 4):
            for k in range(5):
                bead(p, x - 0.16 * R + k * 0.08 * R, y + (k % 2) * 0.02 * R, 0.05 * R, col if n == 4 else C("white"))
        else:
            p.shape(col, lambda pen, xx=x: pen.rect(xx - 0.19 * R, y - 0.06 * R, xx + 0.19 * R, y + 0.07 * R, 0.05 * R),
                    ow=R * 0.03)
            if n == 3:
                sparkle_star(p, x, y, 0.07 * R, C("white"))
            elif n == 5:
                flower(p, x, y, 0.07 * R, C("white"), "yellow")
            elif n == 6:
                p.shape(C("gold"), lambda pen, xx=x: pen.poly(heart_points(xx, y, 0.08 * R)), ow=2)


# ---------------------------------------------------------------------------------------------
# Make-up layers, on the face's own places.

def blush(p, n):
    col = (*BLUSH[n - 1], 150)
    pen = p.pen(col)
    for side in (-1, 1):
        x, y = CX + side * 0.56 * R, CY + 0.42 * R
        if n == 5:
            pen.poly(heart_points(x, y, 0.14 * R))
        elif n == 6:
            pen.poly(star_points(x, y, 0.16 * R, 0.07 * R))
        else:
            pen.ellipse(x, y, (0.2 if n != 3 else 0.16) * R, (0.12 if n != 3 else 0.16) * R)
    p.flush(pen)
    if n in (2, 4):
        shine = p.pen(C("white", 150))
        for side in (-1, 1):
            shine.ellipse(CX + side * 0.52 * R, CY + 0.38 * R, 0.04 * R)
        p.flush(shine)


def eye_shade(p, n):
    col = (*SHADES[n - 1], 220)
    pen = p.pen(col)
    for side in (-1, 1):
        ex, ey = eye_centre(side)
        pen.chord(ex, ey - 0.12 * R, 0.2 * R, 0.17 * R, 180, 360)
    p.flush(pen)
    glitter = p.pen(C("white", 200))
    for side in (-1, 1):
        ex, ey = eye_centre(side)
        for k in range(3):
            glitter.ellipse(ex - 0.1 * R + k * 0.1 * R, ey - 0.22 * R - (k % 2) * 0.03 * R, 0.015 * R)
    p.flush(glitter)


def iris(p, side, colour):
    """A lens over one eye, on the face's own iris (see kit.face)."""
    ex, ey = eye_centre(side)
    rx, ry = 0.13 * R, 0.17 * R
    pen = p.pen((*colour[:3], 255))
    pen.ellipse(ex, ey + 0.03 * R, rx * 0.72, ry * 0.7)
    pen.ellipse(ex, ey + 0.06 * R, rx * 0.5, ry * 0.32, fill=(*shade(colour, 1.3)[:3], 255))
    pen.ellipse(ex, ey + 0.04 * R, rx * 0.38, ry * 0.38, fill=C("ink"))
    pen.ellipse(ex - rx * 0.35, ey - ry * 0.4, rx * 0.34, fill=C("white"))
    pen.ellipse(ex + rx * 0.35, ey + ry * 0.35, rx * 0.16, fill=C("white"))
    p.flush(pen)


def liner(p, n):
    col = (*LINERS[n - 1][:3], 255)
    pen = p.pen(col)
    for side in (-1, 1):
        ex, ey = eye_centre(side)
        pen.arc(ex, ey, 0.14 * R, 0.18 * R, 195, 345, 0.045 * R)
        ox = ex + side * 0.14 * R
        pen.line([(ox - side * 0.02 * R, ey - 0.06 * R), (ox + side * 0.1 * R, ey - 0.14 * R)], 0.04 * R)
    p.flush(pen)
    if n >= 5:
        for side in (-1, 1):
            ex, ey = eye_centre(side)
            sparkle_star(p, ex + side * 0.24 * R, ey - 0.16 * R, 0.04 * R, C("white"))


def lashes(p, n):
    col = (*LASHES[n - 1][:3], 255)
    pen = p.pen(col)
    for side in (-1, 1):
        ex, ey = eye_centre(side)
        for k in range(5):
            a = math.radians(205 + k * 30)
            x0, y0 = ex + math.cos(a) * 0.14 * R, ey + math.sin(a) * 0.18 * R
            x1, y1 = ex + math.cos(a) * 0.24 * R, ey + math.sin(a) * 0.3 * R
            pen.line([(x0, y0), (x1, y1)], 0.028 * R)
    p.flush(pen)


def lipstick(p, n):
    col = (*LIPS[n - 1], 255)
    x, y = CX, CY + 0.5 * R
    if n == 6:
        p.shape(col, lambda pen: pen.poly(heart_points(x, y, 0.13 * R)), ow=R * 0.02)
    else:
        def lips(pen):
            pen.ellipse(x - 0.08 * R, y - 0.035 * R, 0.1 * R, 0.05 * R)
            pen.ellipse(x + 0.08 * R, y - 0.035 * R, 0.1 * R, 0.05 * R)
            pen.chord(x, y - 0.02 * R, 0.18 * R, 0.1 * R, 0, 180)
        p.shape(col, lips, ow=R * 0.02)
        line = p.pen(shade(col, 0.7))
        line.arc(x, y - 0.06 * R, 0.16 * R, 0.05 * R, 20, 160, 0.015 * R)
        p.flush(line)
    shine = p.pen(C("white", 170 if n == 5 else 120))
    shine.ellipse(x + 0.05 * R, y + 0.02 * R, 0.04 * R, 0.015 * R)
    p.flush(shine)


def natural_lips(p):
    col = (232, 110, 130, 255)
    x, y = CX, CY + 0.5 * R
    def lips(pen):
        pen.ellipse(x - 0.06 * R, y - 0.03 * R, 0.08 * R, 0.04 * R)
        pen.ellipse(x + 0.06 * R, y - 0.03 * R, 0.08 * R, 0.04 * R)
        pen.chord(x, y - 0.02 * R, 0.14 * R, 0.08 * R, 0, 180)
    p.shape(col, lips, ow=R * 0.015)


def closed_eyes(p, lid):
    """Eyelids over both eyes (her skin, or an eye shade's colour), with the lash line."""
    pen = p.pen((*lid[:3], 255))
    for side in (-1, 1):
        ex, ey = eye_centre(side)
        pen.ellipse(ex, ey, 0.17 * R, 0.21 * R)
    p.flush(pen)
    ink = p.pen(C("ink"))
    for side in (-1, 1):
        ex, ey = eye_centre(side)
        ink.arc(ex, ey + 0.02 * R, 0.15 * R, 0.09 * R, 20, 160, 0.045 * R)
    p.flush(ink)


# ---------------------------------------------------------------------------------------------
# Hair: behind the face, from behind, the design's front, and its braid seen from behind.

def hair_canvas():
    return Pic(GIRL_W, HAIR_H)


def hair_mass(p, hair, kind):
    """The hair behind her face (front view), which covers her whole head seen from behind."""
    back_hair(p, CX, CY, R, hair, kind)
    hair_shine(p, CX, CY - 0.1 * R, 0.85 * R, 0.85 * R, 210, 330, R * 0.08, hair)
    pen = p.pen(outline_of(hair))
    for k in range(5):
        x = CX - 0.6 * R + k * 0.3 * R
        pen.line([(x, CY + 0.3 * R), (x + 0.05 * R, CY + (1.4 if kind == "long" else 1.1) * R)], R * 0.03)
    p.flush(pen)


def bun8(p, hair):
    back_hair(p, CX, CY, R, hair, "cap")
    p.shape((*hair, 255), lambda pen: pen.ellipse(CX, CY + 0.95 * R, 0.34 * R, 0.3 * R), ow=R * 0.04)
    hair_shine(p, CX, CY + 0.95 * R, 0.22 * R, 0.2 * R, 200, 300, R * 0.05, hair)


def front_hair(p, design, hair):
    _, _, _, _, hang, front, fr, _, _ = DESIGNS[design]
    hang(p, CX, CY, R, hair)
    fringe(p, CX, CY, R, hair, fr)
    front(p, CX, CY, R, hair)


def front_layers(design, hair, braid_colour):
    """Her front hair of `design` without its braids, and the braids alone in `braid_colour`:
    the decoration colours hair and braids apart, so the dress-up lays the braids over the hair."""
    plain, braids = hair_canvas(), hair_canvas()
    real = flow.braid
    try:
        flow.braid = lambda *args, **kwargs: None
        front_hair(plain, design, hair)
        flow.braid = lambda _p, pts, width, _colour, **kwargs: real(braids, pts, width, braid_colour, **kwargs)
        front_hair(hair_canvas(), design, hair)
    finally:
        flow.braid = real
    return plain, braids


def back_braid(p, design, hair):
    """Design `design` seen from behind, over the hair that covers her head."""
    tie = C("pink")
    if design == 1:
        for s in (-1, 1):
            braid(p, [(CX + s * 0.5 * R, CY - 0.4 * R), (CX + s * 0.9 * R, CY + 0.6 * R), (CX + s * 0.95 * R, CY + 1.9 * R)],
                  0.5 * R, hair, tie=tie)
    elif design == 2:
        braid(p, [(CX - 0.3 * R, CY - 0.7 * R), (CX - 0.8 * R, CY + 0.3 * R), (CX - 0.7 * R, CY + 1.4 * R),
                  (CX - 0.5 * R, CY + 2.1 * R)], 0.6 * R, hair, tie=C("rose"))
    elif design == 3:
        pts = [(CX - 0.95 * R + 1.9 * R * i / 8, CY - 0.2 * R + 0.35 * R * math.sin(math.pi * i / 8)) for i in range(9)]
        braid(p, pts, 0.38 * R, hair, taper=0.0)
        for k in range(3):
            flower(p, CX - 0.55 * R + k * 0.55 * R, CY + 0.2 * R, 0.14 * R, C("white"), "pink")
    elif design == 4:
        for s in (-1, 1):
            pts = [(CX + s * 0.72 * R + 0.34 * R * math.cos(math.radians(a)), CY - 0.95 * R + 0.34 * R * math.sin(math.radians(a)))
                   for a in range(0, 361, 36)]
            braid(p, pts, 0.24 * R, hair, taper=0.0)
    elif design == 5:
        braid(p, [(CX, CY - 0.9 * R), (CX + 0.05 * R, CY), (CX - 0.05 * R, CY + 1.0 * R), (CX, CY + 2.1 * R)], 0.52 * R, hair,
              tie=C("yellow"))
    elif design == 6:
        beads = ["yellow", "pink", "teal", "white", "orange"]
        for k in range(8):
            x = CX - 0.85 * R + k * 0.243 * R
            braid(p, [(x, CY - 0.4 * R), (x + (x - CX) * 0.15, CY + 0.8 * R), (x + (x - CX) * 0.2, CY + 1.6 * R)], 0.24 * R, hair,
                  taper=0.1)
            bead(p, x + (x - CX) * 0.2, CY + 1.7 * R, 0.08 * R, C(beads[k % 5]))
    elif design == 7:
        braid(p, [(CX - 1.0 * R, CY - 0.1 * R), (CX - 0.5 * R, CY + 0.35 * R), (CX + 0.5 * R, CY + 0.35 * R),
                  (CX + 1.0 * R, CY - 0.1 * R)], 0.32 * R, hair, taper=0.0)
    elif design == 8:
        for s in (-1, 1):
            braid(p, [(CX + s * 0.15 * R, CY - 0.95 * R), (CX + s * 0.3 * R, CY - 0.1 * R), (CX + s * 0.35 * R, CY + 0.8 * R),
                      (CX + s * 0.42 * R, CY + 1.8 * R)], 0.44 * R, hair)
            bow(p, CX + s * 0.42 * R, CY + 1.8 * R, 0.2 * R, C("blue"))
    elif design == 9:
        braid(p, [(CX - 1.0 * R, CY - 0.2 * R), (CX - 0.4 * R, CY + 0.2 * R), (CX + 0.4 * R, CY + 0.2 * R),
                  (CX + 1.0 * R, CY - 0.2 * R)], 0.3 * R, hair, taper=0.0)
        pen = p.pen(shade(hair, 1.3))
        for k in range(6):
            x = CX - 0.75 * R + k * 0.3 * R
            pen.line([(x, CY + 0.3 * R), (x + 0.05 * R, CY + 1.3 * R)], R * 0.06)
        p.flush(pen)
    elif design == 10:
        pts = [(CX + 0.5 * R * math.cos(math.radians(a)), CY - 1.2 * R + 0.46 * R * math.sin(math.radians(a)))
               for a in range(200, 560, 30)]
        braid(p, pts, 0.26 * R, hair, taper=0.0)
    elif design == 12:
        for s in (-1, 1):
            ox = CX + s * 0.75 * R
            pts = [(ox + 0.34 * R * math.cos(math.radians(a)), CY + 0.4 * R + 0.5 * R * math.sin(math.radians(a)))
                   for a in range(-90, 271, 30)]
            braid(p, pts, 0.3 * R, hair, taper=0.0)
            bow(p, ox, CY - 0.1 * R, 0.18 * R, C("red"))
    elif design == 13:
        pts = [(CX + 0.36 * R * math.cos(math.radians(a)), CY - 0.1 * R + 0.34 * R * math.sin(math.radians(a)))
               for a in range(180, 541, 40)]
        braid(p, pts, 0.26 * R, hair, taper=0.0)
    elif design == 14:
        for s in (-1, 1):
            braid(p, [(CX + s * 0.6 * R, CY - 0.6 * R), (CX + s * 0.95 * R, CY - 0.7 * R), (CX + s * 1.1 * R, CY - 0.3 * R)],
                  0.36 * R, hair, taper=0.0)
            bow(p, CX + s * 0.78 * R, CY - 0.42 * R, 0.24 * R, C("yellow"), s * 30)
    elif design == 15:
        braid(p, [(CX, CY - 0.8 * R), (CX + 0.1 * R, CY + 0.3 * R), (CX - 0.1 * R, CY + 1.3 * R), (CX, CY + 2.1 * R)],
              0.6 * R, hair, tie=C("white"))


# ---------------------------------------------------------------------------------------------
# The groups.

def girl_look(n):
    """Girl n as she stands in the dress-up: her own eyes open (the lenses go on them)."""
    return girl(n, eye_kind="round")


@art_group("figures")
def make_figures():
    for n in range(1, 7):
        g = girl_look(n)
        skin = SKIN[g["skin"]]
        p = girl_canvas()
        figure(p, skin)
        face_for(p, g)
        save(f"dressup/girl{n}/front", p)
        for back in (False, True):
            p = girl_canvas()
            tee(p, g["shirt"], back)
            save(f"dressup/girl{n}/outfit{'_back' if back else ''}", p)
        p = girl_canvas()
        closed_eyes(p, skin)
        save(f"dressup/girl{n}/closed_eyes", p)
        for side, name in ((-1, "eye_l"), (1, "eye_r")):
            p = girl_canvas()
            iris(p, side, EYES[g["eyes"]])
            save(f"dressup/girl{n}/{name}", p)
    p = girl_canvas()
    natural_lips(p)
    save("dressup/lips_natural", p)


@art_group("clothes")
def make_clothes():
    for n in range(1, ITEMS + 1):
        for back, path in ((False, f"dress/dress{n}"), (True, f"back_dress/dress{n}")):
            p = girl_canvas()
            dress(p, n, back)
            save(path, p)
        for draw, path in ((necklace, f"necklace/{n}"), (earrings, f"earing/{n}"), (bracelets, f"bracelet/{n}")):
            p = girl_canvas()
            draw(p, n)
            save(path, p)


@art_group("makeup")
def make_makeup():
    for n in range(1, ITEMS + 1):
        for draw, path in ((blush, f"blush_on/{n}"), (eye_shade, f"eye_shades/{n}"), (liner, f"eyeliner/eyeliner{n}"),
                           (lashes, f"eye_lash/{n}"), (lipstick, f"lipstick/{n}")):
            p = girl_canvas()
            draw(p, n)
            save(path, p)
        for side, suffix in ((-1, ""), (1, "_")):
            p = girl_canvas()
            iris(p, side, LENSES[n - 1])
            save(f"lense/lense{n}{suffix}", p)
        p = girl_canvas()
        closed_eyes(p, SHADES[n - 1])
        save(f"closed_eye makeup/{n}", p)


# The hair pictures the braid decoration shows as well (Cruller_hair, straight_hair, Bun8, D<D>)
# are in its frame: a whole-girl picture SHARED_W x SHARED_H with the head centre at
# SHARED_HEAD, radius SHARED_R. When the braid module's art is in the tree it draws them; these
# stand in for it otherwise, in the same frame, so the scene lays either on her the same way.
SHARED_W, SHARED_H = 592, 832
SHARED_HEAD = (296, 272)
SHARED_R = 160


def in_shared_frame(draw, *args):
    """Draws with the hair functions (which use the module's head CX, CY, R) in the shared frame."""
    global CX, CY, R
    saved = CX, CY, R
    CX, CY, R = SHARED_HEAD[0], SHARED_HEAD[1], SHARED_R
    try:
        p = Pic(SHARED_W, SHARED_H)
        draw(p, *args)
        return p
    finally:
        CX, CY, R = saved


def braid_module_draws_shared_hair():
    from . import kit
    return any(module == "braid" for module, _, _ in kit.GROUPS)


@art_group("hair")
def make_hair():
    shared = not braid_module_draws_shared_hair()
    for c, hair in HAIR_COLOURS.items():
        if shared:
            for kind, path in (("wavy", f"Cruller_hair/{c}"), ("long", f"straight_hair/{c}")):
                save(path, in_shared_frame(hair_mass, hair, kind))
            save(f"Bun8/{c}", in_shared_frame(bun8, hair))
        for design in DESIGNS:
            plain, braids = front_layers(design, hair, hair)
            save(f"Front{design}/{c}", plain)
            save(f"FrontBraids{design}/{c}", braids)
            if shared:
                save(f"D{design}/{c}", in_shared_frame(back_braid, design, hair))


# ---------------------------------------------------------------------------------------------
# Photo backgrounds and frames. Screen-sized pictures are laid out from small stamps (each drawn
# as a Pic), so the big picture itself needs no smoothing pass.

SCREEN_W, SCREEN_H = 1920, 1080


def stamp(w, h, draw):
    p = Pic(w, h)
    draw(p, w / 2, h / 2)
    return p.final()


def put(img, piece, x, y):
    img.alpha_composite(piece, (int(x - piece.width / 2), int(y - piece.height / 2)))


def flat(colour):
    return Image.new("RGBA", (SCREEN_W, SCREEN_H), C(colour) if isinstance(colour, str) else colour)


def ground(img, colour, top):
    ImageDraw.Draw(img).rectangle([0, int(top), SCREEN_W, SCREEN_H], fill=C(colour) if isinstance(colour, str) else colour)


def stripes(img, colour, width=170):
    d = ImageDraw.Draw(img)
    for k in range(0, SCREEN_W // width + 1, 2):
        d.rectangle([k * width, 0, k * width + width, SCREEN_H], fill=C(colour))


def tree(p, x, y):
    p.shape((150, 100, 70, 255), lambda pen: pen.rect(x - 22, y + 60, x + 22, y + 190, 10))
    p.shape(C("green"), lambda pen: (pen.ellipse(x, y - 20, 120, 110), pen.ellipse(x - 70, y + 40, 70),
                                     pen.ellipse(x + 70, y + 40, 70)))
    pen = p.pen(C("white", 90))
    pen.ellipse(x - 40, y - 60, 30, 20)
    p.flush(pen)


def photo_backgrounds():
    flowers = [stamp(90, 90, lambda p, x, y, c=c: flower(p, x, y, 28, C(c), "orange")) for c in ("pink", "yellow", "white")]
    stars = [stamp(80, 80, lambda p, x, y, c=c: sparkle_star(p, x, y, 30, C(c))) for c in ("white", "yellow", "pink")]
    # 1: the park
    img = flat("sky_pale")
    ground(img, "green", SCREEN_H * 0.72)
    t = stamp(300, 420, lambda p, x, y: tree(p, x, y - 20))
    for k in range(6):
        put(img, t, 140 + k * 340, SCREEN_H * 0.56)
    for k in range(14):
        put(img, flowers[k % 3], 60 + k * 140, SCREEN_H * 0.86 + (k % 3) * 30)
    save("bg/1", img)
    # 2: the beach
    img = flat("sky_pale")
    ground(img, "sky", SCREEN_H * 0.5)
    ground(img, (255, 226, 160, 255), SCREEN_H * 0.72)
    put(img, stamp(260, 260, lambda p, x, y: p.shape(C("yellow"), lambda pen: pen.ellipse(x, y, 110))), SCREEN_W * 0.82, 200)
    shell = stamp(110, 90, lambda p, x, y: p.shape(C("pink_light"), lambda pen: pen.chord(x, y + 25, 45, 50, 180, 360)))
    for k in range(8):
        put(img, stars[0] if k % 2 else shell, 100 + k * 240, SCREEN_H * 0.86 + (k % 2) * 40)
    save("bg/2", img)
    # 3: the stage
    img = flat((120, 60, 140, 255))
    light = Image.new("RGBA", img.size, (0, 0, 0, 0))
    d = ImageDraw.Draw(light)
    for k in range(5):
        x = 200 + k * 380
        d.polygon([(x - 40, 0), (x + 40, 0), (x + 220, SCREEN_H), (x - 220, SCREEN_H)], fill=C("yellow", 60))
    img.alpha_composite(light)
    curtain = stamp(300, 1120, lambda p, x, y: p.shape(C("rose"), lambda pen: pen.rect(x - 130, y - 560, x + 130, y + 560, 120)))
    put(img, curtain, 110, SCREEN_H / 2)
    put(img, curtain, SCREEN_W - 110, SCREEN_H / 2)
    for k in range(20):
        put(img, stars[k % 3], (k * 211) % SCREEN_W, 60 + (k * 97) % 500)
    save("bg/3", img)
    # 4: the garden
    img = flat("pink_pale")
    stripes(img, "pink_light")
    ground(img, "mint", SCREEN_H * 0.68)
    big = [stamp(180, 420, lambda p, x, y, c=c: (p.shape(C("green"), lambda pen: pen.rect(x - 8, y - 60, x + 8, y + 200)),
                                                 flower(p, x, y - 80, 55, C(c), "yellow"))) for c in ("pink", "lilac", "yellow", "peach")]
    for k in range(9):
        put(img, big[k % 4], 100 + k * 220, SCREEN_H * 0.58)
    save("bg/4", img)
    # 5: the starry night with a castle
    img = flat((60, 50, 120, 255))
    put(img, stamp(220, 220, lambda p, x, y: p.shape(C("cream"), lambda pen: pen.ellipse(x, y, 90))), SCREEN_W * 0.15, 210)
    for k in range(30):
        put(img, stars[k % 2], (k * 173) % SCREEN_W, (k * 89) % int(SCREEN_H * 0.7))
    for x, hh in ((1400, 420), (1560, 560), (1720, 420)):
        tower = stamp(200, hh + 200, lambda p, cx, cy, h2=hh: (
            p.shape(C("lilac"), lambda pen: pen.rect(cx - 70, 170, cx + 70, h2 + 200, 10)),
            p.shape(C("pink"), lambda pen: pen.poly([(cx - 90, 175), (cx, 20), (cx + 90, 175)]))))
        img.alpha_composite(tower, (x - 100, SCREEN_H - hh - 170))
    save("bg/5", img)


FRAME_COLOURS = ["pink", "gold", "mint", "sky", "lilac", "orange"]


def frame_mark(n, s):
    size = int(s * 2.6)
    def draw(p, x, y):
        if n == 1:
            p.shape(C("red"), lambda pen: pen.poly(heart_points(x, y, s)), ow=3)
        elif n == 2:
            p.shape(C("white"), lambda pen: pen.poly(star_points(x, y, s, s * 0.45)), ow=3)
        elif n == 3:
            flower(p, x, y, s * 0.7, C("pink"), "yellow")
        elif n == 4:
            bead(p, x, y, s * 0.6, C("white"))
        elif n == 5:
            bow(p, x, y, s * 0.7, C("pink"))
        else:
            sparkle_star(p, x, y, s, C("yellow"))
    return stamp(size, size, draw)


def frame(n):
    img = Image.new("RGBA", (SCREEN_W, SCREEN_H), (0, 0, 0, 0))
    band = 70
    d = ImageDraw.Draw(img)
    d.rectangle([0, 0, SCREEN_W, SCREEN_H], fill=C(FRAME_COLOURS[n - 1]))
    d.rounded_rectangle([band, band, SCREEN_W - band, SCREEN_H - band], radius=40, fill=(0, 0, 0, 0),
                        outline=C("white", 230), width=10)
    d.rounded_rectangle([band + 10, band + 10, SCREEN_W - band - 10, SCREEN_H - band - 10], radius=32, fill=(0, 0, 0, 0))
    small, corner = frame_mark(n, 26), frame_mark(n, 56)
    step = 150
    for k in range(0, SCREEN_W, step):
        for y in (band / 2, SCREEN_H - band / 2):
            put(img, small, k + step / 2, y)
    for k in range(step, SCREEN_H - step // 2, step):
        for x in (band / 2, SCREEN_W - band / 2):
            put(img, small, x, k)
    for x, y in ((90, 90), (SCREEN_W - 90, 90), (90, SCREEN_H - 90), (SCREEN_W - 90, SCREEN_H - 90)):
        put(img, corner, x, y)
    return img


@art_group("photo")
def make_photo():
    photo_backgrounds()
    for n in range(1, ITEMS + 1):
        picture = save(f"back_dress/{n}", frame(n))
        # the frame's button in the frame choice: the frame around a little sky
        thumb = Image.new("RGBA", (240, 150), (0, 0, 0, 0))
        inner = Image.new("RGBA", (240, 135), C("sky_pale"))
        inner.alpha_composite(picture.resize((240, 135), Image.LANCZOS))
        thumb.alpha_composite(inner, (0, 8))
        save(f"dressup/frame_button{n}", thumb)


# ---------------------------------------------------------------------------------------------
# The room, the buttons and the reward's panels.

def icon_card(picture, box, colour, size=200, closeup=False):
    """A round card showing the part `box` (left, top, right, bottom) of a girl-canvas picture:
    the item alone on the card, or (closeup) her face filling the card, as a mirror shows it."""
    p = Pic(size, size)
    c = size / 2
    p.shape(C(colour), lambda pen: pen.ellipse(c, c, c - 8), outline=C("white"), ow=6)
    img = p.final()
    crop = picture.crop(tuple(int(v) for v in box))
    if closeup:
        inner = size - 40
        crop = crop.resize((inner, inner), Image.LANCZOS)
        disc = Image.new("L", (inner, inner), 0)
        ImageDraw.Draw(disc).ellipse([0, 0, inner - 1, inner - 1], fill=255)
        crop.putalpha(Image.composite(crop.getchannel("A"), disc, disc))
    else:
        fit = size * 0.72 / max(crop.width, crop.height)
        crop = crop.resize((max(1, int(crop.width * fit)), max(1, int(crop.height * fit))), Image.LANCZOS)
    img.alpha_composite(crop, ((size - crop.width) // 2, (size - crop.height) // 2))
    return img


def layer_pic(draw, *args):
    p = girl_canvas()
    draw(p, *args)
    return p.final()


def face_base():
    p = girl_canvas()
    face_for(p, girl_look(1))
    return p.final()


@art_group("icons")
def make_icons():
    base = face_base()
    eyes_box = (CX - 0.62 * R, CY - 0.52 * R, CX + 0.62 * R, CY + 0.72 * R)
    cheek_box = (CX - 0.85 * R, CY - 0.45 * R, CX + 0.85 * R, CY + 1.25 * R)
    mouth_box = (CX - 0.4 * R, CY + 0.1 * R, CX + 0.4 * R, CY + 0.9 * R)
    boxes = {"dress": (CX - 1.5 * R, CY + 1.0 * R, CX + 1.5 * R, CY + 4.3 * R),
             "necklace": (CX - 0.6 * R, CY + 0.9 * R, CX + 0.6 * R, CY + 1.8 * R),
             "earing": (CX + 0.7 * R, CY + 0.15 * R, CX + 1.16 * R, CY + 0.7 * R),
             "bracelet": (CX + 0.9 * R, CY + 2.7 * R, CX + 1.4 * R, CY + 3.06 * R)}
    colours = {"dress": "pink_light", "necklace": "sky_pale", "earing": "lilac_pale", "bracelet": "mint"}
    for n in range(1, ITEMS + 1):
        for kind, draw in (("dress", dress), ("necklace", necklace), ("earing", earrings), ("bracelet", bracelets)):
            save(f"dressup/items/{kind}{n}", icon_card(layer_pic(draw, n), boxes[kind], colours[kind]))
        for kind, draw, box, col in (("blush", blush, cheek_box, "pink_pale"), ("shade", eye_shade, eyes_box, "lilac_pale"),
                                     ("liner", liner, eyes_box, "sky_pale"), ("lashes", lashes, eyes_box, "cream"),
                                     ("lips", lipstick, mouth_box, "pink_pale")):
            img = base.copy()
            img.alpha_composite(layer_pic(draw, n))
            save(f"dressup/items/{kind}{n}", icon_card(img, box, col, closeup=True))
        img = base.copy()
        img.alpha_composite(layer_pic(iris, -1, LENSES[n - 1]))
        img.alpha_composite(layer_pic(iris, 1, LENSES[n - 1]))
        save(f"dressup/items/lense{n}", icon_card(img, eyes_box, "mint", closeup=True))
    # The category buttons show the first item of their category.
    cats = [("dress", "pink"), ("necklace", "sky"), ("earing", "lilac"), ("bracelet", "green")]
    for k, (kind, col) in enumerate(cats, start=1):
        save(f"dressup/category{k}", icon_card(layer_pic({"dress": dress, "necklace": necklace, "earing": earrings,
                                                          "bracelet": bracelets}[kind], 1 + k % ITEMS), boxes[kind], col, 170))
    makeup = [("blush", blush, cheek_box, "pink"), ("shade", eye_shade, eyes_box, "purple"), ("lense", None, eyes_box, "teal"),
              ("liner", liner, eyes_box, "blue"), ("lashes", lashes, eyes_box, "orange"), ("lips", lipstick, mouth_box, "rose")]
    for k, (kind, draw, box, col) in enumerate(makeup, start=1):
        img = base.copy()
        if draw is None:
            img.alpha_composite(layer_pic(iris, -1, LENSES[2]))
            img.alpha_composite(layer_pic(iris, 1, LENSES[2]))
        else:
            img.alpha_composite(layer_pic(draw, 2))
        save(f"dressup/makeup{k}", icon_card(img, box, col, 150, closeup=True))
    # The glow ring around the open category.
    s = 200
    p = Pic(s, s)
    pen = p.pen(C("yellow", 230))
    pen.arc(s / 2, s / 2, s / 2 - 10, s / 2 - 10, 0, 360, 14)
    p.flush(pen)
    for k in range(4):
        a = math.radians(45 + k * 90)
        sparkle_star(p, s / 2 + math.cos(a) * (s / 2 - 12), s / 2 + math.sin(a) * (s / 2 - 12), 14, C("white"))
    save("dressup/glow", p)
    round_button("dressup/flip", "purple", g_flip)
    round_button("dressup/camera", "rose", g_camera)
    round_button("dressup/share", "blue", g_share)
    round_button("dressup/save", "green", g_save)
    round_button("dressup/video", "orange", g_video)
    round_button("dressup/gift", "pink", g_gift)
    round_button("photo/album", "teal", g_album)


def g_flip(p, x, y, s):
    pen = p.pen(C("white"))
    pen.arc(x, y, s * 0.75, s * 0.75, 200, 340, s * 0.22)
    pen.arc(x, y, s * 0.75, s * 0.75, 20, 160, s * 0.22)
    p.flush(pen)
    white_shape(p, lambda pen: pen.poly([(x + s * 0.55, y - s * 0.55), (x + s * 1.0, y - s * 0.2), (x + s * 0.45, y - s * 0.05)]))
    white_shape(p, lambda pen: pen.poly([(x - s * 0.55, y + s * 0.55), (x - s * 1.0, y + s * 0.2), (x - s * 0.45, y + s * 0.05)]))


def g_camera(p, x, y, s):
    white_shape(p, lambda pen: (pen.rect(x - s * 0.95, y - s * 0.5, x + s * 0.95, y + s * 0.7, s * 0.2),
                                pen.rect(x - s * 0.35, y - s * 0.8, x + s * 0.35, y - s * 0.4, s * 0.1)))
    pen = p.pen(C("ink"))
    pen.ellipse(x, y + s * 0.1, s * 0.42)
    pen.ellipse(x, y + s * 0.1, s * 0.28, fill=C("sky"))
    pen.ellipse(x - s * 0.08, y, s * 0.08, fill=C("white"))
    p.flush(pen)


def g_share(p, x, y, s):
    pen = p.pen(C("white"))
    for (x0, y0), (x1, y1) in (((x - s * 0.55, y), (x + s * 0.5, y - s * 0.55)), ((x - s * 0.55, y), (x + s * 0.5, y + s * 0.55))):
        pen.line([(x0, y0), (x1, y1)], s * 0.14)
    p.flush(pen)
    for cx, cy in ((x - s * 0.55, y), (x + s * 0.5, y - s * 0.55), (x + s * 0.5, y + s * 0.55)):
        white_shape(p, lambda pen, a=cx, b=cy: pen.ellipse(a, b, s * 0.28))


def g_save(p, x, y, s):
    white_shape(p, lambda pen: pen.rect(x - s * 0.85, y - s * 0.75, x + s * 0.85, y + s * 0.75, s * 0.15))
    pen = p.pen(C("sky"))
    pen.rect(x - s * 0.65, y - s * 0.55, x + s * 0.65, y + s * 0.55, s * 0.08)
    p.flush(pen)
    pen = p.pen(C("green"))
    pen.poly([(x - s * 0.65, y + s * 0.55), (x - s * 0.2, y - s * 0.05), (x + s * 0.15, y + s * 0.3), (x + s * 0.35, y + s * 0.1),
              (x + s * 0.65, y + s * 0.55)])
    pen.ellipse(x + s * 0.35, y - s * 0.25, s * 0.13, fill=C("yellow"))
    p.flush(pen)


def g_video(p, x, y, s):
    white_shape(p, lambda pen: pen.rect(x - s * 0.9, y - s * 0.6, x + s * 0.9, y + s * 0.6, s * 0.2))
    pen = p.pen(C("orange"))
    pen.poly([(x - s * 0.25, y - s * 0.35), (x + s * 0.4, y), (x - s * 0.25, y + s * 0.35)])
    p.flush(pen)


def g_gift(p, x, y, s):
    white_shape(p, lambda pen: pen.rect(x - s * 0.75, y - s * 0.3, x + s * 0.75, y + s * 0.8, s * 0.1))
    white_shape(p, lambda pen: pen.rect(x - s * 0.85, y - s * 0.6, x + s * 0.85, y - s * 0.25, s * 0.08))
    pen = p.pen(C("red"))
    pen.rect(x - s * 0.12, y - s * 0.6, x + s * 0.12, y + s * 0.8)
    p.flush(pen)
    bow(p, x, y - s * 0.72, s * 0.3, C("red"))


def g_album(p, x, y, s):
    white_shape(p, lambda pen: pen.rect(x - s * 0.9, y - s * 0.7, x + s * 0.9, y + s * 0.7, s * 0.15))
    pen = p.pen(C("pink"))
    for i in (-1, 1):
        for j in (-1, 1):
            pen.rect(x + i * s * 0.42 - s * 0.32, y + j * s * 0.33 - s * 0.24, x + i * s * 0.42 + s * 0.32,
                     y + j * s * 0.33 + s * 0.24, s * 0.06, fill=C(["pink", "sky", "mint", "yellow"][(i + 1) + (j + 1) // 2]))
    p.flush(pen)


@art_group("reward")
def make_reward():
    # The room of the dress-up.
    save("dressup/room", room())
    p = Pic(16, 16, (20, 10, 30, 255))
    save("dressup/black", p)
    # The pop-up board of the reward: stars on top, room for the girl and the bar.
    w, h = 1100, 820
    p = Pic(w, h)
    # The outline spreads about 12 px: the board keeps 18 px clear, so no edge of it is cut flat.
    p.shape(C("pink"), lambda pen: pen.rect(18, 60, w - 18, h - 18, 90), ow=8)
    p.shape(C("cream"), lambda pen: pen.rect(38, 80, w - 38, h - 38, 76), outline=None)
    for k, (x, s) in enumerate(((w / 2 - 170, 60), (w / 2, 84), (w / 2 + 170, 60))):
        p.shape(C("yellow"), lambda pen, xx=x, ss=s: pen.poly(star_points(xx, 70 + (22 if k == 1 else 0), ss, ss * 0.45)), ow=6)
    save("dressup/reward_board", p)
    # The tall board the item grids slide onto.
    w, h = 600, 900
    p = Pic(w, h)
    p.shape(C("pink"), lambda pen: pen.rect(10, 10, w - 10, h - 10, 80), ow=8)
    p.shape(C("cream", 235), lambda pen: pen.rect(28, 28, w - 28, h - 28, 66), outline=None)
    save("dressup/grid_board", p)
    # The double reward's +40 coins under its video button. What a finished look paid is the
    # menu's coin pill (ui/coins) with the amount written over it by the game.
    w, h = 300, 140
    p = coin_pill(w, h)
    pen = p.pen(C("orange"))
    pen.text(195, h / 2 + 2, "+40", 60, stroke=4, stroke_fill=C("white"))
    p.flush(pen)
    save("dressup/coins40", p)
    # The congratulation panel: a trophy of coins.
    w, h = 900, 600
    p = Pic(w, h)
    p.shape(C("yellow"), lambda pen: pen.rect(10, 10, w - 10, h - 10, 90), ow=8)
    for k in range(9):
        coin(p, 150 + k * 75, 420 + (k % 2) * 40, 50)
    p.shape(C("gold"), lambda pen: pen.poly(star_points(w / 2, 220, 170, 80)), ow=8)
    sparkle_star(p, w / 2, 210, 40, C("white"))
    save("dressup/congo", p)
    # A frame for the girl on offer, with a lock badge in its corner for the locked ones.
    s = 420
    p = Pic(s, s)
    p.shape(C("lilac"), lambda pen: pen.ellipse(s / 2, s / 2, s / 2 - 10), outline=C("white"), ow=10)
    save("dressup/girl_frame", p)
    # All girls are free already: the six badges in a heart.
    w, h = 700, 360
    p = Pic(w, h)
    p.shape(C("pink_light"), lambda pen: pen.poly(heart_points(w / 2, h / 2 + 10, 150)), ow=8)
    for k in range(3):
        sparkle_star(p, w / 2 - 170 + k * 170, 80 + (k % 2) * 12, 30, C("yellow"))
    save("dressup/all_free", p)
    # The new friend's panel after a claim.
    w, h = 900, 700
    p = Pic(w, h)
    p.shape(C("mint"), lambda pen: pen.rect(10, 10, w - 10, h - 10, 90), ow=8)
    for k in range(10):
        sparkle_star(p, 60 + (k * 97) % (w - 120), 50 + (k * 53) % 120, 22, C(["yellow", "white", "pink"][k % 3]))
    save("dressup/new_friend", p)
    # The permission panel's picture: the gallery with a heart.
    s = 260
    p = Pic(s, s)
    white_shape(p, lambda pen: pen.rect(20, 40, s - 20, s - 30, 30), ow=5)
    g_save(p, s / 2, s / 2 + 5, s * 0.32)
    p.shape(C("red"), lambda pen: pen.poly(heart_points(s - 50, 60, 36)), ow=4)
    save("dressup/gallery", p)
    # The album page: a board with six picture places.
    w, h = 1500, 900
    p = Pic(w, h)
    p.shape(C("teal"), lambda pen: pen.rect(10, 10, w - 10, h - 10, 90), ow=8)
    p.shape(C("cream"), lambda pen: pen.rect(34, 34, w - 34, h - 34, 72), outline=None)
    save("photo/album_board", p)
    s = 300
    p = Pic(s, s)
    white_shape(p, lambda pen: pen.rect(20, 50, s - 20, s - 40, 30), ow=5)
    pen = p.pen(C("grey"))
    pen.ellipse(s / 2, s / 2 + 5, 50, fill=C("grey"))
    p.flush(pen)
    g_camera(p, s / 2, s / 2, 60)
    save("photo/album_empty", p)
    # The white mount of a photo (the preview's and the album's), big enough to stay sharp.
    w, h = 625, 360
    p = Pic(w, h)
    p.shape(C("white"), lambda pen: pen.rect(6, 6, w - 6, h - 6, 28), outline=C("grey_dark"), ow=4)
    save("photo/photo_mount", p)


def room():
    """The dressing room: striped wallpaper and a mirror with lights, between the Home button and
    the girl: wholly in view, and shining, with a vase of flowers on its shelf."""
    img = flat("pink_pale")
    stripes(img, "pink_light")
    ground(img, "lilac_pale", SCREEN_H * 0.8)
    x0, y0 = 185, 600          # the mirror's middle; it spans x 35..335, clear of the girl at 350
    mirror = stamp(320, 600, lambda p, x, y: (
        p.shape(C("white"), lambda pen: pen.rect(x - 150, y - 280, x + 150, y + 280, 110), outline=C("pink"), ow=8),
        p.shape(C("sky_pale"), lambda pen: pen.rect(x - 122, y - 252, x + 122, y + 252, 90), outline=None),
        # Two streaks of light across the glass, and a sparkle in each corner of the shine.
        p.shape((255, 255, 255, 170), lambda pen: pen.poly([(x - 90, y - 60), (x - 20, y - 200), (x + 20, y - 200),
                                                           (x - 50, y - 60)]), outline=None),
        p.shape((255, 255, 255, 130), lambda pen: pen.poly([(x - 40, y + 40), (x + 60, y - 150), (x + 80, y - 150),
                                                           (x - 20, y + 40)]), outline=None),
        sparkle_star(p, x + 70, y + 120, 26, C("white")),
        sparkle_star(p, x - 70, y - 160, 18, C("white"))))
    put(img, mirror, x0, y0)
    # The shelf under the mirror with a vase of flowers.
    shelf = stamp(300, 190, lambda p, x, y: (
        p.shape((190, 130, 95, 255), lambda pen: pen.rect(x - 140, y + 50, x + 140, y + 80, 12)),
        p.shape(C("sky"), lambda pen: pen.rect(x - 28, y - 10, x + 28, y + 50, 16)),
        *[p.shape(C(colour), lambda pen, dx=dx, dy=dy: pen.ellipse(x + dx, y + dy, 22))
          for dx, dy, colour in ((-30, -40, "pink"), (0, -62, "yellow"), (30, -40, "lilac"))]))
    put(img, shelf, x0, y0 + 340)
    # Lights in an arc over the mirror, below the Home button's corner.
    bulb = stamp(40, 40, lambda p, x, y: p.shape(C("yellow"), lambda pen: pen.ellipse(x, y, 14), ow=3))
    for k in range(5):
        put(img, bulb, x0 - 120 + 60 * k, y0 - 305 - 24 * math.sin(math.pi * k / 4))
    return img
