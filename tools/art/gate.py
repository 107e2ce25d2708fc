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


# The sand-timer the gate shows while it rests after three wrong answers: a glass on a purple
# stand, and the sand of each bulb as a picture of its own, which the game crops from the
# bottom up (the top bulb's sand sinks away, the bottom bulb's pile grows), so no words are needed.
TIMER_W, TIMER_H = 360, 560
BULB_W, BULB_H = 240, 220           # each bulb's sand picture
BULB_X, TOP_Y, BOTTOM_Y = 60, 60, 280   # where they sit on the timer


def top_bulb(x, y):
    return [(x + 10, y), (x + 230, y), (x + 230, y + 60), (x + 132, y + 210), (x + 132, y + 220),
            (x + 108, y + 220), (x + 108, y + 210), (x + 10, y + 60)]


def bottom_bulb(x, y):
    return [(x + 108, y), (x + 132, y), (x + 132, y + 10), (x + 230, y + 160), (x + 230, y + 220),
            (x + 10, y + 220), (x + 10, y + 160), (x + 108, y + 10)]


@art_group("gate")
def make_sand_timer():
    w, h = TIMER_W, TIMER_H
    p = Pic(w, h)
    # The glass, pale and see-through, with the stand's pillars behind its sides.
    for x in (22, w - 44):
        p.shape(shade(C("purple"), 0.9), lambda pen, x=x: pen.rect(x, 40, x + 22, h - 40, 10), ow=4)
    glass = C("sky", 110)
    p.shape(glass, lambda pen: pen.poly(top_bulb(BULB_X, TOP_Y)), outline=C("ink"), ow=5)
    p.shape(glass, lambda pen: pen.poly(bottom_bulb(BULB_X, BOTTOM_Y)), outline=C("ink"), ow=5)
    # The thin stream falling through the neck.
    p.shape(C("gold"), lambda pen: pen.rect(w / 2 - 4, TOP_Y + 215, w / 2 + 4, BOTTOM_Y + 200, 3), outline=None)
    # The caps of the stand, top and bottom.
    for y in (8, h - 58):
        p.shape(C("purple"), lambda pen, y=y: pen.rect(8, y, w - 8, y + 50, 22), ow=5)
    white = p.pen(C("white", 170))
    white.line([(BULB_X + 34, TOP_Y + 22), (BULB_X + 34, TOP_Y + 62)], 8)
    white.line([(BULB_X + 34, BOTTOM_Y + 160), (BULB_X + 34, BOTTOM_Y + 196)], 8)
    p.flush(white)
    save("gate/timer", p)
    # The sand of each bulb, filling the bulb's inside.
    for name, bulb in (("gate/sand_top", top_bulb), ("gate/sand_bottom", bottom_bulb)):
        p = Pic(BULB_W, BULB_H)
        p.shape(C("yellow"), lambda pen, bulb=bulb: pen.poly(bulb(0, 0)), outline=C("gold"), ow=3)
        save(name, p)
