// What the track readers promise of every text they give: valid UTF-8 without control
// characters, so that it goes into a design file's line as it is.
#pragma once

#include "TextEncoding.h"

#include <string>

inline bool cleanText(const std::string &text)
{
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F)
            return false;
    }
    return isValidUtf8(text);
}
