"""Building blocks of scene files (data/scenes/NAME.json), shared by every scene module.

A scene module (tools/scenes/<module>.py) declares each of its scenes with `build_entry`:

    from .kit import build_entry, camera, canvas, obj, image, button

    @build_entry("HairSpa", 4)
    def hair_spa():
        return [camera(), canvas("bg/spa", [obj("Next", (800, -400), (150, 150),
                                                [image("ui/next"), button("Spa", "Next")])])]

The function returns the scene's root objects; tools/make_scenes.py calls it and writes the
file. Every helper returns plain dicts and lists, so anything the helpers do not cover is
written as JSON directly (`component("MyBehaviour", Speed=2)`). Keys appear in the file in
the order the helpers add them, so regenerating unchanged code gives the same bytes.

Units: UI objects live under a Canvas in design units (1920 x 1080, (0, 0) at the centre);
world objects (sprites, trigger areas, particles) in world units, where the camera's
orthographic size 5.4 makes the screen 19.2 x 10.8. Touch targets are at least 120 design
units: our players are small and their fingers are not. Enum fields take the value's name
("Horizontal"), as the C++ side declares it next to the enum. The format itself is described
at the top of src/platform/engine/scene_file.h.
"""

GIRLS = 6                         # the playable girls, numbered 1..6 everywhere
ICON = 150                        # round icon buttons
SCREEN = (1920, 1080)             # the design resolution


# ---------------------------------------------------------------------------------------------
# Scene declarations: the driver collects these.

ENTRIES = []                      # (module, name, build index, function), in declaration order


def build_entry(name, index):
    """Declares the decorated function as the builder of scene `name` at build `index`."""
    def register(fn):
        ENTRIES.append((fn.__module__.rsplit(".", 1)[-1], name, index, fn))
        return fn
    return register


# ---------------------------------------------------------------------------------------------
# Objects and generic components.

def obj(name, position=(0, 0), size=None, components=(), children=(), active=True, scale=None, pivot=None, tag=None,
        rotation=None):
    """One object. `active=False` for an object that starts switched off (pop-ups, ticks);
    `tag` for what game code finds by tag; `size` and `pivot` are the UI rectangle."""
    o = {"name": name}
    if not active:
        o["active"] = False
    if tag:
        o["tag"] = tag
    o["position"] = [round(v, 3) for v in position]
    if rotation is not None:
        o["rotation"] = rotation
    if scale is not None:
        o["scale"] = list(scale)
    if size is not None:
        o["size"] = list(size)
    if pivot is not None:
        o["pivot"] = list(pivot)
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def component(type_name, enabled=True, **fields):
    """Any component by its type name, with its fields by their declared names."""
    c = {"type": type_name}
    if not enabled:
        c["enabled"] = False
    c.update(fields)
    return c


def ref(path, component_type, index=0):
    """A reference to the `index`-th component of that type on the object at `path`."""
    r = {"object": path, "component": component_type}
    if index:
        r["index"] = index
    return r


def per_girl(make, girls=range(1, GIRLS + 1)):
    """One thing per girl: `make(n)` for n = 1..6 (her objects, her paths, her variants)."""
    return [make(n) for n in girls]


# ---------------------------------------------------------------------------------------------
# UI components.

def image(sprite, raycast=None, **extra):
    """A UI picture; `raycast=False` lets touches through. Extra fields (fillAmount,
    fillMethod, color, preserveAspect) go in as given."""
    c = {"type": "Image", "sprite": sprite}
    if raycast is not None:
        c["raycastTarget"] = raycast
    c.update(extra)
    return c


def button(target, method, arg="", enabled=True):
    """A button whose tap calls `method(arg)` on a behaviour of the object at `target`."""
    c = {"type": "Button", "onClick": [{"target": target, "method": method, "arg": str(arg)}]}
    if not enabled:
        c["enabled"] = False
    return c


def text(value, size=None, color=None, alignment=None, font=None):
    """A text label; `alignment` is "Left", "Center" or "Right"."""
    c = {"type": "Text", "text": value}
    if size is not None:
        c["fontSize"] = size
    if color is not None:
        c["color"] = color
    if alignment is not None:
        c["alignment"] = alignment
    if font is not None:
        c["font"] = font
    return c


def icon_button(name, sprite, position, target, method, arg="", size=ICON):
    """A round icon button object."""
    return obj(name, position, (size, size), [image(sprite), button(target, method, arg)])


def camera(background="#FFC4DC", size=5.4):
    """The main camera (tagged, so the pointer finds it)."""
    return obj("Main Camera", (0, 0, -10), tag="MainCamera",
               components=[{"type": "Camera", "orthographicSize": size, "backgroundColor": background}])


