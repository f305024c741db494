// Files dropped onto the main window.
#include "CommandGuard.h"
#include "DroppedFile.h"
#include "Unit1.h"

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QTabWidget>
#include <QUrl>
#include <algorithm>

namespace {

bool carriesLocalFiles(const QMimeData *data)
{
    if (!data)
        return false;
    const QList<QUrl> urls = data->urls();
    return std::any_of(urls.begin(), urls.end(), [](const QUrl &url) { return url.isLocalFile(); });
}

} // namespace

void TForm1::takeFileDrops()
{
    // The controls that take drops themselves (the title and contents boxes) hand files on to
    // the window; their own drop handling is for text.
    for (QWidget *child : findChildren<QWidget *>()) {
        if (child->acceptDrops())
            child->installEventFilter(this);
    }
    setAcceptDrops(true);
}

std::function<void()> TForm1::dropCommand(const QMimeData *data)
{
    // While a dialog or message box is open the window takes no input, drops included.
    if (!data || QApplication::activeModalWidget())
        return {};
    const QList<QUrl> urls = data->urls();
    if (urls.size() != 1 || !urls.first().isLocalFile())
        return {};
    const QString path = QDir::cleanPath(urls.first().toLocalFile());
    // Every kind of dropped file is routed here, and only here.
    switch (droppedFileKind(path.toStdString())) {
    case DroppedFileKind::Design:
        return [this, path] {
            openDesignFile(path);
        };
    case DroppedFileKind::Picture:
        return [this, path] {
            choosePictureFile(path);
        };
    case DroppedFileKind::TrackSource:
        return [this, path] {
            runGuarded([this, &path] { importTracksFrom(path.toStdString()); });
        };
    case DroppedFileKind::Other:
        break;
    }
    return {};
}

void TForm1::takeDrop(QDropEvent *event)
{
    std::function<void()> command = dropCommand(event->mimeData());
    // Copy or link, never move: a file manager deletes the original after a move.
    const Qt::DropActions possible = event->possibleActions();
    const Qt::DropAction action = possible & Qt::CopyAction ? Qt::CopyAction
        : possible & Qt::LinkAction                         ? Qt::LinkAction
                                                            : Qt::IgnoreAction;
    if (!command || action == Qt::IgnoreAction) {
        event->ignore();
        return;
    }
    event->setDropAction(action);
    event->accept();
    // After the drop has ended: the source is not kept waiting while a question or an error
    // box is open.
    if (event->type() == QEvent::Drop)
        QMetaObject::invokeMethod(this, std::move(command), Qt::QueuedConnection);
}

void TForm1::dragEnterEvent(QDragEnterEvent *event)
{
    takeDrop(event);
}

void TForm1::dragMoveEvent(QDragMoveEvent *event)
{
    takeDrop(event);
}

void TForm1::dropEvent(QDropEvent *event)
{
    takeDrop(event);
}

bool TForm1::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        if (!carriesLocalFiles(drop->mimeData()))
            break; // text: the box's own business
        takeDrop(drop);
        return true;
    }
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::choosePictureFile(const QString &path)
{
    runGuarded([this, &path] {
        imagePage_->pictureFileChosen(path.toStdString());
        PageControl1->setCurrentWidget(TabSheet3);
    });
}
