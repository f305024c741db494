#pragma once

#include "DiscSheet.h"
#include "PaperKind.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// The arguments of render and print, parsed without running either.
struct RenderOptions
{
    std::vector<std::string> positional;
    // Each value given replaces that one of the stored correction (none: no correction).
    std::optional<double> offsetXMm;
    std::optional<double> offsetYMm;
    std::optional<double> scaleX;
    std::optional<double> scaleY;
    std::optional<std::string> correctionPrinter; // render --printer-correction NAME
    std::optional<int> dpi;
    std::optional<std::string> printer;
    std::optional<int> copies;
    std::optional<PaperKind> paper;
    // The disc label (--piece disc) instead of the cut-out form, and its sheet.
    bool disc = false;
    // --check-page form|disc: the printer check page of the cut-out form or of the disc sheet
    // (the piece), with no design file.
    bool checkPage = false;
    std::optional<DiscSheet::Kind> sheet; // --sheet plain|custom
    DiscLabels labels = DiscLabels::Both; // --labels 1|2|both
    std::vector<QPointF> discCentresMm; // --disc-centre X,Y[,X2,Y2]
    std::optional<double> discOuterMm; // --disc-diameters OUTER,HOLE
    std::optional<double> discHoleMm;
};

// The sheet the options ask for on that paper: custom when --sheet custom or --disc-centre is
// given, else plain; the diameters given replace the common label's.
DiscSheet discSheetOf(const RenderOptions &options, PaperKind paper);

// Parses the arguments of render (forPrinting false) or print; each command takes its own
// options. Numbers are decimal ("-1.5", "+2", ".5"), without exponent, hexadecimal, blanks or
// words such as "inf", and within the option's bounds; an option given twice is refused.
// Throws std::invalid_argument with the reason ("--offset-x takes a number from -50 to 50,
// not '0x10'"). The disc options need --piece disc, a custom sheet its centres, and a hole
// smaller than the disc.
RenderOptions parseRenderOptions(const std::vector<std::string> &arguments, bool forPrinting);
