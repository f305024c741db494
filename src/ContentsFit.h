#pragma once

#include "CaseDesign.h"
#include "Unit2.h"

#include <optional>
#include <string>

// The contents' sizes a fit chooses from: the font dialog's range.
inline constexpr int kSmallestFitPoints = 8;
inline constexpr int kLargestFitPoints = 64;

// What fitting the contents to their two boxes found.
struct ContentsFit
{
    // The size both contents blocks get; none when even the smallest leaves lines out.
    std::optional<int> size;
    // Without a size: the lines each box leaves out at the smallest size.
    ContentsOverflow leftOutAtSmallest;
};

// The largest whole size from 8 to 64 points at which both contents boxes, the folder's and
// the case paper's, print every line of the design as it stands (its lines, the contents'
// fonts but for their size, a picture beside the contents): the lines are counted as the
// printed page lays them out (contentsOverflow). Larger letters never get more lines into a
// box, so the search halves the range, a handful of layouts. Needs a QGuiApplication (fonts).
ContentsFit findContentsFit(const DesignFields &design);

// Finds the size and, when there is one, gives it to both contents blocks as one change of
// the design: modified is set and the Fonts page refreshed. Without one, changes nothing.
ContentsFit fitContentsToBoxes(CaseDesign &design);

// What a fit did, as one sentence: "Contents set to 12 points so every line prints.", or
// "Even at 8 points, 3 lines of the contents will not print." (with "on the folder", "on the
// case paper" where only one box, or each box a different number, leaves lines out).
std::string contentsFitMessage(const ContentsFit &fit);
