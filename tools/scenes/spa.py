"""The hair spa "HairSpa" (build index 4): three variants under one canvas, one picked by the
design (src/spa/hair_spa.h).

The camera shows the canvas 1:1 (orthographic size 540), so world and canvas units are the
same and the tools' trigger areas meet the hair's where they are drawn. Everything of the play
is a UI picture on the canvas, drawn in hierarchy order: the girl, her hair layers, water,
bubbles, guides, then the tools (the engine draws a canvas above every world sprite, and the
tools must pass over the hair). A tool's contact area sits a little behind it (z 1), so a press
picks the tool and not its working end.

Where things are (canvas units, y up): the girl stands left of centre with her head at HEAD
and head radius R (the pictures of tools/art/spa.py share that frame); the tools wait on the
right under TOOLS; the bar runs along the top; Next is bottom right, Home top left.
"""
import math

from .kit import (GIRLS, animation, box_area, build_entry, camera, circle_area, clip, component, image, key, obj,
                  particles, per_girl, ref, sound, sound_refs)

GIRL_AT = (-200, -20)
GIRL_SIZE = (720, 1032)
R = 156
HEAD = (GIRL_AT[0], GIRL_AT[1] + 156)     # her head centre: 360 px from the top of a 1032 px picture
TOOLS = (560, 340)                        # the tools' parent; their homes are local to it
CUT_Y = HEAD[1] - 1.05 * R                # where the scissors cut: her shoulders
CUT_LINE = (-229, CUT_Y + 129)            # the scissors' parent: they cut along its local y -129
SCISSORS_REST = (300, -300)               # the scissors' resting place, right of the girl
TOOL_SCALE0 = [0, 0, 0]
DULL = [0.62, 0.58, 0.52, 1]              # unwashed locks; the shower makes them (1, 1, 1, 1)
CLEAR = [1, 1, 1, 0]
SPA = "HairSpa"                           # the controller's object


def U(t, w, leg):
    """A point on an upside-down U around her head: t = 0 at the foot of her left side, 0.5 on
    top of her head, 1 at the foot of her right side; `w` its half width, `leg` the length of its
    sides below the head centre (all in head radii). Offsets from HEAD, y up."""
    top = math.pi * w
    total = 2 * leg + top
    s = t * total
    if s < leg:
        return (-w * R, -(leg - s) * R)
    if s < leg + top:
        a = math.pi - (s - leg) / w
        return (w * R * math.cos(a), w * R * math.sin(a))
    return (w * R, -(s - leg - top) * R)


def bubble_points(back_view=False):
    """Forty places for foam in one unbroken stroke: up her left side, over her head and down the
    right, then back along a wider band; seen from behind, row by row over the back of her head."""
    if back_view:
        points = []
        for row in range(5):
            for k in range(8):
                col = k if row % 2 == 0 else 7 - k
                points.append(((-0.95 + col * 1.9 / 7) * R, (0.95 - row * 0.55) * R))
        return points
    inner = [U((k + 0.5) / 20, 0.92, 1.6) for k in range(20)]
    outer = [U(1 - (k + 0.5) / 20, 1.14, 1.75) for k in range(20)]
    return inner + outer


def rel(offset, origin=(0, 0)):
    """Head offset to a position local to an object placed at `origin` (world)."""
    return (HEAD[0] + offset[0] - origin[0], HEAD[1] + offset[1] - origin[1])


def girl_layer(name, picture, active=True, colour=None, tag=None, components=(), children=(), scale=None):
    """A hair layer of the chosen girl: her own picture "<picture><n>" over the whole frame."""
    size = GIRL_SIZE if scale is None else (GIRL_SIZE[0] / scale, GIRL_SIZE[1] / scale)
    extra = {"color": colour} if colour is not None else {}
    return obj(name, GIRL_AT, size, [image(None, raycast=False, **extra), component("GirlPicture", Picture=picture),
                                     *components], children, active=active, tag=tag,
               scale=None if scale is None else (scale, scale, 1))


def characters():
    return obj("Characters", children=per_girl(
        lambda n: obj(f"Girl{n}", GIRL_AT, GIRL_SIZE, [image(f"spa/girl{n}", raycast=False)], active=False)))


def pic(name, sprite, at, size, active=True, colour=None, **kw):
    extra = {"color": colour} if colour is not None else {}
    return obj(name, at, size, [image(sprite, raycast=False, **extra)], active=active, **kw)


