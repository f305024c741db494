/*
 * Asks a yes-or-no question and, on yes, opens a save dialog set up from a proposed path; a No
 * answer or a cancelled dialog gives no path.
 */
#include "CoverFileDialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QStringList>

std::optional<std::string> askForCoverFile(QWidget *parent, const QString &caption,
                                           const QString &question, const std::string &proposedPath)
{
    const QString proposed = QString::fromStdString(proposedPath);
    // Only a lower-case ".png" ending picks PNG; any other name gets the JPEG suffix and filter.
    const bool png = proposed.endsWith(QStringLiteral(".png"));
    QMessageBox box(QMessageBox::Question, caption, question, QMessageBox::Yes | QMessageBox::No,
                    parent);
    if (box.exec() != QMessageBox::Yes)
        return std::nullopt;
    QFileDialog dialog(parent, QStringLiteral("Save Cover Picture"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(png ? QStringLiteral("png") : QStringLiteral("jpg"));
    dialog.setNameFilter(png ? QStringLiteral("PNG picture (*.png)")
                             : QStringLiteral("JPEG picture (*.jpg *.jpeg)"));
    // The dialog opens in the proposed file's folder with its name filled in.
    dialog.setDirectory(QFileInfo(proposed).absolutePath());
    dialog.selectFile(QFileInfo(proposed).fileName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().first().toStdString();
}
