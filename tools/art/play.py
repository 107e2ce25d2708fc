"""The play scenes' shared kit: the pointing hand that shows a stuck child the way."""
from .kit import C, Pic, art_group, save, shade

# Where the fingertip is in the picture: the game puts the hand's pivot there, so the tip is
# exactly on the point it shows (kept in step with play/hint_hand.cpp).
HAND_W, HAND_H = 170, 250
TIP = (30, 14)


@art_group("play")
def make_hint_hand():
    p = Pic(HAND_W, HAND_H)
    skin = C("peach")
    tx, ty = TIP
    # A soft glow round the fingertip, so the point stands out on any hair colour.
    p.shape(C("white", 150), lambda pen: pen.ellipse(tx, ty + 8, 12), outline=None)
    # The index finger, pointing straight up from the fist.
    p.shape(skin, lambda pen: pen.rect(tx - 22, ty, tx + 22, 150, 22), ow=5)
    # The fist: three folded fingers and the palm, one rounded block.
    p.shape(skin, lambda pen: pen.rect(tx - 22, 112, 142, 206, 40), ow=5)
    # Knuckle folds of the other fingers.
    pen = p.pen(shade(skin, 0.78))
    for x in (78, 108):
        pen.line([(x, 118), (x, 146)], 5)
    p.flush(pen)
    # The thumb lying across the front of the fist.
    p.shape(skin, lambda pen: pen.oval(68, 176, 44, 20, -18), ow=5)
    # The fingernail, a light round at the tip.
    pen = p.pen(C("pink_pale"))
    pen.rect(tx - 12, ty + 8, tx + 12, ty + 34, 11)
    p.flush(pen)
    # A bright sleeve cuff, the game's pink.
    p.shape(C("pink"), lambda pen: pen.rect(tx - 14, 198, 150, 240, 16), ow=5)
    pen = p.pen(C("pink_light"))
    pen.rect(tx - 4, 206, 142, 214, 4)
    p.flush(pen)
    save("play/hint_hand", p)
