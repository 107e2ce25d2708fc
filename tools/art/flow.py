"""The flow module's pictures: the start-up screens and menus (backgrounds, the girls' badges
and portraits, the splash mascot, the fourteen design cards, buttons, marks, panels, the loading
bar, the logo)."""
import math

from PIL import Image, ImageDraw, ImageFilter

from .kit import (C, GIRLS, HAIR, PALETTE, Pen, Pic, SKIN, SS, art_group, back_hair, background, band, bead,
                  body, bokeh, bow, braid, coin_pill, comb, draw_girl, face, flower, fringe, g_arrow, g_check, g_cross,
                  g_door, g_grid, g_house, g_play, g_shield, g_speaker, g_star, girl_pic, hair_shine,
                  heart_points, outline_of, round_button, save, scissors, shade, sparkle_star, star_points, OUT)


# ---------------------------------------------------------------------------------------------
# Backgrounds.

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


@art_group("backgrounds")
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
# The girls (character buttons, portraits and the splash mascot).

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


@art_group("girls")
def make_girls():
    for i, g in enumerate(GIRLS):
        save(f"characters/girl{i + 1}", girl_badge(i, g, 220))        # the design menu's row
        save(f"characters/portrait{i + 1}", girl_badge(i, g, 440))    # the character menu's pages
    # The splash mascot: the first girl, large, waving from behind the logo.
    w, h = 560, 640
    p = girl_pic(1, w, h)
    sparkle_star(p, w * 0.14, h * 0.18, 30, C("yellow"))
    sparkle_star(p, w * 0.86, h * 0.3, 22, C("pink"))
    save("characters/mascot", p)


# ---------------------------------------------------------------------------------------------
# The fourteen hair designs: the finished look of each, on its own card.

def design_card(number, bg, hair, skin, draw_back, draw_hang, draw_front, fr="scallop", shirt="white", eyes="brown"):
    s = 480
    p = Pic(s, s)
    p.shape(C(bg), lambda pen: pen.rect(10, 10, s - 10, s - 10, 70), ow=8)
    pen = p.pen(C("white", 90))
    for k in range(7):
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
    # Five little braids a side, parted at her face: seen from the front her eyes, cheeks and
    # lips (the make-over's work) stay in sight.
    beads = ["yellow", "pink", "teal", "white", "orange"]
    for k in range(10):
        side = -1 if k < 5 else 1
        x0 = cx + side * (0.62 * r + 0.1 * r * (k % 5))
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


@art_group("designs")
def make_designs():
    for number, (bg, hair, skin, back, hang, front, fr, shirt, eyes) in DESIGNS.items():
        design_card(number, bg, hair, skin, back, hang, front, fr, shirt, eyes)


# ---------------------------------------------------------------------------------------------
# What a lock shows of what opens it: a small card of the design to finish, or the
# free-character bar. Drawn from the design cards as saved above, so a card changes in one place.

def g_key(p, x, y, s):
    """A gold key lying on its side: the hint is what opens the lock."""
    p.shape(C("gold"), lambda pen: (pen.ellipse(x - s * 0.55, y, s * 0.42),
                                    pen.rect(x - s * 0.2, y - s * 0.13, x + s * 0.95, y + s * 0.13, s * 0.06),
                                    pen.rect(x + s * 0.45, y, x + s * 0.62, y + s * 0.42, s * 0.05),
                                    pen.rect(x + s * 0.75, y, x + s * 0.92, y + s * 0.34, s * 0.05)), ow=3)
    pen = p.pen(C("cream"))
    pen.ellipse(x - s * 0.55, y, s * 0.17)
    p.flush(pen)


def hint_card(number):
    s, rim = 200, 12
    p = Pic(s, s)
    p.shape(C("white"), lambda pen: pen.rect(6, 6, s - 6, s - 6, 36), outline=C("ink"), ow=4)
    inner = s - 2 * (6 + rim)
    card = Image.open(OUT / f"designs/{number}.png").convert("RGBA").resize((inner * SS, inner * SS), Image.LANCZOS)
    p.img.alpha_composite(card, ((6 + rim) * SS, (6 + rim) * SS))
    # The key badge in the corner nearest the padlock.
    p.shape(C("yellow"), lambda pen: pen.ellipse(40, 40, 34), outline=C("white"), ow=5)
    g_key(p, 42, 40, 26)
    save(f"hints/design{number}", p)


