#!/usr/bin/env python3
"""Draws the editor's palette images, its application icon and the splitter
cursor into editor/resources/icons/<id>_<name>.png.

The PNGs are committed; the build embeds them and never runs this script.
Run it again after changing a pictogram (needs Python 3 and Pillow):

    python3 tools/icons/make_palette_icons.py [--sheet /tmp/sheet.png]

Ids and names come from editor/resources/ResourceIds.h (every IDI_<BUTTON>_<STATE>
constant, IDR_MAINFRAME and IDC_SPLITTER_CURSOR), so the header stays the one
place that pairs them.

Every palette image is 32 x 32 with the visible button in its top-left 24 x 24
square (the icon control covers exactly that square; the rest is transparent).
The splitter cursor's hotspot is its centre pixel, (16, 16); PaletteIcons.cpp
registers it with that hotspot.
"""
import argparse
import math
import pathlib
import re

from PIL import Image, ImageDraw

REPO = pathlib.Path(__file__).resolve().parents[2]
IDS_HEADER = REPO / "editor" / "resources" / "ResourceIds.h"
# File-name words for buttons whose id reads awkwardly in a file list.
FILE_WORDS = {"PERSPECTIVE": "CONVERGING_VIEW"}
OUT_DIR = REPO / "editor" / "resources" / "icons"

CANVAS = 32          # every image file is CANVAS x CANVAS
BUTTON = 24          # the visible button in its top-left corner
SUPERSAMPLE = 8      # glyphs are drawn this much larger, then averaged down
CURSOR_HOTSPOT = 16  # x and y of the splitter cursor's hotspot

# ---- Colours -----------------------------------------------------------------

FACE = (212, 208, 200)
HOVER_FACE = (234, 232, 226)
DOWN_FACE = (190, 186, 178)
DOWN_HOVER_FACE = (196, 210, 234)
HIGHLIGHT = (255, 255, 255)
SHADOW = (128, 128, 128)
DOWN_HOVER_SHADOW = (84, 104, 150)

INK = (40, 40, 48, 255)            # every outline and stroke
ACCENT = (0, 84, 200, 255)         # the element the button acts on
ACCENT_FILL = (150, 188, 240, 255)  # areas of the accent element
PAPER = (255, 255, 255, 255)       # light fills
MID = (150, 150, 156, 255)         # secondary lines and fills
LIGHT = (255, 220, 64, 255)        # lamps and light
MAGNET = (204, 40, 40, 255)        # the magnets' bodies
DISABLED = (128, 128, 128)

# ---- A glyph canvas in button pixels -------------------------------------------
# Coordinates are pixel indices: (3, 5) is the centre of pixel column 3, row 5,
# so a one-pixel stroke between two such points covers whole pixels.


