"""The grown-up's gate: its big panel and its number keys (the digits are text on them)."""
from .kit import C, Pic, art_group, save, shade


@art_group("gate")
def make_gate():
    w, h = 1240, 1050
    p = Pic(w, h)
    p.shape(C("lilac"), lambda pen: pen.rect(8, 8, w - 8, h - 8, 120), ow=6)
    p.shape(C("cream"), lambda pen: pen.rect(26, 26, w - 26, h - 26, 104), outline=None)
    save("gate/panel", p)
    s = 200
    p = Pic(s, s)
    p.shape(shade(C("purple"), 0.8), lambda pen: pen.rect(8, 14, s - 8, s - 6, 46), ow=5)
    p.shape(C("purple"), lambda pen: pen.rect(14, 10, s - 14, s - 16, 40), outline=None)
    save("gate/key", p)
