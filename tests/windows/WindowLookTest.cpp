// How the windows look: captions shown whole, long paths elided, file dialogs left tidy, the
// focus shown on every control that takes it.
#include "AppText.h"
#include "ClickableControls.h"
#include "CommandGuard.h"
#include "DirectoryListBox.h"
#include "DiscPageWidget.h"
#include "DriveComboBox.h"
#include "ElidingLabel.h"
#include "FileListBox.h"
#include "NamedControl.h"
#include "NamedRows.h"
#include "ReportOperations.h"
#include "Unit1.h"
#include "WrappingMemo.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QFile>
#include <QFileDialog>
#include <QFont>
#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace {

struct CaptionRow
{
    const char *name;
    std::function<void()> show;
};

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

TEST(StatusBarPath, lineBreakInTheNameShowsAsASymbolOnOneLine)
{
    TForm1 form;
    form.show();
    const QString path = QStringLiteral("/tmp/Side A\nSide B\r\n\tlive.vnx");
    form.design().setFileName(path.toStdString());

    const ElidingLabel *panel = form.statusPanel();
    EXPECT_EQ(form.statusPanelText(), path);
    EXPECT_EQ(panel->text(), QStringLiteral("/tmp/Side A\u23ceSide B\u23ce\u2409live.vnx"));
    EXPECT_TRUE(panel->toolTip().isEmpty()) << "shown whole";
}

// An error box that names a very long path fits the screen: the path is elided in the middle,
// keeping its start and its file name.
struct LongNameRow
{
    const char *name;
    QString path;
};

class ErrorBoxLongName : public ::testing::TestWithParam<LongNameRow>
{
};

TEST_P(ErrorBoxLongName, isElidedInTheMiddleAndTheBoxFitsTheScreen)
{
    const QString &path = GetParam().path;
    QString text;
    QSize size;
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        text = box->text();
        size = box->frameGeometry().size();
        box->button(QMessageBox::Ok)->click();
    });
    showErrorBox(QStringLiteral("Cannot open file ") + path);
    EXPECT_TRUE(text.startsWith(QStringLiteral("Cannot open file /home/someone/")))
        << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("cover.bmp."))) << text.toStdString();
    EXPECT_TRUE(text.contains(QChar(0x2026))) << text.toStdString();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_LE(size.width(), screen.width());
    EXPECT_LE(size.height(), screen.height());
}

QString longPath(const QString &folder, int folders)
{
    QString path = QStringLiteral("/home/someone");
    for (int i = 0; i < folders; ++i)
        path += QLatin1Char('/') + folder + QString::number(i);
    return path + QStringLiteral("/cover.bmp");
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, ErrorBoxLongName,
    ::testing::Values(
        LongNameRow {"one_word_of_4000_characters", longPath(QString(250, QLatin1Char('x')), 16)},
        LongNameRow {"many_words", longPath(QStringLiteral("a folder with a name of words "), 130)},
        LongNameRow {"one_folder_name_of_255_characters",
                     longPath(QString(254, QLatin1Char('y')), 1)}),
    [](const ::testing::TestParamInfo<LongNameRow> &info) { return std::string(info.param.name); });

struct FileDialogRow
{
    const char *name;
    const char *title;
    const char *extension;
    // Opens the dialog from the window, as the user does, and returns when it has closed.
    std::function<void(TForm1 &)> open;
};

// The main window shown and active, with a folder of its own for files, for a table of rows.
template<typename Row> class ActiveMainWindow : public ::testing::TestWithParam<Row>
{
protected:
    TForm1 form;
    QTemporaryDir folder;

    void SetUp() override
    {
        form.show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }
};

