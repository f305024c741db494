#include "PageOutput.h"

#include "AppError.h"
#include "AtomicFile.h"
#include "FileError.h"
#include "ReportUnits.h"

#include <QBuffer>
#include <QFile>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

// Qt's writers see a device; the bytes go through the writer that saves design files, so an
// export is replaced whole or not at all. A write that fails is remembered by the writer (the
// PDF, PNG and SVG writers do not all look at what a write returns) and fails the commit.
class AtomicFileDevice : public QIODevice
{
public:
    explicit AtomicFileDevice(const QString &fileName)
        : file_(QFile::encodeName(fileName).toStdString())
    {
        open(QIODevice::WriteOnly);
    }

    bool isSequential() const override { return true; }
    // Throws EFileError "Unable to write to <fileName>" when any write failed.
    void commit() { file_.commit(); }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override
    {
        return file_.write(std::string_view(data, static_cast<std::size_t>(size))) ? size : -1;
    }

private:
    AtomicFileWriter file_;
};

[[noreturn]] void failWrite(const QString &fileName)
{
    throw EFileError(QStringLiteral("Unable to write to %1").arg(fileName).toStdString());
}

QPageLayout::Orientation orientationOf(const QSizeF &sheetMm)
{
    return sheetMm.width() > sheetMm.height() ? QPageLayout::Landscape : QPageLayout::Portrait;
}

// The paper of a page as its portrait size and orientation.
QPageSize paperSizeOf(const LaidOutPage &page)
{
    const QSizeF portraitMm = orientationOf(page.paperMm) == QPageLayout::Landscape
        ? page.paperMm.transposed()
        : page.paperMm;
    return QPageSize(portraitMm, QPageSize::Millimeter, QString(),
                     QPageSize::FuzzyOrientationMatch);
}

QSize pixelSize(const QSizeF &mm, double dotsPerInch)
{
    return QSize(int(std::lround(mm.width() * dotsPerMm(dotsPerInch))),
                 int(std::lround(mm.height() * dotsPerMm(dotsPerInch))));
}

// The outline width of paper, PDF and SVG at a resolution.
double cutLineDots(double dotsPerInch)
{
    return std::max(1.0, kCutLineWidthMm * dotsPerMm(dotsPerInch));
}

} // namespace

void paintPages(QPagedPaintDevice &device, const TQRPageSet &pages,
                const PageCorrection &correction, const std::function<bool(int)> &include)
{
    QPainter painter;
    for (int number = 1; number <= pages.pageCount(); ++number) {
        if (include && !include(number))
            continue;
        const LaidOutPage &page = *pages.page(number);
        // Size and orientation only: a printer refuses margins below its own minimum, and the
        // painter starts at the paper's corner anyway.
        device.setPageSize(paperSizeOf(page));
        device.setPageOrientation(orientationOf(page.paperMm));
        if (!painter.isActive()) {
            if (!painter.begin(&device))
                throw AppError(ErrorKind::Io, "The printer could not be started.");
        } else if (!device.newPage()) {
            throw AppError(ErrorKind::Io, "The printer could not start a new page.");
        }
        PageMapping mapping
            = PageMapping::forDevice(device.logicalDpiX(), device.logicalDpiY(), 100, correction);
        mapping.outlineDots = cutLineDots(std::min(device.logicalDpiX(), device.logicalDpiY()));
        paintPage(painter, page, mapping);
    }
    if (painter.isActive() && !painter.end())
        throw AppError(ErrorKind::Io, "The printer could not finish the page.");
}

QImage renderPageImage(const LaidOutPage &page, double dotsPerInch,
                       const PageCorrection &correction)
{
    QImage image(pixelSize(page.paperMm, dotsPerInch), QImage::Format_RGB32);
    if (image.isNull())
        throw AppError(ErrorKind::Memory, "Not enough memory for the page image.");
    const int dotsPerMeter = int(std::lround(dotsPerInch / kMmPerInch * 1000));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    QPainter painter(&image);
    paintPage(painter, page, PageMapping::forDevice(dotsPerInch, dotsPerInch, 100, correction));
    return image;
}

namespace {

// The page as a PDF on the device; throws std::runtime_error when it cannot be written.
void paintPdf(QIODevice &device, const LaidOutPage &page, const PageCorrection &correction)
{
    QPdfWriter writer(&device);
    writer.setCreator(QStringLiteral("CD Vennix Designer"));
    writer.setTitle(QStringLiteral("CD Vennix Designer cut out form"));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    TQRPageSet pages;
    pages.addPage(page);
    paintPages(writer, pages, correction);
}

} // namespace

void writePdf(const QString &fileName, const LaidOutPage &page, const PageCorrection &correction)
{
    AtomicFileDevice file(fileName);
    try {
        paintPdf(file, page, correction);
    } catch (const std::runtime_error &) {
        // Its messages speak of a printer; here the device is the file.
        failWrite(fileName);
    }
    file.commit();
}

QByteArray pdfData(const LaidOutPage &page, const PageCorrection &correction)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    paintPdf(buffer, page, correction);
    return data;
}

void writePng(const QString &fileName, const LaidOutPage &page, double dotsPerInch,
              const PageCorrection &correction)
{
    const QImage image = renderPageImage(page, dotsPerInch, correction);
    AtomicFileDevice file(fileName);
    if (!image.save(&file, "PNG"))
        failWrite(fileName);
    file.commit();
}

void writeSvg(const QString &fileName, const LaidOutPage &page, const PageCorrection &correction,
              double dotsPerInch)
{
    AtomicFileDevice file(fileName);
    {
        const QSize size = pixelSize(page.paperMm, dotsPerInch);
        QSvgGenerator generator;
        generator.setOutputDevice(&file);
        generator.setResolution(int(std::lround(dotsPerInch)));
        generator.setSize(size);
        generator.setViewBox(QRect(QPoint(0, 0), size));
        generator.setTitle(QStringLiteral("CD Vennix Designer cut out form"));
        QPainter painter;
        if (!painter.begin(&generator))
            failWrite(fileName);
        PageMapping mapping = PageMapping::forDevice(dotsPerInch, dotsPerInch, 100, correction);
        mapping.outlineDots = cutLineDots(dotsPerInch);
        paintPage(painter, page, mapping);
        // The generator writes what it holds back when its painter ends.
        if (!painter.end())
            failWrite(fileName);
    }
    file.commit();
}
