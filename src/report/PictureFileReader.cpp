#include "PictureFileReader.h"

#include "BmpHeader.h"
#include "MappedFile.h"
#include "OutOfMemory.h"
#include "PictureDecoder.h"
#include "PixelMemory.h"

#include <QByteArray>
#include <QFile>
#include <new>
#include <optional>
#include <utility>

namespace {

// A large uncompressed Windows bitmap is decoded straight from the file, without a copy of
// the file in memory: its headers and its size say all the checks need. Null when the file is
// of another kind, or its headers do not lie within their first bytes.
std::shared_ptr<const ImagePicture> streamedBitmap(QFile &file, qint64 size)
{
    constexpr qint64 kHeaderBytes = qint64 {64} * 1024;
    if (size < kHugeBufferFrom)
        return nullptr;
    const QByteArray head = file.read(kHeaderBytes);
    if (!head.startsWith("BM"))
        return nullptr;
    BmpLayout layout;
    try {
        layout = parseBmpHeaders(head);
    } catch (const EInvalidGraphic &) {
        return nullptr; // judged on the whole file
    }
    if (layout.compression != BmpCompression::None)
        return nullptr;
    checkPixelCount(layout.width, layout.height, kMaxBitmapBytes);
    checkRowsPresent(layout, size);
    if (!file.seek(0))
        throwPictureNotValid();
    QImage image = decodeDevice(file, PictureFormat::Bmp, kMaxBitmapBytes, hugePageImage);
    if (image.isNull())
        throwPictureNotValid();
    return std::make_shared<const ImagePicture>(std::move(image));
}

// Decodes the open picture file of `size` bytes, named in `format`, as decodePicture decodes
// its bytes, with its large parts in mapped memory: a large uncompressed bitmap straight from
// the file, any other large file read into mapped memory, and a large picture's pixels in huge
// pages. Small files and pictures take the ordinary heap.
std::shared_ptr<const ImagePicture>
decodeMappedWithHugePages(QFile &file, qint64 size, PictureFormat format, const std::string &path)
{
    if (format == PictureFormat::Bmp) {
        if (auto picture = streamedBitmap(file, size))
            return picture;
    }
    FileBytes bytes(size);
    const qint64 length = readInto(file, bytes.data(), size, path);
    return decodePictureBytes(bytes.view(length), format, kMaxBitmapBytes, hugePageImage);
}

} // namespace

std::shared_ptr<const ImagePicture> readPictureFile(const std::string &path)
{
    try {
        QFile file;
        const qint64 size = openRegularFile(path, file);
        const std::optional<PictureFormat> format = pictureFormatOfName(path);
        if (!format) // a name of no picture format: its content is not looked at
            throw EInvalidGraphic("Image file is not valid");
        return decodeMappedWithHugePages(file, size, *format, path);
    } catch (const std::bad_alloc &) {
        throw EOutOfMemory(outOfMemoryMessage("read the picture " + path));
    }
}

std::shared_ptr<const ImagePicture> decodePicture(const QByteArray &data, PictureFormat format,
                                                  long long maxBytes)
{
    return decodePictureBytes(data, format, maxBytes, zeroedImage);
}
