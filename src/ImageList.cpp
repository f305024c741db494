#include "ImageList.h"

#include "ColorText.h"

#include <QGuiApplication>
#include <QPainter>
#include <QSvgRenderer>

namespace {

QColor fromTColor(TColor color)
{
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

QPixmap renderedSvg(QSvgRenderer &renderer, int size)
{
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    QPixmap pixmap(QSize(size, size) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter, QRectF(0, 0, size, size));
    return pixmap;
}

QPixmap pixmapFromSvg(const QString &path, int size)
{
    QSvgRenderer renderer(path);
    return renderedSvg(renderer, size);
}

// A 16 x 16 square filled solid with one colour. The palette's buttons draw the edge around
// it that lets white and silver show on a light tool bar.
QPixmap colourSquare(TColor color)
{
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    QPixmap pixmap(QSize(ImageList::kSize, ImageList::kSize) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(fromTColor(color));
    return pixmap;
}

} // namespace

ImageList::ImageList()
{
    static constexpr TColor squares[16]
        = {clBlack,  clMaroon, clGreen, clOlive,  clNavy, clPurple,  clTeal, clGray,
           clSilver, clRed,    clLime,  clYellow, clBlue, clFuchsia, clAqua, clWhite};
    static const char *const glyphs[]
        = {"zoom-in", "whole-page", "zoom-out", "page-width", "printer", "printer-setup", "exit"};
    images_.reserve(kCount);
    for (TColor color : squares)
        images_.push_back(colourSquare(color));
    for (const char *name : glyphs)
        images_.push_back(glyphPixmap(QString::fromLatin1(name)));
}

QPixmap glyphPixmap(const QString &name, int size)
{
    return pixmapFromSvg(QStringLiteral(":/glyphs/%1.svg").arg(name), size);
}

QIcon programIcon()
{
    // The picture is read once and drawn at each size.
    QSvgRenderer renderer(QStringLiteral(":/icons/cdvennix.svg"));
    QIcon icon;
    for (int size : {16, 32, 48, 64})
        icon.addPixmap(renderedSvg(renderer, size));
    return icon;
}
