/*
 * Checks the main window's text page as a user meets it: layout, tab order and accelerators, and
 * typing that reaches the design's title and contents without setting modified. It also covers the
 * spine title choice, which does set modified, and the wrapping contents memo, whose screen wrap
 * never splits a design line. Each test works on a fresh TForm1, finds controls by object name and
 * reads results back through form.design(). Design files are written with CRLF into temporary
 * folders and brought in by readDesignFile or through Open1 and SaveAs1, with ModalAnswers
 * answering their dialogs in order. linesOnScreen reads the memo's own text layout so screen lines
 * can be set against contents().
 */
#include "ContentsLines.h"
#include "DesignFile.h"
#include "FormTable.h"
#include "ModalAnswers.h"
#include "NamedControl.h"
#include "TextSheet.h"
#include "Unit1.h"
#include "WrappingMemo.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace {

// Binary mode lets the "\r\n" line ends reach the file unchanged; the stream closes when the
// function returns.
void writeFile(const QString &path, const std::string &text)
{
    std::ofstream out(path.toStdString(), std::ios::binary);
    out << text;
}

class TextPageTest : public ::testing::Test
{
protected:
    TForm1 form;

    // The lines the box's own layout shows on screen.
    QStringList linesOnScreen()
    {
        QStringList lines;
        QTextDocument *doc = control<WrappingMemo>(form, "Memo1")->document();
        for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
            // The rectangle is asked for only so the block gets laid out; without it, a block
            // never laid out, as before the window shows, can report no lines.
            doc->documentLayout()->blockBoundingRect(block);
            const QTextLayout *layout = block.layout();
            // Each screen line is a slice of the block's text, so the space a wrap breaks after
            // stays at the end of its line, and an empty block gives one empty line.
            for (int i = 0; i < layout->lineCount(); ++i)
                lines << block.text().mid(layout->lineAt(i).textStart(),
                                          layout->lineAt(i).textLength());
        }
        return lines;
    }

    std::vector<std::string> contents() const { return form.design().contents(); }
};

