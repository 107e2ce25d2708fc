#!/usr/bin/env python3
"""Serves the browser build on loopback: serve.py DIR [--port N] [--url-file FILE].

Binds 127.0.0.1 only, on a free port unless one is given, prints the page's address (and writes
it to --url-file for the tests), and serves until stopped. Nothing but files under DIR is ever
answered; any static host serves the page as well (it needs no headers of its own).
"""
import argparse
import functools
import gzip
import http.server
import os
import sys
import threading

# Compressed once per file and change, kept in memory: the game's wasm and packages shrink to
# about half on the wire.
_packed = {}
_packed_lock = threading.Lock()
_COMPRESSED = (".wasm", ".js", ".data", ".json", ".html")


def packed(path):
    stamp = os.stat(path)
    key = (path, stamp.st_mtime_ns, stamp.st_size)
    with _packed_lock:
        if key not in _packed:
            with open(path, "rb") as f:
                _packed[key] = gzip.compress(f.read(), compresslevel=6)
        return _packed[key]


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".data": "application/octet-stream",
        ".json": "application/json",
    }

    def do_GET(self):
        path = self.translate_path(self.path)
        if (path.endswith(_COMPRESSED) and os.path.isfile(path)
                and "gzip" in self.headers.get("Accept-Encoding", "")):
            body = packed(path)
            self.send_response(200)
            self.send_header("Content-Type", self.guess_type(path))
            self.send_header("Content-Encoding", "gzip")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)
            return
        super().do_GET()

    def end_headers(self):
        # The page and its scripts change with each build; the packages say their own size.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, fmt, *args):
        if os.environ.get("GAME_WEB_SERVER_LOG"):
            sys.stderr.write("serve: " + (fmt % args) + "\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("root")
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--url-file")
    args = parser.parse_args()
    handler = functools.partial(Handler, directory=os.path.abspath(args.root))
    server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), handler)
    url = "http://127.0.0.1:%d/" % server.server_address[1]
    print("serve: the game is at " + url + " (Ctrl+C stops)", flush=True)
    if args.url_file:
        with open(args.url_file + ".tmp", "w") as out:
            out.write(url)
        os.replace(args.url_file + ".tmp", args.url_file)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()


if __name__ == "__main__":
    main()
