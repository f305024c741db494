// Unsaved work is never dropped without a question: every command that drops the design (New,
// Open, Exit, the window's close box, Ctrl+Q) asks "Do you want to save first?" when the design
// differs from the file it was opened from, and does what the answer says.
#include "../support/DesignChanges.h"
#include "DesignFile.h"
#include "FileListBox.h"
#include "MainWindowSheets.h"
#include "ModalAnswers.h"
#include "NamedControl.h"
#include "Unit1.h"
#include "WrappingMemo.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>
#include <memory>
#include <tuple>

namespace {

// The commands that drop the design and are exercised by each row; CloseBox and CtrlQ reach the
// same question as Exit.
enum class Command { New, Open, Exit, CloseBox, CtrlQ };
// Each kind of edit made after opening; Nothing and TypedAndUndone leave the design equal to its
// file, so they must not bring up the question.
enum class Change {
    Nothing,
    TitleTyped,
    ContentsTyped,
    PicturePicked,
    ColourApplied,
    SpineTitleChosen,
    TypedAndUndone
};
enum class Reply { Yes, No, Cancel };

// Returns an empty array when the file cannot be opened, so a missing file still compares unequal
// to the saved bytes.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A design opened from a file, with its picture on both pieces; a second design to open.
class UnsavedWork : public ::testing::TestWithParam<std::tuple<Command, Change, Reply>>
{
protected:
    QTemporaryDir temp;
    QString pics = temp.filePath(QStringLiteral("pics"));
    QString startFile = temp.filePath(QStringLiteral("start.vnx"));
    QString otherFile = temp.filePath(QStringLiteral("other.vnx"));
    // A snapshot of start.vnx taken right after it is written; the test compares the file against
    // it to tell whether Yes really saved.
    QByteArray startBytes;
    std::unique_ptr<TForm1> form;

    // A fatal assertion here stops the test body from running, so every row starts from an opened,
    // unmodified design.
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(pics));
        // Two 8×8 bitmaps. The design opens with a.bmp, and PicturePicked later chooses b.bmp, so
        // the pick is a real change.
        for (const auto &[name, colour] : {std::pair {"a.bmp", Qt::red}, {"b.bmp", Qt::blue}}) {
            QImage image(8, 8, QImage::Format_RGB32);
            image.fill(colour);
            ASSERT_TRUE(image.save(pics + '/' + name, "BMP"));
        }
        CaseDesign start;
        start.takeTitle("Start");
        start.takeContents({"One", "Two"});
        changeFields(start, [&](DesignFields &f) { f.imagePlacement = ImagePlacement::Both; });
        start.setImagePath((pics + "/a.bmp").toStdString());
        writeDesignFile(start, startFile.toStdString());
        CaseDesign other;
        other.takeTitle("Other");
        writeDesignFile(other, otherFile.toStdString());
        // Read after writeDesignFile has finished, so the snapshot holds exactly what Open will
        // load.
        startBytes = fileBytes(startFile);

