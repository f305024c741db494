/*
 * Tests three linked file system controls: a drive box, a folder list and a list of picture files.
 * The fixture builds a temporary tree whose pictures differ in letter case, next to things that
 * must stay out of the list: a text file, a file named bmp, a hidden file, and a folder and a FIFO
 * named like pictures. Controls are chained drive box to folder list by setDirList and folder list
 * to file list by setFileList. The tests check that moving one moves the others, that
 * FileListBox::changed fires once per re-read and once per selection change, and that selecting a
 * file by path moves all three.
 */
#include "DirectoryListBox.h"
#include "DriveComboBox.h"
#include "FileListBox.h"
#include "FileSystemControl.h"
#include "NamedRows.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Item texts in display order, so a comparison checks sorting as well as contents.
QStringList rowsOf(const QListWidget &list)
{
    QStringList rows;
    for (int i = 0; i < list.count(); ++i)
        rows << list.item(i)->text();
    return rows;
}

// An ASSERT here only leaves touch, not the calling test, which goes on after a failed create.
void touch(const QString &path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
}

// Two folders of pictures and some things that are no pictures:
//   root/pics: b.bmp A.BMP c.Bmp notes.txt bmp .hidden.bmp folder.bmp/ pipe.bmp (FIFO)
//   root/more: z.bmp     root/.secret/     root/Alpha/
class FileSystemWidgets : public testing::Test
{
protected:
    // Must stay declared first: root and the paths built from it are set from temp in declaration
    // order.
    QTemporaryDir temp;
    QString root = temp.path();
    QString pics = root + "/pics";
    QString more = root + "/more";

    void SetUp() override
    {
        // mkpath also creates missing parents, so pics/folder.bmp needs no earlier step.
        for (const QString &dir :
             {pics, more, pics + "/folder.bmp", root + "/.secret", root + "/Alpha"})
            ASSERT_TRUE(QDir().mkpath(dir));
        for (const char *name : {"b.bmp", "A.BMP", "c.Bmp", "notes.txt", "bmp", ".hidden.bmp"})
            touch(pics + "/" + name);
        touch(more + "/z.bmp");
        ::mkfifo(QFile::encodeName(pics + "/pipe.bmp").constData(), 0600);
    }
};

// Matching ignores letter case and so does sorting, so "A.BMP" comes before "b.bmp"; a fresh read
// selects nothing.
TEST_F(FileSystemWidgets, FileListShowsBitmapFilesOfAnyCaseSortedNoneSelected)
{
    FileListBox list;
    ASSERT_TRUE(list.setDirectory(pics));
    EXPECT_EQ(rowsOf(list), (QStringList {"A.BMP", "b.bmp", "c.Bmp"}));
    EXPECT_EQ(list.fileName(), "");
    EXPECT_EQ(list.selectionMode(), QAbstractItemView::SingleSelection);
}

TEST_F(FileSystemWidgets, FileListReportsEveryReReadAndSelectionChange)
{
    FileListBox list;
    // Gives the rows real geometry so the click below lands on item 1.
    list.resize(137, 153);
    list.setDirectory(more);
    // The spy starts after the first read so that read is not counted.
    QSignalSpy changes(&list, &FileListBox::changed);

    list.setDirectory(more); // the same folder: no re-read
    EXPECT_EQ(changes.count(), 0);

    list.setDirectory(pics);
    EXPECT_EQ(changes.count(), 1);

    // Item 1 is b.bmp in the sorted order A.BMP, b.bmp, c.Bmp.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                      list.visualItemRect(list.item(1)).center());
    EXPECT_EQ(changes.count(), 2);
    EXPECT_EQ(list.fileName(), pics + "/b.bmp");

    QTest::keyClick(&list, Qt::Key_Down);
    EXPECT_EQ(changes.count(), 3);
    EXPECT_EQ(list.fileName(), pics + "/c.Bmp");

    // Moving to another folder re-reads it and clears the selection, and both together count as
    // one change.
    list.setDirectory(more);
    EXPECT_EQ(changes.count(), 4);
    EXPECT_EQ(list.fileName(), "");
}

TEST_F(FileSystemWidgets, RowsHaveTheirFixedHeights)
{
    FileListBox files;
    DirectoryListBox dirs;
    files.setDirectory(pics);
    dirs.setDirectory(pics);
    files.resize(137, 153);
    dirs.resize(137, 177);
    // Heights are fixed per control: 13 pixels for file rows and 16 for folder rows.
    EXPECT_EQ(files.visualItemRect(files.item(0)).height(), 13);
    EXPECT_EQ(dirs.visualItemRect(dirs.item(0)).height(), 16);
}

