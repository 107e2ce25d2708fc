"""The drawing kit every module's art is made with: palette, Pic and Pen, shapes, the girls.

A module's art file (tools/art/<module>.py) declares groups of pictures; each draws Pics and
saves them under their resource path (the path the scenes name):

    from .kit import C, Pic, art_group, draw_girl, girl, save, sparkle_star

    @art_group("spa")
    def make_spa():
        p = Pic(900, 1200)                                   # target pixels
        draw_girl(p, 450, 420, 200, girl(2, mouth="open"), layers=("body", "face"))
        sparkle_star(p, 120, 160, 40, C("yellow"))
        save("spa/girl2", p)                                 # data/sprites/spa/girl2.png

One style everywhere: bright flat colours, rounded shapes, soft darker outlines, and icons
instead of words (our players are four and cannot read yet). A Pic is drawn SS times larger
and scaled down, so edges are smooth; flat fills keep the files small. Colours are named once
in PALETTE (C("pink"), C("ink", 160)); skin tones, hair and eye colours in SKIN, HAIR, EYES.

The girls: GIRLS describes the six (skin, hair colour and cut, fringe, eyes, mouth, shirt,
freckles, her own hair thing); girl(n, **changes) gives girl n with traits changed;
draw_girl(p, cx, cy, r, g, view, layers) draws her at any size in any Pic, in layers (GIRL_LAYERS)
so a play scene can leave out the hair it draws itself; GIRL_VIEWS holds the views ("front";
a back view goes there). The pieces (back_hair, fringe, face, body, braid, bow, flower, bead,
band) draw on their own as well.
"""
import math
import pathlib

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
ROOT = pathlib.Path(__file__).resolve().parent.parent.parent
OUT = ROOT / "data" / "sprites"
SMALL_PNG = 30 * 1024       # most pictures stay under this; bigger ones are stored with a palette

WRITTEN = []                # (resource path, image) in order, for the contact sheet
GROUPS = []                 # (module, group, function) in the order the modules declare them


def art_group(name):
    """Declares the decorated function (no arguments) as one group of its module's pictures;
    tools/make_art.py calls it, and `--only NAME` picks it out."""
    def register(fn):
        GROUPS.append((fn.__module__.rsplit(".", 1)[-1], name, fn))
        return fn
    return register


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
    """Writes data/sprites/<path>.png (the resource path the scenes name) and returns the
    picture as drawn, so a later picture can reuse it."""
    img = pic_or_img.final() if isinstance(pic_or_img, Pic) else pic_or_img
    file = OUT / (path + ".png")
    file.parent.mkdir(parents=True, exist_ok=True)
    img.save(file, optimize=True)
    if file.stat().st_size > SMALL_PNG:
        # Flat art survives a 256-colour palette without visible change, at a third of the size.
        img.quantize(colors=256, method=Image.Quantize.FASTOCTREE, dither=Image.Dither.NONE).save(file, optimize=True)
    WRITTEN.append((path, img))
    return img


# ---------------------------------------------------------------------------------------------
# Hair pieces and the parts of a girl. Each draws onto a Pic in its own coordinates: head centre
# (cx, cy), radius r.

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
# The girls.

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


def girl(n, **changes):
    """Girl number `n` (1..6) as a description; `changes` override her traits for a picture of
    her in a play scene (girl(3, mouth="open", back="long"))."""
    if not 1 <= n <= len(GIRLS):
        raise ValueError(f"there is no girl {n}; the girls are numbered 1..{len(GIRLS)}")
    return dict(GIRLS[n - 1], **changes)


# The layers of a girl from back to front. A play scene that draws her hair itself (washed,
# braided) leaves out "back_hair" and "fringe", or draws only ("face",) on a head of its own.
GIRL_LAYERS = ("behind", "back_hair", "body", "face", "fringe", "front")


def draw_girl(p, cx, cy, r, g, view="front", layers=GIRL_LAYERS):
    """Draws a girl (a number 1..6 or a description from girl()) at any size: head centre
    (cx, cy), head radius r. With her hair she takes about 3 r across and reaches from about
    1.5 r above the head centre to 3.2 r below it (the bottom of her shirt)."""
    if isinstance(g, int):
        g = girl(g)
    draw = GIRL_VIEWS.get(view)
    if draw is None:
        raise ValueError(f"no {view!r} view of the girls yet (there are: {', '.join(GIRL_VIEWS)}); "
                         "add a drawing function to GIRL_VIEWS")
    draw(p, cx, cy, r, g, set(layers))


