#include "PictureCompleteness.h"

#include "PictureErrors.h"
#include "PictureFormat.h"

#include <QByteArray>
#include <cstdint>

namespace {

std::uint32_t u32be(const QByteArray &d, qsizetype at)
{
    return std::uint32_t(static_cast<std::uint8_t>(d[at])) << 24
        | std::uint32_t(static_cast<std::uint8_t>(d[at + 1])) << 16
        | std::uint32_t(static_cast<std::uint8_t>(d[at + 2])) << 8
        | std::uint32_t(static_cast<std::uint8_t>(d[at + 3]));
}

} // namespace

// Walks the chunks (big-endian length, type, data, check sum) from the header chunk to the
// end chunk, so that a file cut short is refused instead of decoded in part.
void checkPngComplete(const QByteArray &d)
{
    qsizetype at = kPngSignatureBytes;
    bool first = true;
    while (true) {
        if (d.size() - at < 12)
            throwPictureNotValid(PictureFormat::Png);
        const qint64 length = u32be(d, at);
        const QByteArray type = d.mid(at + 4, 4);
        if (length > 0x7fffffff || d.size() - at - 12 < length)
            throwPictureNotValid(PictureFormat::Png);
        if (first && (type != "IHDR" || length != 13))
            throwPictureNotValid(PictureFormat::Png);
        first = false;
        at += 12 + qsizetype(length);
        if (type == "IEND")
            return;
    }
}

// Walks the markers from start of image to end of image, skipping each segment by its length
// and the coded data after each start of scan, so that a file cut short is refused: the JPEG
// decoder would fill the missing part with grey and call it a picture.
void checkJpegComplete(const QByteArray &d)
{
    const auto byteAt = [&](qsizetype at) {
        return static_cast<std::uint8_t>(d[at]);
    };
    qsizetype at = 2; // after start of image
    while (true) {
        if (at >= d.size() || byteAt(at) != 0xFF)
            throwPictureNotValid(PictureFormat::Jpeg);
        while (at < d.size() && byteAt(at) == 0xFF) // a marker may be preceded by fill bytes
            ++at;
        if (at >= d.size())
            throwPictureNotValid(PictureFormat::Jpeg);
        const int marker = byteAt(at++);
        if (marker == 0xD9) // end of image
            return;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7))
            continue; // no length follows
        if (d.size() - at < 2)
            throwPictureNotValid(PictureFormat::Jpeg);
        const qsizetype length = qsizetype(byteAt(at)) << 8 | byteAt(at + 1);
        if (length < 2 || d.size() - at < length)
            throwPictureNotValid(PictureFormat::Jpeg);
        at += length;
        if (marker != 0xDA) // start of scan: coded data follows
            continue;
        // In the coded data 0xFF is followed by 0 (a stuffed byte) or a restart marker; any
        // other byte after it is the next marker.
        while (true) {
            at = d.indexOf(char(0xFF), at);
            if (at < 0 || at + 1 >= d.size())
                throwPictureNotValid(PictureFormat::Jpeg);
            const int next = byteAt(at + 1);
            if (next == 0x00 || (next >= 0xD0 && next <= 0xD7))
                at += 2;
            else if (next == 0xFF)
                at += 1;
            else
                break;
        }
    }
}