def water(shape):
    return obj("WaterLayer", GIRL_AT, GIRL_SIZE, [image(f"spa/water_{shape}", raycast=False, color=CLEAR)],
               [pic("Drops", "spa/drops", (0, 0), GIRL_SIZE, colour=CLEAR)], active=False)


def bubbles(back_view=False):
    points = bubble_points(back_view)
    return obj("Bubble", HEAD, active=False, children=[
        obj(f"Bubble{i}", points[i], (72, 72), [image("spa/bubble", raycast=False, color=CLEAR), circle_area(36)],
            tag="ShmapoBubble") for i in range(40)])


def clean_hair(picture, parts, part_alpha, active=False):
    """The clean hair at half size and scale 2, so the comb's "combed" place (local y -572)
    lies below the screen: a tangle the comb catches slides off her hair and out of sight."""
    if parts == 5:
        places = [U(t, 1.0, 1.2) for t in (0.12, 0.31, 0.5, 0.69, 0.88)]
    else:
        places = [U(t, 1.0, 1.2) for t in (0.08, 0.22, 0.36, 0.5, 0.64, 0.78, 0.92)]
    children = []
    for i, (x, y) in enumerate(places):
        lx, ly = rel((x, y), GIRL_AT)
        children.append(obj(f"Part{i}", (lx / 2, ly / 2), (80, 80),
                            [image(None, raycast=False, color=[1, 1, 1, part_alpha]),
                             component("GirlPicture", Picture="spa/tangle"), box_area((80, 80), enabled=False)],
                            tag="CombHair"))
    return girl_layer("CleanHair", picture, active=active, colour=CLEAR, tag="CleanHair", scale=2,
                      components=[box_area((GIRL_SIZE[0] / 2, GIRL_SIZE[1] / 2))], children=children)


def guides(shown_at_rest):
    top = rel((0, 1.55 * R))
    side = rel((1.75 * R, 0.2 * R))
    return [pic("ShampoArrow", "spa/arrow_curve", top, (190, 190), active=shown_at_rest),
            pic("CombArrow", "spa/arrow_down", side, (150, 150), active=shown_at_rest)]


def tool(name, sprite, home, children, scale=TOOL_SCALE0, area=(2, 2)):
    """A tool laid out at its home at scale 0 (it scales in when it comes), switched off."""
    return obj(name, home, (2, 2), [image(sprite, raycast=False), box_area(area)], children, active=False, scale=scale)


def contact(name, handler, at, size, enabled=True, **fields):
    return obj(name, (at[0], at[1], 1), components=[box_area(size, enabled=enabled), component(handler, **fields)])


def look(name, sprite):
    """The working look (child 0): shown instead of the tool's own picture while it works."""
    return obj(name, (0, 0), (2, 2), [image(sprite, raycast=False, enabled=False)])


def effect(name, colour, at=(0, 0), size=0.18, speed=2.0, rate=40):
    return obj(name, at, components=[particles(color=colour, loop=True, size=size, speed=speed, rate=rate)])


def wash_tools(extra=()):
    return obj("Tools", TOOLS, children=[
        tool("shampo", "spa/shampoo", (10, -341), [contact("ShampoColl", "ShampoColl", (0, 0.7), (0.8, 0.5))]),
        tool("shower", "spa/shower", (-5, -372), [
            look("Spray", "spa/shower_on"), effect("Water", "#7EC8FA", (-0.1, -0.3), 0.14, 3.0, 60),
            contact("ShowerColl", "ShowerColl", (-0.1, -0.35), (1.2, 0.7))]),
        tool("Dryer", "spa/dryer", (-38, -326), [
            contact("DryerColl", "DryerColl", (-1.05, 0.2), (0.9, 0.9)), effect("Air", "#FFFFFFC0", (-0.9, 0.2), 0.12)]),
        tool("Comb", "spa/comb", (-38, -326), [
            look("Shine", "spa/comb_on"), effect("Sparkle", "#FFD64C", (0, 0), 0.12, 1.5, 25),
            contact("CombColl", "CombColl", (0, -0.3), (1.4, 0.5))]),
        *extra,
    ])