def draw_girl_front(p, cx, cy, r, g, layers):
    """The front view: the one every menu and card uses."""
    hair = HAIR[g["hair"]]
    skin = (*SKIN[g["skin"]], 255)
    extra = g["extra"]
    if "behind" in layers:
        girl_extra_behind(p, cx, cy, r, hair, extra)
    if "back_hair" in layers:
        back_hair(p, cx, cy, r, hair, g["back"])
    if "body" in layers:
        body(p, cx, cy, r, skin, C(g["shirt"]))
    if "face" in layers:
        face(p, cx, cy, r, skin, g["eyes"], g["eye_kind"], g["mouth"], g["freckles"])
    if "fringe" in layers:
        fringe(p, cx, cy, r, hair, g["fringe"])
    if "front" in layers:
        girl_extra_front(p, cx, cy, r, extra)


# Views of the girls by name. A back view (her hair seen from behind, as a braiding scene works
# on it) is a function of the same shape as draw_girl_front added here; it draws the same
# layers, with "back_hair" over the head and no face.
GIRL_VIEWS = {"front": draw_girl_front}


def girl_extra_behind(p, cx, cy, r, hair, extra):
    """The part of her own hairdo that hangs behind her head (puffs, pigtails, ponytail)."""
    if extra == "puffs":
        for side in (-1, 1):
            p.shape((*hair, 255), lambda pen, s=side: pen.ellipse(cx + s * 1.0 * r, cy - 0.9 * r, 0.5 * r), ow=r * 0.04)
    if extra == "pigtails":
        for side in (-1, 1):
            p.shape((*hair, 255), lambda pen, s=side: pen.oval(cx + s * 1.15 * r, cy + 0.2 * r, 0.32 * r, 0.75 * r, s * -18),
                    ow=r * 0.04)
    if extra == "ponytail":
        p.shape((*hair, 255), lambda pen: pen.oval(cx + 1.0 * r, cy + 0.1 * r, 0.36 * r, 1.0 * r, -22), ow=r * 0.04)


def girl_extra_front(p, cx, cy, r, extra):
    """Her hair things in front: bow, clip, headband, beads, bands."""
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


def girl_pic(g, w, h, view="front", layers=GIRL_LAYERS):
    """A picture w x h of one girl standing in it as the splash mascot does: head centre at
    (w / 2, 0.42 h), head radius 0.26 w."""
    p = Pic(w, h)
    draw_girl(p, w / 2, h * 0.42, w * 0.26, g, view, layers)
    return p


def sparkle_star(p, x, y, s, colour):
    p.shape(colour, lambda pen: pen.poly(star_points(x, y, s, s * 0.42, 4, -90)), ow=s * 0.12)


# ---------------------------------------------------------------------------------------------
# Round buttons and the white glyphs that sit on them.

def coin(p, x, y, s):
    """A gold coin with a star, radius `s`, centred at (x, y)."""
    p.shape(C("gold"), lambda pen: pen.ellipse(x, y, s), ow=s * 0.12)
    p.shape(C("yellow"), lambda pen: pen.ellipse(x, y, s * 0.74), outline=None)
    white = p.pen(C("white", 160))
    white.arc(x, y, s * 0.55, s * 0.55, 200, 260, s * 0.12)
    p.flush(white)
    p.shape(C("gold"), lambda pen: pen.poly(star_points(x, y, s * 0.42, s * 0.2)), outline=None)


def coin_pill(w, h):
    """A white pill edged in gold with a coin at its left end; the right part is left for an
    amount (drawn in, or written over it by the game)."""
    p = Pic(w, h)
    p.shape(C("white"), lambda pen: pen.rect(6, 14, w - 6, h - 14, 50), outline=C("gold"), ow=6)
    coin(p, 70, h / 2, 46)
    return p


def round_button(name, colour, glyph, size=160):
    p = Pic(size, size)
    c = size / 2
    # The edge below the face, its outline included, stays inside the picture: a round button
    # with a flat-cut bottom looks broken.
    p.shape(shade(C(colour), 0.82), lambda pen: pen.ellipse(c, c + 3, c - 13), ow=5)     # the button's edge
    p.shape(C(colour), lambda pen: pen.ellipse(c, c - 2, c - 16), outline=None)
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


# ---------------------------------------------------------------------------------------------
# The salon's tools, drawn as icons.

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
