#pragma once

#include <optional>
#include <string>
#include <string_view>

// A tag value as one contents line can hold it: line ends, tabs and other control characters
// become spaces, and spaces at both ends are dropped.
std::string cleanTagText(std::string text);

// A length as "M:SS", or "H:MM:SS" from one hour on; milliseconds round to the nearest second.
std::string formatTrackLength(long long milliseconds);

// "N. TITLE  M:SS"; without a length "N. TITLE".
std::string trackLine(int number, const std::string &title, std::optional<long long> lengthMs);

// Text of a CUE sheet or an .m3u playlist: its UTF-8 byte-order mark dropped, then UTF-8 when
// the bytes are valid UTF-8, else Windows-1252.
std::string decodeSheetText(std::string_view bytes);
// Text of an .m3u8 playlist: always UTF-8; a byte that is not valid UTF-8 becomes U+FFFD.
std::string decodeUtf8Text(std::string_view bytes);
