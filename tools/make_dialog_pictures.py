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

import bmp_art
from bmp_art import BLACK, NAVY, SILVER, GREY, WHITE

W = H = 20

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


def key():
    return bmp_art.Canvas(W, H, SILVER)


def frame(cv, sunken):
    """A two-pixel 3-D edge: light at the top left and dark at the bottom right, or the
    other way round when sunken."""
    outer_lt, inner_lt, inner_rb, outer_rb = (WHITE, SILVER, GREY, BLACK)
    if sunken:
        outer_lt, inner_lt, inner_rb, outer_rb = (BLACK, GREY, SILVER, WHITE)
    cv.rect(0, 0, W - 1, 0, outer_lt)
    cv.rect(0, 0, 0, H - 1, outer_lt)
    cv.rect(1, 1, W - 2, 1, inner_lt)
    cv.rect(1, 1, 1, H - 2, inner_lt)
    cv.rect(1, H - 1, W - 1, H - 1, outer_rb)
    cv.rect(W - 1, 1, W - 1, H - 1, outer_rb)
    cv.rect(2, H - 2, W - 2, H - 2, inner_rb)
    cv.rect(W - 2, 2, W - 2, H - 2, inner_rb)


def face(cv, dx, dy, colour, shadow=None):
    gx, gy = 3 + dx, 5 + dy
    ax, ay = 13 + dx, 9 + dy
    if shadow is not None:
        cv.stamp(GLYPH, gx + 1, gy + 1, {"X": shadow})
        cv.stamp(ARROW, ax + 1, ay + 1, {"X": shadow})
    cv.stamp(GLYPH, gx, gy, {"X": colour})
    cv.stamp(ARROW, ax, ay, {"X": colour})


def up():
    cv = key()
    frame(cv, sunken=False)
    face(cv, 0, 0, NAVY)
    return cv


def down():
    cv = key()
    frame(cv, sunken=True)
    face(cv, 1, 1, NAVY)
    return cv


def disabled():
    cv = key()
    frame(cv, sunken=False)
    face(cv, 0, 0, GREY, shadow=WHITE)
    return cv


PICTURES = {"GU": up, "GD": down, "GX": disabled}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(os.path.dirname(__file__), "..", "resources", "pictures"))
    parser.add_argument("--preview", help="also write enlarged PNG pictures to this folder")
    args = parser.parse_args()
    for name, make in sorted(PICTURES.items()):
        cv = make()
        bmp_art.write(os.path.join(args.out, f"{name}.bmp"), bmp_art.bmp4_bytes(cv))
        if args.preview:
            bmp_art.write(os.path.join(args.preview, f"{name}.png"), bmp_art.png_bytes(cv, 8, bmp_art.PALETTE))


if __name__ == "__main__":
    main()
