#!/usr/bin/python3
"""Draws every picture of the game into data/sprites/, one art file per module.

A developer's tool, not part of the build: it needs Pillow (Debian: apt-get install -y
python3-pil) and writes PNGs that are committed, so the build and the game never run it.
Run it after changing a colour or a shape:

    /usr/bin/python3 tools/make_art.py                          # every module's pictures
    /usr/bin/python3 tools/make_art.py --only flow              # one module's (or one group's: girls,logo)
    /usr/bin/python3 tools/make_art.py --sheet /tmp/sheet.png   # also a contact sheet to look at

Each file in tools/art/ other than kit.py is one game module's art: functions marked
@art_group("name") that draw and save pictures. A new module is one new file there; this
driver finds it. The drawing kit (palette, Pic and Pen, shapes, the six girls at any size) is
tools/art/kit.py. tools/make_demo_art.py draws the engine demo's ball on its own.
"""
import argparse
import importlib
import pathlib
import sys

TOOLS = pathlib.Path(__file__).resolve().parent


def load_modules():
    """Imports every art module; returns the module names and the kit."""
    sys.dont_write_bytecode = True          # no __pycache__ left in the source tree
    sys.path.insert(0, str(TOOLS))
    kit = importlib.import_module("art.kit")
    modules = sorted(p.stem for p in (TOOLS / "art").glob("*.py") if p.stem != "kit" and not p.stem.startswith("_"))
    for module in modules:
        importlib.import_module(f"art.{module}")
    return modules, kit


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--sheet", help="also write a contact sheet of every picture drawn to this PNG (not committed)")
    parser.add_argument("--only", metavar="NAMES",
                        help="draw only these modules or groups, comma-separated (flow; girls,designs,...)")
    args = parser.parse_args()
    modules, kit = load_modules()
    wanted = set(args.only.split(",")) if args.only else None
    if wanted:
        known = set(modules) | {group for _, group, _ in kit.GROUPS}
        if wanted - known:
            parser.error(f"no art module or group named {', '.join(sorted(wanted - known))} "
                         f"(modules: {', '.join(modules)}; groups: {', '.join(g for _, g, _ in kit.GROUPS)})")
    for module, group, make in kit.GROUPS:
        if wanted is None or module in wanted or group in wanted:
            make()
    if args.sheet:
        kit.contact_sheet(args.sheet)
    total = sum(f.stat().st_size for f in kit.OUT.rglob("*.png"))
    print(f"{len(kit.WRITTEN)} pictures written; data/sprites holds {total / 1024:.0f} KB")
    return 0


if __name__ == "__main__":
    sys.exit(main())
