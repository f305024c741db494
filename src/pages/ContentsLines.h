#pragma once

#include <string>
#include <vector>

// The design's contents are the lines of the contents box, each the text between two line
// ends, however the box wraps it on screen: every one is an entry, except an empty last line.
std::vector<std::string> contentsFromBoxLines(std::vector<std::string> boxLines);

// The text that puts the design's contents into the contents box: every line ends with a line
// break, so the box holds the lines followed by one empty line, and reading the box back gives
// the same lines (an empty line at the end of the contents included).
std::string contentsBoxText(const std::vector<std::string> &contents);
