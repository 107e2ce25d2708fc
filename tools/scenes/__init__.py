"""The scene modules: kit.py holds the building blocks, every other file here is one game
module's scenes (flow.py: the start-up scenes and menus). tools/make_scenes.py finds them."""
