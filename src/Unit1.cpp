#include "Unit1.h"

#include "AppText.h"
#include "BitmapReader.h"
#include "ColorsSheet.h"
#include "CommandGuard.h"
#include "DiscPageWidget.h"
#include "ElidingLabel.h"
#include "FileDialogLook.h"
#include "ReportOperations.h"
#include "ScreenLook.h"
#include "TextSheet.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSessionManager>
#include <QShowEvent>
#include <QStatusBar>
#include <QTabWidget>
#include <utility>

TForm1 *Form1 = nullptr;

namespace {

// The client area at 96 dots per inch, and the frame's controls in it. Everything from the
// page's bottom down is lower by the Image page's filter box.
constexpr int kGrowth = kImagePageFilterBoxHeight;
constexpr QSize kClientSize {289, 438 + kGrowth};
constexpr QRect kPageControlRect {0, 0, 289, 377 + kGrowth};
constexpr QRect kPrintButtonRect {32, 384 + kGrowth, 57, 25};
constexpr QRect kPreviewButtonRect {104, 384 + kGrowth, 73, 25};
constexpr QRect kExitButtonRect {192, 384 + kGrowth, 57, 25};
constexpr QRect kStatusBarRect {0, 416 + kGrowth, 289, 22};

// The status bar's panel follows the design's file name.
class StatusBarObserver : public DesignObserver
{
public:
    explicit StatusBarObserver(TForm1 &form)
        : form_(form)
    {
    }
    void fileNameChanged(const std::string &fileName) override
    {
        form_.setStatusPanelText(QString::fromStdString(fileName));
    }

private:
    TForm1 &form_;
};

// The standard shortcut of a command beside its menu accelerator, shown in the menu. The
// desktop's key bindings for it come along, but the key named here is always the first one:
// not every desktop binds Save As and Quit (Ctrl+Shift+S, Ctrl+Q), and the menu shows the
// first.
void giveShortcut(QAction *action, QKeySequence::StandardKey standard, const QKeySequence &key)
{
    QList<QKeySequence> keys = QKeySequence::keyBindings(standard);
    keys.removeAll(key);
    keys.prepend(key);
    action->setShortcuts(keys);
}

std::optional<std::string> runFileDialog(QFileDialog *dialog)
{
    if (dialog->exec() != QDialog::Accepted)
        return std::nullopt;
    const QStringList files = dialog->selectedFiles();
    if (files.isEmpty())
        return std::nullopt;
    // Offered again the next time this dialog opens.
    dialog->selectFile(files.first());
    return files.first().toStdString();
}

// The file commands' questions and dialogs, as the main window shows them.
class DialogFileCommandUi : public FileCommandUi
{
public:
    explicit DialogFileCommandUi(TForm1 &form)
        : form_(form)
    {
    }

    SaveFirstAnswer askSaveFirst(const std::string &caption) override
    {
        QMessageBox box(QMessageBox::Question, QString::fromStdString(caption),
                        QStringLiteral("Do you want to save first?"),
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, &form_);
        box.setDefaultButton(QMessageBox::Yes);
        // Escape and the close box answer Cancel.
        box.setEscapeButton(QMessageBox::Cancel);
        switch (box.exec()) {
        case QMessageBox::Yes:
            return SaveFirstAnswer::Yes;
        case QMessageBox::No:
            return SaveFirstAnswer::No;
        default:
            return SaveFirstAnswer::Cancel;
        }
    }
    std::optional<std::string> chooseFileToOpen() override
    {
        return runFileDialog(form_.OpenDialog1());
    }
    std::optional<std::string> chooseFileToSave() override
    {
        return runFileDialog(form_.SaveDialog1());
    }
    void showMessage(const std::string &text) override
    {
        showPlainMessage(QString::fromStdString(text));
    }

private:
    TForm1 &form_;
};

QFileDialog *makeDesignFileDialog(QWidget *parent, QFileDialog::AcceptMode mode,
                                  const QString &filterName)
{
    auto *dialog = new QFileDialog(parent);
    // Qt's own dialog: the platform's open dialogs refuse a name that does not exist.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(mode);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setDefaultSuffix(QStringLiteral("vnx"));
    dialog->setNameFilter(filterName + QStringLiteral(" (*.vnx)"));
    dialog->setOption(QFileDialog::HideNameFilterDetails);
    dialog->setOption(QFileDialog::DontConfirmOverwrite);
    tidyFileDialog(*dialog);
    return dialog;
}

} // namespace

