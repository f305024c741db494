// Files and text dropped onto the main window: a design file opens, a picture becomes the
// picture, the title and contents boxes take text as text and hand files on to the window.
#include "FileListBox.h"
#include "NamedControl.h"
#include "NamedRows.h"
#include "Unit1.h"
#include "WrappingMemo.h"

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Picks which control gets the drag; targetWidget maps each value to a control of TForm1.
enum class Target { Frame, TitleBox, ContentsBox };
// Chooses the payload that data() builds: local files of a given kind, two files at once, bare
// text, or a web address given as both a URL and text.
enum class Dropped { Design, Picture, Folder, CueSheet, TextFile, TwoDesigns, PlainText, WebLink };
// The single effect a row expects; each check in the test compares the form against it, and
// Nothing means the form must stay untitled, with no picture and empty boxes.
enum class Outcome { DesignOpened, PictureChosen, TracksImported, TextInserted, Nothing };

// One row of the table below; name also becomes the suffix of the test's name, so it may hold only
// letters, digits and underscores.
struct DropCase
{
    const char *name;
    Target target;
    Dropped dropped;
    // offered is what the drag source allows; taken is whether the final drop event must come back
    // accepted.
    Qt::DropActions offered;
    bool taken;
    Outcome outcome;
};

// Copy, move and link together; rows that narrow this to link alone or move alone check which
// action the window settles on.
constexpr Qt::DropActions kFileManager = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;

// The contents box is reached through the memo's viewport, not the memo itself; the frame falls
// through to BitBtn2, and dragAndDrop then climbs from there to the nearest parent that takes
// drops.
QWidget *targetWidget(TForm1 &form, Target target)
{
    switch (target) {
    case Target::TitleBox:
        return control<QLineEdit>(form, "Edit1");
    case Target::ContentsBox:
        return control<WrappingMemo>(form, "Memo1")->viewport();
    case Target::Frame:
        break;
    }
    return form.BitBtn2;
}

struct DropResult
{
    // These defaults stand when the drag is refused at enter or move, so such a drag reports not
    // taken with IgnoreAction.
    bool taken = false;
    Qt::DropAction action = Qt::IgnoreAction;
};

