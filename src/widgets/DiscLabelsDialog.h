#pragma once

#include "DiscSheet.h"

#include <QDialog>

class QDialogButtonBox;
class QRadioButton;

// Which labels of a two-label sheet to print: both, or one of them (the other stays blank for
// another disc). Label 1 is the first centre the sheet gives.
class DiscLabelsDialog : public QDialog
{
    Q_OBJECT

public:
    explicit DiscLabelsDialog(QWidget *parent = nullptr);

    DiscLabels labels() const;

    QRadioButton *bothButton; // "&Both labels", chosen first
    QRadioButton *firstButton; // "Label &1 only"
    QRadioButton *secondButton; // "Label &2 only"
    QDialogButtonBox *buttons;
};
