#include "DirectoryListBox.h"

#include "FileListBox.h"
#include "FileSystemControl.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QStyle>

namespace {

// A folder's row, whose open or closed folder picture is looked up in the style's icon theme
// when the row is first drawn or asked for it: the theme lookup is a good part of the main
// window's start-up, and the list is on a page that the first frame does not show.
class FolderItem : public QListWidgetItem
{
public:
    FolderItem(const QString &text, bool open, DirectoryListBox *list)
        : QListWidgetItem(text, list)
        , open_(open)
    {
    }

    QVariant data(int role) const override
    {
        if (role != Qt::DecorationRole || !listWidget())
            return QListWidgetItem::data(role);
        if (icon_.isNull())
            icon_ = listWidget()->style()->standardIcon(open_ ? QStyle::SP_DirOpenIcon
                                                              : QStyle::SP_DirClosedIcon);
        return icon_;
    }

private:
    bool open_;
    mutable QIcon icon_;
};

} // namespace

DirectoryListBox::DirectoryListBox(QWidget *parent)
    : QListWidget(parent)
    , directory_(QDir::cleanPath(QDir::currentPath()))
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    setItemDelegate(new FixedRowDelegate(kRowHeight, this));
    setIconSize(QSize(kRowHeight - 2, kRowHeight - 2));
    // itemActivated comes with a double-click and with Enter or Return on the current row.
    connect(this, &QListWidget::itemActivated, this, &DirectoryListBox::open);
    rebuild();
}

bool DirectoryListBox::setDirectory(const QString &folder)
{
    const QFileInfo info(folder);
    if (folder.isEmpty() || !info.isDir())
        return false;
    const QString path = QDir::cleanPath(info.absoluteFilePath());
    if (path == directory_)
        return true;
    directory_ = path;
    rebuild();
    if (fileList_)
        fileList_->setDirectory(directory_);
    emit directoryChanged(directory_);
    return true;
}

void DirectoryListBox::setFileList(FileListBox *list)
{
    fileList_ = list;
    if (fileList_) {
        fileList_->setFolderLeader([this](const QString &folder) { setDirectory(folder); });
        fileList_->setDirectory(directory_);
    }
}

void DirectoryListBox::open(QListWidgetItem *item)
{
    if (item)
        setDirectory(item->data(PathRole).toString());
}

void DirectoryListBox::rebuild()
{
    clear();
    constexpr bool openIcon = true;
    constexpr bool closedIcon = false;

    const auto addRow = [this](const QString &text, const QString &path, int level, bool open) {
        auto *item = new FolderItem(text, open, this);
        item->setData(PathRole, path);
        item->setData(FixedRowDelegate::IndentLevelRole, level);
        return item;
    };

    // The path from the root down: "/", then one row per component.
    QListWidgetItem *current = addRow(QStringLiteral("/"), QStringLiteral("/"), 0, openIcon);
    const QStringList parts = directory_.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString path;
    int level = 0;
    for (const QString &part : parts) {
        path += QLatin1Char('/') + part;
        current = addRow(part, path, ++level, openIcon);
    }

    const QString prefix = path.isEmpty() ? QStringLiteral("/") : path + QLatin1Char('/');
    const QStringList children
        = QDir(directory_)
              .entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString &child : children)
        addRow(child, prefix + child, level + 1, closedIcon);

    setCurrentItem(current);
    // Scrolling lays the rows out, which asks for their pictures: a hidden list scrolls when
    // it is shown.
    if (isVisible())
        scrollToItem(current);
    else
        scrollOnShow_ = true;
}

void DirectoryListBox::showEvent(QShowEvent *event)
{
    QListWidget::showEvent(event);
    if (scrollOnShow_ && currentItem()) {
        scrollOnShow_ = false;
        scrollToItem(currentItem());
    }
}
