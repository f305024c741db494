// The main window's Disc page: the choices as edits of the design, the label's live picture,
// the click that selects a colour, the count of contents lines left out; the File menu's
// disc label commands and the export's question; the message of a damaged disc section.
#include "DiscLabel.h"
#include "DiscPageWidget.h"
#include "FormTable.h"
#include "MainWindowSheets.h"
#include "ModalAnswers.h"
#include "ReportOperations.h"
#include "Unit1.h"
#include "Unit2.h"
#include "WrappingMemo.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QRadioButton>
#include <QSet>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>

namespace {

// Records the file commands' messages in place of the boxes.
class MessageUi : public FileCommandUi
{
public:
    // Collects every text passed to showMessage, in the order the commands show them.
    std::vector<std::string> messages;
    // Answers No to every save-first question, without a box.
    SaveFirstAnswer askSaveFirst(const std::string &) override { return SaveFirstAnswer::No; }
    // No file is ever picked, so any command that asks for a path gets none.
    std::optional<std::string> chooseFileToOpen() override { return std::nullopt; }
    std::optional<std::string> chooseFileToSave() override { return std::nullopt; }
    void showMessage(const std::string &text) override { messages.push_back(text); }
};

// Each test builds a fresh main window, so no state is carried from one test to the next.
class DiscPageWindow : public testing::Test
{
protected:
    // Shows the window and makes TabSheet5, the Disc page, current. Events are then processed so
    // the page and its label view are laid out before a test reads them.
    void showDiscPage()
    {
        form.show();
        form.PageControl1->setCurrentWidget(form.TabSheet5);
        QApplication::processEvents();
    }
    DiscPageWidget &page() { return *form.discPage(); }
    DiscLabelView &view() { return *page().labelView(); }
    // The title as the label shows it: its characters on the arc (no glyph for a space), or
    // its straight line without its spaces.
    QString shownTitle()
    {
        QString text;
        // Arc glyphs come first, then straight runs. Only one of the two is filled for a given
        // title choice, so the result reads the same either way.
        for (const TurnedGlyph *glyph : view().laidOut().page.turnedGlyphs("DiscTitle"))
            text += glyph->text;
        for (const TextRun *run : view().laidOut().page.textRuns("DiscTitle"))
            text += run->text;
        // Removing spaces makes both forms compare alike: "Blue Train" on a straight line becomes
        // "BlueTrain", the same as its arc glyphs.
        return text.remove(QLatin1Char(' '));
    }

