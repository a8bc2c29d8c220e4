#!/usr/bin/env python3
"""Makes the node pictures: one 32 x 32, 16-colour Windows bitmap per node kind.

The pictures are committed under resources/bitmaps/nodes/; run this again after changing a
design:  python3 tools/make_node_bitmaps.py [--preview DIR]
With --preview it also writes each picture as an 8 times enlarged PNG for a quick look.

Every picture is a tile on a white ground with a dark outline and a white mark that tells
the kind. The review (阅示) and countersign (会签) variants are their base picture with a
badge in the lower right corner: an eye for review, a tick for countersign.
"""
import argparse
import os

import bmp_art
from bmp_art import BLACK, MAROON, GREEN, NAVY, PURPLE, TEAL, SILVER, GREY, RED, BLUE, AQUA, WHITE

SIZE = 32


class Canvas(bmp_art.Canvas):
    def __init__(self):
        super().__init__(SIZE, SIZE, WHITE)

    def rounded_tile(self, x0, y0, x1, y1, fill, outline, dashed=False):
        """A rectangle with cut corners, filled, with a one-pixel outline."""
        r = 3
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                dx = max(x0 + r - x, 0, x - (x1 - r))
                dy = max(y0 + r - y, 0, y - (y1 - r))
                if dx + dy > r + 1:
                    continue
                edge = (x in (x0, x1) or y in (y0, y1) or dx + dy >= r + 1)
                if edge:
                    if not dashed or ((x + y) // 2) % 2 == 0:
                        self.set(x, y, outline)
                    else:
                        self.set(x, y, WHITE)
                else:
                    self.set(x, y, fill)

    def arrow_right(self, x0, x1, y, c, head=4):
        """A shaft from x0 to the tip at x1 + 1, two pixels thick, with a head."""
        self.rect(x0, y, x1 - head, y + 1, c)
        self.polygon([(x1 - head, y - head + 1), (x1 + 1, y + 1), (x1 - head, y + head + 1)], c)


# Marks drawn inside a tile spanning x 2..29, y 3..28 (the badge corner stays readable).
def mark_straight(cv, c):
    cv.arrow_right(7, 24, 15, c, head=5)


def mark_branch(cv, c):
    cv.rect(6, 15, 12, 16, c)
    cv.line(12, 15, 19, 9, c, width=2)
    cv.line(12, 16, 19, 22, c, width=2)
    cv.arrow_right(19, 25, 8, c, head=3)
    cv.arrow_right(19, 25, 21, c, head=3)


def mark_parallel(cv, c):
    cv.arrow_right(6, 24, 10, c, head=4)
    cv.arrow_right(6, 24, 19, c, head=4)


def mark_nested(cv, c):
    # A procedure inside a procedure: a small tile in the tile, with a flow into it.
    cv.rect(13, 9, 25, 22, c)
    cv.rect(15, 11, 23, 20, cv_fill_of(cv))
    cv.rect(17, 13, 21, 18, c)
    cv.arrow_right(5, 12, 15, c, head=3)


def mark_join(cv, c):
    cv.rect(22, 7, 24, 24, c)
    cv.line(6, 8, 19, 15, c, width=2)
    cv.line(6, 23, 19, 16, c, width=2)
    cv.polygon([(16, 12), (22, 16), (16, 20)], c)


def mark_fork(cv, c):
    cv.rect(6, 7, 8, 24, c)
    cv.arrow_right(9, 24, 15, c, head=4)
    cv.line(9, 13, 20, 7, c, width=2)
    cv.line(9, 18, 20, 24, c, width=2)
    cv.polygon([(19, 4), (25, 6), (21, 10)], c)
    cv.polygon([(19, 27), (25, 25), (21, 21)], c)


def cv_fill_of(cv):
    return cv.px[5][16]


def tile(fill, outline=NAVY, dashed=False):
    cv = Canvas()
    cv.rounded_tile(2, 3, 29, 28, fill, outline, dashed)
    return cv


def start():
    cv = Canvas()
    cv.disc(16, 16, 14, GREEN, outline=BLACK)
    cv.polygon([(11, 8), (24, 16), (11, 24)], WHITE)
    return cv


def end():
    cv = Canvas()
    cv.disc(16, 16, 14, RED, outline=BLACK)
    cv.rect(10, 10, 21, 21, WHITE)
    return cv


def fallback():
    cv = tile(SILVER, GREY)
    # A question mark.
    cv.rect(12, 8, 19, 9, BLACK)
    cv.rect(19, 9, 21, 14, BLACK)
    cv.rect(10, 9, 12, 12, BLACK)
    cv.rect(15, 14, 19, 15, BLACK)
    cv.rect(15, 15, 17, 18, BLACK)
    cv.rect(15, 21, 17, 23, BLACK)
    return cv


def tiled(fill, mark, mark_colour=WHITE, outline=NAVY, dashed=False):
    cv = tile(fill, outline, dashed)
    mark(cv, mark_colour)
    return cv


def straight():
    return tiled(BLUE, mark_straight)


def branch():
    return tiled(BLUE, mark_branch)


def parallel():
    return tiled(BLUE, mark_parallel)


def sub_flow():
    return tiled(TEAL, mark_nested)


def aux_flow():
    # The auxiliary call is drawn dotted on the graph; its picture has a dotted frame.
    return tiled(AQUA, mark_nested, TEAL, TEAL, dashed=True)


def join():
    return tiled(PURPLE, mark_join)


def fork():
    return tiled(PURPLE, mark_fork)


EYE = [
    "....XXXXX....",
    "..XX.....XX..",
    ".X...AAA...X.",
    "X...AXXXA...X",
    ".X...AAA...X.",
    "..XX.....XX..",
    "....XXXXX....",
]


def badge_review(cv):
    """An eye on a white square in the lower right corner."""
    cv.rect(18, 19, 31, 31, NAVY)
    cv.rect(19, 20, 30, 30, WHITE)
    cv.stamp(EYE, 18, 22, {"X": BLACK, "A": BLUE})
    return cv


def badge_countersign(cv):
    """A tick on a white square in the lower right corner."""
    cv.rect(18, 19, 31, 31, MAROON)
    cv.rect(19, 20, 30, 30, WHITE)
    cv.line(21, 25, 23, 28, RED, width=2)
    cv.line(23, 28, 28, 21, RED, width=2)
    return cv


PICTURES = {
    130: fallback,
    133: start,
    134: end,
    136: straight,
    137: branch,
    138: parallel,
    139: sub_flow,
    140: aux_flow,
    158: lambda: badge_review(straight()),
    155: lambda: badge_review(branch()),
    160: lambda: badge_review(parallel()),
    159: lambda: badge_countersign(straight()),
    156: lambda: badge_countersign(branch()),
    157: lambda: badge_countersign(parallel()),
    169: join,
    170: fork,
}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(os.path.dirname(__file__), "..", "resources", "bitmaps", "nodes"))
    parser.add_argument("--preview", help="also write enlarged PNG pictures to this folder")
    args = parser.parse_args()
    for number, make in sorted(PICTURES.items()):
        cv = make()
        bmp_art.write(os.path.join(args.out, f"{number}.bmp"), bmp_art.bmp4_bytes(cv))
        if args.preview:
            bmp_art.write(os.path.join(args.preview, f"{number}.png"), bmp_art.png_bytes(cv, 8, bmp_art.PALETTE))


if __name__ == "__main__":
    main()
