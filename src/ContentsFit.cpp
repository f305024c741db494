/*
 * Finds one point size that both contents blocks can share without leaving out a line, gives it to
 * the design, and puts the result into words. findContentsFit tries each size on a copy of the
 * fields. Only fitContentsToBoxes changes the caller's design, and only when a size was found.
 * contentsFitMessage reads either kind of result.
 */
#include "ContentsFit.h"

namespace {

bool everyLinePrints(const ContentsOverflow &overflow)
{
    // A box that leaves out zero or fewer lines counts as fitting, and both boxes must fit.
    return overflow.folderLines <= 0 && overflow.caseLines <= 0;
}

std::string lines(int count)
{
    // Singular only for exactly one: 1 gives "1 line", while 0 and 3 give "0 lines" and "3 lines".
    return std::to_string(count) + (count == 1 ? " line" : " lines");
}

} // namespace

ContentsFit findContentsFit(const DesignFields &design)
{
    DesignFields trial = design;
    auto leftOutAt = [&trial](int size) {
        trial.style(TextSlot::FolderContents).size = size;
        trial.style(TextSlot::CaseContents).size = size;
        return contentsOverflow(trial);
    };

    ContentsFit fit;
    const ContentsOverflow smallest = leftOutAt(kSmallestFitPoints);
    if (!everyLinePrints(smallest)) {
        fit.leftOutAtSmallest = smallest;
        return fit;
    }
    // fits always holds a size known to print, and tooLarge a size known not to (65 lies beyond
    // the range). The first try is 8 + 57 / 2 = 36, and the loop stops when the two sizes are
    // adjacent.
    int fits = kSmallestFitPoints;
    int tooLarge = kLargestFitPoints + 1;
    while (tooLarge - fits > 1) {
        const int middle = fits + (tooLarge - fits) / 2;
        if (everyLinePrints(leftOutAt(middle)))
            fits = middle;
        else
            tooLarge = middle;
    }
    fit.size = fits;
    return fit;
}

ContentsFit fitContentsToBoxes(CaseDesign &design)
{
    const ContentsFit fit = findContentsFit(design.fields());
    if (!fit.size)
        return fit;
    std::array<TextStyle, 4> styles = design.fields().styles;
    styles[static_cast<std::size_t>(TextSlot::FolderContents)].size = *fit.size;
    styles[static_cast<std::size_t>(TextSlot::CaseContents)].size = *fit.size;
    design.setModified(true);
    design.setStyles(styles);
    return fit;
}

std::string contentsFitMessage(const ContentsFit &fit)
{
    if (fit.size)
        return "Contents set to " + std::to_string(*fit.size) + " points so every line prints.";
    const int folder = fit.leftOutAtSmallest.folderLines;
    const int caseLines = fit.leftOutAtSmallest.caseLines;
    const std::string start = "Even at " + std::to_string(kSmallestFitPoints) + " points, ";
    // Equal counts give one sentence that names no box.
    if (folder == caseLines)
        return start + lines(folder) + " of the contents will not print.";
    if (caseLines <= 0)
        return start + lines(folder) + " of the contents will not print on the folder.";
    if (folder <= 0)
        return start + lines(caseLines) + " of the contents will not print on the case paper.";
    return start + lines(folder) + " of the contents will not print on the folder, "
        + std::to_string(caseLines) + " on the case paper.";
}