class Glyph:
    def __init__(self, size=BUTTON):
        self.size = size
        self.image = Image.new("RGBA", (size * SUPERSAMPLE, size * SUPERSAMPLE), (0, 0, 0, 0))
        self.draw = ImageDraw.Draw(self.image)

    @staticmethod
    def _at(x, y):
        return ((x + 0.5) * SUPERSAMPLE, (y + 0.5) * SUPERSAMPLE)

    def pixels(self, x0, y0, x1, y1, colour):
        """Fills whole pixels x0..x1, y0..y1 (inclusive)."""
        s = SUPERSAMPLE
        self.draw.rectangle([x0 * s, y0 * s, (x1 + 1) * s - 1, (y1 + 1) * s - 1], fill=colour)

    def line(self, points, colour=INK, width=1.0, caps=True):
        """A polyline; square caps make an axis-parallel stroke cover its end pixels."""
        pts = [tuple(map(float, p)) for p in points]
        if caps and len(pts) >= 2:
            pts[0] = _extend(pts[1], pts[0], width / 2)
            pts[-1] = _extend(pts[-2], pts[-1], width / 2)
        self.draw.line([self._at(*p) for p in pts], fill=colour, width=max(1, round(width * SUPERSAMPLE)),
                       joint="curve")

    def polygon(self, points, fill=None, outline=INK, width=1.0):
        if fill:
            self.draw.polygon([self._at(*p) for p in points], fill=fill)
        if outline:
            self.line(list(points) + [points[0], points[1]], outline, width, caps=False)

    def box(self, x0, y0, x1, y1, fill=None, outline=INK):
        """A rectangle of whole pixels x0..x1, y0..y1 with a one-pixel outline."""
        if fill:
            self.pixels(x0, y0, x1, y1, fill)
        if outline:
            self.pixels(x0, y0, x1, y0, outline)
            self.pixels(x0, y1, x1, y1, outline)
            self.pixels(x0, y0, x0, y1, outline)
            self.pixels(x1, y0, x1, y1, outline)

    def _bbox(self, cx, cy, rx, ry, width):
        s = SUPERSAMPLE
        x, y = self._at(cx, cy)
        return [x - (rx + width / 2) * s, y - (ry + width / 2) * s, x + (rx + width / 2) * s, y + (ry + width / 2) * s]

    def ellipse(self, cx, cy, rx, ry, fill=None, outline=INK, width=1.0):
        """Radii run to the middle of the outline."""
        if fill:
            self.draw.ellipse(self._bbox(cx, cy, rx, ry, 0), fill=fill)
        if outline:
            self.draw.ellipse(self._bbox(cx, cy, rx, ry, width), outline=outline,
                              width=round(width * SUPERSAMPLE))

    def arc(self, cx, cy, rx, ry, start, end, colour=INK, width=1.0):
        """Degrees clockwise from three o'clock, as the screen's y grows downwards."""
        self.draw.arc(self._bbox(cx, cy, rx, ry, width), start, end, fill=colour, width=round(width * SUPERSAMPLE))

    def head(self, tip, angle, colour=INK, length=3.5, half_width=3.0):
        """A filled arrowhead whose tip points along `angle` (degrees, screen)."""
        a = math.radians(angle)
        dx, dy = math.cos(a), math.sin(a)
        bx, by = tip[0] - dx * length, tip[1] - dy * length
        left = (bx - dy * half_width, by + dx * half_width)
        right = (bx + dy * half_width, by - dx * half_width)
        tip_out = (tip[0] + dx * 0.5, tip[1] + dy * 0.5)
        self.draw.polygon([self._at(*tip_out), self._at(*left), self._at(*right)], fill=colour)

    def arrow(self, start, end, colour=INK, width=1.0, length=3.5, half_width=3.0):
        angle = math.degrees(math.atan2(end[1] - start[1], end[0] - start[0]))
        a = math.radians(angle)
        shaft_end = (end[0] - math.cos(a) * (length - 0.5), end[1] - math.sin(a) * (length - 0.5))
        self.line([start, shaft_end], colour, width)
        self.head(end, angle, colour, length, half_width)

    def arc_arrow(self, cx, cy, rx, ry, start, end, colour=INK, width=1.0, length=3.5, half_width=3.0):
        """An arc from `start` to `end` degrees with a head at `end`, pointing along the arc."""
        step = 1 if end > start else -1
        self.arc(cx, cy, rx, ry, min(start, end - step * 12), max(start, end - step * 12), colour, width)
        a = math.radians(end)
        tip = (cx + rx * math.cos(a), cy + ry * math.sin(a))
        tangent = math.degrees(math.atan2(ry * math.cos(a) * step, -rx * math.sin(a) * step))
        self.head(tip, tangent, colour, length, half_width)

    def dashed(self, a, b, colour=INK, dash=2, gap=2):
        """A one-pixel dashed line from pixel a to pixel b, dash and gap in pixels."""
        n = max(abs(b[0] - a[0]), abs(b[1] - a[1]))
        for i in range(int(n) + 1):
            if i % (dash + gap) < dash:
                t = i / n if n else 0
                x = round(a[0] + (b[0] - a[0]) * t)
                y = round(a[1] + (b[1] - a[1]) * t)
                self.pixels(x, y, x, y, colour)

    def dashed_box(self, x0, y0, x1, y1, colour=INK, dash=2, gap=1):
        self.dashed((x0, y0), (x1, y0), colour, dash, gap)
        self.dashed((x1, y0), (x1, y1), colour, dash, gap)
        self.dashed((x1, y1), (x0, y1), colour, dash, gap)
        self.dashed((x0, y1), (x0, y0), colour, dash, gap)

    def text(self, letters, x, y, colour=INK):
        """Capitals of a 3 x 5 stroke font, top-left at pixel (x, y)."""
        for letter in letters:
            for row, bits in enumerate(LETTERS[letter]):
                for col in range(3):
                    if bits & (4 >> col):
                        self.pixels(x + col, y + row, x + col, y + row, colour)
            x += 4

    def finish(self):
        # Averaging premultiplied colour keeps transparent edges from darkening.
        small = self.image.convert("RGBa").resize((self.size, self.size), Image.BOX)
        return small.convert("RGBA")


def _extend(frm, to, by):
    dx, dy = to[0] - frm[0], to[1] - frm[1]
    n = math.hypot(dx, dy) or 1.0
    return (to[0] + dx / n * by, to[1] + dy / n * by)


LETTERS = {
    "X": (5, 5, 2, 5, 5),
    "Y": (5, 5, 2, 2, 2),
    "Z": (7, 1, 2, 4, 7),
}

