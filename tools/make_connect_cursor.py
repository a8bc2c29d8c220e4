#!/usr/bin/env python3
"""Makes the graph view's connect cursor, shown while the pointer is over a task's
connect zone and while a connection line is drawn.

Output (committed; run this again after changing the design):
  resources/pictures/cursors/141.png   32 x 32 with alpha, hot spot (3, 3)

    python3 tools/make_connect_cursor.py [--preview DIR]

The cursor is a small cross-hair at the hot spot with a line running down to the right
into an arrow head: "draw a flow from here". Drawn pixel by pixel here.
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from bmp_art import png_bytes, write  # noqa: E402
from make_shell_pictures import BLACK, WHITE, NAVY, ROOT, Canvas  # noqa: E402

HOT = (3, 3)


def connect_cursor():
    cv = Canvas(32, 32)
    hx, hy = HOT
    # The cross-hair, black with a white edge so that it shows on any ground.
    for d in range(-3, 4):
        for ox, oy in ((-1, 0), (1, 0), (0, -1), (0, 1)):
            cv.set(hx + d + ox, hy + oy, WHITE)
            cv.set(hx + ox, hy + d + oy, WHITE)
    for d in range(-3, 4):
        cv.set(hx + d, hy, BLACK)
        cv.set(hx, hy + d, BLACK)
    # The flow: right from the hot spot, then down, ending in an arrow head.
    for x in range(hx + 5, 22):
        cv.set(x, hy - 1, WHITE)
        cv.set(x, hy + 1, WHITE)
        cv.set(x, hy, NAVY)
    for y in range(hy, 22):
        cv.set(20, y, WHITE)
        cv.set(22, y, WHITE)
        cv.set(21, y, NAVY)
    for row in range(6):
        y = 22 + row
        for x in range(21 - (5 - row), 22 + (5 - row)):
            cv.set(x, y, NAVY)
        cv.set(21 - (5 - row) - 1, y, WHITE)
        cv.set(22 + (5 - row), y, WHITE)
    cv.set(21, 28, WHITE)
    return cv


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--preview", help="also write an enlarged PNG picture to this folder")
    args = parser.parse_args()
    cv = connect_cursor()
    write(os.path.join(ROOT, "pictures", "cursors", "141.png"), png_bytes(cv))
    if args.preview:
        write(os.path.join(args.preview, "cursor-141.png"), png_bytes(cv, 8))


if __name__ == "__main__":
    main()