TForm1::TForm1(QWidget *parent)
    : TForm1(std::make_unique<PrintEnvironment>(), nullptr, parent)
{
}

TForm1::TForm1(PrintEnvironment &printers, QWidget *parent)
    : TForm1(nullptr, &printers, parent)
{
}

TForm1::TForm1(std::unique_ptr<PrintEnvironment> ownPrinters, PrintEnvironment *printers,
               QWidget *parent)
    : QMainWindow(parent)
    , ownPrinters_(std::move(ownPrinters))
    , printers_(printers ? printers : ownPrinters_.get())
    , fileUi_(std::make_unique<DialogFileCommandUi>(*this))
    , fileCommands_(std::make_unique<FileCommands>(design_, *fileUi_))
    , frameObserver_(std::make_unique<StatusBarObserver>(*this))
{
    setWindowTitle(QStringLiteral("CD Vennix Designer"));
    // Fixed single border: system menu, minimise and close, no maximise.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setFont(formFont());
    design_.addObserver(frameObserver_.get());
    handover = {[this] { printCutOutForm(); },
                [this] { previewCutOutForm(); },
                [this] { runPrinterSetup(); },
                [this] { showAboutBox(); },
                [this] { exportCutOutFormPdf(); },
                [this] { runPrinterAdjustment(); },
                [this] { previewDiscLabel(); },
                [this] { printDiscLabel(); },
                [this] {
                    exportDiscLabelPdf();
                }};

    buildMenu();
    buildFrame();
    // What the print commands say in passing (a damaged printer adjustment) shows in the
    // status bar for a while, over the file name.
    printers_->showStatus = [this](const QString &message) {
        StatusBar1->showMessage(message, 15000);
    };
    buildImagePage(TabSheet3);
    buildFontsPage(TabSheet4);
    buildDiscPage();
    setUpTrackImport();
    fileCommands_->setImageFileChooser(imageFileChooser());
    // A design's picture is read on a worker thread while the load lays out the design's text
    // in the boxes; the open owns that read, and the Image page takes it over when the load
    // comes to the picture.
    fileCommands_->setReader(
        [this](CaseDesign &design, const std::string &fileName, ImageFileChooser *images) {
            std::optional<PictureReadAhead> readAhead;
            std::string discWarning;
            readDesignFile(
                design, fileName, images,
                [&readAhead](const std::string &picture) { readAhead.emplace(picture); },
                [&readAhead](const std::string &path) -> std::shared_ptr<const Picture> {
                    if (readAhead)
                        return readAhead->read(path);
                    return readPictureFile(path);
                },
                &discWarning);
            fileCommands_->noteLoadWarning(std::move(discWarning));
        });
    connect(PageControl1, &QTabWidget::currentChanged, this, &TForm1::pageShown);
    takeFileDrops();
    // Logging out asks as Exit does, when the session lets the program ask; a session that
    // does not leaves nothing to be done without the user.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager &manager) {
        if (!manager.allowsInteraction())
            return;
        const bool goOn = sessionEnding();
        manager.release();
        if (!goOn)
            manager.cancel();
    });
}

TForm1::~TForm1()
{
    printers_->showStatus = nullptr; // the environment may outlive the window
    // The pages watch the design, a member that goes before the window's children.
    disconnect(PageControl1, nullptr, this, nullptr);
    delete textSheet_;
    delete colorsSheet_;
    delete discPage_;
    design_.removeObserver(frameObserver_.get());
}

