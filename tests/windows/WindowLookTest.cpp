// How the windows look: captions shown whole, long paths elided, file dialogs left tidy.
#include "AppText.h"
#include "CommandGuard.h"
#include "ElidingLabel.h"
#include "ReportOperations.h"
#include "Unit1.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCompleter>
#include <QFile>
#include <QFileDialog>
#include <QFont>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <functional>
#include <gtest/gtest.h>

namespace {

struct CaptionRow
{
    const char *name;
    std::function<void()> show;
};

void PrintTo(const CaptionRow &row, std::ostream *out)
{
    *out << row.name;
}

class BoxCaption : public ::testing::TestWithParam<CaptionRow>
{
};

// A title bar as desktops draw it: the caption in a bold 15-pixel face, beside the window-menu
// icon and three buttons of 24 pixels.
int titleBarWidth(const QString &caption)
{
    QFont face(QStringLiteral("DejaVu Sans"));
    face.setBold(true);
    face.setPixelSize(15);
    return QFontMetrics(face).horizontalAdvance(caption) + 4 * 24;
}

TEST_P(BoxCaption, isShownWholeOverAShortMessage)
{
    int width = 0;
    QString caption;
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        width = box->width();
        caption = box->windowTitle();
        box->button(QMessageBox::Ok)->click();
    });
    GetParam().show();
    EXPECT_EQ(caption, QString::fromUtf8(kApplicationTitle));
    EXPECT_GE(width, titleBarWidth(caption));
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, BoxCaption,
    ::testing::Values(CaptionRow {"errorBox",
                                  [] {
                                      showErrorBox(QStringLiteral("Disk full"));
                                  }},
                      CaptionRow {"plainMessage",
                                  [] {
                                      showPlainMessage(QStringLiteral("No filename selected"));
                                  }}),
    [](const ::testing::TestParamInfo<CaptionRow> &info) { return std::string(info.param.name); });

TEST(StatusBarPath, longPathIsElidedInTheMiddleWithTheWholePathAsTooltip)
{
    TForm1 form;
    form.show();
    const QString fileName = QStringLiteral("Greatest Hits 1999.vnx");
    QString path = QStringLiteral("/home/someone");
    for (int i = 0; i < 12; ++i)
        path += QStringLiteral("/a rather long folder name %1").arg(i);
    path += QLatin1Char('/') + fileName;
    form.design().setFileName(path.toStdString());

    const ElidingLabel *panel = form.statusPanel();
    EXPECT_EQ(form.statusPanelText(), path);
    const QString shown = panel->text();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("/home/"))) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(fileName)) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
    EXPECT_LE(panel->fontMetrics().horizontalAdvance(shown), panel->contentsRect().width());
    EXPECT_EQ(panel->toolTip(), path);

    form.design().setFileName(kUntitled);
    EXPECT_EQ(panel->text(), QString::fromUtf8(kUntitled));
    EXPECT_TRUE(panel->toolTip().isEmpty()) << "a text shown whole needs no tooltip";
}

struct FileDialogRow
{
    const char *name;
    const char *title;
    const char *extension;
    // Opens the dialog from the window, as the user does, and returns when it has closed.
    std::function<void(TForm1 &)> open;
};

void PrintTo(const FileDialogRow &row, std::ostream *out)
{
    *out << row.name;
}

class FileDialogLook : public ::testing::TestWithParam<FileDialogRow>
{
protected:
    TForm1 form;
    QTemporaryDir folder;

    void SetUp() override
    {
        form.show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        for (const char *name : {"name", "name2", "other"}) {
            QFile file(folder.filePath(QStringLiteral("%1.%2").arg(name, GetParam().extension)));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("[title]\r\ntitle=x\r\n");
        }
    }

