#pragma once

#include <QListWidget>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>

// The files of one folder whose names match a mask ("*.bmp" in any letter case, or several
// patterns separated by spaces: "*.bmp *.png"), sorted by name, one selectable at a time, rows 13
// pixels high. It reports changed() on every change of its selection by mouse or keyboard and on
// every re-read of its folder (each change of folder); after a re-read nothing is selected. It
// reads its first folder when it is made, not when it is first shown: a page shown for the first
// time after a design was opened keeps the file that the design selected.
class FileListBox : public QListWidget
{
    Q_OBJECT

public:
    static constexpr int kRowHeight = 13;

    // Starts in the program's working directory.
    explicit FileListBox(QWidget *parent = nullptr);
    ~FileListBox() override;

    QString directory() const { return directory_; }
    // Re-reads when the folder is another one; returns false (and changes nothing) when it
    // is not an existing folder.
    bool setDirectory(const QString &folder);
    QString mask() const { return mask_; }
    // Re-reads the folder when the mask is another one.
    void setMask(const QString &mask);
    // Whether a file of that name would be listed under the mask (any letter case).
    bool matchesMask(const QString &fileName) const;

    // The selected file's full path: the folder, "/" unless the folder ends in one, the name.
    // Empty when no file is selected.
    QString fileName() const;
    // Selects a file by its full path. The lists move to its folder first when that folder
    // exists (through the linked directory list, which moves the drive box too); a file that
    // came into the folder after it was read is found by reading it again. Returns whether
    // the file is now selected; when it is not in the list nothing is selected.
    bool setFileName(const QString &path);

    // How setFileName moves to another folder when a directory list leads this list (set by
    // DirectoryListBox::setFileList): through the directory list, which moves this list with
    // it. Without one this list moves alone.
    void setFolderLeader(std::function<void(const QString &folder)> moveTo)
    {
        moveLeaderTo_ = std::move(moveTo);
    }

signals:
    void changed();

private:
    void reread();
    void selectionChangedByUser();

    QString directory_;
    QString mask_ = QStringLiteral("*.bmp");
    std::function<void(const QString &folder)> moveLeaderTo_;
    bool rereading_ = false;
};
