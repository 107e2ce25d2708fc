"""The promotion module's pictures: the promotion panels' frames and buttons, the more-apps page,
the no-internet panel and the slow-frame warning, the built-in apps' icons, and the pictures and
descriptors the demo's loopback promotion server hands out (data/promo_server/)."""
import json
import math

from PIL import Image

from .kit import (C, OUT, Pic, ROOT, art_group, g_cross, g_grid, g_play, round_button, save, shade, sparkle_star,
                  star_points)

SERVER = ROOT / "data" / "promo_server"

# The maker's other apps: (file name, title, package id, colour, glyph). The first four are the
# more-apps page's built-in list; the server promotes all of them, and this app too (each
# handler must leave its own entry out where it should).
APPS = [
    ("pony", "Pony Pals Salon", "com.brelmgames.ponysalon", "purple", "pony"),
    ("cake", "Cupcake Bakery", "com.brelmgames.cupcakes", "orange", "cake"),
    ("nails", "Nail Art Party", "com.brelmgames.nailparty", "rose", "polish"),
    ("bath", "Bubble Bath Pets", "com.brelmgames.bubblepets", "teal", "bubbles"),
    ("crown", "Princess Dress Up", "com.brelmgames.princess", "gold", "crown"),
    ("icecream", "Ice Cream Truck", "com.brelmgames.icecream", "sky", "cone"),
]
THIS_APP = ("braid", "Braid Salon Spa", "com.brelmgames.braidsalon", "pink", "crown")


# ---------------------------------------------------------------------------------------------
# The glyphs of the app icons: one big friendly thing per app, no words.

def glyph(p, kind, x, y, s):
    if kind == "pony":
        p.shape(C("white"), lambda pen: (pen.ellipse(x, y + s * 0.1, s * 0.62, s * 0.7),
                                         pen.poly([(x - s * 0.5, y - s * 0.45), (x - s * 0.3, y - s * 0.95), (x - s * 0.1, y - s * 0.5)]),
                                         pen.poly([(x + s * 0.1, y - s * 0.5), (x + s * 0.3, y - s * 0.95), (x + s * 0.5, y - s * 0.45)])))
        p.shape(C("pink"), lambda pen: pen.ellipse(x, y + s * 0.45, s * 0.42, s * 0.28), outline=None)
        pen = p.pen(C("ink"))
        pen.ellipse(x - s * 0.25, y - s * 0.05, s * 0.09)
        pen.ellipse(x + s * 0.25, y - s * 0.05, s * 0.09)
        p.flush(pen)
        p.shape(C("yellow"), lambda pen: pen.poly(star_points(x, y - s * 0.7, s * 0.25, s * 0.1)), ow=2)
    elif kind == "cake":
        p.shape(C("peach"), lambda pen: pen.poly([(x - s * 0.6, y), (x + s * 0.6, y), (x + s * 0.42, y + s * 0.85), (x - s * 0.42, y + s * 0.85)]))
        p.shape(C("pink_light"), lambda pen: (pen.ellipse(x, y - s * 0.1, s * 0.7, s * 0.35), pen.ellipse(x, y - s * 0.45, s * 0.45, s * 0.3)))
        p.shape(C("red"), lambda pen: pen.ellipse(x, y - s * 0.8, s * 0.16))
    elif kind == "polish":
        p.shape(C("white"), lambda pen: pen.rect(x - s * 0.2, y - s * 0.95, x + s * 0.2, y - s * 0.3, s * 0.08))
        p.shape(C("pink"), lambda pen: pen.rect(x - s * 0.5, y - s * 0.35, x + s * 0.5, y + s * 0.85, s * 0.3))
        pen = p.pen(C("white", 150))
        pen.rect(x - s * 0.32, y - s * 0.2, x - s * 0.15, y + s * 0.6, s * 0.08)
        p.flush(pen)
    elif kind == "bubbles":
        for bx, by, br in ((-0.35, 0.25, 0.45), (0.35, -0.25, 0.38), (0.3, 0.55, 0.25), (-0.4, -0.55, 0.22)):
            p.shape(C("sky_pale"), lambda pen, bx=bx, by=by, br=br: pen.ellipse(x + s * bx, y + s * by, s * br))
            pen = p.pen(C("white"))
            pen.ellipse(x + s * (bx - br * 0.35), y + s * (by - br * 0.35), s * br * 0.22)
            p.flush(pen)
    elif kind == "crown":
        p.shape(C("yellow"), lambda pen: pen.poly([(x - s * 0.8, y + s * 0.55), (x - s * 0.8, y - s * 0.45), (x - s * 0.4, y),
                                                    (x, y - s * 0.7), (x + s * 0.4, y), (x + s * 0.8, y - s * 0.45),
                                                    (x + s * 0.8, y + s * 0.55)]))
        for gx, col in ((-0.45, "red"), (0, "sky"), (0.45, "green")):
            p.shape(C(col), lambda pen, gx=gx: pen.ellipse(x + s * gx, y + s * 0.25, s * 0.13), ow=2)
    elif kind == "cone":
        p.shape(C("peach"), lambda pen: pen.poly([(x - s * 0.45, y), (x + s * 0.45, y), (x, y + s)]))
        p.shape(C("mint"), lambda pen: pen.ellipse(x - s * 0.22, y - s * 0.2, s * 0.35))
        p.shape(C("pink_light"), lambda pen: pen.ellipse(x + s * 0.22, y - s * 0.25, s * 0.35))
        p.shape(C("red"), lambda pen: pen.ellipse(x, y - s * 0.7, s * 0.14))


