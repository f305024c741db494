#pragma once

#include "DiscContents.h"

#include <string>
#include <vector>

// The CD drives of the computer, as names to read from ("/dev/sr0").
std::vector<std::string> discDrives();

// Reads the table of contents and the CD-TEXT (its first language block) of the disc in a
// drive, or of a disc image: a .cue sheet beside its .bin, or a cdrdao .toc. Throws
// DiscReadError when there is no disc, the disc or image cannot be read, or it holds no audio
// track. An image file larger than a table of contents can be is refused before it is parsed.
DiscContents readDisc(const std::string &driveOrImage);
