#!/usr/bin/python3
"""Makes a font smaller for the web page: keeps the Latin letters, accents, punctuation and the common
symbols (English and Indonesian, and the accented names a teacher may type), and names the result
"Tiga Letters" inside the font. Usage: web_fonts.py FONT.ttf (replaced by the cut font).

A font cut down is a Modified Version under the SIL Open Font License, which may not keep the font's
Reserved Font Names (Andika, SIL): the names the font shows, in its name table, are replaced. The file
keeps its name, by which the game's scenes find it; the licence goes with it (fonts/OFL.txt).
Needs Debian's fonttools (python3-fonttools), hence Debian's own python3.
"""
import logging
import os
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

KEEP = [
    (0x20, 0x7E), (0xA0, 0x24F), (0x300, 0x36F), (0x2000, 0x206F), (0x20A0, 0x20BF), (0x2100, 0x214F),
    (0x2190, 0x2199), (0x2212, 0x2212), (0x25CB, 0x25CB), (0x25CF, 0x25CF), (0x2605, 0x2606),
    (0x2713, 0x2714), (0xFB00, 0xFB06),
]
FAMILY = "Tiga Letters"


def cut(font):
    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.notdef_outline = True
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=[c for lo, hi in KEEP for c in range(lo, hi + 1)])
    subsetter.subset(font)


def rename(font):
    names = font["name"]
    style = names.getDebugName(17) or names.getDebugName(2) or "Regular"
    full = FAMILY if style == "Regular" else f"{FAMILY} {style}"
    postscript = FAMILY.replace(" ", "") + "-" + style.replace(" ", "")
    for record in names.names:
        if record.nameID in (1, 16):
            record.string = FAMILY
        elif record.nameID == 3:
            record.string = f"{postscript} (web subset of a font under the SIL Open Font License)"
        elif record.nameID in (4, 18):
            record.string = full
        elif record.nameID == 6:
            record.string = postscript
    # Graphite tables name their own features; a cut font keeps only OpenType layout.
    for table in ("Silf", "Glat", "Gloc", "Feat", "Sill"):
        if table in font:
            del font[table]


def main(path):
    logging.getLogger("fontTools.subset").setLevel(logging.ERROR)  # it names each table it drops
    font = TTFont(path)
    cut(font)
    rename(font)
    # Written beside it and renamed over it: a link in its place is replaced, never what it points at.
    written = path + ".cut"
    font.save(written)
    os.replace(written, path)


if __name__ == "__main__":
    for arg in sys.argv[1:]:
        main(arg)
