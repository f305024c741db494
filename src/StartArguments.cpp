/*
 * Turns the command line into what the program starts with, gives the usage line, and opens a
 * design file named at start. A DesignFile result of readStartArguments is meant for openAtStartUp
 * once the main window exists.
 */
#include "StartArguments.h"

#include "Unit1.h"

#include <QDir>
#include <QFileInfo>
#include <QMetaObject>

StartArguments readStartArguments(const QStringList &arguments)
{
    StartArguments start;
    // Help wins wherever it stands: "-x --help" still gives Help, not WrongUsage.
    for (const QString &argument : arguments) {
        if (argument == QLatin1String("-h") || argument == QLatin1String("--help")) {
            start.kind = StartArguments::Kind::Help;
            return start;
        }
    }
    if (arguments.isEmpty())
        return start;
    // An empty argument, an option, or two or more arguments are all wrong usage.
    if (arguments.size() > 1 || arguments.first().startsWith(QLatin1Char('-'))
        || arguments.first().isEmpty()) {
        start.kind = StartArguments::Kind::WrongUsage;
        return start;
    }
    start.kind = StartArguments::Kind::DesignFile;
    start.designFile = arguments.first();
    return start;
}

QString usageLine()
{
    return QStringLiteral("Usage: cdvennix [FILE.vnx]\n");
}

void openAtStartUp(TForm1 &form, const QString &path)
{
    // The form is captured by reference and must still exist when the queued call runs; the path
    // is captured by value.
    const QString fullPath = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    // Queued: the error box of a failed open then stands over the window that is already up.
    QMetaObject::invokeMethod(
        &form, [&form, fullPath] { form.openDesignFile(fullPath); }, Qt::QueuedConnection);
}
