#pragma once

#include "DesignFile.h"

#include <string>

// Loads a design file as readDesignFile does. A value that is not the number or colour its key
// needs fails with CliError naming the file, the section and the key before the reader's
// error ("album.vnx: [ftf] size: 'big' is not a valid integer value"); a whole number that
// does not fit is called out of range. Disc choices that are damaged load their defaults,
// with one warning naming them.
void loadDesignFile(CaseDesign &design, const std::string &fileName,
                    ImageFileChooser *images = nullptr);

// The same message for a value of fileName that a load refused.
std::string designValueMessage(const std::string &fileName, const EDesignValueError &error);
