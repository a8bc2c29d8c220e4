#!/usr/bin/env python3
"""Makes the dialogs' pictures: the group button of the task pages, "GU" (up), "GD"
(pressed) and "GX" (disabled), as 16-colour Windows bitmaps of 20 x 20 pixels.

The pictures are committed under resources/pictures/; run this again after changing a
design:  python3 tools/make_dialog_pictures.py [--preview DIR]
With --preview it also writes each picture as an 8 times enlarged PNG for a quick look.

The button is a small raised key with a bold "G" and a drop-down arrow beside it, since
it opens the group list below the box. Pressed, the key is sunken and its face moves one
pixel down and right; disabled, the face is embossed grey.
"""
import argparse
import os
import struct
import zlib

W = H = 20

PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
BLACK, NAVY, SILVER, GREY, WHITE = 0, 4, 7, 8, 15

GLYPH = [
    "..XXXXX.",
    ".XX...XX",
    "XX......",
    "XX......",
    "XX..XXXX",
    "XX....XX",
    "XX....XX",
    ".XX...XX",
    "..XXXXXX",
]

ARROW = [
    "XXXXX",
    ".XXX.",
    "..X..",
]


class Canvas:
    def __init__(self):
        self.px = [[SILVER] * W for _ in range(H)]

    def set(self, x, y, c):
        if 0 <= x < W and 0 <= y < H:
            self.px[y][x] = c

    def hline(self, x0, x1, y, c):
        for x in range(x0, x1 + 1):
            self.set(x, y, c)

    def vline(self, x, y0, y1, c):
        for y in range(y0, y1 + 1):
            self.set(x, y, c)

    def stamp(self, rows, x0, y0, c):
        for dy, row in enumerate(rows):
            for dx, ch in enumerate(row):
                if ch == "X":
                    self.set(x0 + dx, y0 + dy, c)


def frame(cv, sunken):
    """A two-pixel 3-D edge: light at the top left and dark at the bottom right, or the
    other way round when sunken."""
    outer_lt, inner_lt, inner_rb, outer_rb = (WHITE, SILVER, GREY, BLACK)
    if sunken:
        outer_lt, inner_lt, inner_rb, outer_rb = (BLACK, GREY, SILVER, WHITE)
    cv.hline(0, W - 1, 0, outer_lt)
    cv.vline(0, 0, H - 1, outer_lt)
    cv.hline(1, W - 2, 1, inner_lt)
    cv.vline(1, 1, H - 2, inner_lt)
    cv.hline(1, W - 1, H - 1, outer_rb)
    cv.vline(W - 1, 1, H - 1, outer_rb)
    cv.hline(2, W - 2, H - 2, inner_rb)
    cv.vline(W - 2, 2, H - 2, inner_rb)


def face(cv, dx, dy, colour, shadow=None):
    gx, gy = 3 + dx, 5 + dy
    ax, ay = 13 + dx, 9 + dy
    if shadow is not None:
        cv.stamp(GLYPH, gx + 1, gy + 1, shadow)
        cv.stamp(ARROW, ax + 1, ay + 1, shadow)
    cv.stamp(GLYPH, gx, gy, colour)
    cv.stamp(ARROW, ax, ay, colour)


def up():
    cv = Canvas()
    frame(cv, sunken=False)
    face(cv, 0, 0, NAVY)
    return cv


def down():
    cv = Canvas()
    frame(cv, sunken=True)
    face(cv, 1, 1, NAVY)
    return cv


def disabled():
    cv = Canvas()
    frame(cv, sunken=False)
    face(cv, 0, 0, GREY, shadow=WHITE)
    return cv


PICTURES = {"GU": up, "GD": down, "GX": disabled}


def bmp_bytes(cv):
    """A 4-bit bottom-up Windows bitmap file: file header, 40-byte header, 16 colours, rows
    padded to four bytes."""
    row_bytes = ((W * 4 + 31) // 32) * 4
    image = bytearray()
    for y in range(H - 1, -1, -1):
        row = cv.px[y] + [0] * (W % 2)
        line = bytearray((row[x] << 4) | row[x + 1] for x in range(0, len(row), 2))
        line.extend(b"\0" * (row_bytes - len(line)))
        image.extend(line)
    table = b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in PALETTE)
    info = struct.pack("<IiiHHIIiiII", 40, W, H, 1, 4, 0, len(image), 0, 0, 16, 0)
    offset = 14 + len(info) + len(table)
    header = struct.pack("<2sIHHI", b"BM", offset + len(image), 0, 0, offset)
    return header + info + table + bytes(image)


def png_bytes(cv, scale):
    rows = b""
    for y in range(H * scale):
        line = bytearray([0])
        for x in range(W * scale):
            line.extend(PALETTE[cv.px[y // scale][x // scale]])
        rows += bytes(line)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    ihdr = struct.pack(">IIBBBBB", W * scale, H * scale, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b"")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(os.path.dirname(__file__), "..", "resources", "pictures"))
    parser.add_argument("--preview", help="also write enlarged PNG pictures to this folder")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for name, make in sorted(PICTURES.items()):
        cv = make()
        with open(os.path.join(args.out, f"{name}.bmp"), "wb") as f:
            f.write(bmp_bytes(cv))
        if args.preview:
            os.makedirs(args.preview, exist_ok=True)
            with open(os.path.join(args.preview, f"{name}.png"), "wb") as f:
                f.write(png_bytes(cv, 8))


if __name__ == "__main__":
    main()