def app_icon(colour, kind, size=256):
    p = Pic(size, size)
    p.shape(shade(C(colour), 0.8), lambda pen: pen.rect(6, 10, size - 6, size - 4, size * 0.24), ow=4)
    p.shape(C(colour), lambda pen: pen.rect(12, 8, size - 12, size - 14, size * 0.22), outline=None)
    pen = p.pen(C("white", 70))
    pen.ellipse(size * 0.3, size * 0.25, size * 0.26, size * 0.14)
    p.flush(pen)
    glyph(p, kind, size / 2, size / 2, size * 0.3)
    return p


def app_banner(colour, kind, w=480, h=270, extra=0.0):
    """A wide promotional picture: the app's glyph on its colour with sparkles; `extra` moves the
    sparkles (frames of an animated banner)."""
    p = Pic(w, h)
    p.shape(C(colour), lambda pen: pen.rect(4, 4, w - 4, h - 4, 48), outline=C("white"), ow=6)
    pen = p.pen(C("white", 60))
    for k in range(5):
        pen.ellipse(60 + k * 95, h * 0.8 - (k % 2) * 40, 40 + k * 4)
    p.flush(pen)
    glyph(p, kind, w * 0.5, h * 0.5, h * 0.3)
    for k in range(4):
        a = extra * 2 * math.pi + k * math.pi / 2
        sparkle_star(p, w * 0.5 + math.cos(a) * w * 0.36, h * 0.5 + math.sin(a) * h * 0.32, 14 + (k % 2) * 6, C("white"))
    return p


# ---------------------------------------------------------------------------------------------
# What the game shows.

