#include "BmpHeader.h"

#include "PictureErrors.h"

#include <QByteArray>
#include <cstdint>
#include <cstdlib>

namespace {

std::uint32_t u16(const QByteArray &d, qsizetype at)
{
    return static_cast<std::uint8_t>(d[at]) | static_cast<std::uint8_t>(d[at + 1]) << 8;
}

std::uint32_t u32(const QByteArray &d, qsizetype at)
{
    return u16(d, at) | u16(d, at + 2) << 16;
}

} // namespace

// Reads the file and info headers (all little-endian). Only the layouts Qt decodes pass.
BmpLayout parseBmpHeaders(const QByteArray &d)
{
    constexpr qsizetype kFileHeader = 14;
    if (d.size() < kFileHeader + 12)
        throwPictureNotValid();
    BmpLayout l;
    l.dataOffset = u32(d, 10);
    const std::uint32_t infoSize = u32(d, 14);
    if (d.size() < kFileHeader + qint64(infoSize))
        throwPictureNotValid();
    std::uint32_t compression = 0;
    if (infoSize == 12) { // OS/2 1.x: unsigned 16-bit sizes, never compressed
        l.width = u16(d, 18);
        l.height = u16(d, 20);
        l.bitCount = int(u16(d, 24));
    } else if (infoSize == 40 || infoSize == 52 || infoSize == 56 || infoSize == 64
               || infoSize == 108 || infoSize == 124) {
        l.width = static_cast<std::int32_t>(u32(d, 18));
        l.height = std::llabs(static_cast<std::int32_t>(u32(d, 22))); // negative: top-down
        l.bitCount = int(u16(d, 28));
        compression = u32(d, 30);
    } else {
        throwPictureNotValid();
    }
    if (l.width <= 0 || l.height <= 0 || l.dataOffset < kFileHeader + qint64(infoSize)
        || l.dataOffset > d.size())
        throwPictureNotValid();
    switch (l.bitCount) {
    case 1:
    case 4:
    case 8:
    case 16:
    case 24:
    case 32:
        break;
    default:
        throwPictureNotValid();
    }
    switch (compression) {
    case 0: // BI_RGB
    case 3: // BI_BITFIELDS
        l.compression = BmpCompression::None;
        break;
    case 1:
        l.compression = BmpCompression::Rle8;
        if (l.bitCount != 8)
            throwPictureNotValid();
        break;
    case 2:
        l.compression = BmpCompression::Rle4;
        if (l.bitCount != 4)
            throwPictureNotValid();
        break;
    default: // embedded JPEG or PNG and unknown kinds: nothing Qt decodes
        throwPictureNotValid();
    }
    return l;
}

// Uncompressed rows are padded to 4 bytes; all of them must be in the file. Qt itself would
// return a picture with the missing rows left blank.
void checkRowsPresent(const BmpLayout &l, qint64 fileSize)
{
    const qint64 stride = (l.width * l.bitCount + 31) / 32 * 4;
    const qint64 available = fileSize - l.dataOffset;
    if (l.height > available / stride)
        throwPictureNotValid();
}

// Walks the run-length codes up to the end-of-bitmap mark (or past the last row) without
// decoding, so that a stream cut short is refused instead of decoded into a partial picture.
void checkRunLengthComplete(const BmpLayout &l, const QByteArray &d)
{
    qsizetype at = l.dataOffset;
    qint64 row = 0;
    const auto need = [&](qsizetype bytes) {
        if (d.size() - at < bytes)
            throwPictureNotValid();
    };
    while (row < l.height) {
        need(2);
        const int count = static_cast<std::uint8_t>(d[at]);
        const int code = static_cast<std::uint8_t>(d[at + 1]);
        at += 2;
        if (count > 0)
            continue; // a run of one value
        if (code == 0) { // end of row
            ++row;
        } else if (code == 1) { // end of bitmap
            return;
        } else if (code == 2) { // move right and down
            need(2);
            row += static_cast<std::uint8_t>(d[at + 1]);
            at += 2;
        } else { // literal pixels, padded to a 16-bit boundary
            qsizetype bytes = l.compression == BmpCompression::Rle8 ? code : (code + 1) / 2;
            bytes += bytes & 1;
            need(bytes);
            at += bytes;
        }
    }
}
