#pragma once

#include "LaidOutPage.h"
#include "QRElements.h"

#include <QSizeF>
#include <vector>

// Lays out the elements in drawing order onto a sheet of paperMm: which boxes are filled,
// which text lines fit and where each goes, which pictures are drawn. Disabled elements are
// left out. Needs a QGuiApplication (fonts).
//
// Text fitting: a label's text and each line of a memo are split at carriage returns (line
// feeds removed), then cut into pieces after every space and hyphen, the breaking character
// staying with its piece. Pieces join an output line while its ink stays within the box: its
// width, plus how far its first and last characters reach out of their advance (an italic
// slant, an overhanging letter). With word wrap a piece that does not fit starts the next line;
// without it the line ends there and the rest of that text line is dropped. A piece wider than
// the whole box keeps only its leading characters that fit. Lines are stacked one line height
// (ascent plus descent) apart from the box's top; the first line that would reach more than
// 0.1 mm below the box is dropped with all that follow. A right-aligned italic line ends one
// space width short of the box's right edge, where the slant of its last glyph still has room.
// Last, a line whose ink would cross the box's left or right edge moves inwards until it does
// not (a line cut to the box's width then starts at its left edge, italic or not).
//
// A turned label is one line along its box's height, made smaller and then cut with "…" until
// its ink fits (see TQRLabel).
//
// Every item is then moved by placementMm, so that the page holds positions on its sheet.
LaidOutPage layOutPage(const QSizeF &paperMm, const std::vector<const TQRElement *> &drawOrder,
                       QPointF placementMm = QPointF());
