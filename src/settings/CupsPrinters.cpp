// The system's printers through the CUPS library.
#include "SystemPrinters.h"

#include <QByteArray>
#include <QRegularExpression>
#include <cmath>
#include <cups/cups.h>

namespace {

// A destination of CUPS asked for by name ("" the default one), freed with the object.
class NamedDest
{
public:
    explicit NamedDest(const QString &printerName)
    {
        const QByteArray name = printerName.toUtf8();
        const qsizetype slash = name.indexOf('/');
        const QByteArray queue = slash < 0 ? name : name.left(slash);
        const QByteArray instance = slash < 0 ? QByteArray() : name.mid(slash + 1);
        dest_ = cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.isEmpty() ? nullptr : queue.constData(),
                                 instance.isEmpty() ? nullptr : instance.constData());
    }
    ~NamedDest() { cupsFreeDests(dest_ ? 1 : 0, dest_); }
    NamedDest(const NamedDest &) = delete;
    NamedDest &operator=(const NamedDest &) = delete;

    cups_dest_t *get() const { return dest_; }

    QString option(const char *name) const
    {
        return QString::fromUtf8(cupsGetOption(name, dest_->num_options, dest_->options));
    }

private:
    cups_dest_t *dest_ = nullptr;
};

QString destName(const cups_dest_t &dest)
{
    QString name = QString::fromUtf8(dest.name);
    if (dest.instance)
        name += QLatin1Char('/') + QString::fromUtf8(dest.instance);
    return name;
}

// A4 or Letter by a size in millimetres, portrait or landscape, within half a millimetre.
std::optional<PaperKind> paperOfSize(double widthMm, double heightMm)
{
    for (const PaperKind paper : {PaperKind::A4, PaperKind::Letter}) {
        const QSizeF size = paperSizeMm(paper);
        const auto near = [](double a, double b) {
            return std::abs(a - b) <= 0.5;
        };
        if ((near(widthMm, size.width()) && near(heightMm, size.height()))
            || (near(widthMm, size.height()) && near(heightMm, size.width())))
            return paper;
    }
    return std::nullopt;
}

// The default paper in a printer's attributes.
std::optional<PaperKind> attributesPaper(cups_dest_t *dest, cups_dinfo_t *info)
{
    if (ipp_attribute_t *media = cupsFindDestDefault(CUPS_HTTP_DEFAULT, dest, info, "media")) {
        const QString name = QString::fromUtf8(ippGetString(media, 0, nullptr));
        if (!name.isEmpty())
            return paperNamed(name);
    }
    ipp_attribute_t *collection = cupsFindDestDefault(CUPS_HTTP_DEFAULT, dest, info, "media-col");
    ipp_t *col = collection ? ippGetCollection(collection, 0) : nullptr;
    ipp_attribute_t *size
        = col ? ippFindAttribute(col, "media-size", IPP_TAG_BEGIN_COLLECTION) : nullptr;
    ipp_t *dimensions = size ? ippGetCollection(size, 0) : nullptr;
    if (!dimensions)
        return std::nullopt;
    ipp_attribute_t *x = ippFindAttribute(dimensions, "x-dimension", IPP_TAG_INTEGER);
    ipp_attribute_t *y = ippFindAttribute(dimensions, "y-dimension", IPP_TAG_INTEGER);
    if (!x || !y)
        return std::nullopt;
    return paperOfSize(ippGetInteger(x, 0) / 100.0, ippGetInteger(y, 0) / 100.0);
}

class CupsPrinters : public SystemPrinters
{
public:
    QStringList printerNames() override
    {
        cups_dest_t *dests = nullptr;
        const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
        QStringList names;
        for (int i = 0; i < count; ++i)
            names << destName(dests[i]);
        cupsFreeDests(count, dests);
        return names;
    }

    QString defaultPrinterName() override
    {
        const NamedDest dest {QString()};
        return dest.get() ? destName(*dest.get()) : QString();
    }