class FileDialogLook : public ActiveMainWindow<FileDialogRow>
{
protected:
    void SetUp() override
    {
        ActiveMainWindow::SetUp();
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

// Focus: each control that takes the keyboard focus looks different while it has it, also
// when the focus came without a key (at start-up, by a click), as Print's does at start-up.

struct FocusRow
{
    const char *name;
    QWidget *TForm1::*page;
    QWidget *(*control)(TForm1 &);
    // The folder the Image page's file list shows: none, or one with a bitmap in it.
    enum class Folder { Empty, WithABitmap } folder = Folder::Empty;
};

class FocusRing : public ActiveMainWindow<FocusRow>
{
protected:
    void SetUp() override
    {
        ActiveMainWindow::SetUp();
        if (GetParam().folder == FocusRow::Folder::WithABitmap) {
            QImage bitmap(4, 4, QImage::Format_RGB32);
            bitmap.fill(Qt::red);
            ASSERT_TRUE(bitmap.save(folder.filePath(QStringLiteral("a.bmp")), "BMP"));
        }
        ASSERT_TRUE(form.FileListBox1->setDirectory(folder.path()));
        // The Image page's lists take the focus only while a placement uses the picture.
        form.RadioButton12->setChecked(true);
        form.PageControl1->setCurrentWidget(form.*GetParam().page);
    }
};

TEST_P(FocusRing, isShownWhereTheFocusIs)
{
    QWidget *control = GetParam().control(form);
    ASSERT_TRUE(control->isEnabled() && control->isVisible());
    ASSERT_NE(control->focusPolicy(), Qt::NoFocus);
    QWidget *elsewhere = control == form.BitBtn3 ? form.BitBtn2 : form.BitBtn3;

    // A framed control shows it on its frame: its inside, where a text cursor blinks, is not
    // looked at.
    const auto *framed = qobject_cast<const QFrame *>(control);
    const int frame = framed ? framed->frameWidth() : 0;
    const auto looks = [control, frame] {
        QImage image = control->grab().toImage();
        if (frame > 0) {
            QPainter painter(&image);
            painter.fillRect(
                QRect(QPoint(0, 0), control->size()).adjusted(frame, frame, -frame, -frame),
                Qt::black);
        }
        return image;
    };

    elsewhere->setFocus(Qt::OtherFocusReason);
    const QImage without = looks();
    // As a click gives it: no key has moved the focus in this window yet.
    control->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(control->hasFocus());
    const QImage with = looks();
    EXPECT_NE(with, without) << "nothing shows that " << GetParam().name << " has the focus";
}

TEST(FocusRingAtStartUp, printButtonShowsItHasTheFocus)
{
    TForm1 form;
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    ASSERT_EQ(QApplication::focusWidget(), form.BitBtn1); // Space would print
    const QImage focused = form.BitBtn1->grab().toImage();
    form.BitBtn2->setFocus(Qt::OtherFocusReason);
    EXPECT_NE(form.BitBtn1->grab().toImage(), focused);
}

// The same on a real display under a window manager, in the pixels on screen: the manager
// activates the window, and the ring is there before any key. Offscreen it skips; the test
// windows_under_x runs it under Xvfb with openbox.
TEST(FocusRingAtStartUp, RealWindowShowsItOnThePrintButton)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X display";
    TForm1 form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    ASSERT_EQ(QApplication::focusWidget(), form.BitBtn1);
    const auto onScreen = [&form] {
        QTest::qWait(200); // painted and on the screen
        const QRect button(form.BitBtn1->mapTo(&form, QPoint(0, 0)), form.BitBtn1->size());
        return form.screen()
            ->grabWindow(form.winId(), button.x(), button.y(), button.width(), button.height())
            .toImage();
    };
    const QImage focused = onScreen();
    form.BitBtn2->setFocus(Qt::OtherFocusReason);
    EXPECT_NE(onScreen(), focused);
}

template<auto member> QWidget *widgetOf(TForm1 &form)
{
    return form.*member;
}

// A control's name as a template argument.
template<std::size_t N> struct ControlName
{
    constexpr ControlName(const char (&name)[N]) { std::copy_n(name, N, text); }
    char text[N];
};

template<ControlName name> QWidget *named(TForm1 &form)
{
    return control<QWidget>(form, name.text);
}

QWidget *pageTabs(TForm1 &form)
{
    return form.PageControl1->tabBar();
}

QWidget *discTitleChoice(TForm1 &form)
{
    return form.discPage()->titleButton(DiscTitle::AlongTop);
}

INSTANTIATE_TEST_SUITE_P(
    MainWindow, FocusRing,
    ::testing::Values(
        FocusRow {"print_button", &TForm1::TabSheet1, widgetOf<&TForm1::BitBtn1>},
        FocusRow {"preview_button", &TForm1::TabSheet1, widgetOf<&TForm1::BitBtn2>},
        FocusRow {"exit_button", &TForm1::TabSheet1, widgetOf<&TForm1::BitBtn3>},
        FocusRow {"page_tabs", &TForm1::TabSheet1, pageTabs},
        FocusRow {"title_box", &TForm1::TabSheet1, named<"Edit1">},
        FocusRow {"contents_box", &TForm1::TabSheet1, named<"Memo1">},
        FocusRow {"spine_title_box", &TForm1::TabSheet1, named<"SpineTitleComboBox1">},
        FocusRow {"colour_target", &TForm1::TabSheet2, named<"RadioButton2">},
        FocusRow {"swatch", &TForm1::TabSheet2, named<"ToolButton2">},
        FocusRow {"black_and_white_button", &TForm1::TabSheet2, named<"SpeedButton3">},
        FocusRow {"placement", &TForm1::TabSheet3, widgetOf<&TForm1::RadioButton12>},
        FocusRow {"drive_box", &TForm1::TabSheet3, widgetOf<&TForm1::DriveComboBox1>},
        FocusRow {"folder_list", &TForm1::TabSheet3, widgetOf<&TForm1::DirectoryListBox1>},
        FocusRow {"empty_file_list", &TForm1::TabSheet3, widgetOf<&TForm1::FileListBox1>},
        FocusRow {"file_list", &TForm1::TabSheet3, widgetOf<&TForm1::FileListBox1>,
                  FocusRow::Folder::WithABitmap},
        FocusRow {"filter_box", &TForm1::TabSheet3, widgetOf<&TForm1::FilterComboBox1>},
        FocusRow {"set_font_button", &TForm1::TabSheet4, widgetOf<&TForm1::Button1>},
        FocusRow {"alignment", &TForm1::TabSheet4, widgetOf<&TForm1::RadioButton13>},
        FocusRow {"disc_choice", &TForm1::TabSheet5, discTitleChoice}),
    [](const ::testing::TestParamInfo<FocusRow> &info) { return std::string(info.param.name); });

} // namespace
