#pragma once

#include "LaidOutPage.h"
#include "PagePainter.h"
#include "PaperKind.h"

#include <QRectF>
#include <QString>
#include <vector>

// The check page of a printer adjustment: the cut-out form of an empty design (its cut lines
// only) on the paper, with the distances to measure written beside the lines: where the
// folder's left and top edges belong on that paper, its width and height, the case paper's
// size, and the correction the page was printed with.
LaidOutPage cutOutCheckPage(PaperKind paper, const PageCorrection &printedWith);

// One text written on the check page: its element's name, its box (on A4; the page moves it
// with the form) and its text.
struct CheckPageNote
{
    QString element;
    QRectF boxMm;
    QString text;
};

// The texts of the check page of that paper, printed with that correction, in drawing order.
std::vector<CheckPageNote> cutOutCheckNotes(PaperKind paper, const PageCorrection &printedWith);