def variant1():
    lock_offsets = [(0, 0), (-14, -10), (14, -10), (0, -24)]
    return obj("SpaScene1", active=False, children=[
        characters(),
        girl_layer("DefaultHair", "spa/clipped"),
        girl_layer("OpenHair", "spa/open", active=False, children=[
            obj(f"Lock{i}", off, GIRL_SIZE, [image(None, raycast=False, color=DULL), component("GirlPicture", Picture="spa/lock")])
            for i, off in enumerate(lock_offsets)]),
        water("long"),
        clean_hair("spa/clean", 5, 0),
        bubbles(),
        *guides(False),
        obj("Clip", rel((0, 1.3 * R)), (150, 150),
            [image("spa/clip"), component("Button", onClick=[{"target": SPA, "method": "ClipClicked", "arg": ""}]),
             component("ScaleObject")]),
        pic("Arrow", "spa/arrow_down", rel((0, 2.3 * R)), (120, 120)),
        wash_tools(),
    ])


def leaves():
    places = [U((k + 0.5) / 8, 1.0, 1.3) for k in range(8)]
    wiggle = animation([clip("wiggle", 0.6, [key(0, "rotation", [0, 0, -12]), key(0.3, "rotation", [0, 0, 12]),
                                             key(0.6, "rotation", [0, 0, -12])], loop=True)])
    wiggle["enabled"] = False
    return obj("Leaves", HEAD, children=[
        obj(f"Leaf{k}", places[k], (80, 80), [image("spa/leaf", raycast=False), dict(wiggle), box_area((60, 60))],
            [pic("Ring", "spa/leaf_ring", (0, 0), (115, 115), active=False)], tag="Leaves")
        for k in range(8)])


def variant2():
    first_leaf = U(0.5 / 8, 1.0, 1.3)
    dirt_places = [(-70, 85), (85, 50), (-110, -85), (95, -130), (10, -240)]
    strand_offsets = [(0, 0), (-30, -6), (30, -6), (-60, -18), (60, -18)]
    open_back = girl_layer("OpenHair", "spa/open_back", children=[
        *[obj(f"Strand{i}", off, GIRL_SIZE, [image(None, raycast=False), component("GirlPicture", Picture="spa/lock_back")])
          for i, off in enumerate(strand_offsets)],
        *[pic(f"Dirt{i + 5}", "spa/dirt", rel(p, GIRL_AT), (90, 70)) for i, p in enumerate(dirt_places)],
    ])
    open_back["position"] = [0, 0]
    tweezers = tool("tuser", "spa/tweezers", (148, -360), [
        look("Closed", "spa/tweezers_shut"),
        contact("tusercoll", "TuserColl", (0, -0.85), (0.35, 0.35), enabled=False,
                PluckSound=ref("Sounds/Pluck", "AudioSource"))])
    tweezers["active"] = True
    tweezers["components"][1]["enabled"] = False
    tray = obj("Trey", (-21, -368), (2, 1.3), [image("spa/tray", raycast=False)], scale=[0, 0, 70])
    return obj("SpaScene2", active=False, children=[
        obj("Controller2", components=[variant_controller("HairSpa2", "SpaScene2", {
            "Tuser": "Canvas/SpaScene2/Tools/tuser", "TuserArrow": "Canvas/SpaScene2/TuserArrow",
            "Trey": "Canvas/SpaScene2/Tools/Trey", "Leaves": "Canvas/SpaScene2/Leaves",
            "ArrowTurn": "Canvas/SpaScene2/ArrowTurn", "TurnBtn": "Canvas/SpaScene2/TurnBtn",
            "DefaultBackHair1": "Canvas/SpaScene2/DefaultBackHair1", "FrontHair": "Canvas/SpaScene2/FrontHair",
            "DefaultBackHair2": "Canvas/SpaScene2/DefaultBackHair2"},
            open_hair="Canvas/SpaScene2/DefaultBackHair2/OpenHair")]),
        characters(),
        girl_layer("DefaultBackHair1", "spa/behind"),
        girl_layer("FrontHair", "spa/front"),
        leaves(),
        girl_layer("DefaultBackHair2", "spa/back", active=False, children=[open_back]),
        water("back"),
        clean_hair("spa/clean_back", 5, 0),
        bubbles(back_view=True),
        *guides(False),
        pic("TuserArrow", "spa/arrow_down", rel((first_leaf[0], first_leaf[1] + 120)), (110, 110), active=False),
        pic("ArrowTurn", "spa/arrow_down", (250, 170), (120, 120), active=False),
        obj("TurnBtn", (250, 0), (170, 170), [image("spa/turn"), component(
            "Button", onClick=[{"target": "Canvas/SpaScene2/Controller2", "method": "TurnChar", "arg": ""}])],
            active=False),
        wash_tools([tray, tweezers]),
    ])