        form = std::make_unique<TForm1>();
        form->show();
        // The answers object lives only until SetUp ends, and Open here consumes its one file
        // choice.
        ModalAnswers modals({chooseFile(startFile)});
        form->Open1->trigger();
        ASSERT_EQ(form->design().title(), "Start");
        ASSERT_EQ(form->design().imagePath(), (pics + "/a.bmp").toStdString());
        ASSERT_FALSE(form->design().modified());
    }

    // Performs the edit through the same widgets a user would. Each branch that checks the design
    // asserts that the edit actually reached it, so a row cannot pass because the edit was
    // silently lost.
    void make(Change change)
    {
        switch (change) {
        case Change::Nothing:
            break;
        case Change::TitleTyped:
            control<QLineEdit>(*form, "Edit1")->setFocus();
            // The argument false moves the cursor without selecting, so the keys append " Live" to
            // "Start" instead of replacing it.
            control<QLineEdit>(*form, "Edit1")->end(false);
            QTest::keyClicks(control<QLineEdit>(*form, "Edit1"), QStringLiteral(" Live"));
            break;
        case Change::ContentsTyped:
            control<WrappingMemo>(*form, "Memo1")->setFocus();
            control<WrappingMemo>(*form, "Memo1")->moveCursor(QTextCursor::End);
            QTest::keyClick(control<WrappingMemo>(*form, "Memo1"), Qt::Key_Return);
            QTest::keyClicks(control<WrappingMemo>(*form, "Memo1"), QStringLiteral("Three"));
            break;
        case Change::PicturePicked: {
            // The list box is on TabSheet3, which is shown first so the item's rectangle can be
            // clicked.
            form->PageControl1->setCurrentWidget(form->TabSheet3);
            const QList<QListWidgetItem *> found
                = form->FileListBox1->findItems(QStringLiteral("b.bmp"), Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1);
            // visualItemRect gives the item's rectangle in viewport coordinates, which is why the
            // click is sent to the viewport.
            QTest::mouseClick(form->FileListBox1->viewport(), Qt::LeftButton, {},
                              form->FileListBox1->visualItemRect(found.first()).center());
            ASSERT_EQ(form->design().imagePath(), (pics + "/b.bmp").toStdString());
            break;
        }
        case Change::ColourApplied:
            form->PageControl1->setCurrentWidget(form->TabSheet2);
            colorsSheet(*form).ToolButtonMouseDown(9); // red
            colorsSheet(*form).ToolButton2MouseUp();
            break;
        case Change::SpineTitleChosen:
            control<QComboBox>(*form, "SpineTitleComboBox1")->setCurrentIndex(1);
            ASSERT_EQ(form->design().spineTitle(), SpineTitle::TopToBottom);
            break;
        // Types "x" and then undoes it with Ctrl+Z. The contents end equal to the file's lines
        // again, so this case expects no question.
        case Change::TypedAndUndone:
            control<WrappingMemo>(*form, "Memo1")->setFocus();
            control<WrappingMemo>(*form, "Memo1")->moveCursor(QTextCursor::End);
            QTest::keyClicks(control<WrappingMemo>(*form, "Memo1"), QStringLiteral("x"));
            ASSERT_NE(form->design().contents(), (std::vector<std::string> {"One", "Two"}));
            QTest::keyClick(control<WrappingMemo>(*form, "Memo1"), Qt::Key_Z, Qt::ControlModifier);
            ASSERT_EQ(form->design().contents(), (std::vector<std::string> {"One", "Two"}));
            break;
        }
    }

    void run(Command command)
    {
        switch (command) {
        case Command::New:
            form->New1->trigger();
            break;
        case Command::Open:
            form->Open1->trigger();
            break;
        case Command::Exit:
            form->Exit1->trigger();
            break;
        case Command::CloseBox:
            // As the window manager closes it: a close event from the platform window.
            form->windowHandle()->close();
            break;
        case Command::CtrlQ:
            // With the focus where the change was typed.
            form->activateWindow();
            // Waits for the window to become active; the Ctrl+Q key press is only delivered once
            // it is.
            ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
            QTest::keyClick(form->windowHandle(), Qt::Key_Q, Qt::ControlModifier);
            break;
        }
    }
};

// Builds an answer that clicks the button matching the reply, e.g. Cancel gives
// QMessageBox::Cancel. A modal that is not a message box fails the row instead of being clicked.
Answer reply(Reply r)
{
    const QMessageBox::StandardButton button = r == Reply::Yes ? QMessageBox::Yes
        : r == Reply::No                                       ? QMessageBox::No
                                                               : QMessageBox::Cancel;
    return [button](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        ASSERT_NE(box, nullptr) << "not the question";
        box->button(button)->click();
    };
}

