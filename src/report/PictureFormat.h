#pragma once

// Which picture format a file is in, judged by its name and by its first bytes, and the checks
// that a PNG or a JPEG is whole before it is decoded.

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

// Walks a PNG's chunks from the header chunk to the end chunk; throws EInvalidGraphic when the
// file is cut short or does not start with its header chunk.
void checkPngComplete(const QByteArray &d);
// Walks a JPEG's markers from start of image to end of image; throws EInvalidGraphic when the
// file is cut short.
void checkJpegComplete(const QByteArray &d);
