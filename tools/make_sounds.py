#!/usr/bin/env python3
"""Makes every sound of the game into data/sounds/ (22050 Hz, mono, 16-bit WAV), one file per module.

Standard library only (spoken words also need espeak-ng). The output is committed; run this
again after changing a sound:

    python3 tools/make_sounds.py                 # every module's sounds
    python3 tools/make_sounds.py --only flow     # one module's (or one group's)
    python3 tools/make_sounds.py --respeak       # also speak again the words already spoken

Each file in tools/sounds/ other than kit.py is one game module's sounds: functions marked
@sound_group("name") that synthesise or speak and write WAVs. A new module is one new file
there; this driver finds it. How to make spoken words, and why they are made once and
committed, is written at the top of tools/sounds/kit.py.
"""
import argparse
import importlib
import pathlib
import sys

TOOLS = pathlib.Path(__file__).resolve().parent


def load_modules():
    """Imports every sound module; returns the module names and the kit."""
    sys.dont_write_bytecode = True          # no __pycache__ left in the source tree
    sys.path.insert(0, str(TOOLS))
    kit = importlib.import_module("sounds.kit")
    modules = sorted(p.stem for p in (TOOLS / "sounds").glob("*.py") if p.stem != "kit" and not p.stem.startswith("_"))
    for module in modules:
        importlib.import_module(f"sounds.{module}")
    return modules, kit


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--only", metavar="NAMES", help="make only these modules or groups, comma-separated")
    parser.add_argument("--respeak", action="store_true", help="speak again the words whose WAV already exists")
    args = parser.parse_args()
    modules, kit = load_modules()
    kit.RESPEAK = args.respeak
    wanted = set(args.only.split(",")) if args.only else None
    if wanted:
        known = set(modules) | {group for _, group, _ in kit.GROUPS}
        if wanted - known:
            parser.error(f"no sound module or group named {', '.join(sorted(wanted - known))} "
                         f"(modules: {', '.join(modules)}; groups: {', '.join(g for _, g, _ in kit.GROUPS)})")
    for module, group, make in kit.GROUPS:
        if wanted is None or module in wanted or group in wanted:
            make()
    print(f"{len(kit.WRITTEN)} sounds written to", kit.OUT)
    return 0


if __name__ == "__main__":
    sys.exit(main())