# ---- Shared shapes -------------------------------------------------------------


def cube(g, x, y, side, depth, faces=None, outline=INK):
    """A cube seen from the front right: front square at (x, y), back square
    `depth` pixels up and right. `faces` = (front, top, side) fills or None."""
    x1, y1 = x + side, y + side
    bx, by = x + depth, y - depth
    if faces:
        front, top, right = faces
        g.polygon([(x, y), (bx, by), (bx + side, by), (x1, y)], fill=top, outline=None)
        g.polygon([(x1, y), (bx + side, by), (bx + side, by + side), (x1, y1)], fill=right, outline=None)
        g.pixels(x, y, x1, y1, front)
    else:
        g.line([(bx, by), (bx, by + side), (bx + side, by + side)], MID)
        g.line([(x, y1), (bx, by + side)], MID)
    g.line([(x, y), (bx, by), (bx + side, by), (x1, y)], outline)
    g.line([(bx + side, by), (bx + side, by + side), (x1, y1)], outline)
    g.box(x, y, x1, y1, outline=outline)


def eye(g, cx, cy, half_width, half_height, colour=INK):
    """An almond eye with a round pupil."""
    g.polygon([(cx - half_width, cy), (cx, cy - half_height), (cx + half_width, cy), (cx, cy + half_height)],
              fill=PAPER, outline=None)
    r = (half_width ** 2 + half_height ** 2) / (2 * half_height)
    span = math.degrees(math.asin(half_width / r))
    g.arc(cx, cy + r - half_height, r, r, 270 - span, 270 + span, colour)
    g.arc(cx, cy - r + half_height, r, r, 90 - span, 90 + span, colour)
    g.ellipse(cx, cy, half_height - 0.5, half_height - 0.5, fill=ACCENT, outline=None)
    g.pixels(cx, cy, cx, cy, INK)


def camera(g, x, y, w, h, colour=INK):
    """A camera body with its lens on the right, top-left at (x, y)."""
    g.box(x, y, x + w, y + h, fill=MID, outline=colour)
    g.box(x + 1, y - 2, x + 3, y - 1, fill=colour, outline=colour)
    g.polygon([(x + w, y + h / 2 - 1), (x + w + 3, y), (x + w + 3, y + h), (x + w, y + h / 2 + 1)],
              fill=colour, outline=colour)
    g.ellipse(x + w / 2, y + h / 2, 1.5, 1.5, fill=ACCENT_FILL, outline=colour)


def magnet(g):
    """A horseshoe magnet on the left, poles to the right."""
    g.arc(9, 11, 5, 5, 90, 270, MAGNET, 3)
    g.line([(9, 6), (12, 6)], MAGNET, 3, caps=False)
    g.line([(9, 16), (12, 16)], MAGNET, 3, caps=False)
    g.pixels(12, 5, 14, 7, MID)
    g.pixels(12, 15, 14, 17, MID)


def rotated(points, cx, cy, degrees):
    """Points given about (0, 0), turned and moved to (cx, cy)."""
    a = math.radians(degrees)
    c, s = math.cos(a), math.sin(a)
    return [(cx + x * c - y * s, cy + x * s + y * c) for x, y in points]


def quad(g, points, fill=ACCENT_FILL, outline=INK):
    g.polygon(points, fill=fill, outline=outline)


def vertex(g, x, y, colour=ACCENT):
    g.box(x - 1, y - 1, x + 1, y + 1, fill=colour, outline=colour)


def move_cross(g, cx, cy, reach, colour=ACCENT):
    """Four arrows from (cx, cy), `reach` pixels to each tip."""
    for angle in (0, 90, 180, 270):
        a = math.radians(angle)
        g.arrow((cx, cy), (cx + reach * math.cos(a), cy + reach * math.sin(a)), colour, 1, 2.5, 2.5)


def axis_pair(g, ox, oy, up, right, colour=INK):
    """Two axes from the origin (ox, oy) with arrowheads."""
    g.arrow((ox, oy), (ox, oy - up), colour, 1, 3, 2.5)
    g.arrow((ox, oy), (ox + right, oy), colour, 1, 3, 2.5)


# ---- The pictograms --------------------------------------------------------------


def undo(g, mirrored=False):
    # An arrow that leaves to the left and returns: the step taken back.
    flip = (lambda x: 23 - x) if mirrored else (lambda x: x)
    g.arc(flip(12), 12.5, 6, 5.5, 270 if not mirrored else 90, 450 if not mirrored else 270, ACCENT, 2)
    g.line([(flip(12), 7), (flip(9), 7)], ACCENT, 2, caps=False)
    g.line([(flip(12), 18), (flip(6), 18)], ACCENT, 2)
    g.head((flip(4), 7), 180 if not mirrored else 0, ACCENT, 4.5, 4)


