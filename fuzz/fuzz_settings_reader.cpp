// libFuzzer target: the printer adjustments read from a settings file of any bytes. Values found
// kept are ones the dialog could hold, a damaged entry names one of the printer's keys, and a
// save over the file is read back as saved.
#include "PrinterAdjustmentStore.h"

#include <QCoreApplication>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

std::unique_ptr<QTemporaryDir> folder;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // The application keeps a reference to its argc, which must outlive it: a copy that lives as
    // long as the program. It is made once and never ended (it would end after main's locals).
    static int applicationArgc = 1;
    static char *applicationArgv[] = {(*argv)[0], nullptr};
    (void)argc;
    static auto *application = new QCoreApplication(applicationArgc, applicationArgv);
    (void)application;
    folder = std::make_unique<QTemporaryDir>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // A file of its own each time: QSettings keeps what it read of a file while the file's size
    // and time look unchanged, which two inputs written within a second may share.
    static int count = 0;
    const QString fileName = folder->filePath(QStringLiteral("cdvennix-%1.conf").arg(++count));
    const auto removed = qScopeGuard([&fileName] { QFile::remove(fileName); });
    {
        QFile file(fileName);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        file.write(reinterpret_cast<const char *>(data), static_cast<qint64>(size));
    }
    const PrinterAdjustmentStore store(fileName);
    const QStringList keys {QStringLiteral("paper"), QStringLiteral("offset-x"),
                            QStringLiteral("offset-y"), QStringLiteral("scale-x"),
                            QStringLiteral("scale-y")};
    for (const QString &printer : {QStringLiteral("Office"), QStringLiteral("a"), QString()}) {
        const StoredAdjustment stored = store.lookup(printer);
        switch (stored.state) {
        case StoredAdjustment::State::Kept:
            if (!correctionInRange(stored.adjustment.correction))
                std::abort();
            break;
        case StoredAdjustment::State::Damaged:
            if (!keys.contains(stored.key)
                || storedAdjustmentProblem(stored, printer, fileName).isEmpty())
                std::abort();
            break;
        case StoredAdjustment::State::None:
            break;
        case StoredAdjustment::State::FileUnusable:
            std::abort(); // a regular file
        }
        if ((stored.state == StoredAdjustment::State::Kept) != store.load(printer).has_value())
            std::abort();
    }

    // Over whatever the file held, what is saved is what is read. The save flushes the file to
    // the disk, the slowest step by far: one input in four takes it.
    if (size % 4 != 0)
        return 0;
    const PrinterAdjustment saved {PaperKind::Letter, PageCorrection {-1.5, 2.25, 0.75, 1.25}};
    try {
        store.save(QStringLiteral("Office"), saved);
    } catch (const std::runtime_error &) {
        return 0; // a file QSettings cannot write back
    }
    if (store.load(QStringLiteral("Office")) != saved)
        std::abort();
    return 0;
}
