#!/usr/bin/env python3
"""Draws the engine demo's ball (data/sprites/demo/ball.png): a soft pink disc with a white
shine, in the game's bright rounded style. Standard library only, so it runs anywhere."""
import pathlib
import struct
import zlib

SIZE = 64
FILL = (255, 120, 170)    # bubble-gum pink
RIM = (220, 70, 130)      # a darker edge keeps the ball readable on light backgrounds
SHINE = (255, 255, 255)


def pixel(x, y):
    cx = cy = (SIZE - 1) / 2
    r = SIZE / 2 - 1
    d = ((x - cx) ** 2 + (y - cy) ** 2) ** 0.5
    if d > r:
        return (0, 0, 0, 0)
    alpha = 255 if d < r - 1 else int(255 * (r - d))  # a one-pixel soft edge
    colour = RIM if d > r - 4 else FILL
    sx, sy = cx - r * 0.35, cy - r * 0.35
    if ((x - sx) ** 2 + (y - sy) ** 2) ** 0.5 < r * 0.22:
        colour = SHINE
    return (*colour, alpha)


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def main():
    rows = b"".join(b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(SIZE)) for y in range(SIZE))
    png = (b"\x89PNG\r\n\x1a\n"
           + chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0))
           + chunk(b"IDAT", zlib.compress(rows, 9))
           + chunk(b"IEND", b""))
    out = pathlib.Path(__file__).resolve().parent.parent / "data" / "sprites" / "demo" / "ball.png"
    out.parent.mkdir(parents=True, exist_ok=True)
    out.write_bytes(png)
    print(f"wrote {out} ({len(png)} bytes)")


if __name__ == "__main__":
    main()
