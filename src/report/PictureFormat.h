#pragma once

// Which picture format a file is in, judged by its name and by its first bytes.

#include <optional>
#include <string>

class QByteArray;

// The picture formats the program reads. Each has its own file name extensions, and a file's
// content must be in the format its extension names.
enum class PictureFormat { Bmp, Png, Jpeg };

// The format a file name's extension names: ".bmp"; ".png"; ".jpg" or ".jpeg"; in any letter
// case. None for any other name.
std::optional<PictureFormat> pictureFormatOfName(const std::string &path);
// The format the bytes are in, judged by their first bytes only; none when they are in no
// format the program reads (an SVG, GIF or TIFF, text, a truncated signature).
std::optional<PictureFormat> pictureFormatOfContent(const QByteArray &bytes);

// A PNG file starts with these 8 bytes; its chunks follow.
inline constexpr char kPngSignature[] = "\x89PNG\r\n\x1a\n";
inline constexpr int kPngSignatureBytes = 8;
