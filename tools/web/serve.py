#!/usr/bin/env python3
"""Serves the browser build on loopback: serve.py DIR [--port N] [--url-file FILE].

Binds 127.0.0.1 only, on a free port unless one is given, prints the page's address (and writes
it to --url-file for the tests), and serves until stopped. Nothing but files under DIR is ever
answered; any static host serves the page as well (it needs no headers of its own).

serve.py --precompress DIR writes FILE.gz beside each file the page fetches (the build does it
once), so that the first visit after a build waits for no compression: the server sends
FILE.gz for FILE while it is at least as new, and compresses in memory what has none.
"""
import argparse
import concurrent.futures
import email.utils
import functools
import gzip
import http.server
import os
import sys
import threading

# The game's wasm and packages shrink to about half on the wire.
_COMPRESSED = (".wasm", ".js", ".data", ".json", ".html")
_packed = {}
_packed_lock = threading.Lock()


def _stamp(path):
    info = os.stat(path)
    return info.st_mtime_ns, info.st_size


def _side_file(path):
    """FILE.gz when it was written from FILE as it stands (as new or newer), else None."""
    side = path + ".gz"
    try:
        return side if os.stat(side).st_mtime_ns >= os.stat(path).st_mtime_ns else None
    except OSError:
        return None


def packed(path):
    """The gzip form of `path`: its side file, else compressed once per change and kept."""
    key = (path,) + _stamp(path)
    with _packed_lock:
        if key not in _packed:
            side = _side_file(path)
            if side:
                with open(side, "rb") as f:
                    _packed[key] = f.read()
            else:
                with open(path, "rb") as f:
                    _packed[key] = gzip.compress(f.read(), compresslevel=6)
        return _packed[key]


def precompress(root):
    """Writes FILE.gz (best compression) beside every file under root the page fetches packed."""
    paths = [os.path.join(folder, name) for folder, _, names in os.walk(root) for name in names
             if name.endswith(_COMPRESSED) and not _side_file(os.path.join(folder, name))]

    def write(path):
        with open(path, "rb") as f:
            body = gzip.compress(f.read(), compresslevel=9, mtime=0)
        with open(path + ".gz.tmp", "wb") as f:
            f.write(body)
        os.replace(path + ".gz.tmp", path + ".gz")
        return os.path.getsize(path), len(body)

    # zlib lets go of the interpreter while it works: the files compress side by side.
    with concurrent.futures.ThreadPoolExecutor(max_workers=min(8, os.cpu_count() or 1)) as pool:
        sizes = list(pool.map(write, paths))
    plain = sum(s[0] for s in sizes)
    small = sum(s[1] for s in sizes)
    print("serve: %d files packed, %.1f MB to %.1f MB" % (len(sizes), plain / 1e6, small / 1e6),
          file=sys.stderr)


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
            self.send_packed(path)
            return
        super().do_GET()

    def send_packed(self, path):
        # A browser revalidating what it holds (the page asks for no-cache) gets "not
        # modified" rather than the whole file again, as for the files sent plain.
        seconds = int(os.stat(path).st_mtime)
        since = self.headers.get("If-Modified-Since")
        if since:
            try:
                if int(email.utils.parsedate_to_datetime(since).timestamp()) >= seconds:
                    self.send_response(304)
                    self.send_header("Vary", "Accept-Encoding")
                    self.end_headers()
                    return
            except (TypeError, ValueError, OverflowError):
                pass  # a date we cannot read: the whole file
        body = packed(path)
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Last-Modified", self.date_time_string(seconds))
        self.send_header("Vary", "Accept-Encoding")
        self.end_headers()
        self.wfile.write(body)

    def end_headers(self):
        # The page, its scripts and packages change with each build: the browser asks whether
        # its copy still holds. The icon, shown by the loading screen and as the tab's icon,
        # is kept a day rather than asked for again at each showing.
        if self.path.split("?")[0].endswith(".png"):
            self.send_header("Cache-Control", "max-age=86400")
        else:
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
    parser.add_argument("--precompress", action="store_true",
                        help="write FILE.gz beside the page's files and end")
    args = parser.parse_args()
    if args.precompress:
        precompress(args.root)
        return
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
