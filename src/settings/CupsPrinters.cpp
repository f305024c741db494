// The system's printers through the CUPS library.
#include "SystemPrinters.h"

#include <QByteArray>
#include <QRegularExpression>
#include <cmath>
#include <cups/cups.h>
#include <dlfcn.h>
#include <optional>

namespace {

// libcups, opened at the first use: a command that prints nothing (render, dump) loads neither
// it nor the libraries it pulls in (GnuTLS, Kerberos, Avahi). Its functions as pointers.
struct CupsLibrary
{
    // Each pointer has the exact type of the libcups function of the same name, so calls through
    // it are type-checked as direct calls would be.
    decltype(&::cupsAddOption) cupsAddOption = nullptr;
    decltype(&::cupsCancelJob2) cupsCancelJob2 = nullptr;
    decltype(&::cupsCopyDestInfo) cupsCopyDestInfo = nullptr;
    decltype(&::cupsCreateJob) cupsCreateJob = nullptr;
    decltype(&::cupsFindDestDefault) cupsFindDestDefault = nullptr;
    decltype(&::cupsFinishDocument) cupsFinishDocument = nullptr;
    decltype(&::cupsFreeDestInfo) cupsFreeDestInfo = nullptr;
    decltype(&::cupsFreeDests) cupsFreeDests = nullptr;
    decltype(&::cupsFreeOptions) cupsFreeOptions = nullptr;
    decltype(&::cupsGetDests2) cupsGetDests2 = nullptr;
    decltype(&::cupsGetNamedDest) cupsGetNamedDest = nullptr;
    decltype(&::cupsGetOption) cupsGetOption = nullptr;
    decltype(&::cupsLastError) cupsLastError = nullptr;
    decltype(&::cupsLastErrorString) cupsLastErrorString = nullptr;
    decltype(&::cupsStartDocument) cupsStartDocument = nullptr;
    decltype(&::cupsWriteRequestData) cupsWriteRequestData = nullptr;
    decltype(&::ippFindAttribute) ippFindAttribute = nullptr;
    decltype(&::ippGetCollection) ippGetCollection = nullptr;
    decltype(&::ippGetInteger) ippGetInteger = nullptr;
    decltype(&::ippGetString) ippGetString = nullptr;
};

template<typename Function> bool resolve(void *handle, const char *name, Function &function)
{
    // A missing symbol leaves the pointer null and reports false.
    function = reinterpret_cast<Function>(dlsym(handle, name));
    return function != nullptr;
}

// The library, opened once for the process and kept open; nullptr when it is not installed
// or lacks a function (no print system, as without a server).
const CupsLibrary *cupsLibrary()
{
    // A function-local static is set up once per process, so libcups is opened and resolved at
    // most once; a failure is remembered and not retried.
    static const std::optional<CupsLibrary> opened = []() -> std::optional<CupsLibrary> {
        // RTLD_NOW resolves libcups' own dependencies at load, so an incomplete installation fails
        // here; RTLD_LOCAL keeps its symbols out of the global lookup.
        void *handle = dlopen("libcups.so.2", RTLD_NOW | RTLD_LOCAL);
        if (!handle)
            return std::nullopt;
        CupsLibrary library;
        // The chain stops at the first missing name. A library that lacks any of them is closed
        // and refused, so every pointer in a returned CupsLibrary is non-null.
        const bool complete = resolve(handle, "cupsAddOption", library.cupsAddOption)
            && resolve(handle, "cupsCancelJob2", library.cupsCancelJob2)
            && resolve(handle, "cupsCopyDestInfo", library.cupsCopyDestInfo)
            && resolve(handle, "cupsCreateJob", library.cupsCreateJob)
            && resolve(handle, "cupsFindDestDefault", library.cupsFindDestDefault)
            && resolve(handle, "cupsFinishDocument", library.cupsFinishDocument)
            && resolve(handle, "cupsFreeDestInfo", library.cupsFreeDestInfo)
            && resolve(handle, "cupsFreeDests", library.cupsFreeDests)
            && resolve(handle, "cupsFreeOptions", library.cupsFreeOptions)
            && resolve(handle, "cupsGetDests2", library.cupsGetDests2)
            && resolve(handle, "cupsGetNamedDest", library.cupsGetNamedDest)
            && resolve(handle, "cupsGetOption", library.cupsGetOption)
            && resolve(handle, "cupsLastError", library.cupsLastError)
            && resolve(handle, "cupsLastErrorString", library.cupsLastErrorString)
            && resolve(handle, "cupsStartDocument", library.cupsStartDocument)
            && resolve(handle, "cupsWriteRequestData", library.cupsWriteRequestData)
            && resolve(handle, "ippFindAttribute", library.ippFindAttribute)
            && resolve(handle, "ippGetCollection", library.ippGetCollection)
            && resolve(handle, "ippGetInteger", library.ippGetInteger)
            && resolve(handle, "ippGetString", library.ippGetString);
        if (!complete) {
            dlclose(handle);
            return std::nullopt;
        }
        return library;
    }();
    return opened ? &*opened : nullptr;
}

// The opened library; only once cupsLibrary() has given it.
const CupsLibrary &cups()
{
    // Unchecked: every public method tests cupsLibrary() before it reaches NamedDest or any helper
    // that calls this.
    return *cupsLibrary();
}

// A destination of CUPS asked for by name ("" the default one), freed with the object.
class NamedDest
{
public:
    explicit NamedDest(const QString &printerName)
    {
        const QByteArray name = printerName.toUtf8();
        // A name like "office/duplex", as destName builds it, is split at the first slash into
        // queue "office" and instance "duplex".
        const qsizetype slash = name.indexOf('/');
        const QByteArray queue = slash < 0 ? name : name.left(slash);
        const QByteArray instance = slash < 0 ? QByteArray() : name.mid(slash + 1);
        // Empty parts go as null: a null queue asks for the default destination, a null instance
        // for the queue itself. The result is null when none is found.
        dest_ = cups().cupsGetNamedDest(CUPS_HTTP_DEFAULT,
                                        queue.isEmpty() ? nullptr : queue.constData(),
                                        instance.isEmpty() ? nullptr : instance.constData());
    }
    // cupsGetNamedDest returns a single destination, so it is freed as an array of one; a null
    // result frees nothing.
    ~NamedDest() { cups().cupsFreeDests(dest_ ? 1 : 0, dest_); }
    NamedDest(const NamedDest &) = delete;
    NamedDest &operator=(const NamedDest &) = delete;

