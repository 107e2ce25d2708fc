"""The braid module's scenes: braid making "BraidScene" (5) and the decoration "BraidDecoration" (6).

BraidScene: the girl from behind on a canvas whose units are also the world's (the camera is
540 units high), so the brush's tip, the guides' dots and the finger meet. Every design has its
strands (layers), guides, finished sides and buns in the scene, switched off; the controller
shows the chosen design's as the child traces. The pictures and where they go come from the art
tool (tools/art/braid.py writes braid_layout.json next to this file).

BraidDecoration: the girl, her hair, the braids and the hair pins in the world (a camera 5.4
units high, so 1 unit is 100 design units), the colour palettes, the pin panel, the spray bottle
and the buttons on the canvas. "HairPins" is a root object at the origin: the pins the child
places are its children, kept into the dress-up scene.
"""
import json
import math
import pathlib

from .kit import (GIRLS, ICON, animation, box_area, build_entry, button, camera, canvas, clip, component, event,
                  icon_button, image, key, obj, panel, particles, ref, sound, sprite)

LAYOUT = json.loads((pathlib.Path(__file__).resolve().parent / "braid_layout.json").read_text())
PLACES = LAYOUT["places"]
DESIGNS = [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14, 15]
BRUSH_HOME = (420, -330)      # beside her shoulder, off the braids' bands (BraidScene::kBrushHome)
BAND_HOME = (700, -330)
DOT = 70                          # a dot's picture; its trigger area is a little larger
DOT_AREA = 84
TIP = 44


def field_name(design, kind):
    """The controller's field for a design's arrows / layers / sides / buns."""
    if design == 1:
        return {"arrows": "Arrows", "layers": "Design1Layers", "sides": "sides", "buns": "Buns"}[kind]
    if kind == "arrows":
        return f"ArrowsD{design}"
    if kind == "layers":
        return f"Design{design}Layers"
    if kind == "sides":
        return {2: "Side2D2", 3: "Side3D3"}.get(design, f"SideD{design}")
    return {2: "D2Bun2", 3: "D3Bun3"}.get(design, f"D{design}Bun")


def own_hair(o, picture):
    """`o` showing the playing girl's picture "<picture><n>" once it shows (a spray replaces it)."""
    o["components"].append(component("GirlPicture", Picture=picture))
    return o


def placed(name, path, active=False, rotation=None, raycast=False):
    x, y, w, h = PLACES[path] if path in PLACES else (0, 0, 8, 8)
    return obj(name, (x, y), (w, h), [image(path, raycast=raycast)], active=active, rotation=rotation)


def guide(n, dots):
    """Arrow guide n: popped down (scale 0) until the brush is held; child 0 holds its dots in
    tracing order (only the first one's area on), child 1 the dotted arrow along them."""
    x0, y0 = dots[0]
    children = []
    for k, (x, y) in enumerate(dots):
        children.append(obj(f"Dot{k + 1}", (x - x0, y - y0), (DOT, DOT), tag="Arrows",
                            components=[image("braid/dot", raycast=False, color=[1, 1, 1, 0.55]),
                                        box_area((DOT_AREA, DOT_AREA), enabled=k == 0)]))
    (xa, ya), (xb, yb) = dots[0], dots[-1]
    length = max(math.hypot(xb - xa, yb - ya), 40)
    angle = math.degrees(math.atan2(yb - ya, xb - xa))
    line = obj("Way", ((xb - xa) / 2, (yb - ya) / 2), (length + 60, 50), [image("braid/arrow", raycast=False)],
               rotation=round(angle, 2))
    return obj(f"Arrow{n}", (x0, y0), (10, 10), scale=(0, 0, 1), children=[obj("Dots", children=children), line])


def design_objects(design):
    d = LAYOUT["designs"][str(design)]
    layers = [placed(f"Layer{k + 1}", path, rotation=start) for k, (path, _angle, start) in enumerate(d["layers"])]
    sides = [placed(f"Side{k + 1}", path) for k, path in enumerate(d["sides"])]
    buns = [placed(f"Bun{k + 1}", path) for k, path in enumerate(d["buns"])]
    arrows = [guide(n + 1, dots) for n, dots in enumerate(d["arrows"])]
    return obj(f"Design{design}", children=[
        obj("Sides", children=sides), obj("Layers", children=layers), obj("Buns", children=buns),
        obj("Arrows", children=arrows)])


