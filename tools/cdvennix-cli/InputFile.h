#pragma once

#include <string>

// The check of every file the tool is given to read (a design file, a JSON file): it must be
// there and be a regular file. A FIFO, device or socket is never opened, since reading one
// could wait for ever; the design reader would also take a missing file for an empty design,
// which on the command line is a mistake.
//
// Throws CliError with the reason, naming the path and what it should have been:
// "album.vnx: no such file", "music: is a folder, not a design file".
void requireRegularFile(const std::string &path, const char *kind = "design file");