    cups_dest_t *get() const { return dest_; }

    // Only for a non-null destination; a missing option comes back as a null pointer, which
    // becomes an empty string.
    QString option(const char *name) const
    {
        return QString::fromUtf8(cups().cupsGetOption(name, dest_->num_options, dest_->options));
    }

private:
    cups_dest_t *dest_ = nullptr;
};

QString destName(const cups_dest_t &dest)
{
    QString name = QString::fromUtf8(dest.name);
    // The inverse of NamedDest's split: queue "office" with instance "duplex" gives
    // "office/duplex".
    if (dest.instance)
        name += QLatin1Char('/') + QString::fromUtf8(dest.instance);
    return name;
}

// A4 or Letter by a size in millimetres, portrait or landscape, within half a millimetre.
std::optional<PaperKind> paperOfSize(double widthMm, double heightMm)
{
    // Each side may be up to 0.5 mm off, and a size with width and height swapped matches too; the
    // first paper that matches wins.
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
    // A non-empty default name is settled by paperNamed alone, even when that gives none; the size
    // collection is read only when there is no name.
    if (ipp_attribute_t *media
        = cups().cupsFindDestDefault(CUPS_HTTP_DEFAULT, dest, info, "media")) {
        const QString name = QString::fromUtf8(cups().ippGetString(media, 0, nullptr));
        if (!name.isEmpty())
            return paperNamed(name);
    }
    ipp_attribute_t *collection
        = cups().cupsFindDestDefault(CUPS_HTTP_DEFAULT, dest, info, "media-col");
    // Each step from media-col to media-size to the dimensions may be absent; a null at any step
    // gives no paper.
    ipp_t *col = collection ? cups().ippGetCollection(collection, 0) : nullptr;
    ipp_attribute_t *size
        = col ? cups().ippFindAttribute(col, "media-size", IPP_TAG_BEGIN_COLLECTION) : nullptr;
    ipp_t *dimensions = size ? cups().ippGetCollection(size, 0) : nullptr;
    if (!dimensions)
        return std::nullopt;
    ipp_attribute_t *x = cups().ippFindAttribute(dimensions, "x-dimension", IPP_TAG_INTEGER);
    ipp_attribute_t *y = cups().ippFindAttribute(dimensions, "y-dimension", IPP_TAG_INTEGER);
    if (!x || !y)
        return std::nullopt;
    // Dimensions are in hundredths of a millimetre: 21000 by 29700 becomes 210 by 297 mm.
    return paperOfSize(cups().ippGetInteger(x, 0) / 100.0, cups().ippGetInteger(y, 0) / 100.0);
}

class CupsPrinters : public SystemPrinters
{
public:
    // Empty when libcups is missing. Otherwise it lists every destination in the order
    // cupsGetDests2 gives them, instances written as queue/instance. The list is freed with its
    // count, also when that count is 0.
    QStringList printerNames() override
    {
        if (!cupsLibrary())
            return {};
        cups_dest_t *dests = nullptr;
        const int count = cups().cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
        QStringList names;
        for (int i = 0; i < count; ++i)
            names << destName(dests[i]);
        cups().cupsFreeDests(count, dests);
        return names;
    }

    QString defaultPrinterName() override
    {
        if (!cupsLibrary())
            return {};
        // The empty name asks for the system default, and the answer is that destination's own
        // name.
        const NamedDest dest {QString()};
        return dest.get() ? destName(*dest.get()) : QString();
    }

