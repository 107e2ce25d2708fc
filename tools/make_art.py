#!/usr/bin/python3
"""Draws every picture of the menus and start-up screens into data/sprites/.

A developer's tool, not part of the build: it needs Pillow (Debian: apt-get install -y
python3-pil) and writes PNGs that are committed, so the build and the game never run it.
Run it after changing a colour or a shape:

    /usr/bin/python3 tools/make_art.py                 # writes data/sprites/...
    /usr/bin/python3 tools/make_art.py --sheet /tmp/sheet.png   # also a contact sheet

One style everywhere: bright flat colours, rounded shapes, soft darker outlines, and icons
instead of words (our players are four and cannot read yet). Shapes are drawn large and scaled
down, so edges are smooth; flat fills keep the files small.
"""
import argparse
import math
import pathlib
import sys

from PIL import Image, ImageDraw, ImageFilter, ImageFont

# ---------------------------------------------------------------------------------------------
# The palette: every colour of the art is named here once.
PALETTE = {
    "ink": (92, 52, 104),          # the soft outline colour of everything (deep plum, never black)
    "white": (255, 255, 255),
    "cream": (255, 248, 236),
    "pink": (255, 122, 172),
    "pink_light": (255, 196, 220),
    "pink_pale": (255, 228, 240),
    "rose": (236, 72, 128),
    "red": (244, 84, 96),
    "orange": (255, 160, 72),
    "peach": (255, 204, 170),
    "yellow": (255, 214, 76),
    "gold": (246, 184, 40),
    "mint": (110, 218, 170),
    "green": (92, 196, 110),
    "teal": (64, 196, 200),
    "sky": (126, 200, 250),
    "sky_pale": (206, 236, 255),
    "blue": (84, 140, 236),
    "lilac": (196, 160, 246),
    "lilac_pale": (236, 224, 255),
    "purple": (150, 96, 220),
    "grey": (200, 196, 214),
    "grey_dark": (150, 144, 170),
    "cheek": (255, 140, 160),
    "mouth": (214, 60, 96),
    "tongue": (255, 130, 140),
    "eye_white": (255, 255, 255),
}
# Skin tones and hair colours of the girls and the designs.
SKIN = {
    "fair": (255, 226, 206), "peach": (252, 206, 172), "tan": (226, 170, 124),
    "olive": (214, 168, 110), "brown": (166, 106, 70), "deep": (112, 70, 48),
}
HAIR = {
    "brown": (140, 84, 50), "chestnut": (170, 90, 48), "blonde": (250, 206, 100),
    "red": (230, 96, 52), "black": (58, 44, 60), "dark": (86, 56, 46), "purple": (162, 96, 214),
    "pink": (255, 126, 186), "blue": (96, 156, 240), "teal": (52, 186, 180), "lilac": (200, 160, 240),
    "orange": (255, 150, 60), "golden": (236, 176, 60), "platinum": (246, 232, 196),
}
EYES = {"brown": (120, 70, 40), "blue": (70, 140, 230), "green": (70, 170, 110), "hazel": (160, 110, 50),
        "dark": (60, 40, 50), "violet": (140, 90, 200)}

SS = 3                      # drawn this many times larger, then scaled down (smooth edges)
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
ROOT = pathlib.Path(__file__).resolve().parent.parent
OUT = ROOT / "data" / "sprites"
SMALL_PNG = 30 * 1024       # most pictures stay under this; bigger ones are stored with a palette

WRITTEN = []                # (resource path, image) in order, for the contact sheet


def C(name, alpha=255):
    """A palette colour as RGBA."""
    return (*PALETTE[name], alpha)


def shade(rgb, f):
    """Darker (f < 1) or lighter (f > 1) version of a colour, kept inside 0..255."""
    if f < 1:
        return tuple(int(c * f) for c in rgb[:3]) + tuple(rgb[3:])
    return tuple(int(c + (255 - c) * (f - 1)) for c in rgb[:3]) + tuple(rgb[3:])


def outline_of(rgb):
    """The soft outline of a fill: a deep, slightly plum shade of it."""
    ink = PALETTE["ink"]
    return tuple(int(a * 0.45 + b * 0.55) for a, b in zip(rgb[:3], ink)) + (255,)


class Pic:
    """A picture drawn in target-pixel coordinates on a canvas SS times larger."""

    def __init__(self, w, h, bg=(0, 0, 0, 0)):
        self.w, self.h = w, h
        self.img = Image.new("RGBA", (w * SS, h * SS), bg)

    # -- masks: each shape is drawn into a mask and laid down with a soft outline around it --
    def mask(self):
        return Image.new("L", self.img.size, 0)

    def lay(self, mask, fill, outline=None, ow=4.0):
        """Puts `fill` where the mask is, with an outline of about `ow` target pixels around."""
        if outline is not None and ow > 0:
            grown = mask.filter(ImageFilter.GaussianBlur(ow * SS * 0.55)).point(lambda v: 255 if v > 8 else v * 30)
            self.img.paste(Image.new("RGBA", self.img.size, outline), (0, 0), grown)
        self.img.paste(Image.new("RGBA", self.img.size, fill), (0, 0), mask)

    def shape(self, fill, draw_fn, outline="auto", ow=4.0):
        """Draws a silhouette with `draw_fn(pen)` and lays it down filled and outlined."""
        m = self.mask()
        draw_fn(Pen(ImageDraw.Draw(m), 255))
        if outline == "auto":
            outline = outline_of(fill)
        self.lay(m, fill, outline, ow)

    def pen(self, colour):
        """A pen that draws straight onto the picture (details inside a shape: no outline)."""
        layer = Image.new("RGBA", self.img.size, (0, 0, 0, 0))
        pen = Pen(ImageDraw.Draw(layer), colour)
        pen.layer = layer
        return pen

    def flush(self, pen):
        self.img.alpha_composite(pen.layer)

    def final(self):
        return self.img.resize((self.w, self.h), Image.LANCZOS)


class Pen:
    """ImageDraw with target-pixel coordinates (scaled by SS) and one fill colour."""

    def __init__(self, draw, fill):
        self.d, self.fill = draw, fill

    @staticmethod
    def _s(v):
        return v * SS

    def _box(self, box):
        return [self._s(v) for v in box]

    def _pts(self, pts):
        return [(self._s(x), self._s(y)) for x, y in pts]

    def ellipse(self, cx, cy, rx, ry=None, fill=None):
        ry = rx if ry is None else ry
        self.d.ellipse(self._box((cx - rx, cy - ry, cx + rx, cy + ry)), fill=fill or self.fill)

    def rect(self, x0, y0, x1, y1, r=0, fill=None):
        if r > 0:
            self.d.rounded_rectangle(self._box((x0, y0, x1, y1)), radius=r * SS, fill=fill or self.fill)
        else:
            self.d.rectangle(self._box((x0, y0, x1, y1)), fill=fill or self.fill)

    def poly(self, pts, fill=None):
        self.d.polygon(self._pts(pts), fill=fill or self.fill)

    def line(self, pts, width, fill=None, round_ends=True):
        f = fill or self.fill
        self.d.line(self._pts(pts), fill=f, width=int(width * SS), joint="curve")
        if round_ends:
            for x, y in (pts[0], pts[-1]):
                self.ellipse(x, y, width / 2, fill=f)

    def arc(self, cx, cy, rx, ry, a0, a1, width, fill=None):
        pts = [(cx + rx * math.cos(math.radians(a)), cy + ry * math.sin(math.radians(a)))
               for a in frange(a0, a1, 24)]
        self.line(pts, width, fill)

    def pie(self, cx, cy, rx, ry, a0, a1, fill=None):
        self.d.pieslice(self._box((cx - rx, cy - ry, cx + rx, cy + ry)), a0, a1, fill=fill or self.fill)

    def chord(self, cx, cy, rx, ry, a0, a1, fill=None):
        self.d.chord(self._box((cx - rx, cy - ry, cx + rx, cy + ry)), a0, a1, fill=fill or self.fill)

    def oval(self, cx, cy, a, b, angle, fill=None):
        """An ellipse turned by `angle` degrees."""
        self.poly(ellipse_points(cx, cy, a, b, angle), fill)

    def text(self, cx, cy, s, size, fill=None, stroke=0, stroke_fill=None):
        font = ImageFont.truetype(FONT, int(size * SS))
        self.d.text((cx * SS, cy * SS), s, font=font, fill=fill or self.fill, anchor="mm",
                    stroke_width=int(stroke * SS), stroke_fill=stroke_fill)