    // Runs the dialog; `inDialog` acts in it once it shows the test folder with the details
    // of its three files, and then the dialog is cancelled if it is still open.
    void runDialog(const std::function<void(QFileDialog &)> &inDialog)
    {
        bool ran = false;
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            ran = true;
            dialog->setViewMode(QFileDialog::Detail);
            auto *details = dialog->findChild<QTreeView *>(QStringLiteral("treeView"));
            ASSERT_NE(details, nullptr);
            // Column widths as a dialog of an earlier session may have saved them.
            for (int column = 1; column < details->header()->count(); ++column)
                details->header()->resizeSection(column, 30);
            dialog->setDirectory(folder.path());
            // The folder's rows and their details arrive from a worker thread.
            const auto loaded = [details] {
                const QAbstractItemModel *model = details->model();
                const QModelIndex root = details->rootIndex();
                if (model->rowCount(root) < 3)
                    return false;
                for (int row = 0; row < model->rowCount(root); ++row) {
                    if (model->index(row, 1, root).data().toString().isEmpty())
                        return false;
                }
                return true;
            };
            ASSERT_TRUE(QTest::qWaitFor(loaded, 3000));
            QTest::qWait(50);
            inDialog(*dialog);
            if (dialog->isVisible())
                dialog->reject();
        });
        GetParam().open(form);
        EXPECT_TRUE(ran);
    }
};

TEST_P(FileDialogLook, isTitledForItsCommand)
{
    QString title;
    runDialog([&](QFileDialog &dialog) { title = dialog.windowTitle(); });
    EXPECT_EQ(title, GetParam().title);
}

TEST_P(FileDialogLook, leavesNoCompletionListOverTheWindow)
{
    QPointer<QAbstractItemView> list;
    runDialog([&](QFileDialog &dialog) {
        auto *nameEdit = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(nameEdit, nullptr);
        ASSERT_NE(nameEdit->completer(), nullptr);
        nameEdit->setFocus();
        QTest::keyClicks(nameEdit, QStringLiteral("na"));
        list = nameEdit->completer()->popup();
        ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible(); }, 3000))
            << "the completion list opens";
        // Enter goes to the open list, which hands it on to the name box: the dialog accepts.
        QTest::keyClick(list, Qt::Key_Return);
    });
    // Gone with its dialog, or hidden with it where the dialog is kept for the next time.
    EXPECT_TRUE(list.isNull() || !list->isVisible());
}

TEST_P(FileDialogLook, detailColumnsShowTheirTextWhole)
{
    runDialog([&](QFileDialog &dialog) {
        auto *details = dialog.findChild<QTreeView *>(QStringLiteral("treeView"));
        const QAbstractItemModel *model = details->model();
        const QModelIndex root = details->rootIndex();
        // A view item keeps three pixels of margin on either side of its text.
        constexpr int kTextMargins = 6;
        for (int column = 1; column < model->columnCount(root); ++column) {
            for (int row = 0; row < model->rowCount(root); ++row) {
                const QString text = model->index(row, column, root).data().toString();
                EXPECT_LE(details->fontMetrics().horizontalAdvance(text) + kTextMargins,
                          details->header()->sectionSize(column))
                    << "column " << column << ": " << text.toStdString();
            }
        }
    });
}

INSTANTIATE_TEST_SUITE_P(Dialogs, FileDialogLook,
                         ::testing::Values(FileDialogRow {"open", "Open", "vnx",
                                                          [](TForm1 &form) {
                                                              form.Open1->trigger();
                                                          }},
                                           FileDialogRow {"saveAs", "Save As", "vnx",
                                                          [](TForm1 &form) {
                                                              form.SaveAs1->trigger();
                                                          }},
                                           FileDialogRow {"exportPdf", "Export PDF", "pdf",
                                                          [](TForm1 &) {
                                                              PrintEnvironment().choosePdfFile();
                                                          }}),
                         [](const ::testing::TestParamInfo<FileDialogRow> &info) {
                             return std::string(info.param.name);
                         });

} // namespace
