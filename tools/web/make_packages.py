#!/usr/bin/env python3
"""Splits the game's data/ folder into the page's file packages: make_packages.py DATA OUT.

A child waits only for the menus: "menus" holds the menus' scene files, the settings, the fonts
and every picture and sound the start-up scenes and menus name. Each play scene's package holds
its scene file and what that scene names and no earlier package has; "rest" holds what no scene names (pictures
the code picks by design or girl). No file is in two packages. OUT/packages.json lists them in
the order the page loads them: the first before the game starts, the others in the background;
each entry names its scenes and the other packages those scenes read besides their own
("needs": a play scene reads pictures from "rest" too), which the page fetches right after it
and asks for when it tells the game whether a scene's files are all here;
OUT/packages.js says the same to the page as a script, which the page's HTML loads beside
page.js, so the first package starts without waiting for a look-up of its own.

Each package is made by emscripten's file packager (OUT/<name>.data and OUT/<name>.js).
"""
import json
import os
import subprocess
import sys

# The scenes each package serves, in the order a play reaches them.
GROUPS = [
    ("menus", ["Splash", "Loading", "MainMenu", "DesignSelection", "AdTestPanel"]),
    ("spa", ["HairSpa"]),
    ("braid", ["BraidScene", "BraidDecoration"]),
    ("dressup", ["DressUp"]),
]
# The font the game falls back on, at the path the game reads it from.
SYSTEM_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
# Folders of data/ the page never reads (the loopback promotion server's own files).
SKIP = {"promo_server"}


def strings(node):
    if isinstance(node, str):
        yield node
    elif isinstance(node, dict):
        for value in node.values():
            yield from strings(value)
    elif isinstance(node, list):
        for value in node:
            yield from strings(value)


def named_files(data, scene, files):
    """The files under data/ that the scene file names (sprites and sounds go without extension)."""
    path = os.path.join(data, "scenes", scene + ".json")
    if not os.path.exists(path):
        return set()
    with open(path) as f:
        doc = json.load(f)
    by_stem = {}
    for rel in files:
        for folder in ("sprites/", "sounds/"):
            if rel.startswith(folder):
                by_stem.setdefault(os.path.splitext(rel[len(folder):])[0], []).append(rel)
    named = set()
    for text in strings(doc):
        stem = os.path.splitext(text)[0]
        named.update(by_stem.get(stem, []))
        if text in files:
            named.add(text)
    return named


def main():
    data, out = sys.argv[1], sys.argv[2]
    packager = os.environ.get("GAME_FILE_PACKAGER", "/usr/share/emscripten/tools/file_packager.py")
    os.makedirs(out, exist_ok=True)
    files = set()
    for root, dirs, names in os.walk(data):
        dirs[:] = sorted(d for d in dirs if not (root == data and d in SKIP))
        for name in names:
            files.add(os.path.relpath(os.path.join(root, name), data))
    # A play scene's own file comes with its pictures; the menus' package has the rest.
    scene_files = {"scenes/%s.json" % scene: group for group, scenes in GROUPS[1:] for scene in scenes}
    taken = set()
    packages = []
    for index, (name, scenes) in enumerate(GROUPS):
        chosen = {f for f, group in scene_files.items() if group == name and f in files}
        if index == 0:
            chosen = {f for f in files
                      if not f.startswith(("sprites/", "sounds/")) and f not in scene_files}
        for scene in scenes:
            chosen |= named_files(data, scene, files)
        chosen -= taken
        taken |= chosen
        packages.append((name, scenes, sorted(chosen)))
    packages.append(("rest", [], sorted(files - taken)))

    listing = []
    for name, scenes, chosen in packages:
        entries = ["%s@/data/%s" % (os.path.join(data, f), f) for f in chosen]
        if name == "menus" and os.path.exists(SYSTEM_FONT):
            entries.append("%s@%s" % (SYSTEM_FONT, SYSTEM_FONT))
        list_file = os.path.join(out, name + ".files")
        with open(list_file, "w") as f:
            f.write("\n".join(entries) + "\n")
        command = [sys.executable, packager, os.path.join(out, name + ".data"), "--no-node",
                   "--js-output=" + os.path.join(out, name + ".js"), "--preload"] + entries
        done = subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        if done.returncode != 0:
            sys.stderr.write(done.stderr)
            sys.exit("make_packages: the file packager failed for " + name)
        size = os.path.getsize(os.path.join(out, name + ".data"))
        # The code picks some of a play scene's pictures by design or girl: they are in "rest".
        needs = ["rest"] if scenes and name != GROUPS[0][0] else []
        listing.append({"name": name, "scenes": scenes, "needs": needs, "bytes": size, "files": len(entries)})
        print("make_packages: %-8s %3d files, %6.2f MB" % (name, len(entries), size / 1e6))
    with open(os.path.join(out, "packages.json"), "w") as f:
        json.dump(listing, f, indent=1)
    with open(os.path.join(out, "packages.js"), "w") as f:
        f.write("// The game's file packages, in the order the page loads them (make_packages.py).\n")
        f.write("window.gamePackages = %s;\n" % json.dumps(listing))


if __name__ == "__main__":
    main()
