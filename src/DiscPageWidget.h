#pragma once

#include "CaseDesign.h"
#include "DiscLabel.h"
#include "DiscSheet.h"
#include "PagePainter.h"

#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>

class QGroupBox;
class QLabel;
class QRadioButton;

// The disc label as it prints, filling the view: laid out by layOutDiscLabels and painted by
// paintPage, as the printer and the PDF are. The layout is made again at the first paint or
// question after the design changed (markStale), so an unseen view costs nothing.
class DiscLabelView : public QWidget
{
    Q_OBJECT

public:
    explicit DiscLabelView(const CaseDesign &design, QWidget *parent = nullptr);

    // The design changed: lay the label out again when it is next needed, and repaint.
    void markStale();
    // The label's outer and hole diameters (those of the printer's label sheet).
    void setDiameters(double outerMm, double holeMm);

    // The label as the view shows it, laid out from the design as it stands.
    const DiscLabelPage &laidOut();
    // The colour target of the text under a point of the view: the folder title's or the
    // folder contents'; none elsewhere.
    std::optional<ColorTarget> targetAt(QPointF point);
    // Where the label's millimetres lie in the view.
    PageMapping mapping() const;

    // A click on the title or the contents.
    std::function<void(ColorTarget target)> targetClicked;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    const CaseDesign &design_;
    DiscSheet sheet_;
    std::optional<DiscLabelPage> laidOut_;
};

// The main window's "Disc" page: what the disc label shows of the design (its picture, title
// and contents), the label as it will print, and how many contents lines it leaves out. Each
// choice is an edit of the design, as the placement of the picture is: it applies only when it
// changes something, and sets modified. The page shows the design's choices after New and Open.
class DiscPageWidget : public QWidget
{
    Q_OBJECT

public:
    explicit DiscPageWidget(CaseDesign &design, QWidget *parent = nullptr);
    ~DiscPageWidget() override;

    // A click on the label's title or contents asks for its colour target; the window selects
    // it on the Colours page.
    std::function<void(ColorTarget target)> selectColourTarget;

    // The label's diameters, from the printer's label sheet.
    void setDiameters(double outerMm, double holeMm);

    // The page's controls, for the window's tests.
    QRadioButton *pictureButton(DiscPicture choice) const;
    QRadioButton *titleButton(DiscTitle choice) const;
    QRadioButton *contentsButton(DiscLabelContents choice) const;
    DiscLabelView *labelView() const { return view_; }
    // The line under the choices that says how many contents lines the label leaves out.
    QLabel *leftOutLine() const { return leftOut_; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    class Observer;

    void build();
    // The buttons show the design's choices; the picture and the line follow the design.
    void showChoices(const DiscChoices &choices);
    void designChanged();
    // A button became the checked one: the three groups' choices go into the design.
    void choiceMade();
    void showLeftOut();

    CaseDesign &design_;
    std::unique_ptr<Observer> observer_;
    bool showingChoices_ = false;
    QGroupBox *pictureGroup_ = nullptr;
    QGroupBox *titleGroup_ = nullptr;
    QGroupBox *contentsGroup_ = nullptr;
    std::array<QRadioButton *, 4> pictureButtons_ {};
    std::array<QRadioButton *, 3> titleButtons_ {};
    std::array<QRadioButton *, 2> contentsButtons_ {};
    DiscLabelView *view_ = nullptr;
    QLabel *leftOut_ = nullptr;
};

// The line of the page for a count of contents lines left out: empty when the label shows no
// contents.
QString discLeftOutText(int leftOut, bool contentsShown);
