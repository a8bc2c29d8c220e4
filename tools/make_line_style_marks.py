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

import bmp_art
from bmp_art import NAVY, GREY, SILVER, WHITE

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


class Canvas(bmp_art.Canvas):
    def __init__(self, ground):
        super().__init__(SIZE, SIZE, ground)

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
        cv.frame(0, 0, SIZE - 1, SIZE - 1, NAVY)
    legs = list(zip(route, route[1:]))
    for (a, b) in legs[:-1]:
        cv.line(*a, *b, colour)
    # The last leg stops where the head begins.
    (x0, y0), (x1, y1) = legs[-1]
    length = math.hypot(x1 - x0, y1 - y0)
    cv.line(x0, y0, round(x1 - 4 * (x1 - x0) / length), round(y1 - 4 * (y1 - y0) / length), colour)
    cv.arrow_head(*route[-2], *route[-1], colour)
    return cv


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(os.path.dirname(__file__), "..", "resources", "bitmaps", "line_styles"))
    parser.add_argument("--preview", help="also write enlarged PNG pictures to this folder")
    args = parser.parse_args()
    for style, route in ROUTES.items():
        for number, checked in zip(NUMBERS[style], (False, True)):
            cv = mark(route, checked)
            bmp_art.write(os.path.join(args.out, f"{number}.bmp"), bmp_art.bmp4_bytes(cv))
            if args.preview:
                bmp_art.write(os.path.join(args.preview, f"{number}.png"), bmp_art.png_bytes(cv, 8, bmp_art.PALETTE))


if __name__ == "__main__":
    main()
