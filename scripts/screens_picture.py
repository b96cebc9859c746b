#!/usr/bin/env python3
"""screens_picture.py [OUT] [SHOT...]: lays screenshots of the headless demo side by side,
each at half its size, into one PNG (default out/screens.png), the picture at the top of the
README. Without SHOTs it takes a few of ./run's shots on iphone5. Only Python's standard library:
it reads and writes the 8-bit RGB(A) PNGs the app writes."""
import struct, sys, zlib

DEFAULT = ["out/iphone5/%s.png" % n for n in ("02-home", "05-seo1", "06a-seo3", "10-seo1-comparison", "16-winners-losers")]


def read_png(path):
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", path
    pos, idat = 8, b""
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if kind == b"IHDR":
            w, h, depth, colour = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and colour in (2, 6), (path, depth, colour)
            bpp = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + n
    raw, rows, prev, stride = zlib.decompress(idat), [], bytearray(w * bpp), w * bpp
    for y in range(h):
        f, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            a = line[x - bpp] if x >= bpp else 0
            b, c = prev[x], prev[x - bpp] if x >= bpp else 0
            if f == 1:
                line[x] = (line[x] + a) & 255
            elif f == 2:
                line[x] = (line[x] + b) & 255
            elif f == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(b"".join(line[i:i + 3] for i in range(0, stride, bpp)))
        prev = line
    return w, h, rows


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
            canvas[gap + y][3 * left:3 * (left + w // 2)] = b"".join(src[6 * x:6 * x + 3] for x in range(w // 2))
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
