#pragma once

#include "PrinterAdjustmentStore.h"

#include <QDialog>
#include <functional>

class QCheckBox;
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
//
// Below, the sheet the printer prints disc labels on: plain paper (one disc in the middle of
// the printer's paper, cut out along its lines) or a custom sheet of one or two ready-cut
// labels: its paper, each label's centre in mm from the sheet's top-left corner, the labels'
// outer and hole diameters. A custom sheet whose labels leave the paper or lie on each other,
// or whose hole is not smaller than the label, is named under the values and cannot be kept
// (OK and "Print disc check page" wait until it can). "Print disc check page" prints the
// circles of the sheet's labels and their centres with the values shown.
class PrinterAdjustmentDialog : public QDialog
{
    Q_OBJECT

public:
    PrinterAdjustmentDialog(const QString &printerName, const PrinterAdjustment &values,
                            std::function<void(const PrinterAdjustment &)> printCheckPage,
                            std::function<void(const PrinterAdjustment &)> printDiscCheckPage = {},
                            QWidget *parent = nullptr);

    PrinterAdjustment values() const;

    QLabel *printerLabel;
    QComboBox *paperBox; // "A4", "US Letter"
    QDoubleSpinBox *offsetXBox;
    QDoubleSpinBox *offsetYBox;
    QDoubleSpinBox *scaleXBox;
    QDoubleSpinBox *scaleYBox;
    QPushButton *checkPageButton;
    QComboBox *sheetBox; // "Plain paper, cut out", "Custom"
    QComboBox *sheetPaperBox; // "A4", "US Letter"
    QDoubleSpinBox *label1XBox;
    QDoubleSpinBox *label1YBox;
    QCheckBox *secondLabelBox;
    QDoubleSpinBox *label2XBox;
    QDoubleSpinBox *label2YBox;
    QDoubleSpinBox *outerBox;
    QDoubleSpinBox *holeBox;
    QLabel *sheetProblemLabel; // why the custom sheet cannot be kept; hidden when it can
    QPushButton *discCheckPageButton;
    QDialogButtonBox *buttons;

private:
    // The custom controls follow the sheet's kind, the problem line and the buttons its fault.
    void updateSheet();

    std::function<void(const PrinterAdjustment &)> printCheckPage_;
    std::function<void(const PrinterAdjustment &)> printDiscCheckPage_;
};
