"""The photo module's pieces of other scenes: the album of saved looks, which the design menu
shows. No scene of its own; the design menu (tools/scenes/flow.py) puts these on its canvas.

    canvas("bg/menu", [..., album_button(), album_page()])
"""
from .kit import SCREEN, component, icon_button, image, obj, ref, text

PAGE = "Canvas/AlbumPage"
SLOTS = 6


def album_button(position=(855, -385)):
    """The round album button; it opens the page."""
    return icon_button("AlbumButton", "photo/album", position, "Canvas/Album", "Open")


def album_page():
    """The page (hidden until opened) and the object that fills it from the player's album."""
    places = [(-440 + (k % 3) * 440, 170 - (k // 3) * 340) for k in range(SLOTS)]
    slots = [obj(f"Slot{k + 1}", at, (420, 260), [image("photo/photo_mount", raycast=False)], children=[
        obj("Picture", size=(400, 225), components=[image("photo/album_empty", raycast=False)]),
        obj("Caption", (0, -160), (400, 50), [text("", size=36, color="#5C3468")]),
    ]) for k, at in enumerate(places)]
    page = obj("AlbumPage", size=SCREEN, components=[image("ui/dim")], active=False, children=[
        obj("Board", size=(1500, 900), components=[image("photo/album_board")]),
        *slots,
        obj("Empty", size=(300, 300), components=[image("photo/album_empty", raycast=False)], active=False),
        icon_button("Prev", "ui/prev", (-830, 0), "Canvas/Album", "PrevPage", size=140),
        icon_button("Next", "ui/next", (830, 0), "Canvas/Album", "NextPage", size=140),
        icon_button("Close", "ui/no", (700, 400), "Canvas/Album", "Close", size=130),
        obj("PageLabel", (0, -410), (300, 60), [text("", size=40, color="#5C3468")]),
    ])
    controller = obj("Album", components=[component(
        "LookAlbumPage",
        Panel=PAGE,
        Slots=[ref(f"{PAGE}/Slot{k + 1}/Picture", "Image") for k in range(SLOTS)],
        Captions=[ref(f"{PAGE}/Slot{k + 1}/Caption", "Text") for k in range(SLOTS)],
        EmptyNote=f"{PAGE}/Empty",
        PrevButton=f"{PAGE}/Prev",
        NextButton=f"{PAGE}/Next",
        PageLabel=ref(f"{PAGE}/PageLabel", "Text"),
    )])
    return [controller, page]