def frange(a, b, n):
    return [a + (b - a) * i / (n - 1) for i in range(n)]


def ellipse_points(cx, cy, a, b, angle, n=28):
    t = math.radians(angle)
    pts = []
    for i in range(n):
        u = 2 * math.pi * i / n
        x, y = a * math.cos(u), b * math.sin(u)
        pts.append((cx + x * math.cos(t) - y * math.sin(t), cy + x * math.sin(t) + y * math.cos(t)))
    return pts


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def heart_points(cx, cy, s, n=60):
    pts = []
    for i in range(n):
        t = 2 * math.pi * i / n
        x = 16 * math.sin(t) ** 3
        y = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
        pts.append((cx + x * s / 16, cy - y * s / 16))
    return pts


def polyline_samples(pts, step):
    """Points every `step` along a polyline, with the direction there (degrees)."""
    out = []
    carry = 0.0
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        seg = math.hypot(x1 - x0, y1 - y0)
        ang = math.degrees(math.atan2(y1 - y0, x1 - x0))
        d = carry
        while d < seg:
            f = d / seg
            out.append((x0 + (x1 - x0) * f, y0 + (y1 - y0) * f, ang))
            d += step
        carry = d - seg
    return out


def smooth(pts, n=8):
    """A Catmull-Rom curve through the points (braids and strands bend softly)."""
    if len(pts) < 3:
        return pts
    ext = [pts[0]] + pts + [pts[-1]]
    out = []
    for i in range(1, len(ext) - 2):
        p0, p1, p2, p3 = ext[i - 1], ext[i], ext[i + 1], ext[i + 2]
        for k in range(n):
            t = k / n
            t2, t3 = t * t, t * t * t
            out.append(tuple(0.5 * ((2 * p1[j]) + (-p0[j] + p2[j]) * t + (2 * p0[j] - 5 * p1[j] + 4 * p2[j] - p3[j]) * t2
                                    + (-p0[j] + 3 * p1[j] - 3 * p2[j] + p3[j]) * t3) for j in range(2)))
    out.append(pts[-1])
    return out


def save(path, pic_or_img):
    img = pic_or_img.final() if isinstance(pic_or_img, Pic) else pic_or_img
    file = OUT / (path + ".png")
    file.parent.mkdir(parents=True, exist_ok=True)
    img.save(file, optimize=True)
    if file.stat().st_size > SMALL_PNG:
        # Flat art survives a 256-colour palette without visible change, at a third of the size.
        img.quantize(colors=256, method=Image.Quantize.FASTOCTREE, dither=Image.Dither.NONE).save(file, optimize=True)
    WRITTEN.append((path, img))


# ---------------------------------------------------------------------------------------------
# Hair pieces. Each draws onto a Pic in its own coordinates: head centre (cx, cy), radius r.

