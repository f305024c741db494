/*
 * Builds the printer adjustment dialog from a stored adjustment and reads it back. No copy of the
 * values is kept: values() builds a PrinterAdjustment from the controls each time. So both
 * check-page callbacks and the caller after OK get exactly what is shown. The combo boxes code
 * their choices by index (paper 0 is A4 and 1 is Letter; sheet 0 is plain and 1 is custom), and
 * values() decodes the same indices. updateSheet runs once at the end of construction and again on
 * every change of a disc-sheet control. It hands values() to discSheetFault and enables or blocks
 * OK and the disc check page from the answer.
 */
#include "PrinterAdjustmentDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The range is set before the value because the spin box's default range would clamp it. Without
// this, an offset of -2 mm or a scale of 1.0 would not survive. The value comes after the
// decimals, so it is rounded to the places shown.
QDoubleSpinBox *makeSpinBox(QWidget *parent, double low, double high, int decimals, double step,
                            const QString &suffix, double value)
{
    auto *box = new QDoubleSpinBox(parent);
    box->setRange(low, high);
    box->setDecimals(decimals);
    box->setSingleStep(step);
    box->setSuffix(suffix);
    box->setValue(value);
    box->setAccelerated(true);
    return box;
}

} // namespace

PrinterAdjustmentDialog::PrinterAdjustmentDialog(
    const QString &printerName, const PrinterAdjustment &values,
    std::function<void(const PrinterAdjustment &)> printCheckPage,
    std::function<void(const PrinterAdjustment &)> printDiscCheckPage, QWidget *parent)
    : QDialog(parent)
    , printCheckPage_(std::move(printCheckPage))
    , printDiscCheckPage_(std::move(printDiscCheckPage))
{
    setWindowTitle(QStringLiteral("Printer Adjustment"));
    const PageCorrection &c = values.correction;
    printerLabel = new QLabel(printerName, this);
    paperBox = new QComboBox(this);
    paperBox->addItem(QStringLiteral("A4"));
    paperBox->addItem(QStringLiteral("US Letter"));
    // Any paper other than Letter shows as A4.
    paperBox->setCurrentIndex(values.paper == PaperKind::Letter ? 1 : 0);
    const QString mm = QStringLiteral(" mm");
    offsetXBox = makeSpinBox(this, -kMaxCorrectionOffsetMm, kMaxCorrectionOffsetMm, 1, 0.1, mm,
                             c.offsetXMm);
    offsetYBox = makeSpinBox(this, -kMaxCorrectionOffsetMm, kMaxCorrectionOffsetMm, 1, 0.1, mm,
                             c.offsetYMm);
    scaleXBox = makeSpinBox(this, kMinCorrectionScale, kMaxCorrectionScale, 4, 0.001, QString(),
                            c.scaleX);
    scaleYBox = makeSpinBox(this, kMinCorrectionScale, kMaxCorrectionScale, 4, 0.001, QString(),
                            c.scaleY);
    checkPageButton = new QPushButton(QStringLiteral("Print &check page"), this);
    checkPageButton->setAutoDefault(false);

    // A plain sheet keeps no geometry of its own: a custom one starts from one label in the
    // middle of the printer's paper.
    const DiscSheet &kept = values.discSheet;
    const bool custom = kept.kind == DiscSheet::Kind::Custom;
    const PaperKind sheetPaper = custom ? kept.paper : values.paper;
    const QSizeF sheetMm = paperSizeMm(sheetPaper);
    // A custom sheet that has no centres starts with label 1 in the middle of its paper, at half
    // the width and height paperSizeMm gives. Label 2 starts where label 1 is.
    const QPointF first = custom && !kept.centresMm.empty()
        ? kept.centresMm.front()
        : QPointF(sheetMm.width() / 2, sheetMm.height() / 2);
    const QPointF second = custom && kept.centresMm.size() > 1 ? kept.centresMm[1] : first;
    sheetBox = new QComboBox(this);
    sheetBox->addItem(QStringLiteral("Plain paper, cut out"));
    sheetBox->addItem(QStringLiteral("Custom"));
    sheetBox->setCurrentIndex(custom ? 1 : 0);
    sheetPaperBox = new QComboBox(this);
    sheetPaperBox->addItem(QStringLiteral("A4"));
    sheetPaperBox->addItem(QStringLiteral("US Letter"));
    sheetPaperBox->setCurrentIndex(sheetPaper == PaperKind::Letter ? 1 : 0);
    // Centres within the larger paper; the sheet's check keeps each label on its own paper.
    label1XBox = makeSpinBox(this, 0, 300, 2, 0.1, mm, first.x());
    label1YBox = makeSpinBox(this, 0, 300, 2, 0.1, mm, first.y());
    secondLabelBox = new QCheckBox(QStringLiteral("Label &2"), this);
    // Ticked only for a kept custom sheet with two or more centres. Centres past the second are
    // not shown, and values() writes back at most two.
    secondLabelBox->setChecked(custom && kept.centresMm.size() > 1);
    label2XBox = makeSpinBox(this, 0, 300, 2, 0.1, mm, second.x());
    label2YBox = makeSpinBox(this, 0, 300, 2, 0.1, mm, second.y());
    // A plain sheet shows the standard disc diameters, in controls that stay disabled.
    outerBox = makeSpinBox(this, kMinDiscDiameterMm, kMaxDiscDiameterMm, 2, 0.1, mm,
                           custom ? kept.outerDiameterMm : kDiscOuterDiameterMm);
    // The hole range starts at 0 and has the same top as the outer one. Whether the hole is
    // smaller than the label is left to discSheetFault.
    holeBox = makeSpinBox(this, 0, kMaxDiscDiameterMm, 2, 0.1, mm,
                          custom ? kept.holeDiameterMm : kDiscHoleDiameterMm);
    sheetProblemLabel = new QLabel(this);
    sheetProblemLabel->setWordWrap(true);
    discCheckPageButton = new QPushButton(QStringLiteral("Print disc check pa&ge"), this);
    discCheckPageButton->setAutoDefault(false);
    // Without a disc callback the button is hidden; updateSheet still sets whether it is enabled.
    discCheckPageButton->setVisible(static_cast<bool>(printDiscCheckPage_));
    buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Printer:"), printerLabel);
    form->addRow(QStringLiteral("&Paper:"), paperBox);
    form->addRow(QStringLiteral("Offset &across:"), offsetXBox);
    form->addRow(QStringLiteral("Offset &down:"), offsetYBox);
    form->addRow(QStringLiteral("&Scale across:"), scaleXBox);
    form->addRow(QStringLiteral("Sca&le down:"), scaleYBox);
    auto *hint = new QLabel(QStringLiteral("Offsets move the whole sheet right and down (negative: "
                                           "left and up); scales stretch it about the paper's "
                                           "top-left corner."),
                            this);
    hint->setWordWrap(true);
    auto *sheetGroup = new QGroupBox(QStringLiteral("Disc labels"), this);
    auto *sheetForm = new QFormLayout(sheetGroup);
    sheetForm->addRow(QStringLiteral("Label s&heet:"), sheetBox);
    sheetForm->addRow(QStringLiteral("Sheet pape&r:"), sheetPaperBox);
    sheetForm->addRow(QStringLiteral("Label &1 across:"), label1XBox);
    sheetForm->addRow(QStringLiteral("Label 1 do&wn:"), label1YBox);
    sheetForm->addRow(secondLabelBox);
    sheetForm->addRow(QStringLiteral("Label 2 across:"), label2XBox);
    sheetForm->addRow(QStringLiteral("Label 2 down:"), label2YBox);
    sheetForm->addRow(QStringLiteral("&Outer diameter:"), outerBox);
    sheetForm->addRow(QStringLiteral("Hole d&iameter:"), holeBox);
    sheetForm->addRow(sheetProblemLabel);
    auto *sheetHint = new QLabel(QStringLiteral("Label centres are measured from the sheet's "
                                                "top-left corner."),
                                 sheetGroup);
    sheetHint->setWordWrap(true);
    sheetForm->addRow(sheetHint);
    sheetForm->addRow(discCheckPageButton);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(hint);
    layout->addWidget(checkPageButton, 0, Qt::AlignLeft);
    layout->addWidget(sheetGroup);
    layout->addWidget(buttons);
    // The dialog takes its layout's size and cannot be resized. The wrapped hint's minimum width
    // keeps the form from being squeezed to a narrow column.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    hint->setMinimumWidth(300);

    // Only disc-sheet controls trigger updateSheet: the fault check reads nothing of the paper,
    // offsets or scales.
    const auto changed = [this] {
        updateSheet();
    };
    connect(sheetBox, &QComboBox::currentIndexChanged, this, changed);
    connect(sheetPaperBox, &QComboBox::currentIndexChanged, this, changed);
    connect(secondLabelBox, &QCheckBox::toggled, this, changed);
    for (QDoubleSpinBox *box : {label1XBox, label1YBox, label2XBox, label2YBox, outerBox, holeBox})
        connect(box, &QDoubleSpinBox::valueChanged, this, changed);
    connect(discCheckPageButton, &QPushButton::clicked, this, [this] {
        if (printDiscCheckPage_)
            printDiscCheckPage_(this->values());
    });
    // Must come after the button box exists, since updateSheet enables OK. The index and value
    // changes made above came before these connections, so this is the first check.
    updateSheet();

    // The page is printed with the values shown at the moment of the click, not with those the
    // dialog opened with.
    connect(checkPageButton, &QPushButton::clicked, this, [this] {
        if (printCheckPage_)
            printCheckPage_(this->values());
    });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

PrinterAdjustment PrinterAdjustmentDialog::values() const
{
    PrinterAdjustment values;
    values.paper = paperBox->currentIndex() == 1 ? PaperKind::Letter : PaperKind::A4;
    values.correction = PageCorrection {offsetXBox->value(), offsetYBox->value(),
                                        scaleXBox->value(), scaleYBox->value()};
    // For plain paper the disc sheet keeps PrinterAdjustment's default. None of the values in the
    // disabled custom controls is returned.
    if (sheetBox->currentIndex() == 1) {
        DiscSheet &sheet = values.discSheet;
        sheet.kind = DiscSheet::Kind::Custom;
        sheet.paper = sheetPaperBox->currentIndex() == 1 ? PaperKind::Letter : PaperKind::A4;
        sheet.centresMm = {QPointF(label1XBox->value(), label1YBox->value())};
        // Label 2's coordinates stay in their controls while unticked but are returned only when
        // ticked.
        if (secondLabelBox->isChecked())
            sheet.centresMm.emplace_back(label2XBox->value(), label2YBox->value());
        sheet.outerDiameterMm = outerBox->value();
        sheet.holeDiameterMm = holeBox->value();
    }
    return values;
}

void PrinterAdjustmentDialog::updateSheet()
{
    const bool custom = sheetBox->currentIndex() == 1;
    for (QWidget *control : std::initializer_list<QWidget *> {sheetPaperBox, label1XBox, label1YBox,
                                                              secondLabelBox, outerBox, holeBox})
        control->setEnabled(custom);
    // Label 2's boxes take input only on a custom sheet with the second label ticked.
    label2XBox->setEnabled(custom && secondLabelBox->isChecked());
    label2YBox->setEnabled(custom && secondLabelBox->isChecked());
    // Checks the sheet values() would return, so a plain sheet is checked in its default form.
    const std::optional<DiscSheetFault> fault = discSheetFault(values().discSheet);
    sheetProblemLabel->setText(fault ? fault->text : QString());
    sheetProblemLabel->setVisible(fault.has_value());
    discCheckPageButton->setEnabled(!fault);
    // OK waits on the same fault as the disc check page. The box was made with OK, and the null
    // check only guards the lookup.
    if (QPushButton *ok = buttons->button(QDialogButtonBox::Ok))
        ok->setEnabled(!fault);
}
