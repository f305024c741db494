/*
 * Builds the preview window with the preview control on the left and a fixed-width tool bar on the
 * right, and registers it as the cut-out form's preview hook for as long as it exists. The zoom
 * buttons step the preview's zoom, and the label follows the preview's zoomChanged signal. The
 * Print button either runs the callback stored by showOtherPages or prints a fresh run of the
 * form. attachPageSet clears that callback, so each preview from the form restores the form's own
 * printing.
 */
#include "Unit4.h"

#include "CommandGuard.h"
#include "ImageList.h"
#include "ReportOperations.h"
#include "ScreenLook.h"
#include "TQRPreview.h"

#include <QCoreApplication>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

TForm4 *Form4 = nullptr;

namespace {

constexpr int kToolBarWidth = 40;
// Each click moves the zoom by ten points, so 100 % becomes 110 % after Zoom in and 90 % after
// Zoom out.
constexpr int kZoomStep = 10;
constexpr int kZoomLabelGap = 6;

QString zoomText(int percent)
{
    return QStringLiteral("%1 %").arg(percent);
}

QToolButton *makeButton(QWidget *toolBar, const QString &hint)
{
    auto *button = new QToolButton(toolBar);
    button->setAutoRaise(true);
    button->setFixedSize(23, 22);
    button->setToolTip(hint);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setIconSize(QSize(16, 16));
    return button;
}

// A separator is an empty widget of fixed height that only adds space between button groups in the
// column.
QWidget *makeSeparator(QWidget *toolBar, int height)
{
    auto *separator = new QWidget(toolBar);
    separator->setFixedHeight(height);
    return separator;
}

} // namespace

TForm4::TForm4(const ImageList &glyphs, TQuickReport2 &report, PrintEnvironment &printers,
               QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
    , report_(report)
    , printers_(printers)
{
    setWindowTitle(QStringLiteral("Form4"));
    setFont(formFont());
    resize(688, 453);

    QRPreview1 = new TQRPreview(this);
    ToolBar1 = new QWidget(this);
    ToolBar1->setFixedWidth(kToolBarWidth);
    ToolButton1 = makeButton(ToolBar1, QStringLiteral("Zoom in"));
    ToolButton2 = makeButton(ToolBar1, QStringLiteral("Zoom out"));
    ToolButton4 = makeSeparator(ToolBar1, 5);
    ToolButton5 = makeButton(ToolBar1, QStringLiteral("Print"));
    ToolButton6 = makeButton(ToolBar1, QStringLiteral("Exit preview"));
    ToolButton3 = makeSeparator(ToolBar1, 6);
    // The label starts with the preview's zoom at construction; after that, only the zoomChanged
    // connection below keeps it up to date.
    zoomLabel = new QLabel(zoomText(QRPreview1->zoom()), ToolBar1);
    zoomLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // The label has the tool bar's full width, so its centred text is centred in the bar.
    zoomLabel->setFixedWidth(kToolBarWidth);

    auto *buttons = new QVBoxLayout(ToolBar1);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(0);
    // The casts give the braced list a single element type. The layout order differs from the
    // creation order: the ToolButton3 separator sits between Print and Exit preview.
    for (QWidget *w :
         {static_cast<QWidget *>(ToolButton1), static_cast<QWidget *>(ToolButton2), ToolButton4,
          static_cast<QWidget *>(ToolButton5), ToolButton3, static_cast<QWidget *>(ToolButton6)})
        buttons->addWidget(w, 0, Qt::AlignHCenter);
    buttons->addSpacing(kZoomLabelGap);
    buttons->addWidget(zoomLabel);
    // The stretch takes the spare height, so the buttons and the zoom label stay at the top of the
    // bar.
    buttons->addStretch(1);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Stretch factor 1 gives all spare width to the page; the tool bar keeps its fixed 40 pixels.
    layout->addWidget(QRPreview1, 1);
    layout->addWidget(ToolBar1);

    // The tool bar has no image list of its own: it shows glyphs of the main window's.
    ToolButton1->setIcon(glyphs.icon(ImageList::ZoomIn));
    ToolButton2->setIcon(glyphs.icon(ImageList::ZoomOut));
    ToolButton5->setIcon(glyphs.icon(ImageList::Printer));
    ToolButton6->setIcon(glyphs.icon(ImageList::Exit));
    // This window is where the cut-out form shows its previews; while a run lays out a
    // page, the windows go on painting.
    report_.setPreview(this);
    report_.setProcessEvents([] { QCoreApplication::processEvents(); });

    connect(ToolButton1, &QToolButton::clicked, this, &TForm4::ToolButton1Click);
    connect(ToolButton2, &QToolButton::clicked, this, &TForm4::ToolButton2Click);
    connect(ToolButton5, &QToolButton::clicked, this, &TForm4::ToolButton5Click);
    connect(ToolButton6, &QToolButton::clicked, this, &TForm4::ToolButton6Click);
    connect(QRPreview1, &TQRPreview::zoomChanged, zoomLabel,
            [this](int percent) { zoomLabel->setText(zoomText(percent)); });
}

TForm4::~TForm4()
{
    // The form keeps a raw pointer to this window; clearing it stops later runs from calling into
    // a destroyed window.
    report_.setPreview(nullptr);
}

void TForm4::ToolButton1Click()
{
    QRPreview1->setZoom(QRPreview1->zoom() + kZoomStep);
}

void TForm4::ToolButton2Click()
{
    QRPreview1->setZoom(QRPreview1->zoom() - kZoomStep);
}

// A new run of the cut-out form from the design of this moment, as the main window's Print;
// not the page on screen.
void TForm4::ToolButton5Click()
{
    runGuarded([this] {
        if (printOther_)
            printOther_();
        else
            reportPrint(report_, printers_);
    });
}

void TForm4::ToolButton6Click()
{
    close();
}

void TForm4::attachPageSet(std::shared_ptr<TQRPageSet> pages)
{
    // showOtherPages attaches its pages directly to QRPreview1 rather than through this method, so
    // its own callback is not cleared.
    printOther_ = nullptr;
    QRPreview1->attachPageSet(std::move(pages));
}

void TForm4::showOtherPages(std::shared_ptr<TQRPageSet> pages, std::function<void()> print)
{
    QRPreview1->attachPageSet(std::move(pages));
    printOther_ = std::move(print);
    showPreviewWindow();
}

void TForm4::showPreviewWindow()
{
    // Filling the screen also where no window manager carries out the maximise request.
    if (const QScreen *screen = this->screen())
        setGeometry(screen->availableGeometry());
    showMaximized();
    raise();
    activateWindow();
}
