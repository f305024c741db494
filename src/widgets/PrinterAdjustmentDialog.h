#pragma once

#include "PrinterAdjustmentStore.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QDialogButtonBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;

// The printer adjustment of one printer: its paper, and the correction that moves the whole
// sheet across and down (-50 to 50 mm in steps of 0.1 mm) and scales it (0.5 to 1.5) about
// the paper's top-left corner. "Print check page" prints the cut lines with the values the
// dialog shows at that moment, so a person can measure, change the values and try again
// before OK.
class PrinterAdjustmentDialog : public QDialog
{
    Q_OBJECT

public:
    PrinterAdjustmentDialog(const QString &printerName, const PrinterAdjustment &values,
                            std::function<void(const PrinterAdjustment &)> printCheckPage,
                            QWidget *parent = nullptr);

    PrinterAdjustment values() const;

    QLabel *printerLabel;
    QComboBox *paperBox; // "A4", "US Letter"
    QDoubleSpinBox *offsetXBox;
    QDoubleSpinBox *offsetYBox;
    QDoubleSpinBox *scaleXBox;
    QDoubleSpinBox *scaleYBox;
    QPushButton *checkPageButton;
    QDialogButtonBox *buttons;

private:
    std::function<void(const PrinterAdjustment &)> printCheckPage_;
};