def braid(p, pts, width, hair, tie=None, taper=0.35, stripes=None):
    """A three-strand braid along a path: overlapping tilted lobes, each with its outline.
    `stripes` (a list of colours) paints the braid in bands from root to end instead."""
    path = smooth(pts)
    samples = polyline_samples(path, width * 0.3)
    n = len(samples)
    for i, (x, y, ang) in enumerate(samples):
        if stripes:
            hair = stripes[min(i * len(stripes) // max(n, 1), len(stripes) - 1)]
        dark = outline_of(hair)
        light = shade(hair, 1.35)
        f = 1 - taper * (i / max(n - 1, 1))
        w = width * f
        side = 1 if i % 2 == 0 else -1
        nx, ny = -math.sin(math.radians(ang)), math.cos(math.radians(ang))
        ox, oy = x + nx * side * w * 0.17, y + ny * side * w * 0.17
        tilt = ang + side * 42
        pen = Pen(ImageDraw.Draw(p.img), dark)
        pen.oval(ox, oy, w * 0.47, w * 0.3, tilt, fill=dark)
        pen.oval(ox, oy, w * 0.41, w * 0.24, tilt, fill=(*hair[:3], 255))
        pen.oval(ox - nx * side * w * 0.04, oy - ny * side * w * 0.04, w * 0.2, w * 0.07, tilt, fill=(*light[:3], 255))
    if samples:
        x, y, ang = samples[-1]
        w = width * (1 - taper)
        tuft(p, x, y, ang, w, hair)
        if tie is not None:
            band(p, x, y, ang, w, tie)
    return samples


def tuft(p, x, y, ang, w, hair):
    """The loose end of a braid or ponytail."""
    dx, dy = math.cos(math.radians(ang)), math.sin(math.radians(ang))
    cx, cy = x + dx * w * 0.55, y + dy * w * 0.55
    p.shape((*hair[:3], 255), lambda pen: pen.oval(cx, cy, w * 0.55, w * 0.32, ang), ow=w * 0.06)


def band(p, x, y, ang, w, colour):
    p.shape(colour, lambda pen: pen.oval(x, y, w * 0.22, w * 0.42, ang), ow=w * 0.05)


def bow(p, x, y, s, colour, angle=0):
    """A ribbon bow: two loops and a knot."""
    def draw(pen):
        for side in (-1, 1):
            t = math.radians(angle)
            ox, oy = x + side * s * 0.55 * math.cos(t), y + side * s * 0.55 * math.sin(t)
            pen.oval(ox, oy, s * 0.62, s * 0.42, angle + side * 14)
        pen.ellipse(x, y, s * 0.26)
    p.shape(colour, draw, ow=s * 0.1)
    pen = p.pen(shade(colour, 1.45))
    for side in (-1, 1):
        pen.ellipse(x + side * s * 0.6, y - s * 0.1, s * 0.14, s * 0.09)
    p.flush(pen)


def flower(p, x, y, s, colour, centre="yellow"):
    def petals(pen):
        for k in range(5):
            a = math.radians(k * 72 - 90)
            pen.ellipse(x + math.cos(a) * s * 0.55, y + math.sin(a) * s * 0.55, s * 0.45)
    p.shape(colour, petals, ow=s * 0.1)
    p.shape(C(centre), lambda pen: pen.ellipse(x, y, s * 0.3), ow=s * 0.06)


def bead(p, x, y, s, colour):
    p.shape(colour, lambda pen: pen.ellipse(x, y, s), ow=s * 0.25)
    pen = p.pen(C("white", 200))
    pen.ellipse(x - s * 0.3, y - s * 0.3, s * 0.3)
    p.flush(pen)


def hair_shine(p, cx, cy, rx, ry, a0, a1, width, hair):
    pen = p.pen((*shade(hair, 1.4)[:3], 170))
    pen.arc(cx, cy, rx, ry, a0, a1, width)
    p.flush(pen)


def fringe(p, cx, cy, r, hair, kind="scallop"):
    """The hair over the forehead."""
    col = (*hair[:3], 255)
    if kind == "scallop":
        def draw(pen):
            pen.chord(cx, cy - 0.42 * r, 1.02 * r, 0.7 * r, 180, 360)
            for k in range(5):
                pen.ellipse(cx - 0.64 * r + k * 0.32 * r, cy - 0.44 * r, 0.2 * r, 0.16 * r)
        p.shape(col, draw, ow=r * 0.04)
    elif kind == "side":
        def draw(pen):
            pen.chord(cx, cy - 0.4 * r, 1.02 * r, 0.72 * r, 180, 360)
            pen.oval(cx + 0.3 * r, cy - 0.42 * r, 0.72 * r, 0.3 * r, 18)
            pen.oval(cx - 0.62 * r, cy - 0.2 * r, 0.3 * r, 0.5 * r, 12)
        p.shape(col, draw, ow=r * 0.04)
    elif kind == "middle":
        def draw(pen):
            pen.chord(cx, cy - 0.5 * r, 1.02 * r, 0.62 * r, 180, 360)
            pen.oval(cx - 0.5 * r, cy - 0.46 * r, 0.56 * r, 0.26 * r, 24)
            pen.oval(cx + 0.5 * r, cy - 0.46 * r, 0.56 * r, 0.26 * r, -24)
        p.shape(col, draw, ow=r * 0.04)
    elif kind == "pulled":          # hair combed back: only a smooth cap line at the top
        p.shape(col, lambda pen: pen.chord(cx, cy - 0.56 * r, 1.0 * r, 0.56 * r, 180, 360), ow=r * 0.04)
    hair_shine(p, cx, cy - 0.2 * r, 0.7 * r, 0.7 * r, 215, 250, r * 0.07, hair)


def back_hair(p, cx, cy, r, hair, kind):
    """Hair behind the head."""
    col = (*hair[:3], 255)
    if kind == "long":
        p.shape(col, lambda pen: pen.rect(cx - 1.16 * r, cy - 1.12 * r, cx + 1.16 * r, cy + 1.9 * r, r * 1.0), ow=r * 0.04)
    elif kind == "wavy":
        def draw(pen):
            pen.rect(cx - 1.1 * r, cy - 1.12 * r, cx + 1.1 * r, cy + 1.6 * r, r)
            for k in range(6):
                pen.ellipse(cx - 1.08 * r + (k % 2) * 0.08 * r, cy - 0.1 * r + k * 0.3 * r, 0.2 * r)
                pen.ellipse(cx + 1.08 * r - (k % 2) * 0.08 * r, cy - 0.1 * r + k * 0.3 * r, 0.2 * r)
        p.shape(col, draw, ow=r * 0.04)
    elif kind == "bob":
        p.shape(col, lambda pen: pen.rect(cx - 1.2 * r, cy - 1.14 * r, cx + 1.2 * r, cy + 0.78 * r, r * 0.7), ow=r * 0.04)
    elif kind == "cap":
        p.shape(col, lambda pen: pen.ellipse(cx, cy - 0.12 * r, 1.08 * r, 1.02 * r), ow=r * 0.04)
    elif kind == "afro":
        def draw(pen):
            for k in range(12):
                a = math.radians(k * 30)
                pen.ellipse(cx + math.cos(a) * 0.95 * r, cy - 0.2 * r + math.sin(a) * 0.9 * r, 0.42 * r)
            pen.ellipse(cx, cy - 0.2 * r, 1.1 * r)
        p.shape(col, draw, ow=r * 0.04)


def body(p, cx, cy, r, skin, shirt):
    p.shape(shirt, lambda pen: pen.rect(cx - 1.25 * r, cy + 1.05 * r, cx + 1.25 * r, cy + 3.2 * r, r * 0.7), ow=r * 0.04)
    p.shape(skin, lambda pen: pen.rect(cx - 0.26 * r, cy + 0.6 * r, cx + 0.26 * r, cy + 1.2 * r, r * 0.12), ow=r * 0.03)
    p.shape(skin, lambda pen: pen.chord(cx, cy + 1.05 * r, 0.42 * r, 0.32 * r, 0, 180), outline=None)
    pen = p.pen(shade(shirt, 1.3))
    pen.arc(cx, cy + 1.08 * r, 0.46 * r, 0.34 * r, 10, 170, r * 0.07)
    p.flush(pen)


def face(p, cx, cy, r, skin, eyes="brown", eye_kind="round", mouth="smile", freckles=False):
    """The head: face, ears, eyes, cheeks, nose and mouth."""
    def head(pen):
        pen.ellipse(cx - 0.9 * r, cy + 0.08 * r, 0.17 * r, 0.2 * r)
        pen.ellipse(cx + 0.9 * r, cy + 0.08 * r, 0.17 * r, 0.2 * r)
        pen.ellipse(cx, cy, 0.92 * r, 0.96 * r)
    p.shape(skin, head, ow=r * 0.04)
    ink = C("ink")
    eye_col = (*EYES[eyes], 255)
    pen = p.pen(ink)
    for side in (-1, 1):
        ex, ey = cx + side * 0.36 * r, cy + 0.1 * r
        if eye_kind == "happy":          # closed, smiling eyes
            pen.arc(ex, ey + 0.04 * r, 0.15 * r, 0.12 * r, 190, 350, r * 0.06)
        else:
            ry = 0.17 * r if eye_kind == "round" else 0.14 * r
            rx = 0.13 * r if eye_kind == "round" else 0.15 * r
            pen.ellipse(ex, ey, rx, ry, fill=ink)
            pen.ellipse(ex, ey + 0.03 * r, rx * 0.72, ry * 0.7, fill=eye_col)
            pen.ellipse(ex, ey + 0.04 * r, rx * 0.38, ry * 0.38, fill=ink)
            pen.ellipse(ex - rx * 0.35, ey - ry * 0.4, rx * 0.34, fill=C("white"))
            pen.ellipse(ex + rx * 0.35, ey + ry * 0.35, rx * 0.16, fill=C("white"))
            # two lashes at the outer corner
            ox = ex + side * rx * 0.9
            pen.line([(ox, ey - ry * 0.5), (ox + side * 0.07 * r, ey - ry * 0.9)], r * 0.035)
            pen.line([(ox - side * rx * 0.3, ey - ry * 0.85), (ox - side * rx * 0.1 + side * 0.03 * r, ey - ry * 1.3)], r * 0.035)
        pen.arc(ex, ey - 0.22 * r, 0.13 * r, 0.06 * r, 200, 340, r * 0.045, fill=outline_of(skin))
    p.flush(pen)
    cheeks = p.pen(C("cheek", 120))
    for side in (-1, 1):
        cheeks.ellipse(cx + side * 0.56 * r, cy + 0.4 * r, 0.15 * r, 0.09 * r)
    p.flush(cheeks)
    if freckles:
        fr = p.pen((*outline_of(skin)[:3], 150))
        for side in (-1, 1):
            for dx, dy in ((0.0, 0.0), (0.09, 0.05), (-0.07, 0.06)):
                fr.ellipse(cx + side * (0.52 + dx) * r, cy + (0.3 + dy) * r, 0.025 * r)
        p.flush(fr)
    nose = p.pen(outline_of(skin))
    nose.arc(cx, cy + 0.3 * r, 0.06 * r, 0.04 * r, 20, 160, r * 0.04)
    p.flush(nose)
    m = p.pen(C("mouth"))
    if mouth == "open":
        m.chord(cx, cy + 0.5 * r, 0.2 * r, 0.17 * r, 0, 180)
        m.chord(cx, cy + 0.58 * r, 0.11 * r, 0.07 * r, 180, 360, fill=C("tongue"))
    elif mouth == "grin":
        m.chord(cx, cy + 0.5 * r, 0.24 * r, 0.14 * r, 0, 180)
        m.rect(cx - 0.16 * r, cy + 0.5 * r, cx + 0.16 * r, cy + 0.55 * r, fill=C("white"))
    else:
        m.arc(cx, cy + 0.44 * r, 0.17 * r, 0.12 * r, 20, 160, r * 0.06)
    p.flush(m)


# ---------------------------------------------------------------------------------------------
# The girls (character buttons, portraits and the splash mascot).

GIRLS = [
    # skin, hair colour, back hair, fringe, eyes, eye shape, mouth, shirt, freckles, extra
    dict(skin="fair", hair="brown", back="long", fringe="scallop", eyes="blue", eye_kind="round",
         mouth="open", shirt="pink", freckles=False, extra="bow"),
    dict(skin="brown", hair="black", back="afro", fringe="pulled", eyes="brown", eye_kind="round",
         mouth="grin", shirt="yellow", freckles=False, extra="puffs"),
    dict(skin="peach", hair="red", back="bob", fringe="side", eyes="green", eye_kind="almond",
         mouth="smile", shirt="teal", freckles=True, extra="clip"),
    dict(skin="tan", hair="dark", back="wavy", fringe="middle", eyes="hazel", eye_kind="almond",
         mouth="open", shirt="lilac", freckles=False, extra="headband"),
    dict(skin="deep", hair="purple", back="cap", fringe="scallop", eyes="violet", eye_kind="happy",
         mouth="grin", shirt="mint", freckles=False, extra="pigtails"),
    dict(skin="olive", hair="blonde", back="long", fringe="side", eyes="dark", eye_kind="round",
         mouth="smile", shirt="orange", freckles=True, extra="ponytail"),
]


def draw_girl(p, cx, cy, r, g):
    hair = HAIR[g["hair"]]
    skin = (*SKIN[g["skin"]], 255)
    extra = g["extra"]
    if extra == "puffs":
        for side in (-1, 1):
            p.shape((*hair, 255), lambda pen, s=side: pen.ellipse(cx + s * 1.0 * r, cy - 0.9 * r, 0.5 * r), ow=r * 0.04)
    if extra == "pigtails":
        for side in (-1, 1):
            p.shape((*hair, 255), lambda pen, s=side: pen.oval(cx + s * 1.15 * r, cy + 0.2 * r, 0.32 * r, 0.75 * r, s * -18),
                    ow=r * 0.04)
    if extra == "ponytail":
        p.shape((*hair, 255), lambda pen: pen.oval(cx + 1.0 * r, cy + 0.1 * r, 0.36 * r, 1.0 * r, -22), ow=r * 0.04)
    back_hair(p, cx, cy, r, hair, g["back"])
    body(p, cx, cy, r, skin, C(g["shirt"]))
    face(p, cx, cy, r, skin, g["eyes"], g["eye_kind"], g["mouth"], g["freckles"])
    fringe(p, cx, cy, r, hair, g["fringe"])
    if extra == "bow":
        bow(p, cx + 0.62 * r, cy - 0.82 * r, 0.34 * r, C("pink"), -20)
    elif extra == "clip":
        flower(p, cx - 0.7 * r, cy - 0.6 * r, 0.2 * r, C("yellow"), "orange")
    elif extra == "headband":
        pen = p.pen(C("rose"))
        pen.arc(cx, cy - 0.14 * r, 0.98 * r, 0.86 * r, 200, 340, r * 0.14)
        p.flush(pen)
        flower(p, cx + 0.55 * r, cy - 0.8 * r, 0.17 * r, C("white"), "yellow")
    elif extra == "pigtails":
        for side in (-1, 1):
            bead(p, cx + side * 1.0 * r, cy - 0.35 * r, 0.12 * r, C("yellow"))
    elif extra == "puffs":
        for side in (-1, 1):
            band(p, cx + side * 0.72 * r, cy - 0.62 * r, -side * 45, 0.5 * r, C("pink"))
    elif extra == "ponytail":
        band(p, cx + 0.82 * r, cy - 0.52 * r, -60, 0.5 * r, C("blue"))


def girl_badge(i, g, s):
    bgs = ["pink_light", "sky", "mint", "lilac", "yellow", "peach"]
    p = Pic(s, s)
    rim = s / 27
    p.shape(C(bgs[i]), lambda pen: pen.ellipse(s / 2, s / 2, s / 2 - rim), ow=rim * 0.75)
    # The portrait is cut to the disc, so hair and shoulders stay inside the badge.
    inner = Pic(s, s)
    draw_girl(inner, s / 2, s * 0.46, s * 0.24, g)
    disc = Image.new("L", p.img.size, 0)
    edge = rim * 1.75
    ImageDraw.Draw(disc).ellipse([edge * SS, edge * SS, (s - edge) * SS, (s - edge) * SS], fill=255)
    cut = Image.new("RGBA", p.img.size, (0, 0, 0, 0))
    cut.paste(inner.img, (0, 0), Image.composite(inner.img.getchannel("A"), disc, disc))
    p.img.alpha_composite(cut)
    pen = p.pen(C("white", 110))
    pen.arc(s / 2, s / 2, s / 2 - rim * 2.5, s / 2 - rim * 2.5, 200, 250, rim)
    p.flush(pen)
    return p


def make_girls():
    for i, g in enumerate(GIRLS):
        save(f"characters/girl{i + 1}", girl_badge(i, g, 220))        # the design menu's row
        save(f"characters/portrait{i + 1}", girl_badge(i, g, 440))    # the character menu's pages
    # The splash mascot: the first girl, large, waving from behind the logo.
    w, h = 560, 640
    p = Pic(w, h)
    draw_girl(p, w / 2, h * 0.42, w * 0.26, GIRLS[0])
    sparkle_star(p, w * 0.14, h * 0.18, 30, C("yellow"))
    sparkle_star(p, w * 0.86, h * 0.3, 22, C("pink"))
    save("characters/mascot", p)


def sparkle_star(p, x, y, s, colour):
    p.shape(colour, lambda pen: pen.poly(star_points(x, y, s, s * 0.42, 4, -90)), ow=s * 0.12)


# ---------------------------------------------------------------------------------------------
# The fourteen hair designs: the finished look of each, on its own card.

def design_card(number, bg, hair, skin, draw_back, draw_hang, draw_front, fr="scallop", shirt="white", eyes="brown"):
    s = 480
    p = Pic(s, s)
    p.shape(C(bg), lambda pen: pen.rect(10, 10, s - 10, s - 10, 70), ow=8)
    pen = p.pen(C("white", 90))
    for k in range(7):
        a = k * 0.9 + number
        pen.ellipse(40 + (k * 67 + number * 31) % 400, 40 + (k * 113 + number * 17) % 400, 10 + (k % 3) * 6)
    p.flush(pen)
    inner = Pic(s, s)
    cx, cy, r = s / 2, s * 0.42, s * 0.23
    hair = HAIR[hair]
    skin = (*SKIN[skin], 255)
    # Braids hang over the shoulders but start behind the face.
    draw_back(inner, cx, cy, r, hair)
    body(inner, cx, cy, r, skin, C(shirt))
    draw_hang(inner, cx, cy, r, hair)
    face(inner, cx, cy, r, skin, eyes, "round", "open" if number % 2 else "smile")
    fringe(inner, cx, cy, r, hair, fr)
    draw_front(inner, cx, cy, r, hair)
    card = Image.new("L", p.img.size, 0)
    ImageDraw.Draw(card).rounded_rectangle([16 * SS, 16 * SS, (s - 16) * SS, (s - 16) * SS], radius=64 * SS, fill=255)
    cut = Image.new("RGBA", p.img.size, (0, 0, 0, 0))
    cut.paste(inner.img, (0, 0), Image.composite(inner.img.getchannel("A"), card, card))
    p.img.alpha_composite(cut)
    save(f"designs/{number}", p)


def nothing(p, cx, cy, r, hair):
    pass


def d1_back(p, cx, cy, r, hair):      # two side braids
    back_hair(p, cx, cy, r, hair, "cap")


def d1_hang(p, cx, cy, r, hair):
    for side in (-1, 1):
        braid(p, [(cx + side * 0.85 * r, cy - 0.2 * r), (cx + side * 1.05 * r, cy + 0.8 * r), (cx + side * 1.0 * r, cy + 1.8 * r)],
              0.5 * r, hair, tie=C("pink"))


def d2_back(p, cx, cy, r, hair):      # one long side braid over the shoulder
    back_hair(p, cx, cy, r, hair, "cap")


def d2_hang(p, cx, cy, r, hair):
    braid(p, [(cx + 0.7 * r, cy - 0.6 * r), (cx + 1.05 * r, cy + 0.3 * r), (cx + 0.8 * r, cy + 1.3 * r), (cx + 0.55 * r, cy + 2.0 * r)],
          0.62 * r, hair, tie=C("rose"))


def d2_front(p, cx, cy, r, hair):
    bow(p, cx + 0.6 * r, cy + 2.0 * r, 0.3 * r, C("rose"))


def d3_back(p, cx, cy, r, hair):      # crown braid with flowers
    back_hair(p, cx, cy, r, hair, "cap")


def d3_front(p, cx, cy, r, hair):
    pts = [(cx - 0.95 * r + 1.9 * r * i / 8, cy - 0.55 * r - 0.5 * r * math.sin(math.pi * i / 8)) for i in range(9)]
    braid(p, pts, 0.38 * r, hair, taper=0.0)
    for k, col in enumerate(("white", "yellow", "white")):
        flower(p, cx - 0.55 * r + k * 0.55 * r, cy - 0.95 * r - (0.12 * r if k == 1 else 0), 0.16 * r, C(col), "pink")


def d4_back(p, cx, cy, r, hair):      # two space buns
    for side in (-1, 1):
        p.shape((*hair, 255), lambda pen, s=side: pen.ellipse(cx + s * 0.72 * r, cy - 0.95 * r, 0.42 * r), ow=r * 0.04)
    back_hair(p, cx, cy, r, hair, "cap")


def d4_front(p, cx, cy, r, hair):
    for side in (-1, 1):
        bx, by = cx + side * 0.72 * r, cy - 0.95 * r
        hair_shine(p, bx, by, 0.28 * r, 0.28 * r, 200, 280, r * 0.06, hair)
        pen = p.pen(outline_of(hair))
        pen.arc(bx, by, 0.26 * r, 0.26 * r, 20, 160, r * 0.04)
        p.flush(pen)
        bead(p, bx + side * 0.1 * r, by + 0.36 * r, 0.08 * r, C("purple"))


def d5_back(p, cx, cy, r, hair):      # high ponytail, braided
    back_hair(p, cx, cy, r, hair, "cap")


def d5_hang(p, cx, cy, r, hair):
    braid(p, [(cx, cy - 1.05 * r), (cx + 0.5 * r, cy - 1.35 * r), (cx + 1.1 * r, cy - 0.8 * r), (cx + 1.25 * r, cy + 0.4 * r),
              (cx + 1.1 * r, cy + 1.3 * r)], 0.5 * r, hair, tie=C("yellow"))


def d5_front(p, cx, cy, r, hair):
    band(p, cx + 0.1 * r, cy - 1.08 * r, 20, 0.55 * r, C("yellow"))


def d6_back(p, cx, cy, r, hair):      # many little braids with beads
    back_hair(p, cx, cy, r, hair, "cap")


def d6_hang(p, cx, cy, r, hair):
    beads = ["yellow", "pink", "teal", "white", "orange"]
    for k in range(10):
        f = k / 9
        x0 = cx - 1.0 * r + 2.0 * r * f
        x1 = x0 + (x0 - cx) * 0.35
        braid(p, [(x0, cy - 0.5 * r), (x1, cy + 0.6 * r), (x1, cy + 1.5 * r)], 0.24 * r, hair, taper=0.1)
        bead(p, x1, cy + 1.6 * r, 0.08 * r, C(beads[k % 5]))


def d7_back(p, cx, cy, r, hair):      # short bob with a braided fringe
    back_hair(p, cx, cy, r, hair, "bob")


def d7_front(p, cx, cy, r, hair):
    braid(p, [(cx - 0.95 * r, cy - 0.1 * r), (cx - 0.6 * r, cy - 0.62 * r), (cx, cy - 0.82 * r), (cx + 0.6 * r, cy - 0.7 * r)],
          0.34 * r, hair, taper=0.1)
    flower(p, cx + 0.72 * r, cy - 0.66 * r, 0.15 * r, C("pink_light"), "white")


def d8_back(p, cx, cy, r, hair):      # two Dutch braids with ribbons
    back_hair(p, cx, cy, r, hair, "cap")


def d8_hang(p, cx, cy, r, hair):
    for side in (-1, 1):
        braid(p, [(cx + side * 0.35 * r, cy - 1.0 * r), (cx + side * 0.95 * r, cy - 0.4 * r), (cx + side * 1.1 * r, cy + 0.6 * r),
                  (cx + side * 1.15 * r, cy + 1.5 * r)], 0.44 * r, hair)
        bow(p, cx + side * 1.15 * r, cy + 1.5 * r, 0.22 * r, C("blue"))


def d8_front(p, cx, cy, r, hair):
    for side in (-1, 1):
        braid(p, [(cx + side * 0.05 * r, cy - 1.0 * r), (cx + side * 0.5 * r, cy - 0.86 * r), (cx + side * 0.88 * r, cy - 0.4 * r)],
              0.34 * r, hair, taper=0.0)


def d9_back(p, cx, cy, r, hair):      # long waves with a waterfall braid
    back_hair(p, cx, cy, r, hair, "wavy")


def d9_front(p, cx, cy, r, hair):
    braid(p, [(cx - 0.98 * r, cy - 0.3 * r), (cx - 0.4 * r, cy - 0.78 * r), (cx + 0.4 * r, cy - 0.78 * r), (cx + 0.98 * r, cy - 0.3 * r)],
          0.3 * r, hair, taper=0.0)
    pen = p.pen(shade(hair, 1.35))
    for k in range(5):
        x = cx - 0.7 * r + k * 0.35 * r
        pen.line([(x, cy - 0.6 * r), (x + 0.05 * r, cy - 0.4 * r)], r * 0.05)
    p.flush(pen)
    for k in range(3):
        sparkle_star(p, cx - 0.8 * r + k * 0.8 * r, cy + 1.3 * r + (k % 2) * 0.2 * r, 0.12 * r, C("white"))


def d10_back(p, cx, cy, r, hair):     # top knot wrapped with a braid
    p.shape((*hair, 255), lambda pen: pen.ellipse(cx, cy - 1.25 * r, 0.48 * r), ow=r * 0.04)
    back_hair(p, cx, cy, r, hair, "cap")


def d10_front(p, cx, cy, r, hair):
    pts = [(cx + 0.5 * r * math.cos(math.radians(a)), cy - 1.25 * r + 0.46 * r * math.sin(math.radians(a)))
           for a in range(200, 560, 30)]
    braid(p, pts, 0.26 * r, shade(hair, 1.15)[:3], taper=0.0)
    for side in (-1, 1):
        p.shape(C("gold"), lambda pen, s=side: pen.poly(star_points(cx + s * 0.62 * r, cy - 1.0 * r, 0.12 * r, 0.05 * r)), ow=2)


def d12_back(p, cx, cy, r, hair):     # two braided loops at the sides
    back_hair(p, cx, cy, r, hair, "cap")


def d12_hang(p, cx, cy, r, hair):
    for side in (-1, 1):
        ox = cx + side * 1.0 * r
        pts = [(ox + 0.36 * r * math.cos(math.radians(a)), cy + 0.2 * r + 0.5 * r * math.sin(math.radians(a)))
               for a in range(-90, 271, 30)]
        braid(p, pts, 0.3 * r, hair, taper=0.0)


def d12_front(p, cx, cy, r, hair):
    for side in (-1, 1):
        bow(p, cx + side * 0.95 * r, cy - 0.35 * r, 0.2 * r, C("red"))


def d13_back(p, cx, cy, r, hair):     # half up: a braided bun on long hair
    back_hair(p, cx, cy, r, hair, "long")
    p.shape((*hair, 255), lambda pen: pen.ellipse(cx, cy - 1.08 * r, 0.36 * r), ow=r * 0.04)


def d13_front(p, cx, cy, r, hair):
    pts = [(cx + 0.34 * r * math.cos(math.radians(a)), cy - 1.08 * r + 0.32 * r * math.sin(math.radians(a)))
           for a in range(180, 541, 40)]
    braid(p, pts, 0.22 * r, hair, taper=0.0)
    for k in range(3):
        bead(p, cx - 0.26 * r + k * 0.26 * r, cy - 0.72 * r, 0.06 * r, C("white"))


def d14_back(p, cx, cy, r, hair):     # two curly puffs with big bows
    for side in (-1, 1):
        def puff(pen, s=side):
            for k in range(7):
                a = math.radians(k * 51)
                pen.ellipse(cx + s * 1.05 * r + math.cos(a) * 0.3 * r, cy - 0.7 * r + math.sin(a) * 0.3 * r, 0.24 * r)
        p.shape((*hair, 255), puff, ow=r * 0.04)
    back_hair(p, cx, cy, r, hair, "cap")


def d14_front(p, cx, cy, r, hair):
    for side in (-1, 1):
        bow(p, cx + side * 0.78 * r, cy - 0.42 * r, 0.24 * r, C("yellow"), side * 30)


RAINBOW = ["red", "orange", "yellow", "green", "blue", "purple"]


def d15_back(p, cx, cy, r, hair):     # one big rainbow braid
    back_hair(p, cx, cy, r, hair, "cap")


def d15_hang(p, cx, cy, r, hair):
    braid(p, [(cx - 0.5 * r, cy - 0.8 * r), (cx - 1.05 * r, cy - 0.1 * r), (cx - 1.1 * r, cy + 0.9 * r), (cx - 0.8 * r, cy + 1.9 * r)],
          0.62 * r, hair, tie=C("white"), stripes=[PALETTE[c] for c in RAINBOW])


def d15_front(p, cx, cy, r, hair):
    for k in range(3):
        sparkle_star(p, cx + 0.5 * r + k * 0.3 * r, cy - 1.0 * r + k * 0.25 * r, 0.1 * r, C(RAINBOW[(k * 2) % 6]))


DESIGNS = {
    1: ("pink_light", "brown", "fair", d1_back, d1_hang, nothing, "scallop", "pink", "blue"),
    2: ("sky", "blonde", "peach", d2_back, d2_hang, d2_front, "side", "white", "green"),
    3: ("mint", "red", "fair", d3_back, nothing, d3_front, "pulled", "yellow", "green"),
    4: ("lilac_pale", "black", "tan", d4_back, nothing, d4_front, "scallop", "lilac", "dark"),
    5: ("yellow", "purple", "olive", d5_back, d5_hang, d5_front, "pulled", "teal", "brown"),
    6: ("peach", "black", "deep", d6_back, d6_hang, nothing, "pulled", "orange", "brown"),
    7: ("pink_pale", "blue", "fair", d7_back, nothing, d7_front, "side", "pink", "blue"),
    8: ("sky_pale", "orange", "peach", d8_back, d8_hang, d8_front, "pulled", "blue", "green"),
    9: ("lilac", "pink", "tan", d9_back, nothing, d9_front, "middle", "white", "hazel"),
    10: ("mint", "teal", "brown", d10_back, nothing, d10_front, "pulled", "yellow", "brown"),
    12: ("yellow", "golden", "fair", d12_back, d12_hang, d12_front, "scallop", "red", "blue"),
    13: ("sky", "lilac", "olive", d13_back, nothing, d13_front, "middle", "lilac", "violet"),
    14: ("pink_light", "dark", "deep", d14_back, nothing, d14_front, "pulled", "yellow", "brown"),
    15: ("cream", "platinum", "peach", d15_back, d15_hang, d15_front, "side", "sky", "blue"),
}


def make_designs():
    for number, (bg, hair, skin, back, hang, front, fr, shirt, eyes) in DESIGNS.items():
        design_card(number, bg, hair, skin, back, hang, front, fr, shirt, eyes)


# ---------------------------------------------------------------------------------------------
# Buttons and icons: a round coloured button with a white picture on it.

def round_button(name, colour, glyph, size=160):
    p = Pic(size, size)
    c = size / 2
    p.shape(shade(C(colour), 0.82), lambda pen: pen.ellipse(c, c + 5, c - 8), ow=5)     # the button's edge
    p.shape(C(colour), lambda pen: pen.ellipse(c, c - 2, c - 12), outline=None)
    pen = p.pen(C("white", 120))
    pen.arc(c, c - 2, c - 26, c - 26, 200, 260, 9)
    p.flush(pen)
    glyph(p, c, c - 2, size * 0.3)
    save(name, p)


def white_shape(p, draw_fn, ow=3):
    p.shape(C("white"), draw_fn, outline=C("ink", 160), ow=ow)


def g_speaker(p, x, y, s, on):
    white_shape(p, lambda pen: pen.poly([(x - s * 0.9, y - s * 0.32), (x - s * 0.45, y - s * 0.32), (x + s * 0.05, y - s * 0.8),
                                         (x + s * 0.05, y + s * 0.8), (x - s * 0.45, y + s * 0.32), (x - s * 0.9, y + s * 0.32)]))
    pen = p.pen(C("white"))
    if on:
        pen.arc(x + s * 0.1, y, s * 0.45, s * 0.45, -50, 50, s * 0.16)
        pen.arc(x + s * 0.1, y, s * 0.85, s * 0.85, -50, 50, s * 0.16)
    else:
        pen.line([(x + s * 0.35, y - s * 0.4), (x + s * 0.95, y + s * 0.4)], s * 0.2, fill=C("red"))
        pen.line([(x + s * 0.35, y + s * 0.4), (x + s * 0.95, y - s * 0.4)], s * 0.2, fill=C("red"))
    p.flush(pen)


def g_house(p, x, y, s):
    white_shape(p, lambda pen: (pen.poly([(x - s, y - s * 0.05), (x, y - s * 0.95), (x + s, y - s * 0.05)]),
                                pen.rect(x - s * 0.68, y - s * 0.2, x + s * 0.68, y + s * 0.8, s * 0.12)))
    pen = p.pen(C("sky"))
    pen.rect(x - s * 0.2, y + s * 0.2, x + s * 0.2, y + s * 0.8, s * 0.1)
    p.flush(pen)


def g_arrow(p, x, y, s, right):
    k = 1 if right else -1
    white_shape(p, lambda pen: pen.poly([(x - k * s * 0.5, y - s * 0.85), (x + k * s * 0.75, y), (x - k * s * 0.5, y + s * 0.85),
                                         (x - k * s * 0.5, y + s * 0.85)]))


def g_shield(p, x, y, s):
    white_shape(p, lambda pen: pen.poly([(x, y - s), (x + s * 0.8, y - s * 0.6), (x + s * 0.7, y + s * 0.25), (x, y + s),
                                         (x - s * 0.7, y + s * 0.25), (x - s * 0.8, y - s * 0.6)]))
    pen = p.pen(C("green"))
    pen.line([(x - s * 0.35, y), (x - s * 0.05, y + s * 0.3), (x + s * 0.4, y - s * 0.3)], s * 0.2)
    p.flush(pen)


def g_door(p, x, y, s):
    white_shape(p, lambda pen: pen.rect(x - s * 0.6, y - s * 0.95, x + s * 0.6, y + s * 0.95, s * 0.15))
    pen = p.pen(C("orange"))
    pen.poly([(x - s * 0.45, y - s * 0.8), (x + s * 0.3, y - s * 0.6), (x + s * 0.3, y + s * 0.95), (x - s * 0.45, y + s * 0.8)])
    pen.ellipse(x + s * 0.12, y + s * 0.1, s * 0.09, fill=C("yellow"))
    p.flush(pen)


def g_star(p, x, y, s):
    white_shape(p, lambda pen: pen.poly(star_points(x, y + s * 0.05, s * 1.0, s * 0.45)))


def g_grid(p, x, y, s):
    def draw(pen):
        for i in (-1, 1):
            for j in (-1, 1):
                pen.rect(x + i * s * 0.45 - s * 0.36, y + j * s * 0.45 - s * 0.36, x + i * s * 0.45 + s * 0.36,
                         y + j * s * 0.45 + s * 0.36, s * 0.14)
    white_shape(p, draw)


def g_check(p, x, y, s):
    pen = p.pen(C("white"))
    pen.line([(x - s * 0.7, y), (x - s * 0.2, y + s * 0.55), (x + s * 0.75, y - s * 0.55)], s * 0.32)
    p.flush(pen)


def g_cross(p, x, y, s):
    pen = p.pen(C("white"))
    pen.line([(x - s * 0.6, y - s * 0.6), (x + s * 0.6, y + s * 0.6)], s * 0.32)
    pen.line([(x - s * 0.6, y + s * 0.6), (x + s * 0.6, y - s * 0.6)], s * 0.32)
    p.flush(pen)


def g_play(p, x, y, s):
    white_shape(p, lambda pen: pen.poly([(x - s * 0.5, y - s * 0.8), (x + s * 0.8, y), (x - s * 0.5, y + s * 0.8)]))


def make_buttons():
    round_button("bg/sound_on", "teal", lambda p, x, y, s: g_speaker(p, x, y, s, True))
    round_button("bg/sound_off", "grey_dark", lambda p, x, y, s: g_speaker(p, x, y, s, False))
    round_button("ui/home", "orange", g_house)
    round_button("ui/next", "green", lambda p, x, y, s: g_arrow(p, x, y, s, True))
    round_button("ui/prev", "green", lambda p, x, y, s: g_arrow(p, x, y, s, False))
    round_button("ui/privacy", "blue", g_shield)
    round_button("ui/exit", "purple", g_door)
    round_button("ui/rate", "gold", g_star)
    round_button("ui/more_games", "pink", g_grid)
    round_button("ui/yes", "green", g_check)
    round_button("ui/no", "red", g_cross)
    round_button("ui/play", "pink", g_play)


def make_marks():
    # The padlock that covers a locked item.
    s = 140
    p = Pic(s, s)
    pen_w = 16
    p.shape(C("grey"), lambda pen: pen.arc(s / 2, s * 0.42, s * 0.24, s * 0.26, 180, 360, pen_w), ow=4)
    p.shape(C("grey"), lambda pen: (pen.line([(s / 2 - s * 0.24, s * 0.42), (s / 2 - s * 0.24, s * 0.5)], pen_w),
                                    pen.line([(s / 2 + s * 0.24, s * 0.42), (s / 2 + s * 0.24, s * 0.5)], pen_w)), ow=4)
    p.shape(C("gold"), lambda pen: pen.rect(s * 0.16, s * 0.44, s * 0.84, s * 0.92, s * 0.14), ow=5)
    pen = p.pen(C("ink"))
    pen.ellipse(s / 2, s * 0.63, s * 0.07)
    pen.rect(s / 2 - s * 0.03, s * 0.63, s / 2 + s * 0.03, s * 0.78, s * 0.02)
    p.flush(pen)
    pen = p.pen(C("white", 130))
    pen.rect(s * 0.24, s * 0.5, s * 0.34, s * 0.84, s * 0.04)
    p.flush(pen)
    save("ui/lock", p)
    # The veil of a locked design card: the card greys out under a big padlock.
    s = 480
    p = Pic(s, s)
    pen = p.pen(C("white", 130))
    pen.rect(16, 16, s - 16, s - 16, 64)
    p.flush(pen)
    padlock = WRITTEN[-1][1].resize((220, 220), Image.LANCZOS)
    img = p.final()
    img.alpha_composite(padlock, ((s - 220) // 2, (s - 220) // 2 + 20))
    save("ui/lock_card", img)
    # The tick of the chosen girl.
    s = 90
    p = Pic(s, s)
    p.shape(C("green"), lambda pen: pen.ellipse(s / 2, s / 2, s / 2 - 6), outline=C("white"), ow=5)
    pen = p.pen(C("white"))
    pen.line([(s * 0.27, s * 0.52), (s * 0.44, s * 0.68), (s * 0.74, s * 0.34)], s * 0.12)
    p.flush(pen)
    save("ui/tick", p)
    # Page dots.
    for name, col in (("ui/dot_red", "rose"), ("ui/dot_grey", "grey")):
        s = 40
        p = Pic(s, s)
        p.shape(C(col), lambda pen: pen.ellipse(s / 2, s / 2, s / 2 - 5), outline=C("white"), ow=3)
        save(name, p)
    # Page numbers: big friendly digits on a badge.
    cols = ["pink", "orange", "gold", "green", "teal", "blue", "purple"]
    for n in range(1, 15):
        s = 120
        p = Pic(s, s)
        col = C(cols[(n - 1) % len(cols)])
        p.shape(col, lambda pen: pen.ellipse(s / 2, s / 2, s / 2 - 8), outline=C("white"), ow=6)
        pen = p.pen(C("white"))
        pen.text(s / 2, s / 2 + 2, str(n), 62 if n < 10 else 52, stroke=4, stroke_fill=outline_of(col))
        p.flush(pen)
        save(f"numbers/{n}", p)


def make_panels():
    for name, (w, h, col) in {"ui/panel": (1000, 640, "cream"), "ui/panel_small": (620, 300, "cream"),
                              "ui/strip": (1500, 250, "pink_pale")}.items():
        p = Pic(w, h)
        p.shape(C("pink"), lambda pen: pen.rect(8, 8, w - 8, h - 8, min(w, h) * 0.18), ow=6)
        p.shape(C(col), lambda pen: pen.rect(24, 24, w - 24, h - 24, min(w, h) * 0.15), outline=None)
        save(name, p)
    # The dimmed backdrop behind an open panel: one translucent pixel block, stretched.
    p = Pic(16, 16, (*PALETTE["ink"], 150))
    save("ui/dim", p)


def make_bar():
    w, h = 1000, 80
    p = Pic(w, h)
    p.shape(C("white"), lambda pen: pen.rect(6, 6, w - 6, h - 6, 34), outline=C("pink"), ow=6)
    save("ui/bar_back", p)
    w, h = 968, 52
    p = Pic(w, h)
    p.shape(C("pink"), lambda pen: pen.rect(2, 2, w - 2, h - 2, 24), outline=None)
    pen = p.pen(C("pink_light"))
    for k in range(-1, 20):
        x = k * 56
        pen.poly([(x, h - 4), (x + 24, h - 4), (x + 50, 4), (x + 26, 4)])
    p.flush(pen)
    # keep the stripes inside the rounded bar
    m = Image.new("L", p.img.size, 0)
    ImageDraw.Draw(m).rounded_rectangle([2 * SS, 2 * SS, (w - 2) * SS, (h - 2) * SS], radius=24 * SS, fill=255)
    p.img.putalpha(Image.composite(p.img.getchannel("A"), m, m))
    pen = p.pen(C("white", 110))
    pen.rect(16, 8, w - 16, 18, 6)
    p.flush(pen)
    save("ui/bar_fill", p)
    # The loading flower that spins beside the bar.
    s = 180
    p = Pic(s, s)
    flower(p, s / 2, s / 2, s * 0.3, C("pink"), "yellow")
    save("ui/loading_flower", p)


def make_logo():
    cols = ["pink", "teal", "purple"]
    for i, ch in enumerate("SPA"):
        s = 240
        p = Pic(s, s)
        m = p.mask()
        Pen(ImageDraw.Draw(m), 255).text(s / 2, s / 2 + 6, ch, 200)
        # A thick white rim and a soft plum line around it make the letter pop off any background.
        p.lay(m.filter(ImageFilter.GaussianBlur(7 * SS)).point(lambda v: 255 if v > 6 else 0), C("ink"), None)
        p.lay(m.filter(ImageFilter.GaussianBlur(5 * SS)).point(lambda v: 255 if v > 10 else 0), C("white"), None)
        p.lay(m, C(cols[i]), None)
        pen = p.pen(C("white", 150))
        pen.ellipse(s * 0.38, s * 0.3, 12, 8)
        p.flush(pen)
        save(f"logo/letter{i + 1}", p)
    # The caption under the logo: a ribbon with the salon's tools (no words to read).
    w, h = 700, 150
    p = Pic(w, h)
    p.shape(C("rose"), lambda pen: (pen.poly([(10, 40), (90, 40), (70, 85), (90, 130), (10, 130), (40, 85)]),
                                    pen.poly([(w - 10, 40), (w - 90, 40), (w - 70, 85), (w - 90, 130), (w - 10, 130), (w - 40, 85)])), ow=4)
    p.shape(C("pink"), lambda pen: pen.rect(60, 20, w - 60, h - 30, 30), ow=5)
    comb(p, w * 0.3, h * 0.45, 40)
    p.shape(C("white"), lambda pen: pen.poly(heart_points(w / 2, h * 0.44, 38)), outline=C("rose"), ow=4)
    scissors(p, w * 0.7, h * 0.45, 40)
    save("logo/caption", p)


def comb(p, x, y, s):
    def draw(pen):
        pen.rect(x - s * 1.1, y - s * 0.6, x + s * 1.1, y - s * 0.1, s * 0.2)
        for k in range(9):
            tx = x - s * 0.95 + k * s * 0.24
            pen.rect(tx - s * 0.06, y - s * 0.2, tx + s * 0.06, y + s * 0.6, s * 0.05)
    p.shape(C("white"), draw, outline=C("rose"), ow=3)


def scissors(p, x, y, s):
    def draw(pen):
        pen.line([(x - s * 0.9, y - s * 0.55), (x + s * 0.6, y + s * 0.35)], s * 0.22)
        pen.line([(x - s * 0.9, y + s * 0.55), (x + s * 0.6, y - s * 0.35)], s * 0.22)
    p.shape(C("white"), draw, outline=C("rose"), ow=3)
    for k in (-1, 1):
        p.shape(C("yellow"), lambda pen, kk=k: pen.ellipse(x + s * 0.85, y + kk * s * 0.45, s * 0.3, s * 0.26), outline=C("rose"), ow=3)


# ---------------------------------------------------------------------------------------------
# Backgrounds: 1920 x 1080, flat bands and soft round shapes (they compress well).

def background(name, base, band_cols, deco):
    w, h = 1920, 1080
    p = Pic(w, h, C(base))
    pen = p.pen(C(base))
    # Wide soft stripes, like salon wallpaper.
    for k in range(0, 12, 2):
        pen.rect(k * 170, 0, k * 170 + 170, h, fill=C(band_cols[0]))
    p.flush(pen)
    deco(p, w, h)
    save(name, p)


def bokeh(p, w, h, cols, seed):
    pen = p.pen(C("white", 0))
    for k in range(18):
        x = (k * 397 + seed * 131) % w
        y = (k * 233 + seed * 71) % (h - 200)
        r = 30 + (k * 37) % 70
        pen.ellipse(x, y, r, fill=C(cols[k % len(cols)], 90))
    p.flush(pen)


def deco_splash(p, w, h):
    bokeh(p, w, h, ["white", "yellow", "pink_light"], 3)
    # rolling hills at the bottom
    p.shape(C("mint"), lambda pen: (pen.ellipse(400, h + 120, 700, 320), pen.ellipse(1500, h + 160, 800, 340)), ow=0, outline=None)
    p.shape(C("green"), lambda pen: pen.ellipse(960, h + 260, 1100, 320), outline=None)
    for k in range(8):
        sparkle_star(p, 120 + k * 240, 90 + (k % 3) * 60, 18 + (k % 2) * 10, C("white"))


def deco_menu(p, w, h):
    bokeh(p, w, h, ["white", "pink_light"], 5)
    # bunting across the top
    pen = p.pen(C("white"))
    pen.arc(960, -1400, 1800, 1480, 60, 120, 6, fill=C("ink", 120))
    p.flush(pen)
    cols = ["pink", "yellow", "teal", "purple", "orange", "green"]
    for k in range(13):
        x = 60 + k * 150
        t = (x - 960) / 1800
        y = -1400 + 1480 * math.sqrt(max(0.0, 1 - t * t))
        p.shape(C(cols[k % 6]), lambda pen, x=x, y=y: pen.poly([(x - 44, y - 4), (x + 44, y - 4), (x, y + 70)]), ow=3)
    # the floor
    p.shape(C("lilac"), lambda pen: pen.rect(-20, h - 150, w + 20, h + 20), outline=C("purple"), ow=4)
    pen = p.pen(C("lilac_pale", 160))
    for k in range(0, 20, 2):
        pen.rect(k * 100, h - 150, k * 100 + 100, h, fill=C("lilac_pale", 90))
    p.flush(pen)


def deco_loading(p, w, h):
    bokeh(p, w, h, ["white", "sky_pale", "pink_light"], 8)
    for k in range(10):
        sparkle_star(p, 100 + (k * 373) % 1720, 80 + (k * 211) % 900, 16 + (k % 3) * 8, C("white"))


def make_backgrounds():
    background("bg/splash", "sky", ["sky_pale"], deco_splash)
    background("bg/menu", "pink_light", ["pink_pale"], deco_menu)
    background("bg/loading", "lilac", ["lilac_pale"], deco_loading)
    # The board that slides in behind the logo on the splash screen.
    w, h = 1400, 820
    p = Pic(w, h)
    p.shape(C("blue"), lambda pen: pen.rect(10, 10, w - 10, h - 10, 120), outline=C("white"), ow=10)
    p.shape(C("sky"), lambda pen: pen.rect(40, 40, w - 40, h - 40, 100), outline=None)
    bokeh(p, w, h, ["white", "sky_pale"], 11)
    save("bg/splash_board", p)


# ---------------------------------------------------------------------------------------------

def contact_sheet(file):
    cell = 170
    cols = 10
    rows = (len(WRITTEN) + cols - 1) // cols
    sheet = Image.new("RGBA", (cols * cell, rows * (cell + 22)), (70, 70, 90, 255))
    d = ImageDraw.Draw(sheet)
    font = ImageFont.truetype(FONT, 11)
    for i, (path, img) in enumerate(WRITTEN):
        x, y = (i % cols) * cell, (i // cols) * (cell + 22)
        thumb = img.copy()
        thumb.thumbnail((cell - 10, cell - 10))
        checker = Image.new("RGBA", (cell - 10, cell - 10), (120, 120, 140, 255))
        sheet.alpha_composite(checker, (x + 5, y + 5))
        sheet.alpha_composite(thumb, (x + 5 + (cell - 10 - thumb.width) // 2, y + 5 + (cell - 10 - thumb.height) // 2))
        d.text((x + 5, y + cell + 2), path, fill=(255, 255, 255, 255), font=font)
    sheet.save(file)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--sheet", help="also write a contact sheet of every picture to this PNG (not committed)")
    parser.add_argument("--only", help="draw only pictures whose group is named here (girls, designs, buttons, ...)")
    args = parser.parse_args()
    groups = {"backgrounds": make_backgrounds, "girls": make_girls, "designs": make_designs, "buttons": make_buttons,
              "marks": make_marks, "panels": make_panels, "bar": make_bar, "logo": make_logo}
    for name, make in groups.items():
        if args.only and name not in args.only.split(","):
            continue
        make()
    if args.sheet:
        contact_sheet(args.sheet)
    total = sum(f.stat().st_size for f in OUT.rglob("*.png"))
    print(f"{len(WRITTEN)} pictures written; data/sprites holds {total / 1024:.0f} KB")


if __name__ == "__main__":
    sys.exit(main())
