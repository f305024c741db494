#pragma once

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
};

// Parses the arguments of render (forPrinting false) or print; each command takes its own
// options. Numbers are decimal ("-1.5", "+2", ".5"), without exponent, hexadecimal, blanks or
// words such as "inf", and within the option's bounds; an option given twice is refused.
// Throws std::invalid_argument with the reason ("--offset-x takes a number from -50 to 50,
// not '0x10'").
RenderOptions parseRenderOptions(const std::vector<std::string> &arguments, bool forPrinting);
