"""The dress-up module's scene: "DressUp" (build index 7), the last play scene.

The girl stands on the left. On the right, in turn: the accessory categories with their item
grids, the make-up categories with theirs, the photo buttons (turn round, camera), and at the
end the reward pop-up. Every layer of a girl is a picture of the same size on one rectangle
(tools/art/dressup.py draws them so), so a dress, a lipstick or a braid simply lies on her.
The scene controller is "DressUp"; paths here are the ones its bot player presses.
"""
from .kit import (GIRLS, SCREEN, animation, build_entry, button, camera, clip, coins_label, component, icon_button,
                  image, key, obj,
                  panel, particles, ref, sound, sound_refs, sprite)

DESIGNS = [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14, 15]
LOCKABLE_GIRLS = [4, 5, 6]        # the free-girl offer's girls; their keys are "char<N>Lock"
ITEMS = 6
ACCESSORIES = ["dress", "necklace", "earing", "bracelet"]
MAKEUP = ["blush", "shade", "lense", "liner", "lashes", "lips"]

GIRL_AT = (-330, -30)
GIRL_SIZE = (560, 840)            # the 600 x 900 layers of tools/art/dressup.py
HAIR_SIZE = (560, 579)            # its 600 x 620 hair pictures, on the same top edge
HAIR_Y = GIRL_SIZE[1] / 2 - HAIR_SIZE[1] / 2
# The hair the braid decoration shows too is drawn in its frame (592 x 832, head centre at
# (296, 272), head radius 160): laid so that head falls on hers (centre 200.7 above the middle
# of her rectangle, radius 116.7).
HEAD_Y = GIRL_SIZE[1] / 2 - 235 * GIRL_SIZE[1] / 900
HEAD_R = 125 * GIRL_SIZE[1] / 900
SHARED_K = HEAD_R / 160
SHARED_SIZE = (592 * SHARED_K, 832 * SHARED_K)
SHARED_Y = HEAD_Y - (832 / 2 - 272) * SHARED_K
SCALE = 1.150102                  # the girl's scale; turning round mirrors it
COLOUR = 8                        # the hair and braid colour a girl arrives with by default
GRID_AT = (330, 0)
CONTROLLER = "DressUp"


def layer(name, sprite, active=False, **extra):
    """One layer of the girl, on her whole rectangle; touches go through it."""
    return obj(name, size=GIRL_SIZE, active=active, components=[image(sprite, raycast=False, **extra)])


def hair(name, sprite, active=False, children=()):
    return obj(name, (0, HAIR_Y), HAIR_SIZE, [image(sprite, raycast=False)], children, active=active)


def front_hair(d):
    """Her front hair of design d; its braids lie on it as a picture of their own (child 0), in
    the braid colour the decoration sprayed, which may differ from her hair's."""
    return hair(f"Front{d}", f"Front{d}/{COLOUR}",
                children=[obj("Braids", size=HAIR_SIZE, components=[image(f"FrontBraids{d}/{COLOUR}", raycast=False)])])


def shared_hair(name, sprite, active=False):
    return obj(name, (0, round(SHARED_Y, 2)), tuple(round(v, 2) for v in SHARED_SIZE), [image(sprite, raycast=False)],
               active=active)


def blink():
    """Closed eyelids shown for a moment every few seconds."""
    return animation([clip("Blink", 3.4, loop=True, keys=[key(0, "alpha", [0, 0]), key(2.9, "alpha", [0, 0]),
                                                          key(2.92, "alpha", [1, 0]), key(3.12, "alpha", [1, 0]),
                                                          key(3.14, "alpha", [0, 0])])], default="Blink", play_automatically=True)


def girl_object(n):
    g = f"girl{n}"
    children = [
        layer("Body", f"dressup/{g}/front", active=True),
        layer("OldDress", f"dressup/{g}/outfit", active=True),
        layer("OldBackDress", f"dressup/{g}/outfit_back"),
        layer("Dress", "dress/dress1"),
        layer("BackDress", "back_dress/dress1"),
        layer("Bracelet", "bracelet/1"),
        layer("Necklace", "necklace/1"),
        layer("OldLips", "dressup/lips_natural", active=True),
        layer("Lips", "lipstick/1"),
        layer("Blush", "blush_on/1"),
        layer("EyeShade", "eye_shades/1"),
        layer("LenseLeft", f"dressup/{g}/eye_l", active=True),
        layer("LenseRight", f"dressup/{g}/eye_r", active=True),
        layer("Liner", "eyeliner/eyeliner1"),
        layer("Mascara", "eye_lash/1"),
        obj("CloseEyes", size=GIRL_SIZE, components=[image(f"dressup/{g}/closed_eyes", raycast=False), blink()]),
        obj("MakeUpCloseEye", size=GIRL_SIZE, active=False,
            components=[image("closed_eye makeup/1", raycast=False), blink()]),
        *[front_hair(d) for d in DESIGNS],
        layer("Earing", "earing/1"),
    ]
    return obj(f"Girl{n}", size=GIRL_SIZE, scale=(SCALE, SCALE, 1), active=False, children=children)