def canvas(background, children, name="Canvas"):
    """The screen-sized canvas with a background picture that lets touches through."""
    return obj(name, (0, 0), SCREEN, [{"type": "Canvas"}, image(background, raycast=False)], children)


def panel(name, picture, buttons, active=False):
    """A pop-up: a dimmed backdrop that swallows touches, a rounded board, a big picture that
    says what it is about, and its buttons along the bottom."""
    return obj(name, (0, 0), SCREEN, [image("ui/dim")], active=active, children=[
        obj("Board", (0, 0), (1000, 640), [image("ui/panel")], children=[
            obj("Picture", (0, 90), (260, 260), [image(picture, raycast=False)]),
            *buttons,
        ]),
    ])


# ---------------------------------------------------------------------------------------------
# World components: pictures, trigger areas, effects, sounds, animations.

def sprite(picture, order=None, color=None, flip_x=False, flip_y=False):
    """A picture in the world, drawn by `order` (sortingOrder), then nearer z on top."""
    c = {"type": "SpriteRenderer", "sprite": picture}
    if color is not None:
        c["color"] = color
    if order is not None:
        c["sortingOrder"] = order
    if flip_x:
        c["flipX"] = True
    if flip_y:
        c["flipY"] = True
    return c


def box_area(size, offset=None, enabled=True):
    """A box trigger area of full width and height `size` in the object's local units."""
    c = component("BoxCollider2D", enabled, size=list(size))
    if offset is not None:
        c["offset"] = list(offset)
    return c


def circle_area(radius, offset=None, enabled=True):
    """A circle trigger area (scaled by the larger of the object's x and y scale)."""
    c = component("CircleCollider2D", enabled, radius=radius)
    if offset is not None:
        c["offset"] = list(offset)
    return c


def particles(color=None, duration=None, loop=None, play_on_awake=None, size=None, speed=None, rate=None, order=None):
    """A particle effect (bubbles, sparkles); only the fields given are written."""
    c = {"type": "ParticleSystem"}
    for key, value in (("duration", duration), ("loop", loop), ("playOnAwake", play_on_awake), ("startColor", color),
                       ("startSize", size), ("startSpeed", speed), ("emissionRate", rate), ("sortingOrder", order)):
        if value is not None:
            c[key] = value
    return c


def sound(clip, loop=False, play_on_awake=False, volume=None):
    """A sound source playing data/sounds/<clip>.wav when asked (or at once with play_on_awake)."""
    c = {"type": "AudioSource", "clip": clip}
    if loop:
        c["loop"] = True
    if play_on_awake:
        c["playOnAwake"] = True
    if volume is not None:
        c["volume"] = volume
    return c


def sound_object(name, *clips, **options):
    """An object with one sound source per clip (refer to them with sound_refs)."""
    return obj(name, components=[sound(clip, **options) for clip in clips])


def sound_refs(path, count):
    """References to the first `count` sound sources of the object at `path`."""
    return [ref(path, "AudioSource", k) for k in range(count)]


def click_sounds():
    """Four click sounds on one object; the menus pick one at random."""
    return sound_object("ClickSounds", *(f"click{k}" for k in range(1, 5)))


def click_sound_refs():
    return sound_refs("ClickSounds", 4)


def key(time, prop, value):
    """An animation key: `prop` is "position", "localPosition", "rotation", "scale" or "alpha";
    `value` is [x, y, z] (rotation: [0, 0, degrees]; alpha: [a, 0, 0])."""
    return {"time": time, "property": prop, "value": list(value)}


def event(time, method, arg=""):
    """An animation event: calls a declared method of a behaviour on the same object."""
    return {"time": time, "method": method, "arg": str(arg)}


def clip(name, length, keys=(), events=(), loop=False):
    c = {"name": name, "length": length}
    if loop:
        c["loop"] = True
    if keys:
        c["keys"] = list(keys)
    if events:
        c["events"] = list(events)
    return c


def animation(clips, default=None, play_automatically=None):
    """An animation with named clips; `default` is the clip Play() starts."""
    c = {"type": "Animation", "clips": list(clips)}
    if default is not None:
        c["defaultClip"] = default
    if play_automatically is not None:
        c["playAutomatically"] = play_automatically
    return c


def coins_label(name, position, size, amount, components=()):
    """A coin and a number, no words: the coin pill (ui/coins) with `amount` written in its
    free right part (the game rewrites it through the child "Amount")."""
    w, h = size
    return obj(name, position, size, [image("ui/coins", raycast=False), *components], children=[
        obj("Amount", (w * 0.18, 0), (w * 0.56, h * 0.7), [text(amount, round(h * 0.45), "#FF9A3C")]),
    ])