TEST_F(FileSystemWidgets, DirectoryListShowsPathThenVisibleSubfolders)
{
    DirectoryListBox dirs;
    ASSERT_TRUE(dirs.setDirectory(root));
    // One row for "/", one per component of root's path, then the visible subfolders; .secret is
    // hidden. For example, root /tmp/x gives "/", "tmp", "x", "Alpha", "more", "pics".
    QStringList expected {"/"};
    expected << root.split('/', Qt::SkipEmptyParts) << "Alpha"
             << "more"
             << "pics";
    EXPECT_EQ(rowsOf(dirs), expected);
    EXPECT_EQ(dirs.currentItem()->data(DirectoryListBox::PathRole).toString(), root);
    // A missing folder is refused and the list stays where it was.
    EXPECT_FALSE(dirs.setDirectory(root + "/missing"));
    EXPECT_EQ(dirs.directory(), root);
}

struct OpenCase
{
    const char *name;
    std::function<void(DirectoryListBox &, QListWidgetItem *)> open;
};

class OpeningFolder : public FileSystemWidgets, public testing::WithParamInterface<OpenCase>
{
};

TEST_P(OpeningFolder, MakesItCurrentAndFileListReReads)
{
    DirectoryListBox dirs;
    FileListBox files;
    dirs.resize(137, 177);
    dirs.setDirectory(root);
    // Linking at once points the file list at the folder list's current folder.
    dirs.setFileList(&files);
    EXPECT_EQ(files.directory(), root);
    QSignalSpy changes(&files, &FileListBox::changed);
    const QList<QListWidgetItem *> found = dirs.findItems("pics", Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);

    GetParam().open(dirs, found.first());

    EXPECT_EQ(dirs.directory(), pics);
    EXPECT_EQ(files.directory(), pics);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(rowsOf(files), (QStringList {"A.BMP", "b.bmp", "c.Bmp"}));
}

INSTANTIATE_TEST_SUITE_P(
    FileSystemWidgets, OpeningFolder,
    testing::Values(OpenCase {"double_click",
                              [](DirectoryListBox &dirs, QListWidgetItem *item) {
                                  // The single click first makes the item current, then the double
                                  // click opens it.
                                  const QPoint at = dirs.visualItemRect(item).center();
                                  QTest::mouseClick(dirs.viewport(), Qt::LeftButton, {}, at);
                                  QTest::mouseDClick(dirs.viewport(), Qt::LeftButton, {}, at);
                              }},
                    OpenCase {"enter",
                              [](DirectoryListBox &dirs, QListWidgetItem *item) {
                                  dirs.setCurrentItem(item);
                                  QTest::keyClick(&dirs, Qt::Key_Return);
                              }}),
    [](const testing::TestParamInfo<OpenCase> &info) { return std::string(info.param.name); });

TEST_F(FileSystemWidgets, SelectingByPathMovesAllThreeAndSelects)
{
    DriveComboBox drives;
    DirectoryListBox dirs;
    FileListBox files;
    drives.setDirList(&dirs);
    dirs.setFileList(&files);
    dirs.setDirectory(more);
    QSignalSpy changes(&files, &FileListBox::changed);

    // Selecting by path moves the folder list to the file's folder and re-reads it, so a folder
    // change costs two signals.
    EXPECT_TRUE(files.setFileName(pics + "/b.bmp"));
    EXPECT_EQ(dirs.directory(), pics);
    EXPECT_EQ(files.fileName(), pics + "/b.bmp");
    EXPECT_EQ(changes.count(), 2); // the re-read, then the selection
    // The drive box follows to the root of the file system holding pics.
    EXPECT_EQ(drives.drive(), QStorageInfo(pics).rootPath());

    // No such file, folder exists: moved there, nothing selected.
    EXPECT_FALSE(files.setFileName(more + "/gone.bmp"));
    EXPECT_EQ(dirs.directory(), more);
    EXPECT_EQ(files.fileName(), "");
    // Not in the list although it exists: a FIFO, a wrong letter case, a folder.
    for (const QString &path : {pics + "/pipe.bmp", pics + "/a.bmp", pics + "/folder.bmp"}) {
        EXPECT_FALSE(files.setFileName(path)) << path.toStdString();
        EXPECT_EQ(files.fileName(), "");
    }
    // No such folder: nothing moves.
    EXPECT_FALSE(files.setFileName(root + "/nowhere/x.bmp"));
    // Still pics, where the loop above moved the list.
    EXPECT_EQ(dirs.directory(), pics);
}