TEST_F(TextPageTest, laidOutAsTheFormSays)
{
    form.show();
    form.activateWindow();
    // Waits for the window to be active so geometry and the tab chain are the ones on screen.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    const std::vector<FormRow> rows = rowsOf(form, TextSheet::places());
    expectAsTheFormSays(rows);
    EXPECT_EQ(namesOf(tabStopsWithin(form.TabSheet1, control<QLineEdit>(form, "Edit1")), rows),
              (std::vector<std::string> {"Edit1", "Memo1", "SpineTitleComboBox1"}));
    EXPECT_EQ(control<QLabel>(form, "Label1")->buddy(), control<QLineEdit>(form, "Edit1"));
    EXPECT_EQ(control<QLabel>(form, "Label2")->buddy(), control<WrappingMemo>(form, "Memo1"));
    EXPECT_EQ(control<QLabel>(form, "SpineTitleLabel1")->buddy(),
              control<QComboBox>(form, "SpineTitleComboBox1"));
    // The label stands level with its choice, both on the page.
    EXPECT_EQ(control<QLabel>(form, "SpineTitleLabel1")->geometry().center().y(),
              control<QComboBox>(form, "SpineTitleComboBox1")->geometry().center().y());
    EXPECT_TRUE(form.TabSheet1->rect().contains(
        control<QComboBox>(form, "SpineTitleComboBox1")->geometry()));
    QStringList choices;
    for (int i = 0; i < control<QComboBox>(form, "SpineTitleComboBox1")->count(); ++i)
        choices << control<QComboBox>(form, "SpineTitleComboBox1")->itemText(i);
    EXPECT_EQ(choices, QStringList({"Stacked letters", "Top to bottom", "Bottom to top"}));
    EXPECT_EQ(control<QComboBox>(form, "SpineTitleComboBox1")->currentIndex(), 0);
    // QLineEdit's default limit is 32767 characters, so a limit above a million means the form
    // raised it.
    EXPECT_GT(control<QLineEdit>(form, "Edit1")->maxLength(), 1000000) << "no length limit";
    // No scroll bars, and Tab leaves the memo instead of typing a tab into the contents.
    EXPECT_EQ(control<WrappingMemo>(form, "Memo1")->horizontalScrollBarPolicy(),
              Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(control<WrappingMemo>(form, "Memo1")->verticalScrollBarPolicy(),
              Qt::ScrollBarAlwaysOff);
    EXPECT_TRUE(control<WrappingMemo>(form, "Memo1")->tabChangesFocus());
}

TEST_F(TextPageTest, acceleratorsMoveTheFocus)
{
    form.show();
    // Alt+letter reaches a label's buddy only while the form is the active window.
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QTest::keyClick(&form, Qt::Key_C, Qt::AltModifier);
    EXPECT_TRUE(control<WrappingMemo>(form, "Memo1")->hasFocus());
    QTest::keyClick(&form, Qt::Key_T, Qt::AltModifier);
    EXPECT_TRUE(control<QLineEdit>(form, "Edit1")->hasFocus());
}

TEST_F(TextPageTest, typingGoesIntoTheDesignAndNeverSetsModified)
{
    form.show();
    QTest::keyClicks(control<QLineEdit>(form, "Edit1"), QStringLiteral("Best of"));
    EXPECT_EQ(form.design().title(), "Best of");

    QTest::keyClicks(control<WrappingMemo>(form, "Memo1"), QStringLiteral("One"));
    QTest::keyClick(control<WrappingMemo>(form, "Memo1"), Qt::Key_Return);
    QTest::keyClicks(control<WrappingMemo>(form, "Memo1"), QStringLiteral("Two"));
    EXPECT_EQ(contents(), (std::vector<std::string> {"One", "Two"}));
    QTest::keyClick(control<WrappingMemo>(form, "Memo1"), Qt::Key_Return);
    // The Return leaves an empty line at the end of the box, and the design leaves that line out.
    EXPECT_EQ(contents(), (std::vector<std::string> {"One", "Two"}))
        << "an empty last line is not an entry";
    // Shift+Return on that empty line makes it count, so the design gains an empty third entry.
    QTest::keyClick(control<WrappingMemo>(form, "Memo1"), Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(contents(), (std::vector<std::string> {"One", "Two", ""}));
    EXPECT_FALSE(form.design().modified());
}

// The spine title is an edit of the design like an alignment: a choice sets modified, New
// stacks the letters again, and Open shows the file's choice.
TEST_F(TextPageTest, spineTitleChoiceSetsModifiedAndNewAndOpenShowTheDesigns)
{
    form.show();
    // Index 1 is Top to bottom and index 2 Bottom to top, the order of the choices.
    control<QComboBox>(form, "SpineTitleComboBox1")->setCurrentIndex(1);
    EXPECT_EQ(form.design().spineTitle(), SpineTitle::TopToBottom);
    EXPECT_TRUE(form.design().modified());
    control<QComboBox>(form, "SpineTitleComboBox1")->setCurrentIndex(2);
    EXPECT_EQ(form.design().spineTitle(), SpineTitle::BottomToTop);

    // resetToNew is called on the design alone, yet the box returns to index 0, so the box follows
    // the design.
    form.design().resetToNew();
    EXPECT_EQ(control<QComboBox>(form, "SpineTitleComboBox1")->currentIndex(), 0);
    EXPECT_EQ(form.design().spineTitle(), SpineTitle::Stacked);
    EXPECT_FALSE(form.design().modified());
    // Picking the index already shown must not set modified.
    control<QComboBox>(form, "SpineTitleComboBox1")->setCurrentIndex(0);
    EXPECT_FALSE(form.design().modified()) << "the choice the design has is no change";

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("turned.vnx"));
    // spine=bottom-to-top in the file shows as index 2 once Open reads it.
    writeFile(path, "[title]\r\ntext=Turned\r\nspine=bottom-to-top\r\n");
    ModalAnswers modals({chooseFile(path)});
    form.Open1->trigger();
    EXPECT_EQ(control<QComboBox>(form, "SpineTitleComboBox1")->currentIndex(), 2);
    EXPECT_EQ(form.design().spineTitle(), SpineTitle::BottomToTop);
    EXPECT_FALSE(form.design().modified());
    // hasUnsavedChanges follows the design: false right after Open, true after one more choice.
    EXPECT_FALSE(form.hasUnsavedChanges());
    control<QComboBox>(form, "SpineTitleComboBox1")->setCurrentIndex(1);
    EXPECT_TRUE(form.hasUnsavedChanges());
}

TEST_F(TextPageTest, longParagraphIsOneLineThatTheBoxWrapsOnScreen)
{
    form.show();
    const QString paragraph = QStringLiteral(
        "Recorded live at the harbour festival in the summer of 1999 with the whole band and "
        "a brass section of twelve, on stage.");
    // At 120 characters the paragraph needs at least three lines in the box.
    ASSERT_EQ(paragraph.size(), 120);
    QTest::keyClicks(control<WrappingMemo>(form, "Memo1"), paragraph);

    EXPECT_EQ(contents(), std::vector<std::string> {paragraph.toStdString()})
        << "the box's wrap is no line end";
    const QStringList onScreen = linesOnScreen();
    ASSERT_GE(onScreen.size(), 3) << "the box wraps the paragraph on screen";
    // Every screen line but the last ends in a space, so the box broke only at word boundaries.
    for (qsizetype i = 0; i + 1 < onScreen.size(); ++i)
        EXPECT_TRUE(onScreen[i].endsWith(' '))
            << "wrapped at a word boundary: " << onScreen[i].toStdString();
    // Joined again, the screen lines give back the paragraph exactly, so wrapping neither drops
    // nor adds characters.
    EXPECT_EQ(onScreen.join(QString()), paragraph);
    EXPECT_EQ(control<WrappingMemo>(form, "Memo1")->shownLines(), onScreen);
}

TEST_F(TextPageTest, boxWrapsTheSameBeforeItIsFirstShown)
{
    const QString paragraph = QStringLiteral(
        "A paragraph that is put into the box before the window has ever been shown, so the "
        "box has not been laid out on screen yet");
    // The text goes in before the first show, so the box has never been sized by the screen.
    control<WrappingMemo>(form, "Memo1")->setPlainText(paragraph);
    const QStringList before = control<WrappingMemo>(form, "Memo1")->shownLines();
    EXPECT_GE(before.size(), 2);
    EXPECT_EQ(contents(), std::vector<std::string> {paragraph.toStdString()});
    form.show();
    // Emptying the box first makes the second setPlainText a real change, laid out afresh at the
    // shown size.
    control<WrappingMemo>(form, "Memo1")->setPlainText(QString());
    control<WrappingMemo>(form, "Memo1")->setPlainText(paragraph);
    EXPECT_EQ(control<WrappingMemo>(form, "Memo1")->shownLines(), before);
    EXPECT_EQ(contents(), std::vector<std::string> {paragraph.toStdString()});
}

TEST_F(TextPageTest, newAndOpenFillTheBoxes)
{
    form.show();
    QTest::keyClicks(control<QLineEdit>(form, "Edit1"), QStringLiteral("Typed"));
    QTest::keyClicks(control<WrappingMemo>(form, "Memo1"), QStringLiteral("typed contents"));

    form.design().resetToNew();
    EXPECT_EQ(control<QLineEdit>(form, "Edit1")->text(), "");
    EXPECT_EQ(control<WrappingMemo>(form, "Memo1")->toPlainText(), "");
    EXPECT_TRUE(form.design().contents().empty());
    EXPECT_TRUE(form.design().title().empty());

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("loaded.vnx"));
    // no=4 gives the count; entries 2 and 4 have empty values.
    writeFile(
        path,
        "[title]\r\ntext=Loaded title\r\n[cont]\r\nno=4\r\n1=Track 1\r\n2=\r\n3=Track 3\r\n4=\r\n");
    readDesignFile(form.design(), path.toStdString());
    EXPECT_EQ(control<QLineEdit>(form, "Edit1")->text(), "Loaded title");
    EXPECT_EQ(form.design().title(), "Loaded title");
    EXPECT_EQ(contents(), (std::vector<std::string> {"Track 1", "", "Track 3", ""}))
        << "the lines come back from the box as they were";
    // Five screen lines for four entries: the last entry is empty, and an empty last line is not
    // an entry, so the box ends with one more empty line to keep the fourth.
    EXPECT_EQ(linesOnScreen(), QStringList({"Track 1", "", "Track 3", "", ""}));
}