def redo(g):
    undo(g, mirrored=True)


def wireframe(g):
    cube(g, 4, 8, 11, 5)


def solid(g):
    cube(g, 4, 8, 11, 5, faces=((96, 140, 210, 255), (170, 200, 240, 255), (50, 84, 150, 255)))


def axis_magnet(g):
    magnet(g)
    g.line([(15, 11), (21, 11)], ACCENT)
    g.line([(18, 6), (18, 16)], ACCENT)


def snap_magnet(g):
    magnet(g)
    g.ellipse(18.5, 11, 2.5, 2.5, fill=ACCENT, outline=INK)


def move_axes(g):
    # The axes' old place in grey, the new one in ink, the shift in accent.
    g.line([(4, 10), (4, 20), (14, 20)], MID)
    axis_pair(g, 9, 15, 12, 12)
    g.arrow((4, 20), (8, 16), ACCENT, 1, 3, 2.5)


def rotate_view(g):
    cube(g, 8, 10, 6, 3, faces=((96, 140, 210, 255), (170, 200, 240, 255), (50, 84, 150, 255)))
    g.arc_arrow(11.5, 13, 9.5, 5.5, 110, 390, ACCENT, 1.5, 3.5, 3)


def magnifier(g, cx, cy, r):
    g.line([(cx + r * 0.7, cy + r * 0.7), (cx + r * 0.7 + 5, cy + r * 0.7 + 5)], INK, 3)
    g.ellipse(cx, cy, r, r, fill=(220, 236, 255, 255), outline=INK, width=1.5)


def zoom(g):
    magnifier(g, 9.5, 9.5, 5.5)
    g.line([(7, 9.5), (12, 9.5)], ACCENT)
    g.line([(9.5, 7), (9.5, 12)], ACCENT)


def zoom_frame(g):
    g.dashed_box(3, 3, 20, 20, ACCENT)
    magnifier(g, 10, 10, 4)


def pan(g):
    move_cross(g, 11.5, 11.5, 9, INK)
    g.ellipse(11.5, 11.5, 1.5, 1.5, fill=ACCENT, outline=None)


def plane(first, second):
    # The first letter names the upward axis, the second the rightward one.
    def draw(g):
        g.box(6, 9, 13, 16, fill=ACCENT_FILL, outline=None)
        axis_pair(g, 5, 17, 14, 15)
        g.text(first, 8, 3)
        g.text(second, 17, 10)
    return draw


def lighting(g):
    g.ellipse(11.5, 9, 5.5, 5.5, fill=LIGHT, outline=INK)
    g.box(9, 15, 14, 18, fill=MID, outline=INK)
    g.line([(9, 16.5), (14, 16.5)], INK, 0.6, caps=False)
    g.line([(11, 19), (12, 19)], INK)
    g.line([(10, 11), (11.5, 8), (13, 11)], (160, 110, 0, 255), 0.8)


def lamp_tool(g):
    # The mark the lamp tool shows on each lamp: a lamp and its eight rays.
    for k in range(8):
        a = math.radians(k * 45)
        g.line([(11.5 + 5 * math.cos(a), 11.5 + 5 * math.sin(a)), (11.5 + 9 * math.cos(a), 11.5 + 9 * math.sin(a))],
               (200, 140, 0, 255), 1)
    g.ellipse(11.5, 11.5, 3.5, 3.5, fill=LIGHT, outline=INK)


def polygon_tool(g):
    pts = [(3, 19), (4, 9), (10, 5), (15, 13)]
    g.line(pts, INK)
    g.dashed((15, 13), (3, 19), MID, 1, 1)
    for x, y in pts:
        vertex(g, x, y)
    # a pencil finishing the last side
    g.line([(21, 3), (17, 7)], INK, 3.5, caps=False)
    g.line([(20.5, 3.5), (17.5, 6.5)], LIGHT, 1.8, caps=False)
    g.polygon([(17.8, 8.8), (15.2, 6.2), (15, 13.2 - 4.8)], fill=INK, outline=None)
    g.polygon([(16.5, 9.8), (14.2, 7.5), (14.5, 10)], fill=INK, outline=None)


def snap_point_tool(g):
    g.ellipse(11.5, 11.5, 6, 6, outline=INK)
    g.line([(11.5, 2), (11.5, 8)], INK)
    g.line([(11.5, 15), (11.5, 21)], INK)
    g.line([(2, 11.5), (8, 11.5)], INK)
    g.line([(15, 11.5), (21, 11.5)], INK)
    g.box(10, 10, 13, 13, fill=ACCENT, outline=ACCENT)