@art_group("promo_ui")
def make_promo_ui():
    round_button("promo/close", "red", g_cross, size=110)
    round_button("promo/play", "green", g_play)
    round_button("promo/more_apps", "lilac", g_grid)
    # The frame of a promotion panel: a white card with a pink edge and a star in the corner
    # (the picture sits inside it).
    for name, (w, h) in {"promo/frame": (520, 320), "promo/frame_square": (300, 300)}.items():
        p = Pic(w, h)
        p.shape(C("pink"), lambda pen: pen.rect(6, 6, w - 6, h - 6, 60), ow=5)
        p.shape(C("white"), lambda pen: pen.rect(20, 20, w - 20, h - 20, 48), outline=None)
        sparkle_star(p, w - 40, 40, 22, C("yellow"))
        save(name, p)
    # The more-apps page: a tall board, and the card behind each row.
    w, h = 1240, 900
    p = Pic(w, h)
    p.shape(C("purple"), lambda pen: pen.rect(8, 8, w - 8, h - 8, 110), ow=6)
    p.shape(C("lilac_pale"), lambda pen: pen.rect(26, 26, w - 26, h - 26, 96), outline=None)
    for k in range(6):
        sparkle_star(p, 80 + k * 216, 60, 16 + (k % 2) * 8, C("yellow"))
    save("promo/page", p)
    w, h = 1000, 150
    p = Pic(w, h)
    p.shape(C("white"), lambda pen: pen.rect(6, 6, w - 6, h - 6, 60), outline=C("lilac"), ow=5)
    save("promo/row", p)
    # No internet: a cloud with a broken signal.
    s = 260
    p = Pic(s, s)
    p.shape(C("white"), lambda pen: (pen.ellipse(90, 150, 62), pen.ellipse(160, 135, 72), pen.ellipse(130, 175, 90, 45)),
            outline=C("sky"), ow=6)
    pen = p.pen(C("grey_dark"))
    for r in (30, 55, 80):
        pen.arc(130, 170, r, r, 220, 320, 10)
    pen.line([(70, 70), (200, 210)], 16, fill=C("red"))
    p.flush(pen)
    save("promo/no_internet", p)
    # The slow-frame warning: a sleepy snail.
    s = 200
    p = Pic(s, s)
    p.shape(C("mint"), lambda pen: pen.rect(30, 120, 180, 160, 20))
    p.shape(C("orange"), lambda pen: pen.ellipse(100, 100, 58))
    pen = p.pen(shade(C("orange"), 0.7))
    pen.arc(100, 100, 35, 35, 0, 300, 8)
    pen.arc(100, 100, 14, 14, 0, 300, 6)
    p.flush(pen)
    p.shape(C("mint"), lambda pen: pen.ellipse(165, 110, 22))
    pen = p.pen(C("ink"))
    pen.line([(160, 90), (150, 55)], 5)
    pen.line([(172, 90), (180, 55)], 5)
    pen.arc(168, 112, 7, 4, 20, 160, 3)
    p.flush(pen)
    save("promo/slow", p)
    # The more-games button's pictures, cycled once a second.
    for k, colour in enumerate(("pink", "teal", "gold")):
        p = Pic(160, 160)
        p.shape(C(colour), lambda pen: pen.ellipse(80, 82, 70), ow=5)
        g_grid(p, 80, 80, 48)
        sparkle_star(p, 124 - k * 20, 36 + k * 10, 14, C("white"))
        save(f"promo/more_games{k + 1}", p)


@art_group("promo_apps")
def make_app_icons():
    for name, _, _, colour, kind in APPS[:4]:
        save(f"promo/apps/{name}", app_icon(colour, kind))


# ---------------------------------------------------------------------------------------------
# The demo's promotion server: pictures in three formats and the four descriptors, with "{base}"
# where the server puts its own address.

def on_white(img):
    """JPEG and GIF keep no soft transparency: the rounded corners go on white, not black."""
    flat = Image.new("RGB", img.size, (255, 255, 255))
    flat.paste(img, (0, 0), img)
    return flat


def descriptor(version, entries):
    apps = [{"AppTitle": title, "IconUrl": "{base}" + url, "Id": pid} for title, url, pid in entries]
    return json.dumps({"Version": version, "AppsList-Android": apps, "AppsList-iOS": []}, indent=2) + "\n"


@art_group("promo_server")
def make_server_files():
    icons = SERVER / "icons"
    banners = SERVER / "banners"
    for folder in (icons, banners, SERVER / "promo"):
        folder.mkdir(parents=True, exist_ok=True)
    listed = APPS + [THIS_APP]
    for name, _, _, colour, kind in listed:
        app_icon(colour, kind).final().save(icons / f"{name}.png", optimize=True)
        on_white(app_banner(colour, kind).final()).save(banners / f"{name}.jpg", quality=88)
    # An animated banner (the animated-picture player's format).
    frames = [on_white(app_banner("purple", "pony", extra=k / 8).final()) for k in range(8)]
    frames[0].save(banners / "pony_animated.gif", save_all=True, append_images=frames[1:], duration=120, loop=0)
    icon_entries = [(title, f"/icons/{name}.png", pid) for name, title, pid, _, _ in listed]
    banner_entries = [(title, f"/banners/{name}.jpg", pid) for name, title, pid, _, _ in listed]
    (SERVER / "promo" / "Lumaroo_GifData.json").write_text(descriptor(3, banner_entries))
    (SERVER / "promo" / "Lumaroo_NativeAds.json").write_text(descriptor(3, icon_entries))
    (SERVER / "promo" / "Lumaroo_SelfCrossPromo.json").write_text(descriptor(3, icon_entries))
    (SERVER / "promo" / "Lumaroo_MoreApps.json").write_text(descriptor(3, icon_entries))