    TForm1 form;
};

// Choices

struct ChoiceCase
{
    const char *name;
    // Picks the radio button on the page that the test clicks.
    std::function<QRadioButton *(DiscPageWidget &)> button;
    // The whole DiscChoices the design must hold after the click.
    DiscChoices expected;
    // Whether the click must count as an edit. It does not when the button was already the
    // design's choice.
    bool modifies;
};

class DiscChoiceButtons : public DiscPageWindow, public testing::WithParamInterface<ChoiceCase>
{
};

TEST_P(DiscChoiceButtons, ChoiceReachesTheDesignAsAnEdit)
{
    showDiscPage();
    // The modified flag is cleared so that only the click's effect on it is measured.
    form.design().setModified(false);
    GetParam().button(page())->click();
    EXPECT_EQ(form.design().disc(), GetParam().expected);
    EXPECT_EQ(form.design().modified(), GetParam().modifies);
    // The window's unsaved-changes state must agree with the design's modified flag.
    EXPECT_EQ(form.hasUnsavedChanges(), GetParam().modifies);
}

// The cases below spell the defaults out as LikeFolder, AlongTop and BelowHole. Each case other
// than the first changes exactly one of these.
constexpr DiscChoices kDefaults;

INSTANTIATE_TEST_SUITE_P(
    DiscPage, DiscChoiceButtons,
    testing::Values(
        ChoiceCase {"picture_like_the_folder_is_no_change",
                    [](DiscPageWidget &p) { return p.pictureButton(DiscPicture::LikeFolder); },
                    kDefaults, false},
        ChoiceCase {"picture_none",
                    [](DiscPageWidget &p) { return p.pictureButton(DiscPicture::None); },
                    {DiscPicture::None, DiscTitle::AlongTop, DiscLabelContents::BelowHole},
                    true},
        ChoiceCase {"picture_fill",
                    [](DiscPageWidget &p) { return p.pictureButton(DiscPicture::Fill); },
                    {DiscPicture::Fill, DiscTitle::AlongTop, DiscLabelContents::BelowHole},
                    true},
        ChoiceCase {"picture_centre",
                    [](DiscPageWidget &p) { return p.pictureButton(DiscPicture::Centre); },
                    {DiscPicture::Centre, DiscTitle::AlongTop, DiscLabelContents::BelowHole},
                    true},
        ChoiceCase {"title_straight",
                    [](DiscPageWidget &p) { return p.titleButton(DiscTitle::Straight); },
                    {DiscPicture::LikeFolder, DiscTitle::Straight, DiscLabelContents::BelowHole},
                    true},
        ChoiceCase {"no_title",
                    [](DiscPageWidget &p) { return p.titleButton(DiscTitle::None); },
                    {DiscPicture::LikeFolder, DiscTitle::None, DiscLabelContents::BelowHole},
                    true},
        ChoiceCase {"no_contents",
                    [](DiscPageWidget &p) { return p.contentsButton(DiscLabelContents::None); },
                    {DiscPicture::LikeFolder, DiscTitle::AlongTop, DiscLabelContents::None},
                    true}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(DiscPageWindow, ButtonsCarryTheTextsOfTheChoicesWithAnAcceleratorEachAndFitThePage)
{
    showDiscPage();
    const auto groups = page().findChildren<QGroupBox *>();
    // One group each for picture, title and contents.
    ASSERT_EQ(groups.size(), 3);
    std::vector<FormRow> rows;
    QStringList captions;
    for (QGroupBox *group : groups) {
        rows.push_back({"group", group, {}});
        for (QRadioButton *button : group->findChildren<QRadioButton *>()) {
            captions << button->text();
            rows.push_back({"choice", button, {}});
        }
    }
    rows.push_back({"label", page().labelView(), {}});
    rows.push_back({"left-out line", page().leftOutLine(), {}});
    expectAsTheFormSays(rows);
    // Removing the & accelerator markers lets the captions be compared as they read.
    QStringList plain = captions;
    plain.replaceInStrings(QStringLiteral("&"), QString());
    EXPECT_EQ(
        plain,
        QStringList({"Like the folder", "None", "Fill the disc", "Centre", "Along the top edge",
                     "Straight above the hole", "No title", "Below the hole", "No contents"}));
    // Each letter once on the page, and none that the window's menu bar or buttons take.
    QSet<QChar> letters {u'f', u'a', u'p', u'v', u'x'};
    // Each caption must contain an &, and the letter after it, lowercased, must not already be in
    // the set. This catches both repeats on the page and the five reserved letters. A caption such
    // as "&Fill the disc" would fail, because f is taken.
    for (const QString &caption : captions) {
        const qsizetype at = caption.indexOf(QLatin1Char('&'));
        // ASSERT ends the test here, so the at + 1 lookup below never runs for a caption without
        // an &.
        ASSERT_GE(at, 0) << caption.toStdString();
        const QChar letter = caption.at(at + 1).toLower();
        EXPECT_FALSE(letters.contains(letter)) << caption.toStdString();
        letters.insert(letter);
    }
    // Within the page, which keeps the window's width.
    EXPECT_EQ(form.centralWidget()->width(), 289);
    // childrenRect must end within the sheet's last pixel column and row, so no control sticks out
    // of the page.
    EXPECT_LE(form.TabSheet5->childrenRect().right(), form.TabSheet5->width() - 1);
    EXPECT_LE(form.TabSheet5->childrenRect().bottom(), form.TabSheet5->height() - 1);
}

TEST_F(DiscPageWindow, TabRunsThroughThePictureTitleAndContentsChoices)
{
    showDiscPage();
    // The window must be active before focus can move by Tab between its controls.
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QRadioButton *first = page().pictureButton(DiscPicture::LikeFolder);
    // Expects one stop per group, each the button of its default choice, in the order picture,
    // title, contents.
    const std::vector<QWidget *> stops = tabStopsWithin(form.TabSheet5, first);
    EXPECT_EQ(stops,
              (std::vector<QWidget *> {first, page().titleButton(DiscTitle::AlongTop),
                                       page().contentsButton(DiscLabelContents::BelowHole)}));
}

// A change made to the design directly, not through the page, together with the choices the
// buttons must show afterwards.
struct DesignStepCase
{
    const char *name;
    std::function<void(CaseDesign &)> step;
    DiscChoices shown;
};

class DiscChoicesShown : public DiscPageWindow, public testing::WithParamInterface<DesignStepCase>
{
};

// The buttons show the design's choices whoever set them, and showing them is no edit.
TEST_P(DiscChoicesShown, ButtonsFollowTheDesign)
{
    showDiscPage();
    // No title is clicked first so that the buttons differ from what both cases must end with. For
    // made_new, the reset has to bring AlongTop back.
    page().titleButton(DiscTitle::None)->click();
    form.design().setModified(false);
    GetParam().step(form.design());
    const DiscChoices shown = GetParam().shown;
    EXPECT_TRUE(page().pictureButton(shown.picture)->isChecked());
    EXPECT_TRUE(page().titleButton(shown.title)->isChecked());
    EXPECT_TRUE(page().contentsButton(shown.contents)->isChecked());
    EXPECT_EQ(form.design().disc(), shown);
    // Following the design's choices on screen must not itself mark the design modified.
    EXPECT_FALSE(form.design().modified());
}

INSTANTIATE_TEST_SUITE_P(
    DiscPage, DiscChoicesShown,
    testing::Values(DesignStepCase {"loaded",
                                    [](CaseDesign &d) {
                                        // As a load ends: the choices, then one change of all
                                        // styles.
                                        d.setDiscChoices({DiscPicture::Centre, DiscTitle::Straight,
                                                          DiscLabelContents::None});
                                        d.announceStylesChanged();
                                    },
                                    {DiscPicture::Centre, DiscTitle::Straight,
                                     DiscLabelContents::None}},
                    DesignStepCase {"made_new", [](CaseDesign &d) { d.resetToNew(); }, kDefaults}),
    [](const auto &info) { return std::string(info.param.name); });

// A choice taken back leaves the saved file as it was: no disc section appears.
TEST_F(DiscPageWindow, ChoiceTakenBackSavesTheSameBytes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Writes the current design to a named file in the temporary directory and reads the whole
    // file back as raw bytes.
    const auto save = [&](const char *name) {
        const std::string path = dir.filePath(QString::fromLatin1(name)).toStdString();
        writeDesignFile(form.design(), path);
        std::ifstream in(path, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    };
    showDiscPage();
    form.design().takeTitle("Kind of Blue");
    const std::string before = save("before.vnx");
    page().pictureButton(DiscPicture::Centre)->click();
    const std::string changed = save("changed.vnx");
    // Once a choice differs from the defaults, the saved file carries a [disc] section.
    EXPECT_NE(changed.find("[disc]"), std::string::npos);
    page().pictureButton(DiscPicture::LikeFolder)->click();
    // Going back to LikeFolder restores the defaults, so the file must match the first save byte
    // for byte.
    EXPECT_EQ(save("after.vnx"), before);
}

// The live picture

struct TitleChangeCase
{
    const char *name;
    // Changes the title by one route, given the window and the new title.
    std::function<void(TForm1 &, const std::string &)> change;
};

class DiscPictureFollows : public DiscPageWindow,
                           public testing::WithParamInterface<TitleChangeCase>
{
};

TEST_P(DiscPictureFollows, ATitleChange)
{
    form.design().setText("Blue Train", {"1. Blue Train"});
    showDiscPage();
    // The title is set before the page is shown, so the first picture already carries it.
    EXPECT_EQ(shownTitle(), "BlueTrain");
    // The label's pixels are kept so the test can show the picture was redrawn, not only relaid.
    const QImage before = view().grab().toImage();
    GetParam().change(form, "Giant Steps");
    // The typed case leaves TabSheet1 current, so the Disc page is made current again before it is
    // read.
    form.PageControl1->setCurrentWidget(form.TabSheet5);
    QApplication::processEvents();
    EXPECT_EQ(shownTitle(), "GiantSteps");
    EXPECT_NE(view().grab().toImage(), before);
}

INSTANTIATE_TEST_SUITE_P(
    DiscPage, DiscPictureFollows,
    testing::Values(
        TitleChangeCase {"typed_in_the_title_box",
                         [](TForm1 &f, const std::string &title) {
                             f.PageControl1->setCurrentWidget(f.TabSheet1);
                             // Typing into Edit1 on the first page, as a user would.
                             control<QLineEdit>(f, "Edit1")->setText(QString::fromStdString(title));
                         }},
        TitleChangeCase {"replaced_as_an_import_does",
                         [](TForm1 &f, const std::string &title) {
                             // Only the title changes. The contents are passed back as they are.
                             f.design().setText(title, f.design().contents());
                         }}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(DiscPageWindow, PictureFollowsTheChoicesAndTheFolderColours)
{
    form.design().setText("Blue Train", {"1. Blue Train"});
    showDiscPage();
    // With the default AlongTop, the title is laid out as turned glyphs on the arc.
    EXPECT_FALSE(view().laidOut().page.turnedGlyphs("DiscTitle").empty());
    page().titleButton(DiscTitle::Straight)->click();
    // Straight leaves no arc glyphs. shownTitle then reads the title from its straight text run.
    EXPECT_TRUE(view().laidOut().page.turnedGlyphs("DiscTitle").empty());
    EXPECT_EQ(shownTitle(), "BlueTrain");
    // The disc's background box takes the folder background colour. clNavy comes out as 0, 0, 128.
    form.design().setColour(ColorTarget::FolderBackground, clNavy);
    const FilledBox *paper = view().laidOut().page.filledBox("DiscBackground");
    ASSERT_NE(paper, nullptr);
    EXPECT_EQ(paper->fill, QColor(0, 0, 128));
}

// Clicks on the picture

struct ClickCase
{
    const char *name;
    // Where to click, in the label's millimetres.
    std::function<QPointF(DiscLabelView &)> where;
    // The colour target the click must select, or nullopt when the click must select nothing.
    std::optional<ColorTarget> selects;
};

class DiscPictureClick : public DiscPageWindow, public testing::WithParamInterface<ClickCase>
{
};

TEST_P(DiscPictureClick, SelectsTheColourTargetOfWhatWasClicked)
{
    form.design().setText("Blue Train", {"1. Blue Train", "2. Moment's Notice"});
    showDiscPage();
    // Another target selected first, so that a selection shows.
    colorsSheet(form).targetButton(ColorTarget::SideBackground)->setChecked(true);
    form.PageControl1->setCurrentWidget(form.TabSheet5);
    QApplication::processEvents();
    // The label's mapping turns the case's millimetres into widget pixels. toPoint rounds them for
    // the mouse event.
    const QPointF point = view().mapping().map(GetParam().where(view()));
    QTest::mouseClick(&view(), Qt::LeftButton, {}, point.toPoint());
    if (const std::optional<ColorTarget> target = GetParam().selects) {
        EXPECT_TRUE(colorsSheet(form).targetButton(*target)->isChecked());
        EXPECT_EQ(colorsSheet(form).colorsPage().selectedTarget(), *target);
        // A click that selects a target also switches the window to TabSheet2.
        EXPECT_EQ(form.PageControl1->currentWidget(), form.TabSheet2);
    } else {
        // A click on no text leaves the earlier target selected and the Disc page current.
        EXPECT_TRUE(colorsSheet(form).targetButton(ColorTarget::SideBackground)->isChecked());
        EXPECT_EQ(form.PageControl1->currentWidget(), form.TabSheet5);
    }
    // Selecting a target by clicking is never an edit of the design.
    EXPECT_FALSE(form.design().modified());
}

INSTANTIATE_TEST_SUITE_P(
    DiscPage, DiscPictureClick,
    testing::Values(
        ClickCase {"title_on_its_arc",
                   [](DiscLabelView &v) {
                       const auto glyphs = v.laidOut().page.turnedGlyphs("DiscTitle");
                       // The middle glyph of the arc. Nine glyphs for "Blue Train" give index 4.
                       return glyphs.at(glyphs.size() / 2)->originMm;
                   },
                   ColorTarget::FolderTitleColor},
        ClickCase {"contents_line",
                   [](DiscLabelView &v) {
                       // The centre of the second contents line. The test sets two lines, so index
                       // 1 exists when both are shown.
                       return v.laidOut().page.textRuns("DiscLabelContents").at(1)->lineMm.center();
                   },
                   ColorTarget::FolderContentsColor},
        ClickCase {"hole",
                   [](DiscLabelView &) {
                       // The disc's centre, where the hole is.
                       return QPointF(kDiscOuterDiameterMm / 2, kDiscOuterDiameterMm / 2);
                   },
                   std::nullopt},
        ClickCase {"paper_beside_the_hole",
                   [](DiscLabelView &) {
                       // A point 35 mm left of the centre, on the paper but on no text.
                       return QPointF(kDiscOuterDiameterMm / 2 - 35, kDiscOuterDiameterMm / 2);
                   },
                   std::nullopt}),
    [](const auto &info) { return std::string(info.param.name); });

// Lines left out

struct LeftOutCase
{
    const char *name;
    int lines;
    DiscLabelContents contents;
    bool saysSome; // some lines are left out
};

class DiscLeftOut : public DiscPageWindow, public testing::WithParamInterface<LeftOutCase>
{
};

TEST_P(DiscLeftOut, PageSaysHowManyContentsLinesAreLeftOut)
{
    std::vector<std::string> lines;
    for (int i = 1; i <= GetParam().lines; ++i)
        lines.push_back(std::to_string(i) + ". Track");
    form.design().setText("Album", lines);
    showDiscPage();
    page().contentsButton(GetParam().contents)->click();
    const QString line = page().leftOutLine()->text();
    // With contents not shown or no lines to show, the page's line is empty.
    if (GetParam().contents == DiscLabelContents::None || GetParam().lines == 0) {
        EXPECT_EQ(line, QString());
        return;
    }
    // What the label holds: every line it shows, and the rest left out.
    const int shown = static_cast<int>(view().laidOut().page.textRuns("DiscLabelContents").size());
    // For sixty_do_not, 60 lines with fewer runs give a positive count. For three_fit, all three
    // run and the count is 0.
    const int leftOut = GetParam().lines - shown;
    EXPECT_EQ(leftOut > 0, GetParam().saysSome);
    // A count of 0 still yields text: "Every contents line fits on the disc."
    EXPECT_EQ(line, discLeftOutText(leftOut, true));
    if (leftOut > 0) {
        EXPECT_TRUE(line.contains(QString::number(leftOut))) << line.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    DiscPage, DiscLeftOut,
    testing::Values(LeftOutCase {"no_contents_lines", 0, DiscLabelContents::BelowHole, false},
                    LeftOutCase {"three_fit", 3, DiscLabelContents::BelowHole, false},
                    LeftOutCase {"sixty_do_not", 60, DiscLabelContents::BelowHole, true},
                    LeftOutCase {"contents_not_shown", 60, DiscLabelContents::None, false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(DiscLeftOutText, SaysTheCountInWords)
{
    // With false as the second argument the text is empty whatever the count.
    EXPECT_EQ(discLeftOutText(5, false), QString());
    // The count picks the sentence: 0 says every line fits, 1 takes the singular and larger counts
    // the plural.
    EXPECT_EQ(discLeftOutText(0, true), "Every contents line fits on the disc.");
    EXPECT_EQ(discLeftOutText(1, true),
              "1 contents line does not fit on the disc and is left out.");
    EXPECT_EQ(discLeftOutText(12, true),
              "12 contents lines do not fit on the disc and are left out.");
}

// The count follows lines typed in the contents box while another page is shown.
TEST_F(DiscPageWindow, LeftOutCountFollowsTheContentsBox)
{
    showDiscPage();
    // The line as it reads for the window's starting contents, kept for comparison after the
    // change.
    const QString fits = page().leftOutLine()->text();
    // The contents box is edited while the Disc page is hidden, so the count must follow the
    // change rather than be worked out only on click.
    form.PageControl1->setCurrentWidget(form.TabSheet1);
    QStringList many;
    for (int i = 1; i <= 60; ++i)
        many << QStringLiteral("%1. Track").arg(i);
    // Sixty lines joined by newlines, "1. Track" to "60. Track", fill the box in one change.
    control<WrappingMemo>(form, "Memo1")->setPlainText(many.join(QLatin1Char('\n')));
    form.PageControl1->setCurrentWidget(form.TabSheet5);
    // Events are processed after the page switch so the page can refresh before its line is read.
    QApplication::processEvents();
    EXPECT_NE(page().leftOutLine()->text(), fits);
    EXPECT_TRUE(page().leftOutLine()->text().contains(QStringLiteral("left out")));
}

// The Export PDF question

struct ExportCase
{
    const char *name;
    std::optional<TForm1::PdfPiece> answer;
    std::vector<std::string> events;
};

class ExportPdfChoice : public DiscPageWindow, public testing::WithParamInterface<ExportCase>
{
};

TEST_P(ExportPdfChoice, WritesThePieceChosen)
{
    std::vector<std::string> events;
    // Both export hooks and the question are replaced by recorders, so no file is written and no
    // box appears.
    form.handover.exportPdf = [&] {
        events.emplace_back("case inserts");
    };
    form.handover.exportDiscPdf = [&] {
        events.emplace_back("disc label");
    };
    form.choosePdfPiece = [&] {
        events.emplace_back("question");
        return GetParam().answer;
    };
    // The menu action must ask first, then run only the chosen export. A cancelled question runs
    // neither.
    form.ExportPDF1->trigger();
    EXPECT_EQ(events, GetParam().events);
}

INSTANTIATE_TEST_SUITE_P(
    DiscPage, ExportPdfChoice,
    testing::Values(
        ExportCase {"case_inserts", TForm1::PdfPiece::CaseInserts, {"question", "case inserts"}},
        ExportCase {"disc_label", TForm1::PdfPiece::DiscLabel, {"question", "disc label"}},
        ExportCase {"cancelled", std::nullopt, {"question"}}),
    [](const auto &info) { return std::string(info.param.name); });

struct QuestionCase
{
    const char *name;
    // When the text matches no button, Escape is also pressed.
    const char *press; // the button's text; nullptr: Escape
    std::optional<TForm1::PdfPiece> answer;
};

class ExportPdfQuestion : public DiscPageWindow, public testing::WithParamInterface<QuestionCase>
{
};

TEST_P(ExportPdfQuestion, OffersBothPiecesAndCancel)
{
    form.show();
    // Preset to a real piece so the escape case proves that nullopt came back.
    std::optional<TForm1::PdfPiece> answer = TForm1::PdfPiece::CaseInserts;
    {
        ModalAnswers answers({[](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            // A fatal assertion inside the lambda only returns from the lambda.
            ASSERT_NE(box, nullptr);
            QStringList texts;
            for (QAbstractButton *button : box->buttons())
                texts << button->text();
            // The box must offer exactly three buttons: the two pieces, with their accelerators,
            // and Cancel.
            EXPECT_EQ(texts.size(), 3);
            EXPECT_TRUE(texts.contains("&Case inserts") && texts.contains("&Disc label"));
            EXPECT_NE(box->button(QMessageBox::Cancel), nullptr);
            const char *press = GetParam().press;
            // Clicks the button whose text matches press exactly, accelerator marker included.
            for (QAbstractButton *button : box->buttons()) {
                if (press && button->text() == QString::fromLatin1(press))
                    return button->click();
            }
            // Reached when press is nullptr or no button matches.
            QTest::keyClick(box, Qt::Key_Escape);
        }});
        // Runs the real question, which ModalAnswers answers through the lambda above.
        answer = form.choosePdfPiece();
    }
    EXPECT_EQ(answer, GetParam().answer);
}

INSTANTIATE_TEST_SUITE_P(
    DiscPage, ExportPdfQuestion,
    testing::Values(QuestionCase {"case_inserts", "&Case inserts", TForm1::PdfPiece::CaseInserts},
                    QuestionCase {"disc_label", "&Disc label", TForm1::PdfPiece::DiscLabel},
                    QuestionCase {"escape", nullptr, std::nullopt}),
    [](const auto &info) { return std::string(info.param.name); });

// A design file whose disc section is damaged

struct DamagedFileCase
{
    const char *name;
    // Raw file text appended after the [title] section, with CRLF line ends as written.
    const char *discSection;
    std::vector<std::string> damagedKeys; // empty: no message
    DiscChoices loaded;
};

class DamagedDiscSection : public DiscPageWindow,
                           public testing::WithParamInterface<DamagedFileCase>
{
};

TEST_P(DamagedDiscSection, OpenNamesTheDamagedKeysInOneMessage)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("album.vnx"));
    {
        std::ofstream out(path.toStdString(), std::ios::binary);
        // A minimal design file: a [title] section with the text Album, then the case's disc
        // section, if any.
        out << "[title]\r\ntext=Album\r\n" << GetParam().discSection;
    }
    MessageUi ui;
    // Messages go to ui instead of boxes, so the test can read them.
    form.fileCommands().setUi(ui);
    // Opening must succeed even when the disc section is damaged.
    ASSERT_TRUE(form.openDesignFile(path));
    std::vector<std::string> expected;
    // Damaged keys produce exactly one message naming them all. A file with no damage produces
    // none.
    if (!GetParam().damagedKeys.empty())
        expected.push_back(damagedDiscKeysMessage(GetParam().damagedKeys));
    EXPECT_EQ(ui.messages, expected);
    // Each damaged key falls back to its default, while the keys that read well keep their values.
    EXPECT_EQ(form.design().disc(), GetParam().loaded);
    EXPECT_TRUE(page().titleButton(GetParam().loaded.title)->isChecked());
    EXPECT_FALSE(form.design().modified());
    // The status panel names the opened file, and the title is read from the [title] section.
    EXPECT_EQ(form.statusPanelText(), path);
    EXPECT_EQ(form.design().title(), "Album");
}

// In one_key, title=sideways is damaged and becomes AlongTop, while picture=fill is kept. In
// two_keys, picture=2 and contents=below fall back to LikeFolder and BelowHole, while title=none
// is kept.
INSTANTIATE_TEST_SUITE_P(
    DiscPage, DamagedDiscSection,
    testing::Values(
        DamagedFileCase {"none", "", {}, kDefaults},
        DamagedFileCase {"whole",
                         "[disc]\r\npicture=centre\r\ntitle=straight\r\n",
                         {},
                         {DiscPicture::Centre, DiscTitle::Straight, DiscLabelContents::BelowHole}},
        DamagedFileCase {"one_key",
                         "[disc]\r\npicture=fill\r\ntitle=sideways\r\n",
                         {"title"},
                         {DiscPicture::Fill, DiscTitle::AlongTop, DiscLabelContents::BelowHole}},
        DamagedFileCase {"two_keys",
                         "[disc]\r\npicture=2\r\ntitle=none\r\ncontents=below\r\n",
                         {"picture", "contents"},
                         {DiscPicture::LikeFolder, DiscTitle::None, DiscLabelContents::BelowHole}}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
