#pragma once

#include "Picture.h"

#include <QImage>

// The design's picture as the layers above the design make it: a decoded bitmap. The design
// holds it as a shared Picture; the report elements and the image page cast back to this.
class ImagePicture : public Picture
{
public:
    explicit ImagePicture(QImage image);

    int width() const override;
    int height() const override;
    const QImage &image() const { return image_; }

    // The image of a design picture, or a null image when there is none or when the picture
    // was not made by this layer.
    static QImage imageOf(const Picture *picture);

private:
    QImage image_;
};

// The image with at most `most` pixels across and down (each side reduced on its own, as a
// picture is stretched to its box anyway); the image itself when it is no larger. Smooth
// scaling works on 32-bit pixels and would first make a 32-bit copy of the whole picture
// (4 GB for a 32768-pixel-square palette bitmap), so a picture more than twice the size is
// first thinned to twice it by picking pixels, which keeps its own pixel format.
QImage reducedImage(const QImage &image, QSize most);
