#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPoint>
#include <QSize>
#include <array>
#include <cstdlib>
#include <string>

// JPEG pictures with an EXIF orientation, as cameras and phones write them: the pixels are
// stored as the sensor saw them, and the orientation tag says how to turn them to be seen.
//
// The stored picture is 64 x 32 pixels in four quadrants: red top left, green top right, blue
// bottom left, white bottom right. Each colour fills whole 16 x 16 blocks, so the JPEG coding
// keeps the colours clear in the middle of each quadrant.
namespace oriented_jpeg {

inline const QSize kStoredSize(64, 32);

enum Quadrant { Red, Green, Blue, White };

inline QColor colourOf(Quadrant quadrant)
{
    switch (quadrant) {
    case Red:
        return QColor(230, 20, 20);
    case Green:
        return QColor(20, 200, 20);
    case Blue:
        return QColor(20, 20, 230);
    case White:
        break;
    }
    return QColor(255, 255, 255);
}

inline QImage storedPicture()
{
    QImage image(kStoredSize, QImage::Format_RGB32);
    const int halfWidth = kStoredSize.width() / 2;
    const int halfHeight = kStoredSize.height() / 2;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const Quadrant q
                = y < halfHeight ? (x < halfWidth ? Red : Green) : (x < halfWidth ? Blue : White);
            image.setPixelColor(x, y, colourOf(q));
        }
    }
    return image;
}

// The JPEG with an APP1 EXIF segment right after its start-of-image marker, holding one
// little-endian TIFF directory with the orientation tag (0x0112, a 16-bit value).
inline QByteArray withOrientation(const QByteArray &jpeg, int orientation)
{
    QByteArray tiff("II\x2a\x00\x08\x00\x00\x00", 8); // byte order, magic, first directory at 8
    tiff += QByteArray("\x01\x00", 2); // one entry
    tiff += QByteArray("\x12\x01\x03\x00\x01\x00\x00\x00", 8); // orientation, SHORT, count 1
    tiff += char(orientation);
    tiff += QByteArray(3, '\0'); // the value's padding
    tiff += QByteArray(4, '\0'); // no next directory
    const QByteArray payload = QByteArray("Exif\0\0", 6) + tiff;
    const int length = int(payload.size()) + 2;
    QByteArray segment("\xff\xe1", 2);
    segment += char(length >> 8);
    segment += char(length & 0xff);
    segment += payload;
    return jpeg.left(2) + segment + jpeg.mid(2);
}

inline QByteArray storedJpeg()
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    storedPicture().save(&buffer, "JPEG", 95);
    return bytes;
}

inline QByteArray jpegWithOrientation(int orientation)
{
    return withOrientation(storedJpeg(), orientation);
}

// How a person sees the picture of each orientation: its size and the colours at its top-left,
// top-right, bottom-left and bottom-right corners.
struct Seen
{
    QSize size;
    std::array<Quadrant, 4> corners;
};

inline Seen seenWith(int orientation)
{
    const QSize turned = kStoredSize.transposed();
    switch (orientation) {
    case 2: // mirrored across
        return {kStoredSize, {Green, Red, White, Blue}};
    case 3: // turned half round
        return {kStoredSize, {White, Blue, Green, Red}};
    case 4: // mirrored top to bottom
        return {kStoredSize, {Blue, White, Red, Green}};
    case 5: // mirrored along the top-left to bottom-right diagonal
        return {turned, {Red, Blue, Green, White}};
    case 6: // stored a quarter turn anticlockwise: shown turned clockwise
        return {turned, {Blue, Red, White, Green}};
    case 7: // mirrored along the other diagonal
        return {turned, {White, Green, Blue, Red}};
    case 8: // shown turned anticlockwise
        return {turned, {Green, White, Red, Blue}};
    default:
        return {kStoredSize, {Red, Green, Blue, White}};
    }
}

// A point in the middle of each corner's quadrant of a picture of that size, in the corners'
// order.
inline std::array<QPoint, 4> quadrantCentres(QSize size)
{
    const int left = size.width() / 4;
    const int right = size.width() * 3 / 4;
    const int top = size.height() / 4;
    const int bottom = size.height() * 3 / 4;
    return {QPoint(left, top), QPoint(right, top), QPoint(left, bottom), QPoint(right, bottom)};
}

// Whether two colours are the same but for the JPEG coding's small errors.
inline bool near(const QColor &a, const QColor &b)
{
    return std::abs(a.red() - b.red()) < 40 && std::abs(a.green() - b.green()) < 40
        && std::abs(a.blue() - b.blue()) < 40;
}

inline std::string nameOf(const QColor &c)
{
    return c.name().toStdString();
}

} // namespace oriented_jpeg
