#!/usr/bin/env python3
"""Writes font.ftn, the objects panel's caption font, from DejaVu Sans Bold (a
free font) rendered by ImageMagick: one glyph per character a library file's
name is likely to hold, each the pixels the character sets, relative to its
pen position.

    editor/resources/font/make_caption_font.py > editor/resources/font/font.ftn

The file is Windows-1251 text, as the editor's other files: the glyph count;
each glyph's head (character, advance, vertical offset, point count); then
each glyph's points as x y pairs."""
import subprocess
import sys

FONT = "DejaVu-Sans-Bold"
POINT_SIZE = "8"
MAX_GLYPHS = 150
MAX_POINTS = 56
ENCODING = "cp1251"
# The characters the font holds: digits, Latin and Cyrillic letters, and the
# ASCII punctuation a file name may hold. Without the grave accent, the
# rarest of them, the set is exactly the file's 150 glyphs.
NAME_PUNCTUATION = "!#$%&'()+,-.;=@[]^_{}~"
CHARACTERS = ("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz" + NAME_PUNCTUATION +
              "".join(chr(c) for c in range(ord("А"), ord("я") + 1)) + "Ёё")
# How ImageMagick's label: text must spell characters that it would otherwise
# read as an escape or a file name.
LABEL_ESCAPES = {"%": "%%", "@": "\\@"}


def dark_pixels(character):
    out = subprocess.run(
        ["convert", "-font", FONT, "-pointsize", POINT_SIZE, "-background", "white", "-fill", "black",
         "label:" + LABEL_ESCAPES.get(character, character), "-threshold", "60%", "txt:-"],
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
    for character in sorted(CHARACTERS, key=lambda c: c.encode(ENCODING)):
        width, points = dark_pixels(character)
        if not points or len(points) > MAX_POINTS:
            sys.exit("make_caption_font: %r sets %d pixels, not 1 to %d" % (character, len(points), MAX_POINTS))
        glyphs.append((character, width, points))
    if len(glyphs) > MAX_GLYPHS:
        sys.exit("make_caption_font: %d glyphs, more than the file's %d" % (len(glyphs), MAX_GLYPHS))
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
    sys.stdout.buffer.write(("\n".join(out) + "\n").encode(ENCODING))


if __name__ == "__main__":
    main()
