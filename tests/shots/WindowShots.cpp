// A picture of every window of the program on a fixed design, one PNG each, for comparing two
// builds pixel for pixel (scripts/window-shots.sh):
//
//     window_shots OUTDIR
//
// The windows are made as start-up makes them and reached as a person reaches them: the main
// window's tabs and menus, buttons by their captions, the dialogs as the commands open them.
// Nothing here uses a window's members, so the program builds against any arrangement of the
// windows' insides. It runs on Qt's offscreen platform, whose pixels do not depend on a display
// or a window manager; the design, its picture and the settings live in a folder of a fixed
// name, so that the folder lists on the Image page show the same names on every run.

#include "ApplicationSetup.h"
#include "ReportOperations.h"
#include "StartArguments.h"
#include "SystemPrinters.h"
#include "TQRPreview.h"
#include "Unit1.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

const char *const kSampleFolder = "/tmp/cdvennix-window-shots";

// One printer, "Sample", on A4; the pictures print nothing.
class SamplePrinters : public SystemPrinters
{
public:
    QStringList printerNames() override { return {QStringLiteral("Sample")}; }
    QString defaultPrinterName() override { return QStringLiteral("Sample"); }
    std::optional<PaperKind> defaultPaper(const QString &) override { return PaperKind::A4; }
    std::optional<QString> print(const PrintJob &) override
    {
        return QStringLiteral("the window pictures print nothing");
    }
};

class SamplePrintEnvironment : public PrintEnvironment
{
public:
    SamplePrintEnvironment()
        : PrintEnvironment(std::make_unique<SamplePrinters>())
    {
    }
    std::unique_ptr<QPrinter> openPrinter(const QString &) override
    {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(
            QDir(QString::fromLatin1(kSampleFolder)).filePath(QStringLiteral("printed.pdf")));
        return printer;
    }
    void showPrintProgress() override { }
    void hidePrintProgress() override { }
};

// A design with a title, some lines, colours, four different fonts and a picture on both
// papers.
const char kSampleDesign[] = R"([title]
text=Greatest Hits 1999
[cont]
no=4
1=1. Harbour Lights (live)
2=2. Summer of Ninety-Nine
3=3. A long song title that does not fit on one line of the box
4=4. Brass Section
[backg]
fold=clWhite
case=clSilver
side=clMaroon
[image]
sel=3
imgpath=%1
[ftf]
name=Arial
size=18
color=clNavy
align=2
bold=1
italic=0
underline=0
strikeout=0
[fcf]
name=Arial
size=10
color=clTeal
align=0
bold=1
italic=0
underline=0
strikeout=0
[ctf]
name=Arial
size=18
color=clMaroon
align=1
bold=1
italic=0
underline=1
strikeout=0
[ccf]
name=Liberation Serif
size=12
color=clNavy
align=2
bold=1
italic=1
underline=0
strikeout=0
)";

// The picture: four coloured quarters and a diagonal, 120 x 90.
QImage samplePicture()
{
    QImage image(120, 90, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.fillRect(0, 0, 60, 45, QColor(200, 40, 40));
    p.fillRect(60, 0, 60, 45, QColor(40, 160, 60));
    p.fillRect(0, 45, 60, 45, QColor(40, 60, 200));
    p.fillRect(60, 45, 60, 45, QColor(230, 200, 40));
    p.setPen(QPen(Qt::black, 3));
    p.drawLine(0, 0, 119, 89);
    return image;
}

// Writes the design and its picture into the sample folder, made anew; the design's path.
QString writeSampleDesign()
{
    QDir folder(QString::fromLatin1(kSampleFolder));
    folder.removeRecursively();
    if (!QDir().mkpath(folder.path()) || !folder.mkdir(QStringLiteral("settings")))
        return QString();
    const QString picture = folder.filePath(QStringLiteral("cover.bmp"));
    if (!samplePicture().save(picture, "BMP"))
        return QString();
    QString design = folder.filePath(QStringLiteral("sample.vnx"));
    QFile file(design);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write(QString::fromLatin1(kSampleDesign).arg(picture).toLocal8Bit());
    return design;
}

// Lets the windows handle what is queued: layouts, paints, deferred deletes.
void settle()
{
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

class Shots
{
public:
    explicit Shots(const QString &folder)
        : folder_(folder)
    {
    }

    void take(QWidget *widget, const QString &name)
    {
        if (!widget) {
            missing(name);
            return;
        }
        settle();
        const QString file = folder_.filePath(name + QStringLiteral(".png"));
        if (!widget->grab().toImage().save(file, "PNG")) {
            std::fprintf(stderr, "window_shots: could not write %s\n", qPrintable(file));
            failed_ = true;
            return;
        }
        std::printf("%s\n", qPrintable(file));
    }

    // `open` opens a modal dialog; the picture is taken while it runs, then it is cancelled.
    void takeModal(const std::function<void()> &open, const QString &name)
    {
        bool shown = false;
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            shown = true;
            take(dialog, name);
            dialog->done(QDialog::Rejected);
        });
        open();
        if (!shown)
            missing(name);
    }

    void missing(const QString &name)
    {
        std::fprintf(stderr, "window_shots: no window for %s\n", qPrintable(name));
        failed_ = true;
    }

    bool failed() const { return failed_; }

private:
    QDir folder_;
    bool failed_ = false;
};