def alignment_lines(g):
    g.dashed((3, 7), (20, 7), ACCENT, 2, 1)
    g.dashed((16, 3), (16, 20), ACCENT, 2, 1)
    g.box(4, 5, 8, 9, fill=PAPER, outline=INK)
    g.box(14, 15, 18, 19, fill=PAPER, outline=INK)
    vertex(g, 16, 7, INK)


def show_snap_points(g):
    for x, y in ((5, 6), (17, 5), (11, 12), (5, 18), (18, 17)):
        g.box(x - 2, y - 2, x + 2, y + 2, fill=ACCENT, outline=INK)
        g.pixels(x, y, x, y, PAPER)


def view_box_tool(g):
    cube(g, 3, 8, 12, 5)
    eye(g, 9, 14, 5, 3)


def show_axes(g):
    ox, oy = 10, 13
    g.arrow((ox, oy), (ox, 3), INK, 1, 3, 2.5)
    g.arrow((ox, oy), (20, oy), INK, 1, 3, 2.5)
    g.arrow((ox, oy), (3, 20), INK, 1, 3, 2.5)
    g.text("Y", 13, 3, ACCENT)
    g.text("X", 18, 15, ACCENT)
    g.text("Z", 9, 16, ACCENT)


def move_polygons(g):
    quad(g, [(3, 20), (5, 9), (13, 11), (12, 20)])
    g.arrow((9, 15), (19, 5), ACCENT, 1.5, 4.5, 3.5)


def rotate_vertices(g):
    for x, y in ((11.5, 4.5), (18.5, 15.5), (4.5, 15.5)):
        vertex(g, round(x - 0.5), round(y - 0.5), INK)
    g.arc_arrow(11.5, 12, 8, 8, 200, 330, ACCENT, 1.5, 3.5, 3)
    g.arc_arrow(11.5, 12, 8, 8, 20, 150, ACCENT, 1.5, 3.5, 3)


def smooth_shading(g):
    for i in range(16, 0, -1):
        t = i / 16
        shade = tuple(int(lo + (hi - lo) * (1 - t)) for lo, hi in zip((30, 60, 130), (235, 245, 255))) + (255,)
        g.ellipse(11.5 - 3 * (1 - t), 11.5 - 3 * (1 - t), 8 * t, 8 * t, fill=shade, outline=None)
    g.ellipse(11.5, 11.5, 8, 8, outline=INK)


def parallel(g):
    g.line([(18, 3), (18, 20)], INK, 2)
    for y in (5, 9, 14, 18):
        g.arrow((3, y), (16, y), ACCENT, 1, 2.5, 2)


def perspective(g):
    g.line([(18, 3), (18, 20)], INK, 2)
    for y in (4, 9, 14, 19):
        g.line([(4, 11.5), (17, y)], ACCENT)
    g.ellipse(4, 11.5, 2, 2, fill=INK, outline=None)


def camera_tool(g):
    camera(g, 3, 7, 11, 8)
    g.arc_arrow(11.5, 14, 8, 6, 30, 150, ACCENT, 1.5, 3.5, 3)


def show_camera(g):
    eye(g, 11.5, 5.5, 7, 3.5)
    camera(g, 4, 13, 10, 7)


def fill_color(g):
    # a pail tipped to the left, pouring paint
    def tipped(points):
        return rotated(points, 13.5, 10, -40)
    g.line(tipped([(-5, -4), (-4, -8), (4, -8), (5, -4)]), INK, 1)
    g.polygon(tipped([(-5, -4), (5, -4), (4, 5), (-4, 5)]), fill=PAPER, outline=INK)
    g.polygon(tipped([(-5, -4), (5, -4), (5, -2), (-5, -2)]), fill=ACCENT, outline=INK)
    lip = tipped([(-5, -3)])[0]
    g.polygon([lip, (lip[0] - 2, lip[1] + 2), (3, 18), (5, 18), (lip[0], lip[1] + 3)], fill=ACCENT, outline=None)
    g.ellipse(4, 19, 2.5, 1.5, fill=ACCENT, outline=None)


def fill_texture(g):
    cell = 4
    for row in range(4):
        for col in range(4):
            colour = ACCENT if (row + col) % 2 else PAPER
            g.pixels(4 + col * cell, 4 + row * cell, 3 + (col + 1) * cell, 3 + (row + 1) * cell, colour)
    g.box(3, 3, 20, 20, outline=INK)


