/*
 * Gives decoders their pixel buffers. Both functions size the image with imageBytes and return a
 * null image for an unknown size or one above kMaxBitmapBytes. hugePageImage maps its own buffer
 * only for images of at least kHugeBufferFrom bytes and otherwise leaves the work to zeroedImage.
 */
#include "PixelMemory.h"

#include "MappedFile.h"
#include "PictureErrors.h"

#include <cstddef>
#include <new>
#include <sys/mman.h>
#include <utility>

namespace {

// Bytes of an image of that size and format; -1 when either is not known.
qint64 imageBytes(QSize size, QImage::Format format, qint64 *bytesPerLine = nullptr)
{
    if (!size.isValid() || size.isEmpty() || format == QImage::Format_Invalid)
        return -1;
    const int depth = QImage::toPixelFormat(format).bitsPerPixel();
    // Each line is padded to whole 32-bit words: a width of 10 at 24 bits gives (240 + 31) / 32 *
    // 4 = 32 bytes.
    const qint64 perLine = (qint64(size.width()) * depth + 31) / 32 * 4;
    if (bytesPerLine)
        *bytesPerLine = perLine;
    return perLine * size.height();
}

// QImage calls this when its last copy goes; it unmaps the buffer and frees the pair that
// hugePageImage allocated for it.
void releaseMapping(void *info)
{
    const auto *mapping = static_cast<const std::pair<void *, std::size_t> *>(info);
    ::munmap(mapping->first, mapping->second);
    delete mapping;
}

} // namespace

QImage zeroedImage(QSize size, QImage::Format format)
{
    const qint64 bytes = imageBytes(size, format);
    if (bytes < 0 || bytes > kMaxBitmapBytes)
        return {};
    QImage image(size, format);
    // The size already passed the limit, so a null image here can only mean the allocation failed.
    if (image.isNull())
        throw std::bad_alloc();
    image.fill(0);
    return image;
}

QImage hugePageImage(QSize size, QImage::Format format)
{
    qint64 bytesPerLine = 0;
    const qint64 bytes = imageBytes(size, format, &bytesPerLine);
    if (bytes >= kHugeBufferFrom && bytes <= kMaxBitmapBytes) {
        if (void *memory = mapBuffer(std::size_t(bytes))) {
            auto *mapping = new std::pair<void *, std::size_t>(memory, std::size_t(bytes));
            // The image uses the mapped memory in place, and releaseMapping, given the pair, frees
            // it.
            return QImage(static_cast<uchar *>(memory), size.width(), size.height(),
                          qsizetype(bytesPerLine), format, releaseMapping, mapping);
        }
    }
    return zeroedImage(size, format);
}