template<typename Window> Window *topLevel()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *window = qobject_cast<Window *>(widget))
            return window;
    }
    return nullptr;
}

QWidget *topLevelOfClass(const char *className)
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (qstrcmp(widget->metaObject()->className(), className) == 0)
            return widget;
    }
    return nullptr;
}

// A caption as a file name: "Pre&view..." -> "preview".
QString slug(QString caption)
{
    caption.remove(QLatin1Char('&'));
    caption.remove(QLatin1Char('.'));
    return caption.trimmed().toLower().replace(QLatin1Char(' '), QLatin1Char('-'));
}

QAction *menuAction(QMenuBar *bar, const QString &caption)
{
    const QList<QAction *> top = bar->actions();
    for (QAction *action : top) {
        if (slug(action->text()) == caption)
            return action;
        if (QMenu *menu = action->menu()) {
            const QList<QAction *> items = menu->actions();
            for (QAction *item : items) {
                if (slug(item->text()) == caption)
                    return item;
            }
        }
    }
    return nullptr;
}

QAbstractButton *buttonWithCaption(QWidget *within, const QString &caption)
{
    const QList<QPushButton *> buttons = within->findChildren<QPushButton *>();
    for (QPushButton *button : buttons) {
        if (slug(button->text()) == caption)
            return button;
    }
    return nullptr;
}

void trigger(QAction *action)
{
    if (action)
        action->trigger();
}

int takeShots(const QString &outFolder, const QString &design)
{
    Shots shots(outFolder);
    SamplePrintEnvironment printers;
    ProgramWindows windows(printers);

    auto *form = topLevel<TForm1>();
    if (!form) {
        shots.missing(QStringLiteral("main window"));
        return 1;
    }
    form->show();
    openAtStartUp(*form, design);
    settle();

    // The main window's four pages, each with the window around it.
    auto *tabs = form->findChild<QTabWidget *>();
    if (!tabs)
        shots.missing(QStringLiteral("main window's pages"));
    for (int i = 0; tabs && i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        shots.take(form, QStringLiteral("main-") + slug(tabs->tabText(i)));
    }

    // The menus as they drop down.
    QMenuBar *bar = form->menuBar();
    const QList<QAction *> top = bar->actions();
    for (QAction *action : top) {
        if (QMenu *menu = action->menu()) {
            menu->popup(form->mapToGlobal(QPoint(0, bar->height())));
            shots.take(menu, QStringLiteral("menu-") + slug(action->text()));
            menu->hide();
        }
    }

    // The dialogs the commands open.
    shots.takeModal([&] { trigger(menuAction(bar, QStringLiteral("about"))); },
                    QStringLiteral("about"));
    shots.takeModal([&] { trigger(menuAction(bar, QStringLiteral("printer-adjustment"))); },
                    QStringLiteral("printer-adjustment"));
    if (tabs) {
        tabs->setCurrentIndex(tabs->count() - 1);
        settle();
        QAbstractButton *setFont
            = buttonWithCaption(tabs->currentWidget(), QStringLiteral("set-font"));
        shots.takeModal(
            [&] {
                if (setFont)
                    setFont->click();
            },
            QStringLiteral("font-dialog"));
        tabs->setCurrentIndex(0);
    }

    // The preview window at three zooms.
    trigger(menuAction(bar, QStringLiteral("preview")));
    settle();
    QWidget *preview = topLevelOfClass("TForm4");
    auto *page = preview ? preview->findChild<TQRPreview *>() : nullptr;
    if (!page)
        shots.missing(QStringLiteral("preview"));
    for (int zoom : {100, 50, 200}) {
        if (!page)
            break;
        page->setZoom(zoom);
        shots.take(preview, QStringLiteral("preview-%1").arg(zoom));
    }
    if (preview)
        preview->hide();
    settle();
    return shots.failed() ? 1 : 0;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fputs("usage: window_shots OUTDIR\n", stderr);
        return 2;
    }
    // Pixels of their own: no display, no window manager, no user settings.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("XDG_CONFIG_HOME", QByteArray(kSampleFolder) + "/settings");
    const QString design = writeSampleDesign();
    QApplication app(argc, argv);
    if (design.isEmpty()) {
        std::fprintf(stderr, "window_shots: could not write the design into %s\n", kSampleFolder);
        return 1;
    }
    const QString outFolder = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(outFolder)) {
        std::fprintf(stderr, "window_shots: could not make %s\n", argv[1]);
        return 1;
    }
    setUpApplication(app);
    QApplication::setQuitOnLastWindowClosed(false);
    // A caret that blinks would show or not depending on when the picture is taken.
    QApplication::setCursorFlashTime(0);
    return takeShots(outFolder, design);
}
