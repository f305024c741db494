/*
 * Wraps a decoded QImage as a Picture, and imageOf gets it back from any Picture by dynamic_cast.
 * reducedImage shrinks an image to a size limit in two steps.
 */
#include "ImagePicture.h"

#include <utility>

ImagePicture::ImagePicture(QImage image)
    : image_(std::move(image))
{
}

int ImagePicture::width() const
{
    return image_.width();
}

int ImagePicture::height() const
{
    return image_.height();
}

QImage ImagePicture::imageOf(const Picture *picture)
{
    if (const auto *image = dynamic_cast<const ImagePicture *>(picture))
        return image->image();
    return {};
}

QImage reducedImage(const QImage &image, QSize most)
{
    // The limit is raised to at least 1×1, and boundedTo never enlarges the image.
    const QSize target = image.size().boundedTo(most.expandedTo(QSize(1, 1)));
    if (target == image.size())
        return image;
    QImage source = image;
    // For example, 32768² to 1000² is first thinned to 2000², then smoothed.
    const QSize twice = target * 2;
    if (source.width() > twice.width() || source.height() > twice.height())
        source = source.scaled(source.size().boundedTo(twice), Qt::IgnoreAspectRatio,
                               Qt::FastTransformation);
    return source.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}
