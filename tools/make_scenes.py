#!/usr/bin/env python3
"""Writes every scene file (data/scenes/<Name>.json) and the build list (data/scenes/build.json).

Standard library only; the output is committed. Run it after changing a layout:

    python3 tools/make_scenes.py                 # every module's scenes and the build list
    python3 tools/make_scenes.py --only flow     # just tools/scenes/flow.py's scenes (and the list)

Each file in tools/scenes/ other than kit.py is one game module's scenes; a new module is one
new file there and nothing else edited. It declares each scene with its build entry,

    @build_entry("HairSpa", 4)
    def hair_spa():
        return [camera(), canvas(...)]

and this driver finds the file, writes the scene and puts it in the build list at its index
(index 0 is where the game starts). Two scenes with the same name or index are refused. The
building blocks are in tools/scenes/kit.py; the file format is described at the top of
src/platform/engine/scene_file.h. Scene files that no module declares (demo.json) are left alone.
"""
import argparse
import importlib
import json
import pathlib
import sys

TOOLS = pathlib.Path(__file__).resolve().parent
ROOT = TOOLS.parent
SCENES = ROOT / "data" / "scenes"


def load_modules():
    """Imports every scene module; returns the declared entries (module, name, index, fn)."""
    sys.dont_write_bytecode = True          # no __pycache__ left in the source tree
    sys.path.insert(0, str(TOOLS))
    kit = importlib.import_module("scenes.kit")
    modules = sorted(p.stem for p in (TOOLS / "scenes").glob("*.py") if p.stem != "kit" and not p.stem.startswith("_"))
    for module in modules:
        importlib.import_module(f"scenes.{module}")
    return modules, kit.ENTRIES


def check(entries):
    """Refuses two scenes with one name or one build index; returns problems as texts."""
    problems = []
    by_name, by_index = {}, {}
    for module, name, index, _ in entries:
        if not isinstance(index, int) or index < 0:
            problems.append(f"{module}.py: scene {name!r} has build index {index!r}; it must be a whole number from 0")
            continue
        if name in by_name:
            problems.append(f"{module}.py: scene {name!r} is already declared by {by_name[name]}.py")
        if index in by_index:
            other_module, other = by_index[index]
            problems.append(f"{module}.py: scene {name!r} takes build index {index}, "
                            f"already {other_module}.py's {other!r}")
        by_name.setdefault(name, module)
        by_index.setdefault(index, (module, name))
    return problems


def build_list(entries):
    """The scene names in build-index order. The list holds no holes, so while a module with
    lower indices has not landed the ones after it move up; that is said, not hidden."""
    ordered = sorted(entries, key=lambda e: e[2])
    missing = sorted(set(range(ordered[-1][2] + 1)) - {e[2] for e in ordered}) if ordered else []
    if missing:
        print(f"note: no module declares build index {', '.join(map(str, missing))}; "
              "the scenes after a hole sit one place earlier in build.json until it is filled", file=sys.stderr)
    return [name for _, name, _, _ in ordered]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--only", metavar="MODULE", help="rewrite only this module's scenes (e.g. flow); "
                                                         "the build list is always rewritten")
    args = parser.parse_args()
    modules, entries = load_modules()
    if args.only and args.only not in modules:
        parser.error(f"no scene module {args.only!r} in tools/scenes/ (there are: {', '.join(modules)})")
    problems = check(entries)
    if problems:
        for p in problems:
            print("error:", p, file=sys.stderr)
        return 1
    SCENES.mkdir(parents=True, exist_ok=True)
    written = []
    for module, name, _, make in entries:
        if args.only and module != args.only:
            continue
        objects = make()
        if not isinstance(objects, list):
            print(f"error: {module}.py: {make.__name__}() must return the scene's root objects as a list",
                  file=sys.stderr)
            return 1
        (SCENES / f"{name}.json").write_text(json.dumps({"name": name, "objects": objects}, indent=1) + "\n")
        written.append(name)
    (SCENES / "build.json").write_text(json.dumps(build_list(entries), indent=1) + "\n")
    print("scenes written:", ", ".join(written))
    return 0


if __name__ == "__main__":
    sys.exit(main())
