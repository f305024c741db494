#pragma once

#include "DiscSheet.h"
#include "LaidOutPage.h"
#include "PagePainter.h"

#include <QRectF>
#include <QString>
#include <vector>

// The check page of a disc label sheet: on the sheet's paper, for each label, the circle of its
// edge and of its hole as lines to cut along, and a cross on its centre, with its place and
// size written inside the ring below the hole. Inside the first ring, above the hole: the
// paper and the correction the page was printed with, and how to check it against a sheet of
// labels. Printed with the printer's correction, the circles land where the labels' edges are
// when the printer is adjusted. Needs a QGuiApplication (fonts).
LaidOutPage discCheckPage(const DiscSheet &sheet, const PageCorrection &printedWith);

// How far the arms of the centre's cross reach from it, and their width.
inline constexpr double kDiscCheckCrossReachMm = 8.0;
inline constexpr double kDiscCheckCrossWidthMm = 0.2;

// One text of the disc check page: its element's name, its box on the sheet and its text.
struct DiscCheckNote
{
    QString element;
    QRectF boxMm;
    QString text;
};

// The texts of the check page of that sheet, in drawing order; none on a label too small to
// hold them.
std::vector<DiscCheckNote> discCheckNotes(const DiscSheet &sheet,
                                          const PageCorrection &printedWith);
