"""The sound modules: kit.py holds the synthesis and speech helpers, every other file here is
one game module's sounds (flow.py: the menu sounds). tools/make_sounds.py finds them."""
