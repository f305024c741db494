/*
 * Maps a file name's extension, and separately the leading bytes of a buffer, onto the three
 * picture formats. Each answers none for anything it does not recognise, so the two answers can be
 * compared to check that a file's content is the format its name says.
 */
#include "PictureFormat.h"

#include <QByteArray>

std::optional<PictureFormat> pictureFormatOfName(const std::string &path)
{
    const std::size_t slash = path.find_last_of('/');
    const std::size_t dot = path.find_last_of('.');
    // A dot before the last slash belongs to a directory, so "dir.d/file" has no extension; a name
    // without any dot has none either.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return std::nullopt;
    std::string extension = path.substr(dot + 1);
    // Only ASCII letters are lowered, so "PHOTO.JPEG" gives "jpeg" whatever the locale.
    for (char &c : extension) {
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    }
    if (extension == "bmp")
        return PictureFormat::Bmp;
    if (extension == "png")
        return PictureFormat::Png;
    if (extension == "jpg" || extension == "jpeg")
        return PictureFormat::Jpeg;
    return std::nullopt;
}

std::optional<PictureFormat> pictureFormatOfContent(const QByteArray &bytes)
{
    if (bytes.startsWith("BM"))
        return PictureFormat::Bmp;
    if (bytes.startsWith(QByteArray(kPngSignature, kPngSignatureBytes)))
        return PictureFormat::Png;
    if (bytes.startsWith("\xFF\xD8\xFF"))
        return PictureFormat::Jpeg;
    return std::nullopt;
}