def girl_path(n, part=None):
    path = f"Canvas/Girls/Girl{n}"
    return f"{path}/{part}" if part else path


def design_object(d):
    if d == 8:   # the bun, then its braid
        children = [shared_hair("Bun", f"Bun8/{COLOUR}", True), shared_hair("Braid", f"D8/{COLOUR}", True)]
    else:
        children = [shared_hair("Braid", f"D{d}/{COLOUR}", True)]
    return obj(f"D{d}", active=False, children=children)


def girls():
    return obj("Girls", GIRL_AT, GIRL_SIZE, children=[
        # Hair behind her face: drawn before her.
        obj("HairBehind", scale=(SCALE, SCALE, 1), children=[
            shared_hair("BackHAir", f"Cruller_hair/{COLOUR}", True),
            shared_hair("BackStraightHair", f"straight_hair/{COLOUR}"),
            shared_hair("Backbun", f"Bun8/{COLOUR}"),
        ]),
        *[girl_object(n) for n in range(1, GIRLS + 1)],
        # Her hair seen from behind, over her head when she has turned round.
        obj("BackView", scale=(SCALE, SCALE, 1), children=[
            shared_hair("DefaultHair", f"Cruller_hair/{COLOUR}"),
            shared_hair("StriaghtHair", f"straight_hair/{COLOUR}"),
            *[design_object(d) for d in DESIGNS],
            obj("Pins", active=False),      # the decoration's pins, shown again here
        ]),
    ])


def item_grid(name, slide_from, items):
    """A grid of six item buttons that slides down onto the board when its category opens."""
    places = [(-135, 260), (135, 260), (-135, 0), (135, 0), (-135, -260), (135, -260)]
    buttons = [obj(f"Item{i}", places[i - 1], (230, 230), [image(sprite), button(CONTROLLER, method, i)])
               for i, (sprite, method) in enumerate(items, start=1)]
    return obj(name, (0, slide_from), (600, 900), active=False, children=[obj("Content", children=buttons)])


def dress_up_stage():
    methods = {"dress": "DressChange", "necklace": "NeclaceChange", "earing": "EaringChange", "bracelet": "BracletChange"}
    categories = [obj(f"Category{k}", (0, 300 - (k - 1) * 200), (170, 170),
                      [image(f"dressup/category{k}"), button(CONTROLLER, "SelectAccessories", k)],
                      children=[obj("Glow", size=(200, 200),
                                    components=[dict(image("dressup/glow", raycast=False), enabled=False)])])
                  for k in range(1, len(ACCESSORIES) + 1)]
    grids = [item_grid(f"Scroller{k}", 729, [(f"dressup/items/{kind}{i}", methods[kind]) for i in range(1, ITEMS + 1)])
             for k, kind in enumerate(ACCESSORIES, start=1)]
    return [
        obj("DressUpGrid", (830, 90), (200, 860), children=categories),
        obj("SubGrid", GRID_AT, (600, 900), [image("dressup/grid_board")], active=False, children=grids),
    ]


def make_over_stage():
    methods = {"blush": "SelectBlushOn", "shade": "SelectEyeShade", "lense": "SelectEyeBall", "liner": "SelectEyeLiner",
               "lashes": "SelectMascara", "lips": "SelectLipstick"}
    bar_y = -47
    categories = [obj(f"MakeUp{k}", (0, 400 - (k - 1) * 140 - bar_y), (140, 140),
                      [image(f"dressup/makeup{k}"), button(CONTROLLER, "SelectMakeUpItem", k)])
                  for k in range(1, len(MAKEUP) + 1)]
    grids = [item_grid(f"MakeUpItem{k}", 690, [(f"dressup/items/{kind}{i}", methods[kind]) for i in range(1, ITEMS + 1)])
             for k, kind in enumerate(MAKEUP, start=1)]
    return [
        # The category bar slides in from the right once the black cover lifts.
        obj("MakeUpPanel", active=False, children=[
            obj("MakeupScroller", (487, 0), children=[obj("Bar", (333 + 700, bar_y), children=categories)]),
        ]),
        obj("SubGridMakeUp", GRID_AT, (600, 900), [image("dressup/grid_board")], active=False, children=grids),
    ]


