#include "ApplicationSetup.h"

#include "AppText.h"
#include "AtomicFile.h"
#include "FocusRingStyle.h"
#include "ImageList.h"
#include "ReportOperations.h"
#include "ScreenLook.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"

#include <QApplication>
#include <QIcon>

static void initResources()
{
    // The resources live in a static library: register them by hand.
    Q_INIT_RESOURCE(cdvennix);
}

void setUpApplication(QApplication &app)
{
    initResources();
    // A save past the file size limit fails with its message instead of ending the program.
    ignoreFileSizeSignal();
    // The application name, and not a display name: Qt appends a display name to every
    // window title, and the main window's caption is "CD Vennix Designer" alone.
    QApplication::setApplicationName(QString::fromUtf8(kApplicationTitle));
    installFormFontSubstitutes();
    QApplication::setFont(formFont());
    QApplication::setWindowIcon(programIcon());
    // Every window shows which control has the focus, from the moment it opens.
    showFocusEverywhere();
    (void)app;
}

ProgramWindows::ProgramWindows()
    : ProgramWindows(std::make_unique<PrintEnvironment>(), nullptr)
{
}

ProgramWindows::ProgramWindows(PrintEnvironment &printers)
    : ProgramWindows(nullptr, &printers)
{
}

ProgramWindows::ProgramWindows(std::unique_ptr<PrintEnvironment> ownPrinters,
                               PrintEnvironment *printers)
    : ownPrinters_(std::move(ownPrinters))
{
    PrintEnvironment &used = printers ? *printers : *ownPrinters_;
    form1_ = std::make_unique<TForm1>(used);
    quickReport2_ = std::make_unique<TQuickReport2>(&form1_->design().fields());
    aboutBox_ = std::make_unique<TAboutBox>();
    form4_ = std::make_unique<TForm4>(form1_->ImageList1, *quickReport2_, used);
    form1_->takeCompanionWindows(*quickReport2_, *aboutBox_, *form4_);
    Form1 = form1_.get();
    QuickReport2 = quickReport2_.get();
    AboutBox = aboutBox_.get();
    Form4 = form4_.get();
}

ProgramWindows::~ProgramWindows()
{
    Form4 = nullptr;
    AboutBox = nullptr;
    QuickReport2 = nullptr;
    Form1 = nullptr;
    form4_.reset();
    aboutBox_.reset();
    quickReport2_.reset();
    form1_.reset();
}