TEST_F(TextPageTest, loadedLineWiderThanTheBoxStaysOneLine)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("wide.vnx"));
    const std::string wide = "one two three four five six seven eight nine ten eleven twelve "
                             "thirteen fourteen fifteen sixteen seventeen";
    writeFile(path, "[cont]\r\nno=1\r\n1=" + wide + "\r\n");
    readDesignFile(form.design(), path.toStdString());
    EXPECT_EQ(contents(), std::vector<std::string> {wide});
    EXPECT_GE(linesOnScreen().size(), 2) << "the box wraps it on screen";
}

// A file saved while the box's wrap made lines keeps them: its lines load as they are.
TEST_F(TextPageTest, fileHoldingSplitLinesLoadsAsItIs)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("split.vnx"));
    // The first value ends with a space after "box", but the expected first line has none; the
    // double spaces before the times stay.
    writeFile(path,
              "[cont]\r\nno=3\r\n1=1. Long track title that the contents box "
              "\r\n2=wraps  4:05\r\n3=2. Short  1:00\r\n");
    readDesignFile(form.design(), path.toStdString());
    EXPECT_EQ(contents(),
              (std::vector<std::string> {"1. Long track title that the contents box", "wraps  4:05",
                                         "2. Short  1:00"}));
}

// A line longer than a design file gives back is not saved cut: Save says which line, keeps
// the old file, and the work stays unsaved.
TEST_F(TextPageTest, saveRefusesALineLongerThanTheFileGivesBack)
{
    form.show();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kept.vnx"));
    writeFile(path, "[title]\r\ntext=Kept\r\n");
    control<WrappingMemo>(form, "Memo1")
        ->setPlainText(QStringLiteral("short\n") + QString(2048, QLatin1Char('x')));
    ASSERT_EQ(contents().size(), 2u);

    // The first answer picks the path in Save As and the second presses OK on the error box, so
    // seen(1) is that box.
    ModalAnswers modals({chooseFile(path), pressOk});
    form.SaveAs1->trigger();
    EXPECT_EQ(modals.seen(1).text.toStdString(),
              "Unable to write to " + path.toStdString()
                  + ": contents line 2 is longer than 2047 characters.");
    std::ifstream in(path.toStdString(), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "[title]\r\ntext=Kept\r\n");
    // The design does not take the new path as its file name, so the work stays unsaved.
    EXPECT_NE(form.design().fileName(), path.toStdString());
}

} // namespace
