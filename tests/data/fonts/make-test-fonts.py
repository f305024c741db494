#!/usr/bin/env python3
"""Makes the small fonts of the font dialog's tests: one TrueType, one OpenType font with CFF
outlines, the bare CFF table of that font, and (with t1asm of t1utils) one Type 1 font.
Each has one glyph, "A", a filled rectangle. Needs python3-fonttools; run it in this folder."""
import subprocess

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.t2CharStringPen import T2CharStringPen
from fontTools.pens.ttGlyphPen import TTGlyphPen

GLYPHS = [".notdef", "space", "A"]
WIDTHS = {".notdef": 500, "space": 250, "A": 500}


def draw(pen, name):
    if name == "A":
        pen.moveTo((50, 0))
        pen.lineTo((450, 0))
        pen.lineTo((450, 700))
        pen.lineTo((50, 700))
        pen.closePath()


def builder(family, cff):
    fb = FontBuilder(1000, isTTF=not cff)
    fb.setupGlyphOrder(GLYPHS)
    fb.setupCharacterMap({0x20: "space", 0x41: "A"})
    if cff:
        charStrings = {}
        for name in GLYPHS:
            pen = T2CharStringPen(WIDTHS[name], None)
            draw(pen, name)
            charStrings[name] = pen.getCharString()
        fb.setupCFF(family.replace(" ", ""), {"FullName": family}, charStrings, {})
    else:
        glyphs = {}
        for name in GLYPHS:
            pen = TTGlyphPen(None)
            draw(pen, name)
            glyphs[name] = pen.glyph()
        fb.setupGlyf(glyphs)
    fb.setupHorizontalMetrics({name: (WIDTHS[name], 0) for name in GLYPHS})
    fb.setupHorizontalHeader(ascent=800, descent=-200)
    fb.setupNameTable({"familyName": family, "styleName": "Regular"})
    fb.setupOS2(sTypoAscender=800, usWinAscent=800, usWinDescent=200)
    fb.setupPost()
    return fb


builder("Vennix Test TrueType", cff=False).save("VennixTestTrueType.ttf")
otf = builder("Vennix Test OpenType CFF", cff=True)
otf.save("VennixTestOpenTypeCff.otf")
with open("VennixTestBare.cff", "wb") as out:
    out.write(otf.font.getTableData("CFF "))
subprocess.run(["t1asm", "-b", "VennixTestType1.t1disasm", "VennixTestType1.pfb"], check=True)