def marks():
    xs = [-60, -107, -153, -200, -247, -293, -340]
    y = CUT_Y
    return obj("Marks", children=[
        obj(f"Mark{i}", (x - GIRL_AT[0], y - GIRL_AT[1]), (46, 46),
            [image("spa/mark", raycast=False, color=[1, 1, 1, 0.55]), box_area((46, 46), enabled=i == 0)], tag="Cutting")
        for i, x in enumerate(xs)])


def variant3():
    cut_y = CUT_Y
    straightener = tool("straightner", "spa/straightener", (-38, -326), [
        look("Plate", "spa/straightener_plate"),
        contact("straightColl", "StraightCol", (0, 0), (0.8, 1.2)),
        effect("Steam", "#FFFFFFB0", (0, 0.5), 0.16, 1.2, 30)])
    straightener["children"][0]["components"][0].pop("enabled")   # the plate always shows
    # They rest right of her, off her shirt, where the finger can take them without covering her.
    scissors = obj("Scissor", (SCISSORS_REST[0] - CUT_LINE[0], SCISSORS_REST[1] - CUT_LINE[1]), (2, 2), [
        image("spa/scissors", raycast=False), box_area((2, 2)),
        dict(animation([clip("snip", 0.3, [key(0, "rotation", [0, 0, 12]), key(0.15, "rotation", [0, 0, 30]),
                                           key(0.3, "rotation", [0, 0, 12])], loop=True)]), enabled=False)],
        [contact("ScissorColl", "ScissorColl", (-0.6, 0), (0.3, 0.3),
                 ColorsCol=[f"Canvas/SpaScene3/StraightHair/Marks/Mark{i}" for i in range(7)])],
        active=False, scale=TOOL_SCALE0)
    return obj("SpaScene3", active=False, children=[
        obj("Controller3", components=[variant_controller("HairSpa3", "SpaScene3", {
            "WashHair": "Canvas/SpaScene3/WashHair", "DryHair": "Canvas/SpaScene3/DryHair",
            "StraightHair": "Canvas/SpaScene3/StraightHair", "CuttedHair": "Canvas/SpaScene3/CuttedHair",
            "Straightner": "Canvas/SpaScene3/Tools/straightner", "Scissor": "Canvas/SpaScene3/CutLine/Scissor",
            "CuttingArrow": "Canvas/SpaScene3/CuttingArrow",
            "ScissorSound": ref("Sounds/Snip", "AudioSource"),
            "StraightnerSound": ref("Sounds/StraightnerSound", "AudioSource"),
            "Hairs": ref("Canvas/SpaScene3/Hairs", "ParticleSystem")},
            clean="Canvas/SpaScene3/DryHair/CleanHair")]),
        characters(),
        girl_layer("OpenHair", "spa/curly"),
        girl_layer("WashHair", "spa/curly_wet", active=False, colour=CLEAR),
        obj("DryHair", active=False, children=[dict(clean_hair("spa/curly_clean", 7, 1, active=True))]),
        girl_layer("StraightHair", "spa/straight", active=False, colour=CLEAR, tag="StraightHair",
                   components=[box_area(GIRL_SIZE)], children=[marks()]),
        girl_layer("CuttedHair", "spa/cut", active=False),
        water("curly"),
        bubbles(),
        # The guides show while their tool rests; each comes with its tool.
        *guides(False),
        wash_tools([straightener]),
        obj("CutLine", CUT_LINE, children=[scissors]),
        pic("CuttingArrow", "spa/cut_guide", (HEAD[0], cut_y), (420, 90), scale=[0, 0, 0]),
        obj("Hairs", (HEAD[0], cut_y), components=[particles(color="#8C5432", loop=True, size=0.1, speed=1.5, rate=50)]),
    ])


