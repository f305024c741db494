#pragma once

#include "Unit2.h"

#include <QWidget>
#include <functional>

class ImageList;
class PrintEnvironment;
class QLabel;
class QToolButton;
class TQRPreview;

// The preview window: borderless and maximised, the page on the left, a narrow tool bar on
// the right with Zoom in, Zoom out, Print and Exit preview, and under them the zoom in per
// cent. Not modal; Exit preview only hides it, so the zoom carries over to the next preview,
// which shows its page from the top-left corner. It shows the previews of the cut-out form it
// is made for (which must outlive it), prints through the printers it is given, and takes the
// tool bar's glyphs from the main window's image list.
class TForm4 : public QWidget, public CutOutFormPreview
{
    Q_OBJECT

public:
    TForm4(const ImageList &glyphs, TQuickReport2 &report, PrintEnvironment &printers,
           QWidget *parent = nullptr);
    ~TForm4() override;

    TQRPreview *QRPreview1;
    QWidget *ToolBar1;
    QToolButton *ToolButton1;
    QToolButton *ToolButton2;
    QWidget *ToolButton4;
    QToolButton *ToolButton5;
    QToolButton *ToolButton6;
    QWidget *ToolButton3;
    // "100 %": the zoom as it is now, however it changed.
    QLabel *zoomLabel;

    void ToolButton6Click();
    void ToolButton5Click();
    void ToolButton1Click();
    void ToolButton2Click();

    // The cut-out form's preview hook lands here: QRPreview1 takes the run's page set, and
    // the window shows maximised in front of the others.
    void attachPageSet(std::shared_ptr<TQRPageSet> pages) override;
    void showPreviewWindow() override;
    // Shows pages made outside the cut-out form (the disc label), whose Print button runs
    // `print` in place of printing the form. The form's next preview puts its Print back.
    void showOtherPages(std::shared_ptr<TQRPageSet> pages, std::function<void()> print);

private:
    TQuickReport2 &report_;
    PrintEnvironment &printers_;
    // What the Print button prints while other pages are shown; empty for the form.
    std::function<void()> printOther_;
};

extern TForm4 *Form4;