def motion_bounds_tool(g):
    g.dashed((5, 17), (18, 17), ACCENT, 2, 1)
    for x in (4, 19):
        g.line([(x, 4), (x, 20)], INK, 1.5)
        g.polygon([(x, 4), (x + (4 if x < 10 else -4), 6), (x, 8)], fill=MAGNET, outline=None)
    g.arrow((8, 12), (15, 12), INK, 1, 3, 2.5)


def frame_select(g):
    g.dashed_box(3, 3, 17, 15, INK, 2, 1)
    # a mouse pointer at the dragged corner
    g.polygon([(12, 10), (12, 21), (14.5, 18.5), (16.5, 22), (18, 21), (16, 17.5), (19.5, 17.5)],
              fill=PAPER, outline=INK)


def edge_select(g):
    quad(g, [(3, 17), (6, 5), (17, 4), (20, 16)], fill=PAPER)
    g.line([(3, 17), (20, 16)], ACCENT, 2.5)
    g.polygon([(12, 12), (12, 21), (14.3, 18.7), (16, 21.5), (17.2, 20.8), (15.7, 18), (19, 18)],
              fill=PAPER, outline=INK)


def shape_tool(g):
    g.box(3, 9, 13, 19, fill=PAPER, outline=INK)
    g.ellipse(14.5, 8.5, 5.5, 5.5, fill=ACCENT_FILL, outline=INK)


def deform_tool(g):
    g.polygon([(3, 19), (4, 8), (17, 4), (18, 18)], fill=ACCENT_FILL, outline=INK)
    g.line([(4, 8), (10, 12), (18, 18)], MID)
    vertex(g, 17, 4)
    vertex(g, 18, 18)
    g.arrow((10, 12), (14.5, 7), ACCENT, 1, 3, 2.5)


def split_tool(g):
    quad(g, [(3, 8), (10, 3), (20, 8), (18, 20), (5, 19)], fill=PAPER)
    g.line([(10, 3), (18, 20)], ACCENT, 2)
    vertex(g, 10, 3)
    vertex(g, 18, 20)


def rotate_polygons(g):
    quad(g, [(7, 7), (16, 7), (16, 16), (7, 16)])
    g.arc_arrow(11.5, 11.5, 9, 9, 200, 330, ACCENT, 1.5, 3.5, 3)
    g.arc_arrow(11.5, 11.5, 9, 9, 20, 150, ACCENT, 1.5, 3.5, 3)


def move_vertex(g):
    g.line([(3, 19), (9, 12), (19, 19)], MID)
    g.line([(3, 19), (12, 4), (19, 19)], INK)
    g.box(8, 11, 10, 13, outline=MID)
    vertex(g, 12, 4)
    g.arrow((10, 11), (12, 7.5), ACCENT, 1, 2.5, 2)


def add_delete_vertex(g):
    g.line([(3, 18), (11, 10), (20, 17)], INK)
    vertex(g, 11, 10)
    g.line([(14, 6), (20, 6)], ACCENT, 2)
    g.line([(17, 3), (17, 9)], ACCENT, 2)
    g.line([(3, 6), (9, 6)], MAGNET, 2)


def extrude_tool(g):
    g.polygon([(4, 18), (14, 18), (18, 14), (8, 14)], fill=ACCENT_FILL, outline=INK)
    g.line([(4, 18), (4, 9)], MID)
    g.line([(14, 18), (14, 9)], MID)
    g.line([(18, 14), (18, 5)], MID)
    g.polygon([(4, 9), (14, 9), (18, 5), (8, 5)], fill=None, outline=MID)
    g.arrow((11, 16), (11, 4), ACCENT, 1.5, 4, 3)


def popup_menu_tool(g):
    g.box(4, 3, 19, 20, fill=PAPER, outline=INK)
    for y in (6, 12, 17):
        g.line([(7, y), (15, y)], MID, 1)
    g.box(5, 8, 18, 10, fill=ACCENT, outline=ACCENT)
    g.line([(7, 9), (14, 9)], PAPER, 1)


def solid_body(g):
    cube(g, 3, 9, 11, 6, faces=((84, 84, 92, 255), (140, 140, 150, 255), (48, 48, 56, 255)))
    # hatching on the front face, the sign of a cut through solid material
    left, top, right, bottom = 4, 10, 13, 19
    for c in range(left + top + 2, right + bottom, 3):
        g.line([(max(left, c - bottom), min(bottom, c - left)), (min(right, c - top), max(top, c - right))],
               MID, 1, caps=False)