def photo_stage():
    frames = [obj(f"Frame{i}", (-300 + ((i - 1) % 3) * 300, 110 - ((i - 1) // 3) * 220), (250, 160),
                  [image(f"dressup/frame_button{i}"), button(CONTROLLER, "SelectFrame", i)]) for i in range(1, ITEMS + 1)]
    return [
        obj("PhotoSession", active=False, children=[
            obj("CharFlip", (830, 280), (170, 170), [image("dressup/flip"), dict(button(CONTROLLER, "CharacterFlip"), enabled=False)]),
            icon_button("Camera", "dressup/camera", (830, 40), CONTROLLER, "CameraClicked", size=190),
        ]),
        obj("FramesPopUps", size=SCREEN, components=[image("ui/dim")], active=False, children=[
            obj("Board", (0, 0), (1000, 640), [image("ui/panel")]),
            *frames,
        ]),
    ]


def preview_panel():
    """The photo just taken: share it, keep it in the gallery, or close it."""
    return obj("PanelForCapture", size=SCREEN, components=[image("ui/dim")], active=False, children=[
        obj("Mount", (0, 60), (1250, 720), [image("photo/photo_mount", raycast=False)]),
        obj("CaptureImage", (0, 60), (1152, 648), [image(None, raycast=False)]),
        icon_button("Share", "dressup/share", (-240, -430), CONTROLLER, "ShareAutoImage"),
        icon_button("Save", "dressup/save", (0, -430), "GalleryPhoto", "CaptureScreenshot"),
        icon_button("Done", "ui/yes", (240, -430), CONTROLLER, "Done"),
    ])


def two_calls(first, second):
    return {"type": "Button", "onClick": [dict(zip(("target", "method", "arg"), first)), dict(zip(("target", "method", "arg"), second))]}


def permission_panel():
    # Each answer closes the panel first, so the photo taken right after does not show it.
    hide = ("Canvas/PermissionPanel", "DeActive", "")
    p = panel("PermissionPanel", "dressup/gallery", [
        obj("Allow", (180, -180), (150, 150), [image("ui/yes"), two_calls(hide, ("GalleryPhoto", "GetPermission", ""))]),
        obj("Cancel", (-180, -180), (150, 150), [image("ui/no"), two_calls(hide, ("GalleryPhoto", "CancelPermission", ""))]),
    ])
    p["components"].append(component("HidePanel"))
    return p


def reward():
    popup = "Canvas/SelectCharPop/Holder/Popup"
    locked = [obj(f"char{n}Lock", size=(330, 330), active=False, components=[image(f"characters/portrait{n}", raycast=False)],
                  children=[obj("Lock", (115, -115), (110, 110), [image("ui/lock", raycast=False)])]) for n in LOCKABLE_GIRLS]
    free_panel = component(
        "CharFreePanel",
        Characters=[f"{popup}/Frame/char{n}Lock" for n in LOCKABLE_GIRLS],
        FillBar=ref(f"{popup}/FillBarBg/FillBar", "Image"),
        FillBarBg=f"{popup}/FillBarBg",
        Frame=f"{popup}/Frame",
        Text=f"{popup}/AllUnlocked",
        Claim=ref(f"{popup}/Claim", "Button"),
        NoThanks=ref(f"{popup}/NoThanks", "Button"),
        DoubleCoins=ref(f"{popup}/DoubleCoins", "Button"),
        CharactersPanel="Canvas/CharactersPanel",
        PaidLabel=ref(f"{popup}/Paid/Amount", "Text"),
    )
    return [
        obj("Congo", size=(900, 600), components=[image("dressup/congo"), component("CongoPanel")], active=False),
        obj("SelectCharPop", size=SCREEN, components=[image("ui/dim")], active=False, children=[
            obj("Holder", children=[
                obj("Popup", size=(1100, 820), scale=(0, 0, 1), components=[image("dressup/reward_board"), free_panel], children=[
                    # What this finished look paid; the double reward's video adds its coins.
                    coins_label("Paid", (0, 250), (300, 140), "+20"),
                    obj("Frame", (-250, 20), (360, 360), [image("dressup/girl_frame", raycast=False)], children=locked),
                    obj("FillBarBg", (250, 40), (440, 60), [image("ui/bar_back", raycast=False)], children=[
                        obj("FillBar", size=(424, 40),
                            components=[image("ui/bar_fill", raycast=False, fillAmount=0, fillMethod="Horizontal")]),
                    ]),
                    # With every girl free the offer's buttons hide; this Next, where No-thanks
                    # stands otherwise, is then the way back to the menu.
                    obj("AllUnlocked", (0, 20), (600, 310), [image("dressup/all_free", raycast=False)], active=False, children=[
                        icon_button("Next", "ui/next", (320, -320), CONTROLLER, "NextMove", size=150),
                    ]),
                    obj("Claim", (250, -130), (150, 150), [image("dressup/gift"), dict(button(popup, "ClaimedChar"), interactable=False)]),
                    obj("DoubleCoins", (-260, -300), (150, 150), [image("dressup/video"), button(popup, "Ads")], children=[
                        obj("Coins40", (0, -95), (200, 94), [image("dressup/coins40", raycast=False)]),
                    ]),
                    obj("NoThanks", (320, -300), (150, 150), [image("ui/next"), button(popup, "NoThanksClick")], scale=(0, 0, 1)),
                ]),
            ]),
        ]),
        obj("CharactersPanel", size=SCREEN, components=[image("ui/dim")], active=False, children=[
            # The girl she has won shows on the board (the claim shows the one of her key).
            obj("Board", (0, 40), (900, 700), [image("dressup/new_friend")], children=[
                obj(f"char{n}Lock", (0, 60), (400, 400), [image(f"characters/portrait{n}", raycast=False)], active=False)
                for n in LOCKABLE_GIRLS
            ]),
            icon_button("Home", "ui/home", (0, -220), CONTROLLER, "NextMove"),
        ]),
    ]


def controller():
    per = lambda part, kind=None: [ref(girl_path(n, part), kind) if kind else girl_path(n, part) for n in range(1, GIRLS + 1)]
    fields = {
        "Characters": per(None),
        "Dress": per("Dress", "Image"), "BackDress": per("BackDress", "Image"),
        "OldDress": per("OldDress"), "OldBackDress": per("OldBackDress"),
        "Neclaces": per("Necklace", "Image"), "Earing": per("Earing", "Image"), "Braclet": per("Bracelet", "Image"),
        "BlushOn": per("Blush", "Image"), "EyeShades": per("EyeShade", "Image"), "Liner": per("Liner", "Image"),
        "Mascara": per("Mascara", "Image"), "Lips": per("Lips", "Image"), "OldLips": per("OldLips"),
        "LenseLeft": per("LenseLeft", "Image"), "LenseRight": per("LenseRight", "Image"),
        "CloseEyes": per("CloseEyes"), "MakeUpCloseEye": per("MakeUpCloseEye", "Image"),
    }
    for n in range(1, GIRLS + 1):
        # One place per design number; design 11 does not exist.
        fields[f"FrontHair{n}"] = [ref(girl_path(n, f"Front{d}"), "Image") if d in DESIGNS else None for d in range(1, 16)]
    back = "Canvas/Girls/BackView"
    fields.update({
        "Designs": [f"{back}/D{d}" if d in DESIGNS else None for d in range(1, 16)],
        "DefaultHair": ref(f"{back}/DefaultHair", "Image"), "StriaghtHair": ref(f"{back}/StriaghtHair", "Image"),
        "BackHAir": ref("Canvas/Girls/HairBehind/BackHAir", "Image"),
        "BackStraightHair": ref("Canvas/Girls/HairBehind/BackStraightHair", "Image"),
        "Backbun": ref("Canvas/Girls/HairBehind/Backbun", "Image"),
        "Scrollers": [f"Canvas/SubGrid/Scroller{k}" for k in range(1, len(ACCESSORIES) + 1)],
        "MainGridGlow": [ref(f"Canvas/DressUpGrid/Category{k}/Glow", "Image") for k in range(1, len(ACCESSORIES) + 1)],
        "SubGrid": "Canvas/SubGrid", "DressUpGrid": "Canvas/DressUpGrid",
        "MakeUpPanel": "Canvas/MakeUpPanel", "SubGridMakeUp": "Canvas/SubGridMakeUp",
        "MakeupScroller": "Canvas/MakeUpPanel/MakeupScroller",
        "MakeUpItem": [f"Canvas/SubGridMakeUp/MakeUpItem{k}" for k in range(1, len(MAKEUP) + 1)],
        "BlackBg": "Canvas/BlackBg",
        "PhotoSession": "Canvas/PhotoSession", "PhotoBg": "Canvas/PhotoBg", "Camera": "Canvas/PhotoSession/Camera",
        "CharFlip": "Canvas/PhotoSession/CharFlip", "FlipBtn": "Canvas/PhotoSession/CharFlip",
        "FramesPopUps": "Canvas/FramesPopUps", "FrameToDisplay": ref("Canvas/FrameToDisplay", "Image"),
        "CaptureImage": ref("Canvas/PanelForCapture/CaptureImage", "Image"), "PanelForCapture": "Canvas/PanelForCapture",
        "Camerasound": ref("Camerasound", "AudioSource"),
        # Her photo shows her in her frame, not the game's buttons over her.
        "HideForPhoto": ["Canvas/NextBtn", "Canvas/Home"],
        "Congo": "Canvas/Congo", "SelectCharPop": "Canvas/SelectCharPop", "NextBtn": "Canvas/NextBtn",
        "SoundsArray": sound_refs("Sounds", 4),
        "TaskMagical": [ref("Sounds", "AudioSource", 4 + k) for k in range(5)],
        "AppreciationSound": [ref("Sounds", "AudioSource", 9 + k) for k in range(7)],
        "TaskPArticles": [ref(f"Sparkles{k}", "ParticleSystem") for k in range(1, 5)],
    })
    return obj(CONTROLLER, components=[component("DressUp", **fields)])


@build_entry("DressUp", 7)
def dress_up():
    sparkle_colours = ["#FFD84C", "#FF7AAC", "#FFFFFF", "#C4A0F6"]
    return [
        camera(),
        controller(),
        obj("GeneralScript", components=[component("GeneralScript")]),
        # The photo kept in the gallery is the photo itself: the preview (its buttons and the photo
        # shown in it) and the game's buttons step aside while the screen is read.
        obj("GalleryPhoto", components=[component("TakeImg", ToFlase=["Canvas/PanelForCapture", "Canvas/NextBtn", "Canvas/Home"],
                                                  PermissionPanel="Canvas/PermissionPanel")]),
        obj("Sounds", components=[sound(f"click{k}") for k in range(1, 5)] + [sound(f"magic{k}") for k in range(1, 6)]
            + [sound(f"praise{k}") for k in range(1, 8)]),
        obj("Camerasound", components=[sound("shutter")]),
        # The braid decoration's girl has her head centre at (0, 2.15) in the world, radius 1.6;
        # the dress-up moves the kept pins one unit down. So (0, 1.15) is the centre of her head
        # here, and a world unit is her head radius over 1.6.
        obj("PinsView", components=[component("PinsOnCanvas", Target="Canvas/Girls/BackView/Pins", From=[0, 1.15],
                                               To=[0, round(HEAD_Y, 2)], Scale=round(HEAD_R / 1.6, 2))]),
        # The room is a picture in the world, so the sparkles (world effects) show in front of it;
        # the canvas with the girl and the buttons is drawn over both.
        obj("Room", components=[sprite("dressup/room", order=0)]),
        # Sparkles around her head when something goes on.
        *[obj(f"Sparkles{k}", (-3.3 + (k - 2.5) * 0.8, 3.2), components=[particles(color=c, duration=0.8, loop=False,
                                                                                   play_on_awake=False, size=0.35, speed=2.5,
                                                                                   rate=40, order=50)])
          for k, c in enumerate(sparkle_colours, start=1)],
        obj("Canvas", (0, 0), SCREEN, [{"type": "Canvas"}], [
            obj("PhotoBg", size=SCREEN, active=False, children=[obj("Background", size=SCREEN, components=[image("bg/1", raycast=False)])]),
            girls(),
            *dress_up_stage(),
            *make_over_stage(),
            obj("FrameToDisplay", size=SCREEN, components=[image("back_dress/1", raycast=False)], active=False),
            *photo_stage(),
            # Next sits wholly inside the canvas, its shadow included.
            icon_button("NextBtn", "ui/next", (840, -450), CONTROLLER, "NextBTn", size=140),
            icon_button("Home", "ui/home", (-860, 450), CONTROLLER, "NextMove", size=130),
            # The cover between the stages comes after Next and Home, so it takes their presses.
            obj("BlackBg", size=SCREEN, components=[image("dressup/black")], active=False),
            preview_panel(),
            permission_panel(),
            *reward(),
        ]),
    ]