// Drags the data over the widget and drops it there, as the window system's drag does: the
// events go to the widget or, when it takes no drops, to the nearest parent that does.
DropResult dragAndDrop(QWidget *widget, const QMimeData &data, Qt::DropActions offered)
{
    // The climb stops at the window even if the window takes no drops; the events then go to the
    // window and are expected to be refused.
    while (!widget->acceptDrops() && !widget->isWindow())
        widget = widget->parentWidget();
    // The centre of the widget, e.g. a 100 by 40 widget gives (50, 20); the same point is used for
    // all three events.
    const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
    QDragEnterEvent enter(at.toPoint(), offered, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &enter);
    DropResult result;
    // A refused enter ends the drag here, as in a real drag: no move or drop is sent.
    if (!enter.isAccepted())
        return result;
    QDragMoveEvent move(at.toPoint(), offered, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
    if (!move.isAccepted())
        return result;
    // Unlike the enter and move events, the drop event takes a QPointF.
    QDropEvent drop(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &drop);
    // Both are read after the handler has run, so they report what the window decided, not what
    // was offered.
    result.taken = drop.isAccepted();
    result.action = drop.dropAction();
    return result;
}

class DropOntoWindow : public ::testing::TestWithParam<DropCase>
{
protected:
    void SetUp() override
    {
        // Each test gets its own folder: two designs, a picture copied from the test data, a
        // folder holding one FLAC track, a cue sheet and a text file.
        ASSERT_TRUE(dir.isValid());
        std::ofstream(path("dropped.vnx").toStdString()) << "[title]\ntext=Dropped\n";
        std::ofstream(path("other.vnx").toStdString()) << "[title]\ntext=Other\n";
        ASSERT_TRUE(QFile::copy(QStringLiteral(CDV_TEST_DATA_DIR "/render-picture.bmp"),
                                path("cover.bmp")));
        QDir(dir.path()).mkdir("album");
        ASSERT_TRUE(QFile::copy(QStringLiteral(CDV_TEST_DATA_DIR "/tracks/multidisc/a.flac"),
                                path("album/a.flac")));
        // The cue sheet names a WAVE file that is never created; the import is still expected to
        // take the title and the one track from the sheet's own lines.
        std::ofstream(path("album.cue").toStdString())
            << "TITLE \"Low\"\nPERFORMER \"Bowie\"\nFILE \"gone.wav\" WAVE\n"
               "TRACK 01 AUDIO\nTITLE \"Speed of Life\"\nINDEX 01 00:00:00\n";
        std::ofstream(path("notes.txt").toStdString()) << "notes\n";
        // Shown so the controls are laid out and have the sizes dragAndDrop aims at.
        form.show();
    }

    QString path(const QString &name) const { return dir.filePath(name); }

    // Returns a fresh payload owned by the caller, who must keep it alive until the drop is over,
    // since the events only point at it.
    std::unique_ptr<QMimeData> data(Dropped dropped) const
    {
        auto mime = std::make_unique<QMimeData>();
        // Sets one local file URL per name, plus the first path as text, so every file row also
        // carries text that a text box could take.
        const auto files = [&](const QStringList &names) {
            QList<QUrl> urls;
            for (const QString &name : names)
                urls << QUrl::fromLocalFile(path(name));
            mime->setUrls(urls);
            // File managers offer the paths as text as well.
            mime->setText(path(names.first()));
        };
        switch (dropped) {
        case Dropped::Design:
            files({"dropped.vnx"});
            break;
        case Dropped::Picture:
            files({"cover.bmp"});
            break;
        case Dropped::Folder:
            files({"album"});
            break;
        case Dropped::CueSheet:
            files({"album.cue"});
            break;
        case Dropped::TextFile:
            files({"notes.txt"});
            break;
        case Dropped::TwoDesigns:
            files({"dropped.vnx", "other.vnx"});
            break;
        case Dropped::PlainText:
            mime->setText("Hello");
            break;
        // A web URL is not a local file: the rows expect the title box to take it as text and the
        // frame to refuse it.
        case Dropped::WebLink:
            mime->setUrls({QUrl("https://example.org/Hello")});
            mime->setText("https://example.org/Hello");
            break;
        }
        return mime;
    }

    // Declared before form, so the form is destroyed first and the temporary files outlive it.
    QTemporaryDir dir;
    TForm1 form;
};

TEST_P(DropOntoWindow, RunsWhatTheDroppedDataIsFor)
{
    const DropCase &row = GetParam();
    const std::unique_ptr<QMimeData> mime = data(row.dropped);

    // The drag ends before any command runs, so the result only tells whether the drop was taken
    // and with which action.
    const DropResult result = dragAndDrop(targetWidget(form, row.target), *mime, row.offered);
    QTest::qWait(50); // the command runs after the drop has ended

    EXPECT_EQ(result.taken, row.taken);
    if (row.taken) {
        // Offering only a move is refused outright (see the move-only row), so a taken drop must
        // have settled on copy or link.
        EXPECT_NE(result.action, Qt::MoveAction); // a move would delete the user's file
    }
    const bool opened = row.outcome == Outcome::DesignOpened;
    // The status panel shows the opened design's path, and "Untitled" in every other case.
    EXPECT_EQ(form.statusPanelText(), opened ? path("dropped.vnx") : QString("Untitled"));
    const bool picked = row.outcome == Outcome::PictureChosen;
    // A chosen picture shows in the design, the file list, the placement, a radio button and the
    // current page; for every other outcome each must stay at its empty default.
    EXPECT_EQ(form.design().imagePath(), picked ? path("cover.bmp").toStdString() : "");
    EXPECT_EQ(form.design().picture() != nullptr, picked);
    EXPECT_EQ(form.FileListBox1->fileName(), picked ? path("cover.bmp") : QString());
    EXPECT_EQ(form.design().imagePlacement(),
              picked ? ImagePlacement::FolderOnly : ImagePlacement::None);
    EXPECT_EQ(form.RadioButton10->isChecked(), picked);
    const bool imported = row.outcome == Outcome::TracksImported;
    // The placement's change, as if chosen; an import is a change of its own.
    EXPECT_EQ(form.design().modified(), picked || imported);
    // Choosing a picture switches to the picture page; every other case leaves the first page
    // showing.
    EXPECT_EQ(form.PageControl1->currentWidget(), picked ? form.TabSheet3 : form.TabSheet1);

    // The boxes hold the opened design's text, the dropped text, or nothing.
    const bool text = row.outcome == Outcome::TextInserted;
    const QString title = control<QLineEdit>(form, "Edit1")->text();
    const QString contents = control<WrappingMemo>(form, "Memo1")->toPlainText();
    // The title box and the design's title must agree in every row, whether or not anything
    // changed.
    EXPECT_EQ(form.design().title(), title.toStdString());
    if (text && row.target == Target::TitleBox) {
        EXPECT_TRUE(title.contains("Hello")) << title.toStdString();
    } else if (imported) {
        // A folder import takes its title from the track's tags, and a cue sheet import from the
        // sheet's performer and title, joined with " - ".
        EXPECT_EQ(title, row.dropped == Dropped::Folder ? "Band - Double" : "Bowie - Low");
    } else {
        EXPECT_EQ(title, opened ? "Dropped" : "");
    }
    if (text && row.target == Target::ContentsBox) {
        EXPECT_TRUE(contents.contains("Hello")) << contents.toStdString();
    } else if (imported) {
        // Imports are checked on the design rather than the memo: one numbered line per track,
        // with a duration for the folder's track and none for the cue sheet's.
        EXPECT_EQ(form.design().contents(),
                  std::vector<std::string> {row.dropped == Dropped::Folder
                                                ? "1. Second Disc Opener  0:01"
                                                : "1. Speed of Life"});
    } else {
        EXPECT_EQ(contents, "");
    }
}

// The last argument names each instance after its row, so a failure shows which drop went wrong.
INSTANTIATE_TEST_SUITE_P(
    Rows, DropOntoWindow,
    ::testing::Values(DropCase {"design_on_the_frame", Target::Frame, Dropped::Design, kFileManager,
                                true, Outcome::DesignOpened},
                      DropCase {"design_on_the_title_box", Target::TitleBox, Dropped::Design,
                                kFileManager, true, Outcome::DesignOpened},
                      DropCase {"design_on_the_contents_box", Target::ContentsBox, Dropped::Design,
                                kFileManager, true, Outcome::DesignOpened},
                      DropCase {"design_offered_as_a_link", Target::Frame, Dropped::Design,
                                Qt::LinkAction, true, Outcome::DesignOpened},
                      DropCase {"design_offered_only_as_a_move", Target::Frame, Dropped::Design,
                                Qt::MoveAction, false, Outcome::Nothing},
                      DropCase {"picture_on_the_frame", Target::Frame, Dropped::Picture,
                                kFileManager, true, Outcome::PictureChosen},
                      DropCase {"picture_on_the_contents_box", Target::ContentsBox,
                                Dropped::Picture, kFileManager, true, Outcome::PictureChosen},
                      DropCase {"two_designs", Target::Frame, Dropped::TwoDesigns, kFileManager,
                                false, Outcome::Nothing},
                      DropCase {"folder_on_the_frame", Target::Frame, Dropped::Folder, kFileManager,
                                true, Outcome::TracksImported},
                      DropCase {"folder_on_the_contents_box", Target::ContentsBox, Dropped::Folder,
                                kFileManager, true, Outcome::TracksImported},
                      DropCase {"cue_sheet_on_the_frame", Target::Frame, Dropped::CueSheet,
                                kFileManager, true, Outcome::TracksImported},
                      DropCase {"other_file_on_the_title_box_is_not_typed", Target::TitleBox,
                                Dropped::TextFile, kFileManager, false, Outcome::Nothing},
                      DropCase {"other_file_on_the_contents_box_is_not_typed", Target::ContentsBox,
                                Dropped::TextFile, kFileManager, false, Outcome::Nothing},
                      DropCase {"plain_text_on_the_title_box", Target::TitleBox, Dropped::PlainText,
                                kFileManager, true, Outcome::TextInserted},
                      DropCase {"plain_text_on_the_contents_box", Target::ContentsBox,
                                Dropped::PlainText, kFileManager, true, Outcome::TextInserted},
                      DropCase {"plain_text_on_the_frame", Target::Frame, Dropped::PlainText,
                                kFileManager, false, Outcome::Nothing},
                      DropCase {"web_link_on_the_title_box_is_text", Target::TitleBox,
                                Dropped::WebLink, kFileManager, true, Outcome::TextInserted},
                      DropCase {"web_link_on_the_frame", Target::Frame, Dropped::WebLink,
                                kFileManager, false, Outcome::Nothing}),
    [](const auto &info) { return std::string(info.param.name); });

// box.exec() runs a nested event loop; the zero timer fires inside it, drops a design on the frame
// while the dialog is up, then accepts the dialog so exec() returns.
TEST(DropWhileADialogIsOpen, IsNotTaken)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("dropped.vnx");
    std::ofstream(file.toStdString()) << "[title]\ntext=Dropped\n";
    TForm1 form;
    form.show();
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(file)});

    QMessageBox box(QMessageBox::Information, "Busy", "A dialog", QMessageBox::Ok, &form);
    DropResult result;
    QTimer::singleShot(0, &box, [&] {
        // result is captured by reference, so the value set inside the nested loop is the one
        // checked below.
        result = dragAndDrop(form.BitBtn2, mime, kFileManager);
        box.accept();
    });
    box.exec();
    QTest::qWait(50);

    EXPECT_FALSE(result.taken);
    // The refused drop must not open the design even after pending events have run.
    EXPECT_EQ(form.statusPanelText(), "Untitled");
}

} // namespace