GLYPHS = {
    "UNDO": undo,
    "REDO": redo,
    "WIREFRAME": wireframe,
    "SOLID": solid,
    "AXIS_MAGNET": axis_magnet,
    "SNAP_MAGNET": snap_magnet,
    "MOVE_AXES": move_axes,
    "ROTATE_VIEW": rotate_view,
    "ZOOM": zoom,
    "ZOOM_FRAME": zoom_frame,
    "PAN": pan,
    "PLANE_YX": plane("Y", "X"),
    "PLANE_YZ": plane("Y", "Z"),
    "PLANE_ZX": plane("Z", "X"),
    "LIGHTING": lighting,
    "LAMP_TOOL": lamp_tool,
    "POLYGON_TOOL": polygon_tool,
    "SNAP_POINT_TOOL": snap_point_tool,
    "ALIGNMENT_LINES": alignment_lines,
    "SHOW_SNAP_POINTS": show_snap_points,
    "VIEW_BOX_TOOL": view_box_tool,
    "SHOW_AXES": show_axes,
    "MOVE_POLYGONS_TOOL": move_polygons,
    "ROTATE_VERTICES_TOOL": rotate_vertices,
    "SMOOTH_SHADING": smooth_shading,
    "PARALLEL": parallel,
    "PERSPECTIVE": perspective,
    "CAMERA_TOOL": camera_tool,
    "SHOW_CAMERA": show_camera,
    "FILL_COLOR": fill_color,
    "FILL_TEXTURE": fill_texture,
    "MOTION_BOUNDS_TOOL": motion_bounds_tool,
    "FRAME_SELECT_TOOL": frame_select,
    "EDGE_SELECT_TOOL": edge_select,
    "SHAPE_TOOL": shape_tool,
    "DEFORM_TOOL": deform_tool,
    "SPLIT_TOOL": split_tool,
    "ROTATE_POLYGONS_TOOL": rotate_polygons,
    "MOVE_VERTEX_TOOL": move_vertex,
    "ADD_DELETE_VERTEX_TOOL": add_delete_vertex,
    "EXTRUDE_TOOL": extrude_tool,
    "POPUP_MENU_TOOL": popup_menu_tool,
    "SOLID_BODY": solid_body,
}

# ---- Button states -----------------------------------------------------------------

# state: (face, top-left bevel, bottom-right bevel, glyph offset)
LOOKS = {
    "UP": (FACE, HIGHLIGHT, SHADOW, 0),
    "HOVER": (HOVER_FACE, HIGHLIGHT, SHADOW, 0),
    "DOWN": (DOWN_FACE, SHADOW, HIGHLIGHT, 1),
    "DOWN_HOVER": (DOWN_HOVER_FACE, DOWN_HOVER_SHADOW, HIGHLIGHT, 1),
    "INACTIVE": (FACE, HIGHLIGHT, SHADOW, 0),
}


def engraved(glyph):
    """The glyph as disabled captions are drawn: grey, with a white copy below right."""
    alpha = glyph.getchannel("A")
    out = Image.new("RGBA", glyph.size, (0, 0, 0, 0))
    white = Image.new("RGBA", glyph.size, HIGHLIGHT + (255,))
    grey = Image.new("RGBA", glyph.size, DISABLED + (255,))
    shifted = Image.new("L", glyph.size, 0)
    shifted.paste(alpha, (1, 1))
    out.paste(white, (0, 0), shifted)
    out.paste(grey, (0, 0), alpha)
    return out


def button_image(draw_glyph, state):
    face, top_left, bottom_right, offset = LOOKS[state]
    g = Glyph()
    draw_glyph(g)
    glyph = g.finish()
    if state == "INACTIVE":
        glyph = engraved(glyph)
    button = Image.new("RGBA", (BUTTON, BUTTON), face + (255,))
    button.alpha_composite(glyph, (offset, offset))
    d = ImageDraw.Draw(button)
    last = BUTTON - 1
    d.line([(0, last), (last, last), (last, 0)], fill=bottom_right + (255,))
    d.line([(0, last - 1), (0, 0), (last - 1, 0)], fill=top_left + (255,))
    image = Image.new("RGBA", (CANVAS, CANVAS), (0, 0, 0, 0))
    image.paste(button, (0, 0))
    return image


# ---- Application icon and splitter cursor ----------------------------------------------


def app_icon():
    """A level in the making: a floor grid in perspective, a shaded block and a lamp."""
    g = Glyph(CANVAS)
    g.polygon([(1, 4), (30, 4), (30, 29), (1, 29)], fill=(30, 50, 90, 255), outline=None)
    g.box(0, 3, 31, 30, outline=INK)
    horizon = 14
    for x in (-12, -2, 8, 16, 23, 33, 43):
        g.line([(15.5, horizon - 6), (x, 29)], (70, 110, 170, 255), 1, caps=False)
    for y in (17, 21, 28):
        g.line([(1, y), (30, y)], (70, 110, 170, 255), 1, caps=False)
    g.pixels(1, 4, 30, horizon - 1, (30, 50, 90, 255))
    cube(g, 8, 14, 10, 5, faces=((96, 140, 210, 255), (170, 200, 240, 255), (50, 84, 150, 255)))
    g.ellipse(25, 8, 2.5, 2.5, fill=LIGHT, outline=None)
    return g.finish()