void TForm1::buildMenu()
{
    MainMenu1 = menuBar();
    // Inside the window on every desktop: the client area is measured below it.
    MainMenu1->setNativeMenuBar(false);
    File1 = MainMenu1->addMenu(QStringLiteral("&File"));
    New1 = File1->addAction(QStringLiteral("&New"));
    Open1 = File1->addAction(QStringLiteral("&Open..."));
    Save1 = File1->addAction(QStringLiteral("&Save"));
    SaveAs1 = File1->addAction(QStringLiteral("Save &As..."));
    Import1 = File1->addAction(QStringLiteral("&Import Tracks..."));
    ReadDisc1 = File1->addAction(QStringLiteral("Read Dis&c..."));
    N3 = File1->addSeparator();
    Preview1 = File1->addAction(QStringLiteral("Pre&view..."));
    Printersettings1 = File1->addAction(QStringLiteral("Printer S&etup..."));
    PrinterAdjustment1 = File1->addAction(QStringLiteral("P&rinter Adjustment..."));
    Print1 = File1->addAction(QStringLiteral("&Print..."));
    ExportPDF1 = File1->addAction(QStringLiteral("Export P&DF..."));
    addDiscLabelMenuItems(Printersettings1);
    N1 = File1->addSeparator();
    Exit1 = File1->addAction(QStringLiteral("E&xit"));
    About1 = MainMenu1->addAction(QStringLiteral("&About"));
    giveShortcut(New1, QKeySequence::New, QKeySequence(Qt::CTRL | Qt::Key_N));
    giveShortcut(Open1, QKeySequence::Open, QKeySequence(Qt::CTRL | Qt::Key_O));
    giveShortcut(Save1, QKeySequence::Save, QKeySequence(Qt::CTRL | Qt::Key_S));
    giveShortcut(SaveAs1, QKeySequence::SaveAs, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    giveShortcut(Print1, QKeySequence::Print, QKeySequence(Qt::CTRL | Qt::Key_P));
    // Through closeEvent, as the Exit button: the question about unsaved work first.
    giveShortcut(Exit1, QKeySequence::Quit, QKeySequence(Qt::CTRL | Qt::Key_Q));

    connect(New1, &QAction::triggered, this, &TForm1::New1Click);
    connect(Open1, &QAction::triggered, this, &TForm1::Open1Click);
    connect(Save1, &QAction::triggered, this, &TForm1::Save1Click);
    connect(SaveAs1, &QAction::triggered, this, &TForm1::SaveAs1Click);
    connect(Import1, &QAction::triggered, this, &TForm1::Import1Click);
    connect(ReadDisc1, &QAction::triggered, this, &TForm1::ReadDisc1Click);
    connect(Preview1, &QAction::triggered, this, &TForm1::BitBtn2Click);
    connect(Printersettings1, &QAction::triggered, this, &TForm1::Printersettings1Click);
    connect(PrinterAdjustment1, &QAction::triggered, this, &TForm1::PrinterAdjustment1Click);
    connect(Print1, &QAction::triggered, this, &TForm1::BitBtn1Click);
    connect(ExportPDF1, &QAction::triggered, this, &TForm1::ExportPDF1Click);
    connect(Exit1, &QAction::triggered, this, &TForm1::Exit1Click);
    connect(About1, &QAction::triggered, this, &TForm1::About1Click);
}

void TForm1::buildFrame()
{
    auto *client = new QWidget(this);
    client->setFixedSize(kClientSize);
    setCentralWidget(client);

    const auto makeButton = [client](const QRect &rect, const QString &glyph,
                                     const QString &caption, const QString &hint) {
        auto *button = new QPushButton(QIcon(glyphPixmap(glyph)), caption, client);
        button->setGeometry(rect);
        button->setIconSize(QSize(ImageList::kSize, ImageList::kSize));
        button->setToolTip(hint);
        return button;
    };
    BitBtn1 = makeButton(kPrintButtonRect, QStringLiteral("printer"), QStringLiteral("&Print"),
                         QStringLiteral("Print cut out form"));
    BitBtn2 = makeButton(kPreviewButtonRect, QStringLiteral("preview"), QStringLiteral("Pre&view"),
                         QStringLiteral("Preview cut out form"));
    BitBtn3 = makeButton(kExitButtonRect, QStringLiteral("exit"), QStringLiteral("E&xit"),
                         QStringLiteral("Exit CD Vennix Designer"));
    connect(BitBtn1, &QPushButton::clicked, this, &TForm1::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TForm1::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TForm1::Exit1Click);

    // Made after the buttons: the tab order is BitBtn1, BitBtn2, BitBtn3, PageControl1.
    PageControl1 = new QTabWidget(client);
    PageControl1->setGeometry(kPageControlRect);
    // The pages in the order of their tabs. Each is made inside the page control, so that it
    // builds itself in the window's font, and is named after its place among the tabs.
    textSheet_ = new TextSheet(design_, PageControl1);
    colorsSheet_ = new ColorsSheet(design_, ImageList1, PageControl1);
    TabSheet3 = new QWidget;
    TabSheet4 = new QWidget;
    const std::pair<QWidget *, QString> pages[] {
        {textSheet_, QStringLiteral("Text")},
        {colorsSheet_, QStringLiteral("Colors")},
        {TabSheet3, QStringLiteral("Image")},
        {TabSheet4, QStringLiteral("Fonts")},
    };
    for (const auto &[page, title] : pages) {
        page->setObjectName(QStringLiteral("TabSheet%1").arg(PageControl1->count() + 1));
        PageControl1->addTab(page, title);
    }
    TabSheet1 = textSheet_;
    TabSheet2 = colorsSheet_;

    StatusBar1 = new QStatusBar(client);
    StatusBar1->setGeometry(kStatusBarRect);
    StatusBar1->setSizeGripEnabled(false);
    // A long path is elided in the middle, so that the file name stays in sight.
    statusPanel_ = new ElidingLabel(StatusBar1);
    StatusBar1->addWidget(statusPanel_, 1);

    BitBtn1->setFocus();

    // The window takes the size of the menu bar and the fixed client area, and keeps it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

QString TForm1::statusPanelText() const
{
    return statusPanel_->fullText();
}

void TForm1::setStatusPanelText(const QString &text)
{
    statusPanel_->setFullText(text);
}

QFileDialog *TForm1::OpenDialog1()
{
    if (!openDialog_)
        openDialog_ = makeDesignFileDialog(this, QFileDialog::AcceptOpen,
                                           QStringLiteral("CD Vennix Designer Files"));
    return openDialog_;
}

QFileDialog *TForm1::SaveDialog1()
{
    if (!saveDialog_)
        saveDialog_ = makeDesignFileDialog(this, QFileDialog::AcceptSave,
                                           QStringLiteral("CD Vennix Designer File"));
    return saveDialog_;
}

void TForm1::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (shown_ || event->spontaneous())
        return;
    shown_ = true;
    if (const QScreen *screen = this->screen()) {
        const QRect available = screen->availableGeometry();
        move(available.center() - QPoint(width() / 2, height() / 2));
    }
    runGuarded([this] { FormShow(); });
}

void TForm1::FormShow()
{
    design_.setFileName(kUntitled);
    // The program always opens on the "Text" page.
    PageControl1->setCurrentWidget(TabSheet1);
}

void TForm1::pageShown(int index)
{
    if (PageControl1->widget(index) == TabSheet2)
        colorsSheet_->TabSheet2Show();
    else if (PageControl1->widget(index) == TabSheet4)
        runGuarded([this] { TabSheet4Show(); });
}

void TForm1::New1Click()
{
    runGuarded([this] { fileCommands_->New(); });
}

void TForm1::Open1Click()
{
    runGuarded([this] { fileCommands_->Open(); });
}

void TForm1::Save1Click()
{
    runGuarded([this] { fileCommands_->Save(); });
}

void TForm1::SaveAs1Click()
{
    runGuarded([this] { fileCommands_->SaveAs(); });
}

void TForm1::Sejva()
{
    fileCommands_->Sejva();
}

void TForm1::Ny()
{
    fileCommands_->Ny();
}

bool TForm1::hasUnsavedChanges() const
{
    return fileCommands_->hasUnsavedChanges();
}

bool TForm1::askToSaveFirst(const QString &caption)
{
    bool goOn = false;
    runGuarded([&] { goOn = fileCommands_->askToSaveFirst(caption.toStdString()); });
    return goOn;
}

bool TForm1::openDesignFile(const QString &path)
{
    bool opened = false;
    runGuarded([&] { opened = fileCommands_->openFile(path.toStdString()); });
    return opened;
}

bool TForm1::sessionEnding()
{
    if (!askToSaveFirst(QStringLiteral("Exit...")))
        return false;
    sessionEndAgreed_ = design_.fields();
    sessionEndAgreed_->picture.reset();
    return true;
}

void TForm1::Exit1Click()
{
    // Closing the main window ends the program, after the question in closeEvent.
    close();
}

void TForm1::closeEvent(QCloseEvent *event)
{
    const bool agreed = sessionEndAgreed_ && sameSavedFields(*sessionEndAgreed_, design_.fields());
    if (!agreed && !askToSaveFirst(QStringLiteral("Exit..."))) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
    event->accept();
    if (whenClosed)
        whenClosed();
}

void TForm1::BitBtn1Click()
{
    runGuarded([this] { handover.print(); });
}

void TForm1::BitBtn2Click()
{
    runGuarded([this] { handover.preview(); });
}

void TForm1::Printersettings1Click()
{
    runGuarded([this] { handover.printerSetup(); });
}

void TForm1::PrinterAdjustment1Click()
{
    runGuarded([this] { handover.printerAdjustment(); });
}

void TForm1::About1Click()
{
    runGuarded([this] { handover.about(); });
}

void TForm1::ExportPDF1Click()
{
    runGuarded([this] { exportChosenPdf(); });
}
