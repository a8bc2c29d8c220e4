#!/usr/bin/env python3
"""Makes the line-style marks of the flow menu: 16 x 16, 16-colour Windows bitmaps.

The pictures are committed under resources/bitmaps/line_styles/; run this again after
changing a design:  python3 tools/make_line_style_marks.py [--preview DIR]

Each line style has two marks: unchecked, its route drawn in grey on white, and checked,
the same route in navy on a silver tile with a navy edge. The route ends in an arrow head.
"""
import argparse
import math
import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_node_bitmaps import PALETTE, NAVY, GREY, SILVER, WHITE  # noqa: E402  the node pictures' colours

SIZE = 16

# Routes as corner points, in pixels from the top-left; the last leg carries the arrow.
ROUTES = {
    "left_corner": [(12, 4), (4, 4), (4, 12)],                 # 左角线
    "right_corner": [(3, 4), (11, 4), (11, 12)],               # 右角线
    "horizontal_fold": [(3, 4), (8, 4), (8, 11), (12, 11)],    # 横折线
    "vertical_fold": [(4, 3), (4, 8), (11, 8), (11, 12)],      # 竖折线
    "single_fold": [(3, 12), (8, 4), (12, 11)],                # 单折线
}

# Resource numbers: (unchecked, checked) for each style.
NUMBERS = {
    "left_corner": (173, 177),
    "right_corner": (174, 178),
    "horizontal_fold": (175, 179),
    "vertical_fold": (176, 180),
    "single_fold": (172, 184),
}


class Canvas:
    def __init__(self, ground):
        self.px = [[ground] * SIZE for _ in range(SIZE)]

    def set(self, x, y, c):
        if 0 <= x < SIZE and 0 <= y < SIZE:
            self.px[y][x] = c

    def line(self, x0, y0, x1, y1, c):
        dx, dy = abs(x1 - x0), abs(y1 - y0)
        sx, sy = (1 if x1 > x0 else -1), (1 if y1 > y0 else -1)
        err = dx - dy
        x, y = x0, y0
        while True:
            self.set(x, y, c)
            if (x, y) == (x1, y1):
                break
            e2 = 2 * err
            if e2 > -dy:
                err -= dy
                x += sx
            if e2 < dx:
                err += dx
                y += sy

    def arrow_head(self, x0, y0, x1, y1, c):
        """A small filled head with its tip at (x1, y1), pointing away from (x0, y0)."""
        length = math.hypot(x1 - x0, y1 - y0)
        ux, uy = (x1 - x0) / length, (y1 - y0) / length
        bx, by = x1 - 4.5 * ux, y1 - 4.5 * uy
        tri = [(x1 + 0.5 * ux, y1 + 0.5 * uy), (bx - 3.2 * uy, by + 3.2 * ux), (bx + 3.2 * uy, by - 3.2 * ux)]

        def side(p, q, x, y):
            return (q[0] - p[0]) * (y - p[1]) - (q[1] - p[1]) * (x - p[0])

        for y in range(SIZE):
            for x in range(SIZE):
                d = [side(tri[i], tri[(i + 1) % 3], x, y) for i in range(3)]
                if all(v >= 0 for v in d) or all(v <= 0 for v in d):
                    self.set(x, y, c)


def mark(route, checked):
    cv = Canvas(SILVER if checked else WHITE)
    colour = NAVY if checked else GREY
    if checked:
        for i in range(SIZE):
            for (x, y) in ((i, 0), (i, SIZE - 1), (0, i), (SIZE - 1, i)):
                cv.set(x, y, NAVY)
    legs = list(zip(route, route[1:]))
    for (a, b) in legs[:-1]:
        cv.line(*a, *b, colour)
    # The last leg stops where the head begins.
    (x0, y0), (x1, y1) = legs[-1]
    length = math.hypot(x1 - x0, y1 - y0)
    cv.line(x0, y0, round(x1 - 4 * (x1 - x0) / length), round(y1 - 4 * (y1 - y0) / length), colour)
    cv.arrow_head(*route[-2], *route[-1], colour)
    return cv


def bmp_bytes(cv):
    """A 4-bit bottom-up Windows bitmap file: file header, 40-byte header, 16 colours, rows."""
    row_bytes = SIZE // 2  # a multiple of 4
    image = bytearray()
    for y in range(SIZE - 1, -1, -1):
        row = cv.px[y]
        for x in range(0, SIZE, 2):
            image.append((row[x] << 4) | row[x + 1])
    assert len(image) == row_bytes * SIZE
    table = b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in PALETTE)
    info = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE, 1, 4, 0, len(image), 0, 0, 16, 0)
    offset = 14 + len(info) + len(table)
    header = struct.pack("<2sIHHI", b"BM", offset + len(image), 0, 0, offset)
    return header + info + table + bytes(image)


def png_bytes(cv, scale):
    rows = b""
    for y in range(SIZE * scale):
        line = bytearray([0])
        for x in range(SIZE * scale):
            line.extend(PALETTE[cv.px[y // scale][x // scale]])
        rows += bytes(line)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    ihdr = struct.pack(">IIBBBBB", SIZE * scale, SIZE * scale, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b"")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(os.path.dirname(__file__), "..", "resources", "bitmaps", "line_styles"))
    parser.add_argument("--preview", help="also write enlarged PNG pictures to this folder")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for style, route in ROUTES.items():
        for number, checked in zip(NUMBERS[style], (False, True)):
            cv = mark(route, checked)
            with open(os.path.join(args.out, f"{number}.bmp"), "wb") as f:
                f.write(bmp_bytes(cv))
            if args.preview:
                os.makedirs(args.preview, exist_ok=True)
                with open(os.path.join(args.preview, f"{number}.png"), "wb") as f:
                    f.write(png_bytes(cv, 8))


if __name__ == "__main__":
    main()
