// The program's entry point: the application object, the windows that live for the whole
// run, and the message loop.
#include "AppText.h"
#include "ApplicationSetup.h"
#include "CommandGuard.h"
#include "StartArguments.h"
#include "Unit1.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const StartArguments start = readStartArguments(QApplication::arguments().mid(1));
    if (start.kind == StartArguments::Kind::Help) {
        std::fputs(usageLine().toLocal8Bit().constData(), stdout);
        return 0;
    }
    if (start.kind == StartArguments::Kind::WrongUsage) {
        std::fputs(usageLine().toLocal8Bit().constData(), stderr);
        return 2;
    }
    try {
        setUpApplication(app);
        QApplication::setQuitOnLastWindowClosed(false);

        // The four windows, each living until the program ends; destroyed after the
        // message loop.
        ProgramWindows windows;

        // Closing the main window ends the program, whichever other windows are open; the
        // window asks first about unsaved changes and may stay open (Cancel).
        TForm1 &mainWindow = windows.mainWindow();
        mainWindow.whenClosed = [] {
            QCoreApplication::quit();
        };
        mainWindow.show();
        if (start.kind == StartArguments::Kind::DesignFile)
            openAtStartUp(mainWindow, start.designFile);
        QApplication::exec();
    } catch (...) {
        showCurrentException();
    }
    return 0;
}
