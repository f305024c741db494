#include "PrinterAdjustmentDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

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
    std::function<void(const PrinterAdjustment &)> printCheckPage, QWidget *parent)
    : QDialog(parent)
    , printCheckPage_(std::move(printCheckPage))
{
    setWindowTitle(QStringLiteral("Printer Adjustment"));
    const PageCorrection &c = values.correction;
    printerLabel = new QLabel(printerName, this);
    paperBox = new QComboBox(this);
    paperBox->addItem(QStringLiteral("A4"));
    paperBox->addItem(QStringLiteral("US Letter"));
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
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(hint);
    layout->addWidget(checkPageButton, 0, Qt::AlignLeft);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    hint->setMinimumWidth(300);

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
    return values;
}