    std::optional<PaperKind> defaultPaper(const QString &printerName) override
    {
        // Here an empty name gives no paper, whereas print and defaultPrinterName take it for the
        // default printer.
        if (printerName.isEmpty() || !cupsLibrary())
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
        // The copied information must be freed; when it cannot be had, the answer is no paper.
        if (cups_dinfo_t *info = cups().cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest.get())) {
            paper = attributesPaper(dest.get(), info);
            cups().cupsFreeDestInfo(info);
        }
        return paper;
    }

    std::optional<QString> print(const PrintJob &job) override
    {
        if (!cupsLibrary())
            return QStringLiteral("the CUPS library (libcups.so.2) is not installed");
        // An empty printer name asks for the default destination.
        const NamedDest dest(job.printer);
        if (!dest.get()) {
            if (job.printer.isEmpty())
                return QStringLiteral("there is no default printer");
            // Not-found is reported in the program's words; any other failure is reported in
            // libcups' words through lastError.
            return cups().cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND
                ? QStringLiteral("the print system has no such printer")
                : lastError();
        }
        // The job's options, then the printer's own where the job gives none.
        int count = 0;
        cups_option_t *options = nullptr;
        // cupsAddOption returns the new count and may move the array, so both are carried from
        // call to call; a repeated name replaces the earlier value.
        for (const auto &[name, value] : job.options)
            count = cups().cupsAddOption(name.constData(), value.constData(), count, &options);
        const cups_dest_t &printer = *dest.get();
        for (int i = 0; i < printer.num_options; ++i) {
            const cups_option_t &option = printer.options[i];
            // A destination option is added only when the job has not set that name, so the job's
            // own values win.
            if (!cups().cupsGetOption(option.name, count, options))
                count = cups().cupsAddOption(option.name, option.value, count, &options);
        }
        const int id = cups().cupsCreateJob(CUPS_HTTP_DEFAULT, printer.name,
                                            job.title.toUtf8().constData(), count, options);
        // The options are freed as soon as the job exists; the document calls below do not take
        // them.
        cups().cupsFreeOptions(count, options);
        // A job id of 0 or less means no job was created, so there is nothing to cancel.
        if (id <= 0)
            return lastError();
        // The whole PDF goes as one document, and the final 1 marks it as the job's last. CONTINUE
        // means the server is ready for its data.
        if (cups().cupsStartDocument(CUPS_HTTP_DEFAULT, printer.name, id, "cut-out-form.pdf",
                                     CUPS_FORMAT_PDF, 1)
            != HTTP_STATUS_CONTINUE) {
            // The reason is read before the cancel call, which sets libcups' last error again.
            QString reason = lastError();
            cups().cupsCancelJob2(CUPS_HTTP_DEFAULT, printer.name, id, 0);
            return reason;
        }
        const bool written = cups().cupsWriteRequestData(CUPS_HTTP_DEFAULT, job.pdf.constData(),
                                                         static_cast<size_t>(job.pdf.size()))
            == HTTP_STATUS_CONTINUE;
        // The document is finished whether or not the write succeeded, and only then checked.
        const ipp_status_t status = cups().cupsFinishDocument(CUPS_HTTP_DEFAULT, printer.name);
        // Statuses up to IPP_STATUS_OK_EVENTS_COMPLETE count as success; anything above, or a
        // failed write, cancels the job.
        if (!written || status > IPP_STATUS_OK_EVENTS_COMPLETE) {
            QString reason = lastError();
            cups().cupsCancelJob2(CUPS_HTTP_DEFAULT, printer.name, id, 0);
            return reason;
        }
        // No value means the print system took the job; a string is the reason it did not.
        return std::nullopt;
    }

private:
    static QString lastError()
    {
        const QString reason = QString::fromUtf8(cups().cupsLastErrorString());
        // libcups may leave no message, so the caller never gets an empty reason.
        return reason.isEmpty() ? QStringLiteral("the print system did not take the page") : reason;
    }
};

} // namespace

std::unique_ptr<SystemPrinters> systemPrinters()
{
    // Creating this loads nothing: libcups is opened by the first method call that needs it.
    return std::make_unique<CupsPrinters>();
}

std::optional<PaperKind> paperNamed(const QString &name)
{
    // Only the trimmed text before the first comma is judged, so a list of media names is judged
    // by its first name.
    const QString media = name.section(QLatin1Char(','), 0, 0).trimmed();
    // PWG: class_name_WIDTHxHEIGHTunit.
    static const QRegularExpression pwg(
        QStringLiteral("^[a-z0-9-]+_[^_]*_([0-9.]+)x([0-9.]+)(mm|in)$"),
        QRegularExpression::CaseInsensitiveOption);
    // "iso_a4_210x297mm" gives 210 by 297 mm, and "na_letter_8.5x11in" gives 215.9 by 279.4 mm;
    // paperOfSize then matches each.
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
