#pragma once

// The headers of a Windows bitmap (file header and info header, OS/2 ones too), read without
// decoding, and the checks that the rows or the run-length codes they announce are all in the
// file.

#include <QtGlobal>

class QByteArray;

enum class BmpCompression { None, Rle8, Rle4 };

struct BmpLayout
{
    qint64 width = 0;
    qint64 height = 0; // rows, whatever the order they are stored in
    int bitCount = 0;
    BmpCompression compression = BmpCompression::None;
    qint64 dataOffset = 0;
};

// Reads the file and info headers (all little-endian). Only the layouts Qt decodes pass; any
// other throws EInvalidGraphic.
BmpLayout parseBmpHeaders(const QByteArray &d);
// Throws EInvalidGraphic unless every uncompressed row lies within a file of fileSize bytes.
void checkRowsPresent(const BmpLayout &l, qint64 fileSize);
// Throws EInvalidGraphic unless the run-length codes reach the end of the bitmap.
void checkRunLengthComplete(const BmpLayout &l, const QByteArray &d);
