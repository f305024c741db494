#pragma once

#include "CliCommand.h"

#include <QGuiApplication>
#include <QString>
#include <memory>

// Fonts need a GUI application; the tool never shows a window, so it needs no display.
class OffscreenGui
{
public:
    OffscreenGui()
    {
        qInstallMessageHandler(quietQtNotes);
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app_ = std::make_unique<QGuiApplication>(argc_, argv_);
    }

private:
    // Qt's own notes (a missing runtime folder, a font it substitutes) are not the tool's
    // output: a successful run prints nothing. Errors reach the user as the command's message.
    static void quietQtNotes(QtMsgType type, const QMessageLogContext &context,
                             const QString &message)
    {
        (void)context;
        if (type == QtCriticalMsg || type == QtFatalMsg)
            printCliError(message.toStdString());
    }

    static inline char name_[] = "cdvennix-cli";
    static inline char *argv_[] = {name_, nullptr};
    static inline int argc_ = 1;
    std::unique_ptr<QGuiApplication> app_;
};
