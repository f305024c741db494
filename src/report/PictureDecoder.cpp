#include "PictureDecoder.h"

#include "BmpHeader.h"
#include "PictureCompleteness.h"
#include "PictureErrors.h"
#include "QuietDecoders.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <algorithm>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

namespace {

// Bytes a decoded pixel takes: 4 for every format up to 32 bits (a picture may be converted
// to 32 bits when it is shown), more for 16 bits a channel.
int decodedBytesPerPixel(QImage::Format format)
{
    if (format == QImage::Format_Invalid)
        return 4;
    return std::max(4, QImage::toPixelFormat(format).bitsPerPixel() / 8);
}

const char *qtFormatName(PictureFormat format)
{
    switch (format) {
    case PictureFormat::Png:
        return "png";
    case PictureFormat::Jpeg:
        return "jpeg";
    case PictureFormat::Bmp:
        break;
    }
    return "bmp";
}

// Refuses bytes that are not whole: a picture cut short, or one whose header claims more pixels
// than maxBytes allows.
void checkPictureComplete(const QByteArray &data, PictureFormat format, qint64 maxBytes)
{
    if (pictureFormatOfContent(data) != format)
        throwPictureNotValid(format);
    switch (format) {
    case PictureFormat::Bmp: {
        const BmpLayout layout = parseBmpHeaders(data);
        // The size its header claims is judged before whether the file holds that many rows.
        checkPixelCount(layout.width, layout.height, maxBytes);
        if (layout.compression == BmpCompression::None)
            checkRowsPresent(layout, data.size());
        if (layout.compression != BmpCompression::None)
            checkRunLengthComplete(layout, data);
        break;
    }
    case PictureFormat::Png:
        checkPngComplete(data);
        break;
    case PictureFormat::Jpeg:
        checkJpegComplete(data);
        break;
    }
}

} // namespace

// Decodes with the decoder of the format only: Qt would otherwise guess the format from the
// content and take any it has a plug-in for (an SVG drawn at whatever size it names). A JPEG
// comes out turned as its EXIF orientation says, as a camera or phone means it to be seen.
QImage decodeDevice(QIODevice &device, PictureFormat format, qint64 maxBytes, PixelMemory pixels)
{
    // Qt refuses on its own any picture over its allocation limit (128 MB by default); the
    // size checks here come first, so the limit is set to ours.
    static std::once_flag limitSet; // pictures may be read on a worker thread
    std::call_once(limitSet, [] {
        QImageReader::setAllocationLimit(int(kMaxBitmapBytes / (1024LL * 1024)));
        quietImageDecoders();
    });
    QImageReader reader(&device, qtFormatName(format));
    reader.setAutoDetectImageFormat(false);
    reader.setAutoTransform(format == PictureFormat::Jpeg);
    QSize size = reader.size();
    // The limit's message names the picture as it will be shown, turned.
    if (format == PictureFormat::Jpeg
        && reader.transformation().testFlag(QImageIOHandler::TransformationRotate90))
        size.transpose();
    // Qt's JPEG decoder announces a format it never set for some damaged headers; it allocates
    // its image itself, which the check after the read covers.
    const QImage::Format pixelFormat
        = format == PictureFormat::Jpeg ? QImage::Format_Invalid : reader.imageFormat();
    if (size.isValid())
        checkPixelCount(size.width(), size.height(), maxBytes, decodedBytesPerPixel(pixelFormat));
    // The decoder fills an image of the right size and format in place.
    QImage image = pixels(size, pixelFormat);
    if (!reader.read(&image))
        return {};
    // A decoder that took another size or format than it announced allocated its own image:
    // it must still be within the limit.
    checkPixelCount(image.width(), image.height(), maxBytes, decodedBytesPerPixel(image.format()));
    return image;
}

namespace {

// A file named as a bitmap that holds a PNG or a JPEG: when that picture is good, the message
// says what to name the file; otherwise it is a bitmap that is not valid.
[[noreturn]] void misnamedAsBitmap(const QByteArray &data, PictureFormat content, qint64 maxBytes,
                                   PixelMemory pixels)
{
    try {
        decodePictureBytes(data, content, maxBytes, pixels);
    } catch (const EInvalidGraphic &) {
        throwPictureNotValid();
    }
    const bool png = content == PictureFormat::Png;
    throw EInvalidGraphic(std::string("Bitmap image is not valid: the file is a ")
                          + (png ? "PNG" : "JPEG") + " picture; name it ." + (png ? "png" : "jpg"));
}

} // namespace

std::shared_ptr<const ImagePicture> decodePictureBytes(const QByteArray &data, PictureFormat format,
                                                       qint64 maxBytes, PixelMemory pixels)
{
    if (format == PictureFormat::Bmp) {
        const std::optional<PictureFormat> content = pictureFormatOfContent(data);
        if (content && *content != PictureFormat::Bmp)
            misnamedAsBitmap(data, *content, maxBytes, pixels);
    }
    checkPictureComplete(data, format, maxBytes);
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImage image = decodeDevice(buffer, format, maxBytes, pixels);
    if (image.isNull())
        throwPictureNotValid(format);
    return std::make_shared<const ImagePicture>(std::move(image));
}
