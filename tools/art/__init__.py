"""The art modules: kit.py is the drawing kit, every other file here is one game module's
pictures (flow.py: the start-up screens and menus). tools/make_art.py finds them."""