TEST_P(UnsavedWork, AsksBeforeDroppingChangesAndFollowsTheAnswer)
{
    const auto [command, change, answer] = GetParam();
    make(change);
    // The question is expected only when the design differs from its file. With Change::Nothing or
    // TypedAndUndone no reply is queued, whatever the row's Reply is.
    const bool asks = change != Change::Nothing && change != Change::TypedAndUndone;
    // For example, title_typed with cancel gives asks true and goesOn false, while nothing_changed
    // with cancel gives asks false and goesOn true.
    const bool goesOn = !asks || answer != Reply::Cancel;
    // The fields after the edit; a cancelled command must leave them exactly as they are.
    const DesignFields edited = form->design().fields();

    std::vector<Answer> answers;
    if (asks)
        answers.push_back(reply(answer));
    // Open asks for a file only after getting past the question, so the file choice is queued
    // after the reply and only when the command goes on.
    if (command == Command::Open && goesOn)
        answers.push_back(chooseFile(otherFile));
    {
        // Scoped to this block so the answers end before the results are checked.
        ModalAnswers modals(answers);
        run(command);
        // Exit, the close box and Ctrl+Q all expect the same "Exit..." caption.
        const QString caption = command == Command::New ? QStringLiteral("New...")
            : command == Command::Open                  ? QStringLiteral("Open...")
                                                        : QStringLiteral("Exit...");
        if (asks) {
            EXPECT_TRUE(modals.seen(0).seen) << "no question";
            EXPECT_EQ(modals.seen(0).title, caption);
            EXPECT_EQ(modals.seen(0).text, "Do you want to save first?");
        }
    }

    // Yes writes the changes to the design's file before the command goes on.
    EXPECT_EQ(fileBytes(startFile) != startBytes, asks && answer == Reply::Yes);
    // After Cancel the window must stay open and the edit must survive unchanged.
    if (!goesOn) {
        EXPECT_TRUE(form->isVisible());
        EXPECT_TRUE(form->design().fields() == edited) << "Cancel changed the design";
        return;
    }
    // Having gone on, New leaves an empty untitled design and Open loads other.vnx. The three
    // closing commands all hide the window.
    switch (command) {
    case Command::New:
        EXPECT_EQ(form->design().title(), "");
        EXPECT_EQ(form->design().fileName(), kUntitled);
        break;
    case Command::Open:
        EXPECT_EQ(form->design().title(), "Other");
        EXPECT_EQ(form->design().fileName(), otherFile.toStdString());
        break;
    case Command::Exit:
    case Command::CloseBox:
    case Command::CtrlQ:
        EXPECT_FALSE(form->isVisible());
        break;
    }
}

// Each table is indexed by enumerator value, so its order must follow the enum's declaration
// order. A new enumerator needs a name added at the same position.
const char *const kCommandNames[] = {"new", "open", "exit", "close_box", "ctrl_q"};
const char *const kChangeNames[]
    = {"nothing_changed", "title_typed",        "contents_typed",  "picture_picked",
       "colour_applied",  "spine_title_chosen", "typed_and_undone"};
const char *const kReplyNames[] = {"yes", "no", "cancel"};

void PrintTo(Command command, std::ostream *out)
{
    *out << kCommandNames[static_cast<int>(command)];
}

void PrintTo(Change change, std::ostream *out)
{
    *out << kChangeNames[static_cast<int>(change)];
}

void PrintTo(Reply reply, std::ostream *out)
{
    *out << kReplyNames[static_cast<int>(reply)];
}

// Joins the three names into the row's name, e.g. open_title_typed_cancel.
std::string rowName(const ::testing::TestParamInfo<UnsavedWork::ParamType> &info)
{
    const auto [command, change, answer] = info.param;
    return std::string(kCommandNames[static_cast<int>(command)]) + '_'
        + kChangeNames[static_cast<int>(change)] + '_' + kReplyNames[static_cast<int>(answer)];
}

// Every combination of the three value lists is run: 5 commands × 7 changes × 3 replies gives 105
// rows.
INSTANTIATE_TEST_SUITE_P(
    MainWindow, UnsavedWork,
    ::testing::Combine(::testing::Values(Command::New, Command::Open, Command::Exit,
                                         Command::CloseBox, Command::CtrlQ),
                       ::testing::Values(Change::Nothing, Change::TitleTyped, Change::ContentsTyped,
                                         Change::PicturePicked, Change::ColourApplied,
                                         Change::SpineTitleChosen, Change::TypedAndUndone),
                       ::testing::Values(Reply::Yes, Reply::No, Reply::Cancel)),
    rowName);

// The box wraps an opened file's long line at its width on screen only: the design still holds
// the one line, and there is no change of the user's.
TEST(UnsavedWorkWrapping, AnOpenedLongLineWrappedByTheBoxIsNoChange)
{
    QTemporaryDir temp;
    const QString file = temp.filePath(QStringLiteral("long.vnx"));
    CaseDesign long_;
    long_.takeTitle("Long");
    long_.takeContents({"A very long line of contents that the box cannot show on one line at its "
                        "width and therefore wraps at word boundaries"});
    writeDesignFile(long_, file.toStdString());
    TForm1 form;
    form.show();
    {
        ModalAnswers modals({chooseFile(file)});
        form.Open1->trigger();
    }
    // More than one shown line proves the box wrapped the text, while the next assertion proves
    // the design still holds the single original line.
    ASSERT_GT(control<WrappingMemo>(form, "Memo1")->shownLines().size(), 1)
        << "the box did not wrap the line";
    ASSERT_EQ(form.design().contents(), long_.contents());
    // No answers are queued, so Exit has to close the window without asking anything.
    ModalAnswers none({});
    form.Exit1->trigger();
    EXPECT_FALSE(form.isVisible());
}

} // namespace
