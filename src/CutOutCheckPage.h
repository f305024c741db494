#pragma once

#include "LaidOutPage.h"
#include "PagePainter.h"
#include "PaperKind.h"

// The check page of a printer adjustment: the cut-out form of an empty design (its cut lines
// only) on the paper, with the distances to measure written beside the lines: where the
// folder's left and top edges belong on that paper, its width and height, the case paper's
// size, and the correction the page was printed with.
LaidOutPage cutOutCheckPage(PaperKind paper, const PageCorrection &printedWith);