    std::optional<PaperKind> defaultPaper(const QString &printerName) override
    {
        if (printerName.isEmpty())
            return std::nullopt;
        const NamedDest dest(printerName);
        if (!dest.get())
            return std::nullopt;
        // The paper set for the printer in the user's or the system's lpoptions, or as an option
        // of its destination.
        for (const char *option : {"media", "PageSize"}) {
            const QString value = dest.option(option);
            if (!value.isEmpty())
                return paperNamed(value);
        }
        // Else the printer's own default, from its attributes: "media-default" by name, or
        // when that is empty (as CUPS gives it for a driver's Letter) the size in
        // "media-col-default", in hundredths of a millimetre. libcups' own
        // cupsGetDestMediaDefault is no help here: without a "media" option it answers Letter
        // for every printer that has Letter.
        std::optional<PaperKind> paper;
        if (cups_dinfo_t *info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest.get())) {
            paper = attributesPaper(dest.get(), info);
            cupsFreeDestInfo(info);
        }
        return paper;
    }

    std::optional<QString> print(const PrintJob &job) override
    {
        const NamedDest dest(job.printer);
        if (!dest.get()) {
            if (job.printer.isEmpty())
                return QStringLiteral("there is no default printer");
            return cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND
                ? QStringLiteral("the print system has no such printer")
                : lastError();
        }
        // The job's options, then the printer's own where the job gives none.
        int count = 0;
        cups_option_t *options = nullptr;
        for (const auto &[name, value] : job.options)
            count = cupsAddOption(name.constData(), value.constData(), count, &options);
        const cups_dest_t &printer = *dest.get();
        for (int i = 0; i < printer.num_options; ++i) {
            const cups_option_t &option = printer.options[i];
            if (!cupsGetOption(option.name, count, options))
                count = cupsAddOption(option.name, option.value, count, &options);
        }
        const int id = cupsCreateJob(CUPS_HTTP_DEFAULT, printer.name,
                                     job.title.toUtf8().constData(), count, options);
        cupsFreeOptions(count, options);
        if (id <= 0)
            return lastError();
        if (cupsStartDocument(CUPS_HTTP_DEFAULT, printer.name, id, "cut-out-form.pdf",
                              CUPS_FORMAT_PDF, 1)
            != HTTP_STATUS_CONTINUE) {
            QString reason = lastError();
            cupsCancelJob2(CUPS_HTTP_DEFAULT, printer.name, id, 0);
            return reason;
        }
        const bool written = cupsWriteRequestData(CUPS_HTTP_DEFAULT, job.pdf.constData(),
                                                  static_cast<size_t>(job.pdf.size()))
            == HTTP_STATUS_CONTINUE;
        const ipp_status_t status = cupsFinishDocument(CUPS_HTTP_DEFAULT, printer.name);
        if (!written || status > IPP_STATUS_OK_EVENTS_COMPLETE) {
            QString reason = lastError();
            cupsCancelJob2(CUPS_HTTP_DEFAULT, printer.name, id, 0);
            return reason;
        }
        return std::nullopt;
    }

private:
    static QString lastError()
    {
        const QString reason = QString::fromUtf8(cupsLastErrorString());
        return reason.isEmpty() ? QStringLiteral("the print system did not take the page") : reason;
    }
};

} // namespace

std::unique_ptr<SystemPrinters> systemPrinters()
{
    return std::make_unique<CupsPrinters>();
}

std::optional<PaperKind> paperNamed(const QString &name)
{
    const QString media = name.section(QLatin1Char(','), 0, 0).trimmed();
    // PWG: class_name_WIDTHxHEIGHTunit.
    static const QRegularExpression pwg(
        QStringLiteral("^[a-z0-9-]+_[^_]*_([0-9.]+)x([0-9.]+)(mm|in)$"),
        QRegularExpression::CaseInsensitiveOption);
    if (const QRegularExpressionMatch match = pwg.match(media); match.hasMatch()) {
        const double unit = match.captured(3).toLower() == QLatin1String("in") ? 25.4 : 1.0;
        bool widthOk = false;
        bool heightOk = false;
        const double width = match.captured(1).toDouble(&widthOk) * unit;
        const double height = match.captured(2).toDouble(&heightOk) * unit;
        return widthOk && heightOk ? paperOfSize(width, height) : std::nullopt;
    }
    // The driver's names, with a variant after a dot.
    return paperFromKeyword(media.section(QLatin1Char('.'), 0, 0));
}