def wash_fields(root, open_hair=None, clean=None):
    """The wash chain's fields of a variant controller (see src/spa/spa_variant.h)."""
    base = f"Canvas/{root}"
    return {
        "Characters": [f"{base}/Characters/Girl{n}" for n in range(1, GIRLS + 1)],
        "Shampo": f"{base}/Tools/shampo", "Shower": f"{base}/Tools/shower",
        "Dryer": f"{base}/Tools/Dryer", "Comb": f"{base}/Tools/Comb",
        "ShampoArrow": f"{base}/ShampoArrow", "CombArrow": f"{base}/CombArrow",
        "ShampoBar": "Canvas/ShampoBar", "ShampoFillBar": ref("Canvas/ShampoBar/ShampoFillBar", "Image"),
        "Bubble": f"{base}/Bubble", "Bubbles": [f"{base}/Bubble/Bubble{i}" for i in range(40)],
        "WaterLayer": f"{base}/WaterLayer", "CleanHair": clean or f"{base}/CleanHair",
        "OpenHair": open_hair or f"{base}/OpenHair",
    }


def variant_controller(type_name, root, fields, open_hair=None, clean=None):
    return component(type_name, **wash_fields(root, open_hair, clean), **fields)


def sounds():
    return obj("Sounds", children=[
        obj("ShowerSound", components=[sound("shower", loop=True)]),
        obj("DryerSound", components=[sound("dryer", loop=True)]),
        obj("CombSound", components=[sound("comb")]),
        obj("ShampoSound", components=[sound("shampoo", loop=True)]),
        obj("DragSound", components=[sound("drag")]),
        obj("StraightnerSound", components=[sound("straightener", loop=True)]),
        obj("Pluck", components=[sound("pluck")]),
        obj("Snip", components=[sound("snip", loop=True)]),
        obj("Clicks", components=[sound(f"click{k}") for k in range(1, 5)]),
        obj("Praise", components=[sound(f"praise{k}") for k in range(1, 8)]),
        obj("Jingles", components=[sound(f"jingle{k}") for k in range(1, 6)]),
    ])


def task_particles():
    places = [(-380, 300), (0, 320), (-420, -80), (20, -60)]
    colours = ["#FF7AAC", "#FFD64C", "#7EC8FA", "#C4A0F6"]
    return obj("TaskParticles", children=[
        obj(f"Burst{i}", places[i], components=[particles(color=colours[i], duration=1.2, size=0.22, speed=2.6, rate=70)])
        for i in range(4)])


@build_entry("HairSpa", 4)
def hair_spa():
    hub = component("HairSpa", **wash_fields("SpaScene1"),
                    SpaScene1="Canvas/SpaScene1", SpaScene2="Canvas/SpaScene2", SpaScene3="Canvas/SpaScene3",
                    clip="Canvas/SpaScene1/Clip", Arrow="Canvas/SpaScene1/Arrow",
                    DefaultHair="Canvas/SpaScene1/DefaultHair",
                    NextBtn="Canvas/NextBtn", AdsCallermy="Canvas/AdsCallermy",
                    SoundsArray=sound_refs("Sounds/Clicks", 4), AppreciationSound=sound_refs("Sounds/Praise", 7),
                    TaskMagical=sound_refs("Sounds/Jingles", 5),
                    TaskPArticles=[ref(f"Canvas/TaskParticles/Burst{i}", "ParticleSystem") for i in range(4)])
    return [
        camera("#AEE6D2", size=540),
        obj("Canvas", (0, 0), (1920, 1080), [{"type": "Canvas"}, image("spa/bg", raycast=False)], [
            variant1(),
            variant2(),
            variant3(),
            obj("ShampoBar", (330, 470), (700, 70), [image("ui/bar_back", raycast=False)], [
                obj("ShampoFillBar", (0, 0), (668, 44),
                    [image("ui/bar_fill", raycast=False, fillAmount=0, fillMethod="Horizontal")])], active=False),
            task_particles(),
            obj("NextBtn", (800, -420), (170, 170), [image("ui/next"), component(
                "Button", onClick=[{"target": SPA, "method": "NextMove", "arg": ""}])], active=False),
            obj("AdsCallermy", active=False),
            obj("HomeBtn", (-840, 440), (150, 150), [image("ui/home"), component(
                "Button", onClick=[{"target": SPA, "method": "Home", "arg": ""}])]),
        ]),
        obj(SPA, components=[hub]),
        sounds(),
    ]
