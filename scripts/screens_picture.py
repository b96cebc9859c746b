#!/usr/bin/env python3
"""screens_picture.py [OUT] [SHOT...]: lays screenshots of the headless demo side by side,
each at half its size, into one PNG (default out/screens.png), the picture at the top of the
README. Without SHOTs it takes a few of ./run's shots on iphone5. Only Python's standard library:
it reads and writes the 8-bit RGB(A) PNGs the app writes."""
import os, struct, sys, zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pngfile import read as read_png  # noqa: E402

DEFAULT = ["out/iphone5/%s.png" % n for n in ("02-home", "05-seo1", "06a-seo3", "10-seo1-comparison", "16-winners-losers")]


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "out/screens.png"
    shots = sys.argv[2:] or DEFAULT
    pictures = [read_png(p) for p in shots]
    gap = 8
    height = max(h for _, h, _ in pictures) // 2
    width = sum(w // 2 for w, _, _ in pictures) + gap * (len(pictures) + 1)
    canvas = [bytearray(b"\xf0\xf0\xf0" * width) for _ in range(height + 2 * gap)]
    left = gap
    for w, h, rows in pictures:
        for y in range(h // 2):
            src = rows[2 * y]
            canvas[gap + y][3 * left:3 * (left + w // 2)] = bytes(v for x in range(w // 2) for v in src[2 * x])
        left += w // 2 + gap
    raw = b"".join(b"\x00" + bytes(r) for r in canvas)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, len(canvas), 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    open(out, "wb").write(png)
    print(out, "%dx%d" % (width, len(canvas)))


if __name__ == "__main__":
    main()
