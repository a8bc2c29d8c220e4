#!/usr/bin/env python3
"""Makes the pictures of the application shell: tool-bar buttons, the node-drag cursor,
the workspace bar's tab images and the splash picture.

Outputs (committed; run this again after changing a design):
  resources/pictures/toolbar/<command id>.png   16 x 16 buttons with alpha
  resources/pictures/cursors/132.png            32 x 32 node-drag cursor, hot spot (1, 1)
  resources/pictures/icons/128.png              32 x 32 icon of the program (main frame)
  resources/pictures/icons/129.png              32 x 32 icon of a procedure window
  resources/bitmaps/shell/107.bmp               workspace tab images, 16 x 16 each, mask
                                                colour RGB(0, 255, 0)
  resources/bitmaps/shell/109.bmp               the workspace tree's nine pictures in one
                                                strip, 16 x 16 each, mask RGB(0, 255, 0)
  resources/bitmaps/shell/203.bmp               the splash picture, 418 x 334, 24 bits

    python3 tools/make_shell_pictures.py [--preview DIR]

With --preview it also writes every picture as an enlarged PNG for a quick look.
Everything is drawn here pixel by pixel, letters included (a small 5 x 7 font below).
"""
import argparse
import os

import bmp_art

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources")

CLEAR = (0, 0, 0, 0)
BLACK = (0, 0, 0, 255)
WHITE = (255, 255, 255, 255)
GREY = (128, 128, 128, 255)
SILVER = (192, 192, 192, 255)
LIGHT = (228, 228, 228, 255)
NAVY = (0, 0, 128, 255)
BLUE = (40, 90, 220, 255)
SKY = (150, 190, 250, 255)
GREEN = (20, 150, 40, 255)
RED = (210, 30, 30, 255)
YELLOW = (250, 210, 60, 255)
OCHRE = (190, 140, 30, 255)
BROWN = (130, 80, 30, 255)
PURPLE = (130, 40, 150, 255)
TEAL = (0, 128, 128, 255)
AQUA = (60, 200, 200, 255)
MASK = (0, 255, 0, 255)


class Canvas(bmp_art.Canvas):
    """An RGBA canvas, clear unless told otherwise, that also writes in the font below."""

    def __init__(self, width, height, ground=CLEAR):
        super().__init__(width, height, ground)

    def text(self, x, y, s, c, scale=1, spacing=1):
        for ch in s:
            glyph = FONT.get(ch.upper(), FONT[" "])
            for gy, row in enumerate(glyph):
                for gx, bit in enumerate(row):
                    if bit == "#":
                        self.rect(x + gx * scale, y + gy * scale,
                                  x + gx * scale + scale - 1, y + gy * scale + scale - 1, c)
            x += (len(glyph[0]) + spacing) * scale
        return x


def text_width(s, scale=1, spacing=1):
    return sum((len(FONT.get(ch.upper(), FONT[" "])[0]) + spacing) * scale for ch in s) - spacing * scale