TEST_F(FileSystemWidgets, SelectingByPathFindsAFileThatCameAfterTheFolderWasRead)
{
    DirectoryListBox dirs;
    FileListBox files;
    dirs.setFileList(&files);
    dirs.setDirectory(pics);
    // Created after the folder was read; setFileName must read it again to find new.bmp.
    touch(pics + "/new.bmp");
    touch(pics + "/new.txt");

    EXPECT_TRUE(files.setFileName(pics + "/new.bmp"));
    EXPECT_EQ(files.fileName(), pics + "/new.bmp");
    EXPECT_EQ(rowsOf(files), (QStringList {"A.BMP", "b.bmp", "c.Bmp", "new.bmp"}));
    // Read again, still not listed: not a picture name.
    EXPECT_FALSE(files.setFileName(pics + "/new.txt"));
    EXPECT_EQ(files.fileName(), "");
}

TEST_F(FileSystemWidgets, AllThreeStartInWorkingDirectory)
{
    // The controls take the working folder when they are built, so it is restored right after to
    // keep other tests unaffected.
    const QString saved = QDir::currentPath();
    QDir::setCurrent(pics);
    DriveComboBox drives;
    DirectoryListBox dirs;
    FileListBox files;
    QDir::setCurrent(saved);
    EXPECT_EQ(dirs.directory(), pics);
    EXPECT_EQ(files.directory(), pics);
    EXPECT_EQ(drives.drive(), QStorageInfo(pics).rootPath());
}

TEST(DriveComboBox, OffersRootFirstAndNoPseudoFileSystems)
{
    const QList<DriveComboBox::Drive> drives = DriveComboBox::userDrives();
    ASSERT_FALSE(drives.isEmpty());
    EXPECT_EQ(drives.first().rootPath, "/");
    for (const DriveComboBox::Drive &d : drives) {
        for (const char *pseudo : {"/proc", "/sys", "/dev", "/run/user"})
            EXPECT_FALSE(d.rootPath.startsWith(pseudo)) << d.rootPath.toStdString();
    }
}

// Two drives: the root and a memory file system the box adds when the list goes there.
TEST_F(FileSystemWidgets, PickingDriveReturnsToItsLastFolder)
{
    // Runs only where /dev/shm is the root of its own file system and pics lies on a different
    // one.
    const QString other = QStringLiteral("/dev/shm");
    if (QStorageInfo(other).rootPath() != other || QStorageInfo(pics).rootPath() == other)
        GTEST_SKIP() << "no second file system here";
    DriveComboBox drives;
    DirectoryListBox dirs;
    FileListBox files;
    drives.setDirList(&dirs);
    dirs.setFileList(&files);
    dirs.setDirectory(pics);
    // Recorded while the list is in pics, so the box remembers pics as the last folder on that
    // drive.
    const QString firstDrive = drives.drive();
    dirs.setDirectory(other);
    EXPECT_EQ(drives.drive(), other);

    // Setting the index in code does not emit activated, so the signal is emitted by hand, as a
    // user's pick would.
    drives.setCurrentIndex(drives.findData(firstDrive));
    emit drives.activated(drives.currentIndex());
    EXPECT_EQ(dirs.directory(), pics);
    EXPECT_EQ(files.directory(), pics);

    drives.setCurrentIndex(drives.findData(other));
    emit drives.activated(drives.currentIndex());
    EXPECT_EQ(dirs.directory(), other);
}

TEST(FileSystemControl, BackgroundHoldsWhileDisabled)
{
    FileListBox list;
    list.setEnabled(false);
    // Set while disabled: the disabled colour group must take the grey too, or the list would show
    // a different colour until it is enabled.
    setFileSystemControlBackground(&list, QColor(192, 192, 192));
    EXPECT_EQ(list.palette().color(QPalette::Disabled, QPalette::Base), QColor(192, 192, 192));
    list.setEnabled(true);
    setFileSystemControlBackground(&list, Qt::white);
    EXPECT_EQ(list.palette().color(QPalette::Active, QPalette::Base), QColor(Qt::white));
}

} // namespace