def splitter_cursor():
    """A bar with arrows to the left and right, black outlined in white, symmetric
    about the hotspot at the centre pixel."""
    img = Image.new("RGBA", (CANVAS, CANVAS), (0, 0, 0, 0))
    shape = set()
    c = CURSOR_HOTSPOT
    tip, head, bar_half = 13, 5, 8
    for y in range(CANVAS):
        for x in range(CANVAS):
            dx, dy = abs(x - c), abs(y - c)
            if dx > tip:
                continue
            if dx >= tip - head + 1:
                inside = dy <= tip - dx
            else:
                inside = dy == 0 or (dx <= 1 and dy <= bar_half)
            if inside:
                shape.add((x, y))
    for y in range(CANVAS):
        for x in range(CANVAS):
            if (x, y) in shape:
                img.putpixel((x, y), (0, 0, 0, 255))
            elif any((x + i, y + j) in shape for i in (-1, 0, 1) for j in (-1, 0, 1)):
                img.putpixel((x, y), (255, 255, 255, 255))
    return img


# ---- Ids and output --------------------------------------------------------------------

ID_PATTERN = re.compile(r"constexpr UINT IDI_(\w+?)_(DOWN_HOVER|UP|HOVER|DOWN|INACTIVE) = (\d+);")


def palette_ids(header_text):
    """(id, button, state) for every palette image constant of the header."""
    return [(int(m.group(3)), m.group(1), m.group(2)) for m in ID_PATTERN.finditer(header_text)]


def single_id(header_text, name):
    m = re.search(r"constexpr UINT %s = (\d+);" % name, header_text)
    if not m:
        raise SystemExit("%s is missing from %s" % (name, IDS_HEADER))
    return int(m.group(1))


def all_images():
    """(file name, image) for every image the editor registers."""
    header = IDS_HEADER.read_text(encoding="utf-8")
    images = []
    for image_id, button, state in palette_ids(header):
        if button not in GLYPHS:
            raise SystemExit("no pictogram for %s" % button)
        name = "%d_%s_%s.png" % (image_id, FILE_WORDS.get(button, button).lower(), state.lower())
        images.append((name, button_image(GLYPHS[button], state)))
    images.append(("%d_app_icon.png" % single_id(header, "IDR_MAINFRAME"), app_icon()))
    images.append(("%d_splitter_cursor.png" % single_id(header, "IDC_SPLITTER_CURSOR"), splitter_cursor()))
    return images


def contact_sheet(images, zoom=4, columns=10):
    """Every image at 1x and `zoom`x with its file name, for looking them over."""
    cell_w, cell_h = CANVAS * zoom + CANVAS + 16, CANVAS * zoom + 22
    rows = (len(images) + columns - 1) // columns
    sheet = Image.new("RGB", (columns * cell_w, rows * cell_h), (170, 170, 170))
    d = ImageDraw.Draw(sheet)
    for i, (name, image) in enumerate(images):
        x, y = (i % columns) * cell_w + 4, (i // columns) * cell_h + 4
        sheet.paste(image.resize((CANVAS * zoom, CANVAS * zoom), Image.NEAREST), (x, y), image.resize(
            (CANVAS * zoom, CANVAS * zoom), Image.NEAREST))
        sheet.paste(image, (x + CANVAS * zoom + 6, y), image)
        d.text((x, y + CANVAS * zoom + 2), name[:-4][:26], fill=(0, 0, 0))
    return sheet


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--sheet", help="also write a labelled contact sheet of all images here")
    args = parser.parse_args()
    images = all_images()
    OUT_DIR.mkdir(parents=True, exist_ok=True)
    # A renamed button leaves its old file behind under the same id; pictures
    # of other ids in the folder are not this script's and stay.
    wanted = {name for name, _ in images}
    ours = {name.split("_", 1)[0] for name in wanted}
    for stale in OUT_DIR.glob("*.png"):
        if stale.name not in wanted and stale.name.split("_", 1)[0] in ours:
            stale.unlink()
    for name, image in images:
        image.save(OUT_DIR / name, optimize=True)
    if args.sheet:
        contact_sheet(images).save(args.sheet)
    print("%d images in %s" % (len(images), OUT_DIR))


if __name__ == "__main__":
    main()
