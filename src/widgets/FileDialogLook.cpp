#include "FileDialogLook.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QTimer>
#include <QTreeView>
#include <algorithm>

namespace {

// Room for the name column beside the other three, at 96 dots per inch.
constexpr QSize kSmallestSize {760, 440};

void hideCompletionLists(QFileDialog &dialog)
{
    for (QCompleter *completer : dialog.findChildren<QCompleter *>()) {
        if (QAbstractItemView *list = completer->popup(); list && list->isVisible())
            list->hide();
    }
}

void fitDetailColumns(QFileDialog &dialog)
{
    auto *details = dialog.findChild<QTreeView *>(QStringLiteral("treeView"));
    if (!details)
        return;
    QHeaderView *header = details->header();
    const QAbstractItemView *view = details; // the size hint is public as an item view's
    for (int column = 1; column < header->count(); ++column) {
        const int wanted
            = std::max(view->sizeHintForColumn(column), header->sectionSizeHint(column));
        if (header->sectionSize(column) < wanted)
            header->resizeSection(column, wanted);
    }
}

} // namespace

void tidyFileDialog(QFileDialog &dialog)
{
    dialog.resize(dialog.size().expandedTo(kSmallestSize));
    QObject::connect(&dialog, &QDialog::finished, &dialog,
                     [&dialog] { hideCompletionLists(dialog); });
    // The folder's entries, and their sizes and dates, arrive while the dialog is open.
    if (auto *model = dialog.findChild<QFileSystemModel *>()) {
        QObject::connect(model, &QFileSystemModel::directoryLoaded, &dialog, [&dialog] {
            QTimer::singleShot(0, &dialog, [&dialog] { fitDetailColumns(dialog); });
        });
    }
}