def hint_bar():
    """The completion panel's free-character bar, small: partly filled, a star at its end."""
    w, h = 300, 112
    p = Pic(w, h)
    p.shape(C("white"), lambda pen: pen.rect(6, 22, w - 56, h - 22, 34), outline=C("pink"), ow=6)
    fill_to = 6 + (w - 62) * 3 // 5
    p.shape(C("pink"), lambda pen: pen.rect(16, 32, fill_to, h - 32, 24), outline=None)
    pen = p.pen(C("pink_light"))
    for k in range(0, 5):
        x = 28 + k * 36
        if x + 26 < fill_to:
            pen.poly([(x, h - 36), (x + 14, h - 36), (x + 26, 36), (x + 12, 36)])
    p.flush(pen)
    p.shape(C("yellow"), lambda pen: pen.poly(star_points(w - 52, h / 2, 48, 22)), outline=C("gold"), ow=5)
    pen = p.pen(C("white", 150))
    pen.ellipse(w - 62, h / 2 - 12, 7)
    p.flush(pen)
    save("hints/bar", p)


@art_group("locks")
def make_locks():
    # The veils of locked items: the card or the badge greys out under its padlock, and the whole
    # of it takes the tap. The padlock itself is ui/lock, on its own so that it can wiggle.
    s = 480
    p = Pic(s, s)
    pen = p.pen(C("white", 130))
    pen.rect(16, 16, s - 16, s - 16, 64)
    p.flush(pen)
    save("ui/lock_veil", p)
    s = 220
    p = Pic(s, s)
    pen = p.pen(C("white", 120))
    pen.ellipse(s / 2, s / 2, s / 2 - 8)
    p.flush(pen)
    save("ui/lock_veil_round", p)
    for number in DESIGNS:
        hint_card(number)
    hint_bar()


# ---------------------------------------------------------------------------------------------
# Buttons, marks, panels, the loading bar and the logo.

@art_group("buttons")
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


@art_group("marks")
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
    padlock = save("ui/lock", p).resize((220, 220), Image.LANCZOS)
    # The veil of a locked design card: the card greys out under a big padlock.
    s = 480
    p = Pic(s, s)
    pen = p.pen(C("white", 130))
    pen.rect(16, 16, s - 16, s - 16, 64)
    p.flush(pen)
    img = p.final()
    img.alpha_composite(padlock, ((s - 220) // 2, (s - 220) // 2 + 20))
    save("ui/lock_card", img)
    # The tick of the chosen girl.
    s = 90
    p = Pic(s, s)
    p.shape(C("green"), lambda pen: pen.ellipse(s / 2, s / 2, s / 2 - 9), outline=C("white"), ow=5)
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


@art_group("panels")
def make_panels():
    for name, (w, h, col) in {"ui/panel": (1000, 640, "cream"), "ui/panel_small": (620, 300, "cream"),
                              "ui/strip": (1500, 250, "pink_pale")}.items():
        p = Pic(w, h)
        p.shape(C("pink"), lambda pen: pen.rect(8, 8, w - 8, h - 8, min(w, h) * 0.18), ow=6)
        p.shape(C(col), lambda pen: pen.rect(24, 24, w - 24, h - 24, min(w, h) * 0.15), outline=None)
        save(name, p)
    # The coin balance of the design menu and the amount a finished look paid: a coin and room
    # for a number, no words.
    save("ui/coins", coin_pill(300, 140))
    # The dimmed backdrop behind an open panel: one translucent pixel block, stretched.
    p = Pic(16, 16, (*PALETTE["ink"], 150))
    save("ui/dim", p)


@art_group("bar")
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


@art_group("logo")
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