# A 5 x 7 font of the letters the pictures use (and the rest of the alphabet).
FONT = {
    " ": ["...", "...", "...", "...", "...", "...", "..."],
    ".": [".", ".", ".", ".", ".", ".", "#"],
    "-": ["....", "....", "....", "####", "....", "....", "...."],
    "(": ["..#", ".#.", "#..", "#..", "#..", ".#.", "..#"],
    ")": ["#..", ".#.", "..#", "..#", "..#", ".#.", "#.."],
    "0": [".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."],
    "1": ["..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."],
    "2": [".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"],
    "9": [".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."],
    "A": [".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "B": ["####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."],
    "C": [".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."],
    "D": ["####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."],
    "E": ["#####", "#....", "#....", "####.", "#....", "#....", "#####"],
    "F": ["#####", "#....", "#....", "####.", "#....", "#....", "#...."],
    "G": [".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"],
    "H": ["#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "I": ["###", ".#.", ".#.", ".#.", ".#.", ".#.", "###"],
    "K": ["#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"],
    "L": ["#....", "#....", "#....", "#....", "#....", "#....", "#####"],
    "M": ["#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"],
    "N": ["#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"],
    "O": [".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "P": ["####.", "#...#", "#...#", "####.", "#....", "#....", "#...."],
    "R": ["####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"],
    "S": [".####", "#....", "#....", ".###.", "....#", "....#", "####."],
    "T": ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."],
    "U": ["#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "V": ["#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."],
    "W": ["#...#", "#...#", "#...#", "#.#.#", "#.#.#", "##.##", "#...#"],
    "Y": ["#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."],
}


# ---------------------------------------------------------------- tool-bar buttons (16 x 16)

def icon():
    return Canvas(16, 16)


def arrow_head_right(cv, x, y, c, size=3):
    for i in range(size + 1):
        cv.line(x - i, y - i, x - i, y + i, c)


def page(cv, x0, y0, x1, y1, fold=3):
    cv.rect(x0, y0, x1, y1, WHITE)
    cv.frame(x0, y0, x1, y1, BLACK)
    for i in range(fold + 1):
        for j in range(fold + 1 - i):
            cv.set(x1 - i, y0 + j, CLEAR)
    cv.line(x1 - fold, y0, x1 - fold, y0 + fold, BLACK)
    cv.line(x1 - fold, y0 + fold, x1, y0 + fold, BLACK)
    cv.line(x1 - fold, y0, x1, y0 + fold, BLACK)


def text_lines(cv, x0, x1, ys, c=GREY):
    for y in ys:
        cv.line(x0, y, x1, y, c)


def b_new():
    cv = icon()
    page(cv, 2, 1, 12, 14)
    cv.line(12, 1, 14, 3, YELLOW)
    cv.line(14, 0, 14, 4, YELLOW)
    cv.line(12, 2, 15, 2, YELLOW)
    return cv


def b_open():
    cv = icon()
    cv.box(1, 4, 12, 13, YELLOW, BROWN)
    cv.rect(2, 3, 6, 4, YELLOW)
    cv.frame(1, 3, 6, 4, BROWN)
    cv.polygon([(3.5, 8), (15.5, 8), (12.5, 14), (0.5, 14)], OCHRE)
    cv.line(3, 8, 15, 8, BROWN)
    cv.line(15, 8, 12, 13, BROWN)
    return cv


def b_save():
    cv = icon()
    cv.box(1, 1, 14, 14, NAVY, BLACK)
    cv.rect(3, 2, 12, 7, WHITE)
    text_lines(cv, 4, 11, [4, 6])
    cv.rect(4, 10, 11, 14, SILVER)
    cv.rect(9, 11, 10, 13, NAVY)
    return cv


def b_cut():
    cv = icon()
    cv.line(4, 1, 10, 10, GREY, 2)
    cv.line(11, 1, 5, 10, GREY, 2)
    cv.ring(4.5, 12.5, 3, NAVY, 1.4)
    cv.ring(11.5, 12.5, 3, NAVY, 1.4)
    return cv


def b_copy():
    cv = icon()
    page(cv, 1, 1, 9, 11, 2)
    text_lines(cv, 3, 7, [5, 7, 9])
    page(cv, 6, 4, 14, 14, 2)
    text_lines(cv, 8, 12, [8, 10, 12], NAVY)
    return cv


def b_paste():
    cv = icon()
    cv.box(1, 2, 11, 14, OCHRE, BROWN)
    cv.box(4, 1, 8, 3, SILVER, BLACK)
    page(cv, 6, 6, 14, 15, 2)
    text_lines(cv, 8, 12, [10, 12], NAVY)
    return cv


def curved_arrow(cv, mirrored):
    arc = Canvas(16, 16)
    arc.ring(8.5, 10.5, 5.5, BLUE, 2.2, 0, 180)
    if mirrored:
        arc.px = [row[::-1] for row in arc.px]
    cv.blit(arc, 0, 0)
    tip = [(0.5, 10.5), (6.5, 10.5), (3.5, 14.5)]
    if mirrored:
        tip = [(16 - x, y) for x, y in tip]
    cv.polygon(tip, BLUE)


def b_undo():
    cv = icon()
    curved_arrow(cv, False)
    return cv


def b_redo():
    cv = icon()
    curved_arrow(cv, True)
    return cv


def b_print():
    cv = icon()
    cv.box(4, 1, 11, 6, WHITE, BLACK)
    text_lines(cv, 5, 10, [3, 5])
    cv.box(1, 6, 14, 12, SILVER, BLACK)
    cv.rect(2, 7, 13, 8, LIGHT)
    cv.set(12, 10, GREEN)
    cv.box(4, 11, 11, 14, WHITE, BLACK)
    return cv


def b_preview():
    cv = icon()
    page(cv, 1, 1, 10, 14, 2)
    text_lines(cv, 3, 8, [5, 7, 9, 11])
    cv.disc(10.5, 8.5, 4, SKY, BLACK)
    cv.line(13, 11, 15, 14, BROWN, 2)
    return cv


def b_about():
    cv = icon()
    cv.disc(8, 8, 7.5, BLUE, NAVY)
    cv.rect(6, 3, 9, 4, WHITE)
    cv.rect(10, 4, 11, 6, WHITE)
    cv.rect(5, 5, 6, 6, WHITE)
    cv.rect(8, 7, 10, 7, WHITE)
    cv.rect(7, 8, 8, 9, WHITE)
    cv.rect(7, 11, 8, 12, WHITE)
    return cv


def tile16(fill, outline=NAVY, dashed=False):
    cv = icon()
    cv.rect(1, 2, 14, 13, fill)
    if dashed:
        cv.dashed_frame(1, 2, 14, 13, outline)
    else:
        cv.frame(1, 2, 14, 13, outline)
    for x, y in [(1, 2), (14, 2), (1, 13), (14, 13)]:
        cv.set(x, y, CLEAR)
    return cv


def t_start():
    cv = icon()
    cv.disc(8, 8, 7.5, GREEN, BLACK)
    cv.polygon([(5.5, 4), (12, 8), (5.5, 12)], WHITE)
    return cv


def t_end():
    cv = icon()
    cv.disc(8, 8, 7.5, RED, BLACK)
    cv.rect(5, 5, 10, 10, WHITE)
    return cv


def t_direct():
    cv = tile16(BLUE)
    cv.line(3, 7, 10, 7, WHITE)
    cv.line(3, 8, 10, 8, WHITE)
    arrow_head_right(cv, 12, 7, WHITE)
    arrow_head_right(cv, 12, 8, WHITE)
    return cv


def t_branch():
    cv = tile16(BLUE)
    cv.line(3, 7, 6, 7, WHITE)
    cv.line(3, 8, 6, 8, WHITE)
    cv.line(6, 7, 10, 4, WHITE)
    cv.line(6, 8, 10, 11, WHITE)
    arrow_head_right(cv, 12, 4, WHITE, 2)
    arrow_head_right(cv, 12, 11, WHITE, 2)
    return cv


def t_fork():
    cv = tile16(PURPLE)
    cv.rect(3, 4, 4, 11, WHITE)
    cv.line(5, 7, 10, 4, WHITE)
    cv.line(5, 8, 10, 11, WHITE)
    cv.line(5, 7, 10, 7, WHITE)
    arrow_head_right(cv, 12, 4, WHITE, 2)
    arrow_head_right(cv, 12, 7, WHITE, 2)
    arrow_head_right(cv, 12, 11, WHITE, 2)
    return cv


def t_join():
    cv = tile16(PURPLE)
    cv.rect(11, 4, 12, 11, WHITE)
    cv.line(3, 4, 8, 7, WHITE)
    cv.line(3, 11, 8, 8, WHITE)
    arrow_head_right(cv, 10, 7, WHITE, 2)
    arrow_head_right(cv, 10, 8, WHITE, 2)
    return cv


def nested(cv, c, ground):
    cv.box(6, 4, 12, 11, ground, c)
    cv.rect(8, 6, 10, 9, c)
    cv.line(2, 7, 5, 7, c)
    cv.line(2, 8, 5, 8, c)


def t_subflow():
    cv = tile16(TEAL)
    nested(cv, WHITE, TEAL)
    return cv


def t_auxflow():
    cv = tile16(AQUA, TEAL, dashed=True)
    nested(cv, TEAL, AQUA)
    return cv


def t_label():
    cv = icon()
    cv.polygon([(0.5, 3.5), (12.5, 3.5), (15.5, 8), (12.5, 12.5), (0.5, 12.5)], YELLOW)
    cv.line(0, 3, 12, 3, BROWN)
    cv.line(0, 12, 12, 12, BROWN)
    cv.line(0, 3, 0, 12, BROWN)
    cv.line(12, 3, 15, 7, BROWN)
    cv.line(15, 8, 12, 12, BROWN)
    cv.text(3, 5, "A", BLACK)
    return cv


def o_workspace():
    cv = icon()
    cv.box(0, 1, 15, 14, WHITE, NAVY)
    cv.rect(1, 2, 14, 3, BLUE)
    cv.rect(10, 4, 14, 13, SKY)
    cv.line(10, 4, 10, 13, NAVY)
    for y in (6, 8, 10):
        cv.line(11, y, 13, y, NAVY)
    return cv


def o_select_all():
    cv = icon()
    cv.dashed_frame(0, 0, 15, 15, BLACK)
    cv.box(3, 3, 6, 6, BLUE, NAVY)
    cv.box(9, 9, 12, 12, BLUE, NAVY)
    cv.line(6, 5, 10, 9, BLACK)
    return cv


def o_graph():
    cv = icon()
    cv.box(1, 2, 6, 6, BLUE, NAVY)
    cv.box(9, 9, 14, 13, BLUE, NAVY)
    cv.line(4, 6, 4, 11, BLACK)
    cv.line(4, 11, 8, 11, BLACK)
    arrow_head_right(cv, 8, 11, BLACK, 2)
    return cv


def o_table():
    cv = icon()
    cv.box(0, 1, 15, 14, WHITE, GREY)
    cv.rect(1, 2, 14, 4, SKY)
    for y in (4, 7, 10):
        cv.line(0, y, 15, y, GREY)
    for x in (5, 10):
        cv.line(x, 1, x, 14, GREY)
    return cv


def o_properties():
    cv = icon()
    page(cv, 2, 1, 13, 14, 2)
    for y in (4, 7, 10):
        cv.box(4, y, 5, y + 1, WHITE, NAVY)
        cv.line(7, y, 11, y, GREY)
    cv.set(4, 7, RED)
    cv.set(5, 8, RED)
    return cv


def o_display():
    cv = icon()
    cv.box(0, 1, 15, 11, NAVY, BLACK)
    cv.rect(2, 3, 13, 9, SKY)
    cv.line(4, 5, 11, 5, NAVY)
    cv.rect(6, 4, 7, 6, WHITE)
    cv.line(4, 7, 11, 7, NAVY)
    cv.rect(9, 6, 10, 8, WHITE)
    cv.rect(6, 12, 9, 13, GREY)
    cv.rect(3, 14, 12, 14, BLACK)
    return cv


BUTTONS = {
    32802: b_new, 32808: b_open, 32803: b_save,
    57635: b_cut, 57634: b_copy, 57637: b_paste,
    57643: b_undo, 57644: b_redo,
    57607: b_print, 57609: b_preview, 57664: b_about,
    32783: t_start, 32784: t_end, 32776: t_direct, 32785: t_branch, 32816: t_fork,
    32817: t_join, 32779: t_subflow, 32786: t_auxflow, 32824: t_label,
    32771: o_workspace, 32819: o_select_all, 32831: o_graph, 59410: o_table,
    32839: o_properties, 32843: o_display,
}


# ---------------------------------------------------------------- node-drag cursor (32 x 32)

ARROW = [
    "X...........",
    "XX..........",
    "XOX.........",
    "XOOX........",
    "XOOOX.......",
    "XOOOOX......",
    "XOOOOOX.....",
    "XOOOOOOX....",
    "XOOOOOOOX...",
    "XOOOOOOOOX..",
    "XOOOOOXXXXX.",
    "XOOXOOX.....",
    "XOX.XOOX....",
    "XX..XOOX....",
    "X....XOOX...",
    ".....XOOX...",
    "......XX....",
]


def drag_cursor():
    cv = Canvas(32, 32)
    cv.stamp(ARROW, 1, 1, {"X": BLACK, "O": WHITE})
    # The node being carried: a tile with a plus, below right of the tip.
    cv.box(13, 15, 28, 28, BLUE, NAVY)
    cv.rect(19, 18, 22, 25, WHITE)
    cv.rect(16, 20, 25, 23, WHITE)
    return cv


# ---------------------------------------------------------------- window icons (32 x 32)

def icon_program():
    """A small procedure on a sheet: start, a task, end."""
    cv = Canvas(32, 32)
    cv.box(1, 1, 30, 30, (18, 40, 96, 255), BLACK)
    cv.line(8, 16, 24, 16, WHITE, 2)
    cv.disc(7.5, 16.5, 5, GREEN, BLACK)
    cv.box(12, 11, 20, 21, BLUE, WHITE)
    cv.disc(25.5, 16.5, 5, RED, BLACK)
    return cv


def icon_procedure():
    """A page with two tasks joined by a flow."""
    cv = Canvas(32, 32)
    page(cv, 4, 1, 27, 30, 6)
    cv.box(8, 9, 15, 15, BLUE, NAVY)
    cv.box(16, 20, 23, 26, PURPLE, NAVY)
    cv.line(11, 15, 11, 23, BLACK)
    cv.line(11, 23, 15, 23, BLACK)
    arrow_head_right(cv, 15, 23, BLACK, 2)
    return cv


# ---------------------------------------------------------------- workspace tab images

def toolbox(cv, ox=0):
    # A toolbox: the workspace holds the projects.
    cv.box(ox + 1, 6, ox + 14, 14, RED, BROWN)
    cv.rect(ox + 2, 9, ox + 13, 9, BROWN)
    cv.box(ox + 6, 8, ox + 9, 10, YELLOW, BROWN)
    cv.frame(ox + 5, 3, ox + 10, 6, BLACK)
    cv.rect(ox + 6, 4, ox + 9, 5, MASK)


def tab_images():
    cv = Canvas(16, 16, MASK)
    toolbox(cv)
    return cv


# ---------------------------------------------------------------- workspace tree pictures

def folder(cv, ox, opened):
    cv.box(ox + 1, 3, ox + 6, 5, OCHRE, BROWN)
    if opened:
        cv.box(ox + 1, 5, ox + 13, 13, OCHRE, BROWN)
        # The front flap tilted open.
        cv.polygon([(ox + 3.5, 7.5), (ox + 15.5, 7.5), (ox + 13.5, 14.5), (ox + 1.5, 14.5)], YELLOW)
        cv.line(ox + 3, 7, ox + 15, 7, BROWN)
        cv.line(ox + 15, 7, ox + 13, 14, BROWN)
        cv.line(ox + 1, 14, ox + 13, 14, BROWN)
        cv.line(ox + 3, 7, ox + 1, 14, BROWN)
    else:
        cv.box(ox + 1, 5, ox + 14, 13, YELLOW, BROWN)
        cv.line(ox + 2, 6, ox + 13, 6, WHITE)


def head_and_shoulders(cv, cx, top, fill, face):
    cv.disc(cx + 0.5, top + 2.5, 2.6, face, BLACK)
    cv.polygon([(cx - 3.5, top + 10.5), (cx - 2.5, top + 6), (cx + 3.5, top + 6), (cx + 4.5, top + 10.5)], fill)
    cv.line(cx - 3, top + 10, cx + 4, top + 10, BLACK)


def tree_images():
    cv = Canvas(16 * 9, 16, MASK)
    # 0: the workspace, the same toolbox as its tab.
    toolbox(cv, 0)
    # 1: a project, a window with its title bar.
    o = 16
    cv.box(o + 1, 2, o + 14, 13, WHITE, NAVY)
    cv.rect(o + 2, 3, o + 13, 4, BLUE)
    cv.rect(o + 11, 3, o + 12, 3, WHITE)
    for y in (7, 9, 11):
        cv.line(o + 3, y, o + 11, y, GREY)
    # 2: a procedure, a small flow chart.
    o = 32
    cv.box(o + 5, 1, o + 10, 4, GREEN, BLACK)
    cv.line(o + 7, 5, o + 7, 6, BLACK)
    cv.line(o + 3, 7, o + 12, 7, BLACK)
    cv.line(o + 3, 7, o + 3, 9, BLACK)
    cv.line(o + 12, 7, o + 12, 9, BLACK)
    cv.box(o + 1, 10, o + 5, 13, BLUE, NAVY)
    cv.box(o + 10, 10, o + 14, 13, RED, BROWN)
    # 3 and 4: a folder, closed and open.
    folder(cv, 48, False)
    folder(cv, 64, True)
    # 5: a role, a person at a computer.
    o = 80
    head_and_shoulders(cv, o + 4, 2, TEAL, YELLOW)
    cv.box(o + 9, 5, o + 15, 10, SKY, NAVY)
    cv.rect(o + 11, 11, o + 13, 11, GREY)
    cv.rect(o + 9, 12, o + 15, 13, SILVER)
    cv.frame(o + 9, 12, o + 15, 13, GREY)
    # 6: a group, two heads.
    o = 96
    head_and_shoulders(cv, o + 9, 1, PURPLE, YELLOW)
    head_and_shoulders(cv, o + 4, 4, BLUE, YELLOW)
    # 7: a sub procedure that is called, a green check.
    o = 112
    cv.line(o + 2, 8, o + 6, 12, GREEN, 2)
    cv.line(o + 6, 12, o + 13, 3, GREEN, 2)
    # 8: a sub procedure that nothing calls, a red cross.
    o = 128
    cv.line(o + 3, 3, o + 12, 12, RED, 2)
    cv.line(o + 12, 3, o + 3, 12, RED, 2)
    return cv


# ---------------------------------------------------------------- splash picture

SPLASH_W, SPLASH_H = 418, 334


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3)) + (255,)


def splash():
    cv = Canvas(SPLASH_W, SPLASH_H, WHITE)
    top, bottom = (18, 40, 96, 255), (20, 120, 140, 255)
    for y in range(SPLASH_H):
        c = mix(top, bottom, y / (SPLASH_H - 1))
        for x in range(SPLASH_W):
            cv.px[y][x] = c
    # A faint grid, as on the graph paper of the designer's canvas.
    for y in range(0, SPLASH_H, 16):
        for x in range(SPLASH_W):
            cv.px[y][x] = mix(cv.px[y][x], WHITE, 0.06)
    for x in range(0, SPLASH_W, 16):
        for y in range(SPLASH_H):
            cv.px[y][x] = mix(cv.px[y][x], WHITE, 0.06)

    title = "VANTREL"
    tw = text_width(title, 6, 1)
    cv.text((SPLASH_W - tw) // 2 + 3, 33, title, (0, 0, 0, 255), 6)
    cv.text((SPLASH_W - tw) // 2, 30, title, WHITE, 6)
    sub = "PROCESS DESIGNER"
    sw = text_width(sub, 3, 1)
    cv.text((SPLASH_W - sw) // 2, 86, sub, (200, 230, 255, 255), 3)

    # A small procedure: start, two tasks that branch and join, end.
    flow = (230, 240, 255, 255)
    def link(x0, y0, x1, y1):
        cv.line(x0, y0, x1, y1, flow, 2)
    def head(x, y):
        for i in range(6):
            cv.line(x - i, y - i, x - i, y + i, flow)
    cy = 190
    link(84, cy, 120, cy); head(126, cy)
    link(166, cy, 180, cy)
    link(180, cy, 180, cy - 36); link(180, cy - 36, 206, cy - 36); head(212, cy - 36)
    link(180, cy, 180, cy + 36); link(180, cy + 36, 206, cy + 36); head(212, cy + 36)
    link(252, cy - 36, 270, cy - 36); link(270, cy - 36, 270, cy)
    link(252, cy + 36, 270, cy + 36); link(270, cy + 36, 270, cy)
    link(270, cy, 306, cy); head(312, cy)
    cv.disc(64, cy, 20, GREEN, BLACK)
    cv.polygon([(56, cy - 11), (76, cy), (56, cy + 11)], WHITE)
    cv.box(128, cy - 18, 165, cy + 18, BLUE, NAVY)
    cv.rect(136, cy - 3, 156, cy + 2, WHITE)
    cv.box(214, cy - 52, 251, cy - 20, PURPLE, NAVY)
    cv.box(214, cy + 20, 251, cy + 52, TEAL, NAVY)
    cv.box(223, cy + 28, 242, cy + 44, TEAL, WHITE)
    cv.disc(334, cy, 20, RED, BLACK)
    cv.rect(326, cy - 8, 341, cy + 7, WHITE)

    foot = "VERSION 0.9"
    cv.text(18, SPLASH_H - 32, foot, (200, 230, 255, 255), 2)
    right = "(C) HALVORNE"
    cv.text(SPLASH_W - 18 - text_width(right, 2, 1), SPLASH_H - 32, right, (200, 230, 255, 255), 2)
    cv.rect(0, 0, SPLASH_W - 1, 0, BLACK)
    cv.frame(0, 0, SPLASH_W - 1, SPLASH_H - 1, BLACK)
    return cv


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--preview", help="also write enlarged PNG pictures to this folder")
    args = parser.parse_args()

    pictures = []
    for number, make in sorted(BUTTONS.items()):
        cv = make()
        bmp_art.write(os.path.join(ROOT, "pictures", "toolbar", f"{number}.png"), bmp_art.png_bytes(cv))
        pictures.append((f"button-{number}", cv, 8))
    cv = drag_cursor()
    bmp_art.write(os.path.join(ROOT, "pictures", "cursors", "132.png"), bmp_art.png_bytes(cv))
    pictures.append(("cursor-132", cv, 8))
    for number, make in ((128, icon_program), (129, icon_procedure)):
        cv = make()
        bmp_art.write(os.path.join(ROOT, "pictures", "icons", f"{number}.png"), bmp_art.png_bytes(cv))
        pictures.append((f"icon-{number}", cv, 8))
    cv = tab_images()
    bmp_art.write(os.path.join(ROOT, "bitmaps", "shell", "107.bmp"), bmp_art.bmp24_bytes(cv))
    pictures.append(("bitmap-107", cv, 8))
    cv = tree_images()
    bmp_art.write(os.path.join(ROOT, "bitmaps", "shell", "109.bmp"), bmp_art.bmp24_bytes(cv))
    pictures.append(("bitmap-109", cv, 8))
    cv = splash()
    bmp_art.write(os.path.join(ROOT, "bitmaps", "shell", "203.bmp"), bmp_art.bmp24_bytes(cv))
    pictures.append(("bitmap-203", cv, 2))

    if args.preview:
        for name, cv, scale in pictures:
            bmp_art.write(os.path.join(args.preview, f"{name}.png"), bmp_art.png_bytes(cv, scale))


if __name__ == "__main__":
    main()
