#pragma once

#include "CaseDesign.h"
#include "DiscSheet.h"
#include "LaidOutPage.h"

// The disc label of a design laid out on its sheet. Each label is a ring: everything of it
// is clipped between its edge and its hole. On the ring, in drawing order: the folder paper's
// colour; the picture (covering the disc, or inside the circle halfway between the hole and
// the edge); the title in the folder title's font and colour, on an arc whose baseline lies
// kDiscTitleInsetMm inside the edge (reading left to right, centred on the top, cut with "…"
// to the arc's upper kDiscTitleArcDegrees) or straight above the hole (cut to the ring's chord
// at its baseline, kDiscTextMarginMm short of each end); the contents in the folder contents'
// font and colour, centred lines from kDiscTextMarginMm below the hole to kDiscTextMarginMm
// inside the edge, each cut with "…" to the edge's chord at its baseline less the margin at
// both ends. On plain paper, last, the lines to cut along, inside the ring.
// Needs a QGuiApplication (fonts).

inline constexpr double kDiscTitleInsetMm = 6.0;
inline constexpr double kDiscTitleArcDegrees = 160.0;
inline constexpr double kDiscTextMarginMm = 2.0;

struct DiscLabelPage
{
    LaidOutPage page;
    int contentsLeftOut = 0; // contents lines that do not fit below the hole (on one label)
};

DiscLabelPage layOutDiscLabels(const DesignFields &design, const DiscSheet &sheet,
                               DiscLabels which = DiscLabels::Both);

// The picture choice as it prints: "like the folder" resolved, and none without a picture.
DiscPicture effectiveDiscPicture(const DesignFields &design);