def design_refs(design):
    d = LAYOUT["designs"][str(design)]
    base = f"Canvas/Head/Design{design}"
    out = {field_name(design, "arrows"): [f"{base}/Arrows/Arrow{n + 1}" for n in range(len(d["arrows"]))],
           field_name(design, "layers"): [f"{base}/Layers/Layer{k + 1}" for k in range(len(d["layers"]))],
           field_name(design, "sides"): [f"{base}/Sides/Side{k + 1}" for k in range(len(d["sides"]))]}
    if d["buns"]:
        out[field_name(design, "buns")] = [f"{base}/Buns/Bun{k + 1}" for k in range(len(d["buns"]))]
    return out


FEEDBACK_SOUNDS = {"SoundsArray": [f"braid_dot{k}" for k in range(1, 5)],
                   "TaskMagical": [f"braid_magic{k}" for k in range(1, 6)],
                   "AppreciationSound": ["praise_great", "praise_well_done", "praise_wow", "praise_beautiful",
                                         "praise_super", "praise_yay", "praise_lovely"]}


def feedback_objects():
    sounds = [obj(field, components=[sound(c) for c in clips]) for field, clips in FEEDBACK_SOUNDS.items()]
    sounds.append(obj("DragSound", components=[sound("braid_swish")]))
    return obj("Sounds", children=sounds)


def feedback_refs(particle_paths):
    out = {field: [ref(f"Sounds/{field}", "AudioSource", k) for k in range(len(clips))]
           for field, clips in FEEDBACK_SOUNDS.items()}
    out["TaskPArticles"] = [ref(p, "ParticleSystem") for p in particle_paths]
    return out


SPARKLES = [("#FFD54A", (-520, 250)), ("#FF7AAC", (520, 250)), ("#FFFFFF", (-480, -200)), ("#34BAB4", (480, -200))]


def sparkle_objects():
    return [obj(f"Sparkles{k + 1}", at, (10, 10), [particles(color=c, duration=1.2, size=0.22, speed=3.0, rate=60,
                                                              order=20)])
            for k, (c, at) in enumerate(SPARKLES)]


# ---------------------------------------------------------------------------------------------

@build_entry("BraidScene", 5)
def braid_scene():
    hx, hy = 0, 170
    band_at = LAYOUT["designs"]["4"]["band"]
    head = obj("Head", children=[
        obj("Characters", children=[placed(f"Girl{n}", f"braid/girl{n}") for n in range(1, GIRLS + 1)]),
        # Her back hair keeps the colour she had in the spa: the picture of the girl playing.
        own_hair(placed("DefaultHAir", "braid/back_hair", active=True), "braid/back_hair_g"),
        own_hair(placed("StriaghtHair", "braid/straight_hair"), "braid/straight_hair_g"),
        own_hair(placed("BigBunBackHair", "braid/bigbun_hair"), "braid/bigbun_hair_g"),
        *[design_objects(d) for d in DESIGNS],
    ])
    band = obj("Band", BAND_HOME, (150, 150), tag="Band", active=False, components=[
        image("braid/band", raycast=False), box_area((150, 150)), component("BraidDrag")])
    band_target = obj("BandCol", tuple(band_at), (120, 120), components=[box_area((110, 110)), component("BandColl")])
    arrow_band = obj("ArrowBand", ((BAND_HOME[0] + band_at[0]) / 2 + 60, (BAND_HOME[1] + band_at[1]) / 2), (260, 140),
                     [image("braid/arrow_band", raycast=False, color=[1, 1, 1, 0])], rotation=150)
    brush = obj("Brush", BRUSH_HOME, (150, 250), [image("braid/brush", raycast=False), box_area((150, 250))], children=[
        # The tip sits a little behind (z 1), so a press on the brush is the brush's, not the tip's.
        obj("BrushColl", (0, 100, 1), (TIP, TIP), [box_area((TIP, TIP)), component("BrushColl")]),
    ])
    buttons = [
        obj("NextBtn", (800, -420), (ICON, ICON), [image("ui/next"), button("BraidScene", "NextMove")], active=False),
        icon_button("HomeBtn", "ui/home", (-840, 440), "BraidScene", "Home", size=130),
        panel("LoadingAdPanel", "ui/loading_flower", [icon_button("Close", "ui/yes", (0, -200), "Canvas/LoadingAdPanel",
                                                                   "DeActive")]),
    ]
    buttons[2].setdefault("components", []).append(component("HidePanel"))
    particle_paths = [f"Canvas/Sparkles{k + 1}" for k in range(len(SPARKLES))]
    controller = dict(type="BraidScene", Brush="Canvas/Brush", Band="Canvas/Band",
                      BigBunBackHair="Canvas/Head/BigBunBackHair", DefaultHAir="Canvas/Head/DefaultHAir",
                      StriaghtHair="Canvas/Head/StriaghtHair", NextBtn="Canvas/NextBtn",
                      LoadingAdPanel="Canvas/LoadingAdPanel",
                      Characters=[f"Canvas/Head/Characters/Girl{n}" for n in range(1, GIRLS + 1)],
                      **feedback_refs(particle_paths))
    for d in DESIGNS:
        controller.update(design_refs(d))
    return [
        camera(size=540),
        obj("BraidScene", components=[controller]),
        feedback_objects(),
        canvas("braid/bg", [head, band_target, band, arrow_band, *sparkle_objects(), *buttons, brush]),
    ]


