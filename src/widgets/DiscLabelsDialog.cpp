/*
 * Asks which labels of a two-label disc sheet to print, through three radio buttons in a
 * fixed-size dialog. After the dialog closes, labels() reads the answer back from the buttons.
 */
#include "DiscLabelsDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

DiscLabelsDialog::DiscLabelsDialog(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Print Disc Labels"));
    auto *question = new QLabel(QStringLiteral("The label sheet holds two labels. Print:"), this);
    bothButton = new QRadioButton(QStringLiteral("&Both labels"), this);
    firstButton = new QRadioButton(QStringLiteral("Label &1 only"), this);
    secondButton = new QRadioButton(QStringLiteral("Label &2 only"), this);
    // Both is the preset, so OK without a change prints the whole sheet. The three buttons share a
    // parent, so checking one unchecks the others.
    bothButton->setChecked(true);
    buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(question);
    layout->addWidget(bothButton);
    layout->addWidget(firstButton);
    layout->addWidget(secondButton);
    layout->addWidget(buttons);
    // The dialog keeps its layout's size hint and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

DiscLabels DiscLabelsDialog::labels() const
{
    // The single-label buttons are checked first. Anything else maps to Both, even no button
    // checked.
    if (firstButton->isChecked())
        return DiscLabels::First;
    if (secondButton->isChecked())
        return DiscLabels::Second;
    return DiscLabels::Both;
}
