"""What the picture scripts share: a pixel canvas with the drawing primitives, the standard
16-colour palette, and writers for Windows bitmaps and PNG files.

A canvas holds either palette indexes (for the 16-colour bitmaps) or RGBA tuples (for the
24-bit bitmaps and the PNG pictures); the drawing does not care which.
"""
import math
import os
import struct
import zlib

# The standard 16-colour palette, by index.
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
BLACK, MAROON, GREEN, OLIVE, NAVY, PURPLE, TEAL, SILVER = range(8)
GREY, RED, LIME, YELLOW, BLUE, FUCHSIA, AQUA, WHITE = range(8, 16)


class Canvas:
    def __init__(self, width, height, ground):
        self.w, self.h = width, height
        self.px = [[ground] * width for _ in range(height)]

    def set(self, x, y, c):
        x, y = int(x), int(y)
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def rect(self, x0, y0, x1, y1, c):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.set(x, y, c)

    def frame(self, x0, y0, x1, y1, c):
        for x in range(x0, x1 + 1):
            self.set(x, y0, c)
            self.set(x, y1, c)
        for y in range(y0, y1 + 1):
            self.set(x0, y, c)
            self.set(x1, y, c)

    def box(self, x0, y0, x1, y1, fill, outline):
        self.rect(x0, y0, x1, y1, fill)
        self.frame(x0, y0, x1, y1, outline)

    def dashed_frame(self, x0, y0, x1, y1, c, on=2):
        for x in range(x0, x1 + 1):
            if (x // on) % 2 == 0:
                self.set(x, y0, c)
                self.set(x, y1, c)
        for y in range(y0, y1 + 1):
            if (y // on) % 2 == 0:
                self.set(x0, y, c)
                self.set(x1, y, c)

    def line(self, x0, y0, x1, y1, c, width=1):
        """Bresenham's line, with a square pen of the given width."""
        x0, y0, x1, y1 = int(x0), int(y0), int(x1), int(y1)
        dx, dy = abs(x1 - x0), abs(y1 - y0)
        sx, sy = (1 if x1 > x0 else -1), (1 if y1 > y0 else -1)
        err = dx - dy
        x, y = x0, y0
        while True:
            for ox in range(-(width // 2), width - width // 2):
                for oy in range(-(width // 2), width - width // 2):
                    self.set(x + ox, y + oy, c)
            if (x, y) == (x1, y1):
                break
            e2 = 2 * err
            if e2 > -dy:
                err -= dy
                x += sx
            if e2 < dx:
                err += dx
                y += sy

    def disc(self, cx, cy, r, fill, outline=None):
        """Fills the pixels whose centres lie within r of (cx, cy); with an outline, the
        outermost pixel's width of them takes it."""
        for y in range(self.h):
            for x in range(self.w):
                d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
                if d <= r:
                    self.set(x, y, outline if outline is not None and d > r - 1 else fill)

    def ring(self, cx, cy, r, c, width=1.0, a0=0.0, a1=360.0):
        """An arc of the circle from angle a0 to a1 (degrees, counter-clockwise, y up)."""
        for y in range(self.h):
            for x in range(self.w):
                dx, dy = x + 0.5 - cx, cy - (y + 0.5)
                d = math.hypot(dx, dy)
                if r - width <= d <= r:
                    a = math.degrees(math.atan2(dy, dx)) % 360
                    if (a0 <= a <= a1) if a0 <= a1 else (a >= a0 or a <= a1):
                        self.set(x, y, c)

    def polygon(self, points, c):
        """Fills the polygon by pixel centres (even-odd rule)."""
        n = len(points)
        for y in range(self.h):
            for x in range(self.w):
                px, py = x + 0.5, y + 0.5
                inside = False
                for i in range(n):
                    ax, ay = points[i]
                    bx, by = points[(i + 1) % n]
                    if (ay > py) != (by > py):
                        t = (py - ay) / (by - ay)
                        if px < ax + t * (bx - ax):
                            inside = not inside
                if inside:
                    self.set(x, y, c)

    def stamp(self, rows, x0, y0, colours):
        """Draws a pattern of characters with its top-left at (x0, y0): each character that
        colours names takes its colour, any other leaves the pixel as it is."""
        for dy, row in enumerate(rows):
            for dx, ch in enumerate(row):
                if ch in colours:
                    self.set(x0 + dx, y0 + dy, colours[ch])

    def blit(self, other, ox, oy):
        """Copies the opaque pixels of an RGBA canvas onto this one."""
        for y in range(other.h):
            for x in range(other.w):
                c = other.px[y][x]
                if c[3]:
                    self.set(ox + x, oy + y, c)


def bmp4_bytes(cv, palette=PALETTE):
    """A 4-bit bottom-up Windows bitmap file of a palette canvas: file header, 40-byte header,
    16 colours, rows padded to four bytes."""
    row_bytes = ((cv.w * 4 + 31) // 32) * 4
    image = bytearray()
    for y in range(cv.h - 1, -1, -1):
        row = cv.px[y] + [0] * (cv.w % 2)
        line = bytearray((row[x] << 4) | row[x + 1] for x in range(0, len(row), 2))
        line.extend(b"\0" * (row_bytes - len(line)))
        image.extend(line)
    table = b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in palette)
    info = struct.pack("<IiiHHIIiiII", 40, cv.w, cv.h, 1, 4, 0, len(image), 0, 0, 16, 0)
    offset = 14 + len(info) + len(table)
    header = struct.pack("<2sIHHI", b"BM", offset + len(image), 0, 0, offset)
    return header + info + table + bytes(image)


def bmp24_bytes(cv):
    """A 24-bit bottom-up Windows bitmap file of an RGBA canvas; alpha is dropped (the
    pictures are opaque)."""
    row_bytes = (cv.w * 3 + 3) & ~3
    image = bytearray()
    for y in range(cv.h - 1, -1, -1):
        row = bytearray()
        for x in range(cv.w):
            r, g, b, _ = cv.px[y][x]
            row.extend((b, g, r))
        row.extend(b"\0" * (row_bytes - len(row)))
        image.extend(row)
    info = struct.pack("<IiiHHIIiiII", 40, cv.w, cv.h, 1, 24, 0, len(image), 2835, 2835, 0, 0)
    offset = 14 + len(info)
    header = struct.pack("<2sIHHI", b"BM", offset + len(image), 0, 0, offset)
    return header + info + bytes(image)


def png_bytes(cv, scale=1, palette=None):
    """A PNG file of the canvas enlarged scale times: RGBA, or with a palette (the canvas
    then holds its indexes) RGB."""
    rows = bytearray()
    for y in range(cv.h * scale):
        rows.append(0)
        for x in range(cv.w * scale):
            c = cv.px[y // scale][x // scale]
            rows.extend(palette[c] if palette is not None else c)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    colour_type = 2 if palette is not None else 6
    ihdr = struct.pack(">IIBBBBB", cv.w * scale, cv.h * scale, 8, colour_type, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", zlib.compress(bytes(rows), 9))
            + chunk(b"IEND", b""))


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)
