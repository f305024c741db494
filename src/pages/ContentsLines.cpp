/*
 * Converts the design's contents to and from the box text, so writing the contents and reading
 * them back gives the same lines.
 */
#include "ContentsLines.h"

std::vector<std::string> contentsFromBoxLines(std::vector<std::string> boxLines)
{
    if (!boxLines.empty() && boxLines.back().empty())
        boxLines.pop_back();
    return boxLines;
}

std::string contentsBoxText(const std::vector<std::string> &contents)
{
    std::string text;
    for (const std::string &line : contents) {
        text += line;
        text += '\n';
    }
    return text;
}
