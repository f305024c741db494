#pragma once

#include <QBuffer>
#include <QImage>
#include <string>

// A small JPEG picture, as the Cover Art Archive serves one.
inline std::string jpegPicture()
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return buffer.data().toStdString();
}