# ---------------------------------------------------------------------------------------------

DECO_AT = (0, 0.71)                # the world point the decoration's pictures are centred on (head at y 2.15)
PIN_TEMPLATE_ORDER = 30
DELETE_ZONES = [(-8.2, -3.6), (-8.2, -1.4), (-8.2, 0.8), (8.2, -1.4), (8.2, 0.8)]


def palette(name, method, position, active):
    buttons = [obj(f"Colour{c}", (-490 + 140 * (c - 1), 0), (124, 124),
                   [image(f"colours/{c}"), button("BraidDecoration", method, c)]) for c in range(1, 9)]
    return obj(name, position, (1160, 160), [image("ui/strip", raycast=False)], active=active, children=buttons)


@build_entry("BraidDecoration", 6)
def braid_decoration():
    world = obj("Girl", DECO_AT, children=[
        obj("Characters", children=[obj(f"Girl{n}", components=[sprite(f"braid/deco_girl{n}", order=1)], active=False)
                                    for n in range(1, GIRLS + 1)]),
        # Until the first spray, her own hair colour (as in the spa and the braid scene).
        own_hair(obj("DefaultHaiir", components=[sprite("Cruller_hair/8", order=2)]), "Cruller_hair/g"),
        own_hair(obj("StraightHair", components=[sprite("straight_hair/8", order=2)], active=False),
                 "straight_hair/g"),
        obj("Designs", children=[
            obj(f"Design{d}", active=False, children=(
                [own_hair(obj("Bun", components=[sprite("Bun8/8", order=3)]), "Bun8/g"), obj("Braid", components=[sprite("D8/8", order=4)])]
                if d == 8 else [obj("Braid", components=[sprite(f"D{d}/8", order=4)])]))
            for d in range(1, 16) if d != 11] + [obj("Design11", active=False, children=[obj("Braid")])]),
    ])
    # Designs in design-number order (11 has none; its slot holds an empty object).
    design_paths = [f"Girl/Designs/Design{d}" for d in range(1, 16)]
    zones = [obj(f"Delete{k + 1}", at, components=[sprite("braid/delete", order=5), box_area((1.3, 1.3)),
                                                  component("DeleteStickers")])
             for k, at in enumerate(DELETE_ZONES)]
    sticker = obj("Sticker", (0, -20), tag="Stickers", components=[sprite("", order=PIN_TEMPLATE_ORDER)])
    pins = obj("HairPins")
    # A tap drops a pin near her head; a drag carries one to where the finger lets go.
    pin_buttons = [obj(f"Pin{n}", (-620 + 138 * (n - 1), 0), (124, 124), [image(f"hair_pins/{n}"),
                                                                          button("BraidDecoration", "StickersPlace", n),
                                                                          component("PinTrayDrag", Pin=n)])
                   for n in range(1, 11)]
    spray = obj("SprayColorBottle", (899, 100), (180, 300), [
        image("braid/bottle", raycast=False),
        animation([
            clip("SprayForLongHair", 1.4, keys=[key(0, "rotation", (0, 0, 0)), key(0.3, "rotation", (0, 0, 14)),
                                                key(0.7, "rotation", (0, 0, -8)), key(1.1, "rotation", (0, 0, 10)),
                                                key(1.4, "rotation", (0, 0, 0))],
                 events=[event(1.2, "HairsColoerd")]),
            clip("SprayBottleAnim", 1.4, keys=[key(0, "rotation", (0, 0, 0)), key(0.35, "rotation", (0, 0, 18)),
                                               key(0.8, "rotation", (0, 0, -6)), key(1.4, "rotation", (0, 0, 0))],
                 events=[event(1.2, "BraidesColoerd")]),
        ], play_automatically=False),
        component("Spray"),
        sound("braid_spray", play_on_awake=True),
    ], active=False, children=[
        obj("Label", (0, -60), (90, 90), [image("colours/8", raycast=False)], children=[
            obj("Nozzle", (-40, 150), (30, 30), [image("braid/nozzle", raycast=False)]),
            obj("Mist", (-150, 150), (10, 10), [particles(color=[0.98, 0.8, 0.3, 0.25], duration=1.6, play_on_awake=True,
                                                          size=0.5, speed=2.5, rate=80, order=30)]),
        ]),
    ])
    # No picture on the canvas itself: the girl and her pins are in the world, drawn beneath it.
    ui = obj("Canvas", (0, 0), (1920, 1080), [{"type": "Canvas"}], children=[
        palette("HairScroller", "SelectColorForHairs", (0, -440), True),
        palette("BraidScroller", "SelectColorForBraids", (0, -440), False),
        obj("PinsScroller", (0, -440), (1500, 160), [image("ui/strip", raycast=False)], active=False, children=pin_buttons),
        icon_button("Hairbtn", "braid/hair_tab", (-820, 420), "BraidDecoration", "SelectOnColor", 1, size=140),
        icon_button("Braidsbtn", "braid/braid_tab", (-820, 250), "BraidDecoration", "SelectOnColor", 2, size=140),
        obj("NextbtnForHairsColor", (820, -420), (ICON, ICON), [image("ui/next"), button("BraidDecoration", "CallForHairColors")],
            active=False),
        obj("NextBtn", (820, -420), (ICON, ICON), [image("ui/next"), button("BraidDecoration", "NextCLicked")], active=False),
        *sparkle_objects(),
        spray,
    ])
    particle_paths = [f"Canvas/Sparkles{k + 1}" for k in range(len(SPARKLES))]
    controller = dict(type="BraidDecoration",
                      Characters=[f"Girl/Characters/Girl{n}" for n in range(1, GIRLS + 1)], Designs=design_paths,
                      DefaultHaiir="Girl/DefaultHaiir", StraightHair="Girl/StraightHair",
                      HairScroller="Canvas/HairScroller", BraidScroller="Canvas/BraidScroller",
                      PinsScroller="Canvas/PinsScroller", Hairbtn="Canvas/Hairbtn", Braidsbtn="Canvas/Braidsbtn",
                      HairsColorbtns=[ref(f"Canvas/HairScroller/Colour{c}", "Button") for c in range(1, 9)],
                      BraidsColorbtns=[ref(f"Canvas/BraidScroller/Colour{c}", "Button") for c in range(1, 9)],
                      NextbtnForHairsColor="Canvas/NextbtnForHairsColor", NextBtn="Canvas/NextBtn",
                      SprayColorBottle="Canvas/SprayColorBottle", Sticker="Sticker", HairPins="HairPins",
                      **feedback_refs(particle_paths))
    backdrop = obj("Backdrop", (0, 0), scale=(2, 2, 1), components=[sprite("braid/deco_bg", order=-10)])
    return [camera(), obj("BraidDecoration", components=[controller]), feedback_objects(), backdrop, world, *zones,
            sticker, pins, ui]
