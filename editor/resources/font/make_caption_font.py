#!/usr/bin/env python3
"""Writes font.ftn, the objects panel's caption font, from DejaVu Sans Bold (a
free font) rendered by ImageMagick: one glyph per printable ASCII character,
each the pixels the character sets, relative to its pen position.

    editor/resources/font/make_caption_font.py > editor/resources/font/font.ftn

The file: the glyph count; each glyph's head (character, advance, vertical
offset, point count); then each glyph's points as x y pairs."""
import subprocess
import sys

FONT = "DejaVu-Sans-Bold"
POINT_SIZE = "8"
MAX_POINTS = 56
# Characters ImageMagick's label: text would read as escapes or a file name.
SKIPPED = "@%\\"


def dark_pixels(character):
    out = subprocess.run(
        ["convert", "-font", FONT, "-pointsize", POINT_SIZE, "-background", "white", "-fill", "black",
         "label:" + character, "-threshold", "60%", "txt:-"],
        check=True, capture_output=True, text=True).stdout
    lines = out.splitlines()
    width = int(lines[0].split(":")[1].split(",")[0])
    points = []
    for line in lines[1:]:
        where, rest = line.split(":", 1)
        if "#000000" in rest.upper():
            x, y = (int(v) for v in where.split(","))
            points.append((x, y))
    return width, points


def main():
    glyphs = []
    for code in range(33, 127):
        character = chr(code)
        if character in SKIPPED:
            continue
        width, points = dark_pixels(character)
        if not points or len(points) > MAX_POINTS:
            continue
        glyphs.append((character, width, points))
    # Every glyph's rows counted from the highest pixel any glyph sets.
    top = min(y for _, _, points in glyphs for _, y in points)
    out = [str(len(glyphs))]
    for character, width, points in glyphs:
        left = min(x for x, _ in points)
        advance = max(x for x, _ in points) - left + 1
        out.append("%s %d 0 %d" % (character, advance, len(points)))
    for character, width, points in glyphs:
        left = min(x for x, _ in points)
        out.append(" ".join("%d %d" % (x - left, y - top) for x, y in points))
    sys.stdout.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
