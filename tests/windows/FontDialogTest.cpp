/*
 * Exercises FontDialog through its accessor widgets: each test presets a TextStyle with
 * setTextStyle, works the family, style, size, colour and script controls, then closes with accept
 * or reject and reads textStyle back. Accept yields the edited choice only while the OK button is
 * enabled; reject, or accept with OK disabled, leaves the preset as the result. Parameterised
 * suites tabulate which typed sizes and family names enable OK, what note they show and which
 * fields survive an untouched OK. The rest checks fontFileKindOf and fontFileKind, which sort font
 * files by their content, and that trueTypeFamilies, and so the dialog's list, holds only families
 * from TrueType or OpenType files.
 */
#include "FontDialog.h"

#include "InstalledFonts.h"
#include "NamedRows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The shared preset for most tests. The braces follow TextStyle's field order, which the checks
// below read as name, size, colour, bold, italic, underline, strikeout, alignment and charset:
// bold and underlined Arial, 18 points, navy, right-aligned.
TextStyle navyArial()
{
    return TextStyle {"Arial",        18, clNavy, true, false, true, false, TextAlignment::Right,
                      DEFAULT_CHARSET};
}

// Gives -1 when no row matches exactly, so callers assert on the result before handing it to
// setCurrentRow.
int rowOf(QListWidget *list, const QString &text)
{
    const QList<QListWidgetItem *> found = list->findItems(text, Qt::MatchExactly);
    return found.isEmpty() ? -1 : list->row(found.first());
}

TEST(FontDialog, showsThePreset)
{
    // A colour that is one of the named colours selects its entry, and the box then holds exactly
    // 16 entries with no custom one.
    FontDialog dialog;
    dialog.setTextStyle(navyArial());
    EXPECT_EQ(dialog.familyEdit()->text(), "Arial");
    EXPECT_EQ(dialog.styleList()->currentItem()->text(), "Bold");
    EXPECT_EQ(dialog.sizeEdit()->text(), "18");
    EXPECT_EQ(dialog.sizeList()->currentItem()->text(), "18");
    EXPECT_TRUE(dialog.underlineBox()->isChecked());
    EXPECT_FALSE(dialog.strikeoutBox()->isChecked());
    EXPECT_EQ(dialog.colorBox()->currentText(), "Navy");
    EXPECT_EQ(dialog.colorBox()->count(), 16);
    EXPECT_TRUE(dialog.okButton()->isEnabled());
}

TEST(FontDialog, cancelGivesBackThePresetWhateverWasChanged)
{
    // The size, colour and strikeout edits stay in the controls only; after reject, textStyle
    // still equals the preset field for field.
    FontDialog dialog;
    dialog.setTextStyle(navyArial());
    dialog.sizeEdit()->setText(QStringLiteral("30"));
    dialog.colorBox()->setCurrentIndex(9);
    dialog.strikeoutBox()->setChecked(true);
    dialog.reject();
    EXPECT_EQ(dialog.textStyle(), navyArial());
}

TEST(FontDialog, okWithoutChangesKeepsANameThatOnlyHasASubstitute)
{
    // "Arial" is drawn with Liberation Sans and is not in the list of installed families.
    FontDialog dialog;
    dialog.setTextStyle(navyArial());
    // Accepting untouched must return the stored name, not the substitute family that the list
    // highlights.
    dialog.accept();
    const TextStyle chosen = dialog.textStyle();
    EXPECT_EQ(chosen.fontName, "Arial");
    EXPECT_EQ(chosen.size, 18);
    EXPECT_EQ(chosen.color, clNavy);
    EXPECT_TRUE(chosen.bold);
    EXPECT_TRUE(chosen.underline);
    EXPECT_EQ(chosen.alignment, TextAlignment::Right) << "the alignment passes through";
    EXPECT_EQ(chosen.charset, DEFAULT_CHARSET) << "kept, though the font lists no such script";
}

TEST(FontDialog, okReturnsTheWholeChoice)
{
    FontDialog dialog;
    dialog.setTextStyle(navyArial());
    // Picking a family row copies its text into the family edit, which the next check relies on.
    const int row = rowOf(dialog.familyList(), QStringLiteral("DejaVu Sans"));
    ASSERT_GE(row, 0);
    dialog.familyList()->setCurrentRow(row);
    EXPECT_EQ(dialog.familyEdit()->text(), "DejaVu Sans");
    // Row 1 of the style list is Italic, so bold turns false and italic true in the expected
    // style.
    dialog.styleList()->setCurrentRow(1); // Italic
    dialog.sizeList()->setCurrentRow(rowOf(dialog.sizeList(), QStringLiteral("12")));
    dialog.strikeoutBox()->setChecked(true);
    dialog.underlineBox()->setChecked(false);
    dialog.colorBox()->setCurrentIndex(dialog.colorBox()->findText(QStringLiteral("Red")));
    // The script box offers only scripts the chosen family covers, hence the assert before it is
    // used; Cyrillic comes back as charset 204 in the expected style.
    const int cyrillic = dialog.scriptBox()->findText(QStringLiteral("Cyrillic"));
    ASSERT_GE(cyrillic, 0) << "DejaVu Sans covers Cyrillic";
    dialog.scriptBox()->setCurrentIndex(cyrillic);
    dialog.accept();

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The alignment has no control in the dialog, so the preset's Right passes through unchanged.
    EXPECT_EQ(dialog.textStyle(),
              (TextStyle {"DejaVu Sans", 12, clRed, false, true, false, true, TextAlignment::Right,
                          204}));
}

// One size case: name becomes the gtest suffix, typed goes into the size edit, accepted says
// whether OK should enable.
struct SizeRow
{
    const char *name;
    const char *typed;
    bool accepted;
};

class FontDialogSize : public ::testing::TestWithParam<SizeRow>
{
};

// OK's state and accept agree: with OK disabled, accept leaves the result not Accepted and the
// size at the preset's 18. For example "13" is no row of the size list but lies in range, so it is
// accepted as 13, while "65" leaves 18.
TEST_P(FontDialogSize, onlyWholePointsFrom8To64)
{
    FontDialog dialog;
    dialog.setTextStyle(navyArial());
    dialog.sizeEdit()->setText(QString::fromLatin1(GetParam().typed));
    EXPECT_EQ(dialog.okButton()->isEnabled(), GetParam().accepted);
    dialog.accept();
    EXPECT_EQ(dialog.result() == QDialog::Accepted, GetParam().accepted);
    const int expected = GetParam().accepted ? QString::fromLatin1(GetParam().typed).toInt() : 18;
    EXPECT_EQ(dialog.textStyle().size, expected);
}

// The name generator turns each row's name into the test's name, such as
// Sizes/FontDialogSize.belowRange.
INSTANTIATE_TEST_SUITE_P(
    Sizes, FontDialogSize,
    ::testing::Values(SizeRow {"smallest", "8", true}, SizeRow {"largest", "64", true},
                      SizeRow {"notListedButInRange", "13", true},
                      SizeRow {"belowRange", "7", false}, SizeRow {"aboveRange", "65", false},
                      SizeRow {"empty", "", false}),
    [](const ::testing::TestParamInfo<SizeRow> &info) { return std::string(info.param.name); });

TEST(FontDialog, presetSizeOutOfRangeMustBeChangedBeforeOk)
{
    FontDialog dialog;
    TextStyle style = navyArial();
    // The dialog loads a size outside 8 to 64 without clamping it; only OK is held back, and
    // reject returns 100 unchanged.
    style.size = 100; // a design file may hold any size
    dialog.setTextStyle(style);
    EXPECT_FALSE(dialog.okButton()->isEnabled());
    dialog.reject();
    EXPECT_EQ(dialog.textStyle().size, 100);
}

TEST(FontDialog, colourOutsideTheSixteenStaysAsCustom)
{
    FontDialog dialog;
    TextStyle style = navyArial();
    // A colour that matches none of the named entries adds a seventeenth entry, "Custom", which
    // accept returns as is.
    style.color = 0x000080FF;
    dialog.setTextStyle(style);
    EXPECT_EQ(dialog.colorBox()->count(), 17);
    EXPECT_EQ(dialog.colorBox()->currentText(), "Custom");
    dialog.accept();
    EXPECT_EQ(dialog.textStyle().color, 0x000080FF);

    // A new preset with a named colour drops the custom entry again.
    dialog.setTextStyle(navyArial());
    EXPECT_EQ(dialog.colorBox()->count(), 16) << "the custom entry goes with its preset";
}

TEST(FontDialog, listsScalableFamiliesOnceEach)
{
    // No family may carry Qt's "family [foundry]" bracket form, and a family found under several
    // foundries must appear once.
    const QStringList families = FontDialog::trueTypeFamilies();
    EXPECT_TRUE(families.contains(QStringLiteral("Liberation Sans")));
    for (const QString &family : families) {
        EXPECT_FALSE(family.contains(QChar('['))) << family.toStdString();
        EXPECT_EQ(families.count(family), 1) << family.toStdString();
    }
}

TEST(FontDialog, unknownTypedFamilyCannotBeAccepted)
{
    FontDialog dialog;
    dialog.setTextStyle(navyArial());
    dialog.familyEdit()->setFocus();
    dialog.familyEdit()->selectAll();
    // selectAll first, so the typed text replaces the preset name instead of adding to it.
    QTest::keyClicks(dialog.familyEdit(), QStringLiteral("No Such Font Family"));
    EXPECT_FALSE(dialog.okButton()->isEnabled());
    dialog.accept();
    EXPECT_NE(dialog.result(), QDialog::Accepted);

    dialog.familyEdit()->selectAll();
    // The typed name is matched regardless of case, and the result takes the list's spelling.
    QTest::keyClicks(dialog.familyEdit(), QStringLiteral("liberation serif"));
    EXPECT_TRUE(dialog.okButton()->isEnabled());
    dialog.accept();
    EXPECT_EQ(dialog.textStyle().fontName, "Liberation Serif") << "the list's spelling";
}

TEST(FontDialog, presetShowsItsNameAndTheFamilyThatDrawsIt)
{
    FontDialog dialog;
    // The edit keeps the name the block stores, while the list selects the family that draws it
    // and the note names that family.
    dialog.setTextStyle(navyArial());
    EXPECT_EQ(dialog.familyEdit()->text(), "Arial") << "the name as the block stores it";
    ASSERT_NE(dialog.familyList()->currentItem(), nullptr);
    EXPECT_EQ(dialog.familyList()->currentItem()->text(), "Liberation Sans");
    EXPECT_TRUE(dialog.familyList()->currentItem()->isSelected());
    EXPECT_FALSE(dialog.familyNote()->isHidden());
    EXPECT_TRUE(dialog.familyNote()->text().contains("Liberation Sans"))
        << dialog.familyNote()->text().toStdString();
}

// One typed-name case; the two pointers say whether the name is accepted and what the note must
// contain.
struct TypedFamilyRow
{
    const char *name;
    const char *typed;
    const char *returned; // nullptr: OK stays disabled
    const char *noteMentions; // nullptr: no note
};

class FontDialogTypedFamily : public ::testing::TestWithParam<TypedFamilyRow>
{
};

// A name that is a listed family or that fontconfig or the program binds to one is accepted
// under its own name; a name that matches no font and no alias is refused with a reason.
TEST_P(FontDialogTypedFamily, acceptedWhenItIsAFontOfThisSystem)
{
    // The preset family is a listed one, so a refused name leaves "DejaVu Sans" as the result.
    const TypedFamilyRow &row = GetParam();
    FontDialog dialog;
    TextStyle preset = navyArial();
    preset.fontName = "DejaVu Sans";
    dialog.setTextStyle(preset);
    dialog.familyEdit()->setFocus();
    dialog.familyEdit()->selectAll();
    // Delete empties the edit, so the empty row types nothing and checks the refusal of a blank
    // name.
    QTest::keyClick(dialog.familyEdit(), Qt::Key_Delete);
    QTest::keyClicks(dialog.familyEdit(), QString::fromUtf8(row.typed));

    EXPECT_EQ(dialog.okButton()->isEnabled(), row.returned != nullptr);
    EXPECT_EQ(dialog.familyNote()->isHidden(), row.noteMentions == nullptr);
    if (row.noteMentions) {
        EXPECT_TRUE(dialog.familyNote()->text().contains(QString::fromUtf8(row.noteMentions)))
            << dialog.familyNote()->text().toStdString();
    }
    dialog.accept();
    EXPECT_EQ(dialog.result() == QDialog::Accepted, row.returned != nullptr);
    EXPECT_EQ(dialog.textStyle().fontName, row.returned ? row.returned : "DejaVu Sans");
}

INSTANTIATE_TEST_SUITE_P(
    Names, FontDialogTypedFamily,
    ::testing::Values(
        TypedFamilyRow {"listedFamily", "liberation serif", "Liberation Serif", nullptr},
        TypedFamilyRow {"metricAliasArial", "Arial", "Arial", "Liberation Sans"},
        TypedFamilyRow {"metricAliasTimesNewRoman", "Times New Roman", "Times New Roman",
                        "Liberation Serif"},
        TypedFamilyRow {"metricAliasCourierNew", "Courier New", "Courier New", "Liberation Mono"},
        TypedFamilyRow {"programSubstituteMsSansSerif", "MS Sans Serif", "MS Sans Serif",
                        "Liberation Sans"},
        TypedFamilyRow {"noFontNoAlias", "No Such Font Family", nullptr, "No Such Font Family"},
        TypedFamilyRow {"empty", "", nullptr, "font"}),
    [](const ::testing::TestParamInfo<TypedFamilyRow> &info) {
        return std::string(info.param.name);
    });

// One untouched-list case; list points to the accessor for the list that is only given the focus.
struct UntouchedRow
{
    const char *name;
    const char *fontName;
    int size;
    QListWidget *(FontDialog::*list)() const; // takes the focus, nothing else happens
};

class FontDialogUntouched : public ::testing::TestWithParam<UntouchedRow>
{
};

// A list whose value is not one of its rows has no current row; taking the focus gives it
// one, and that is no pick.
TEST_P(FontDialogUntouched, okKeepsEveryFieldOfThePreset)
{
    const UntouchedRow &row = GetParam();
    TextStyle preset = navyArial();
    preset.fontName = row.fontName;
    preset.size = row.size;
    FontDialog dialog;
    dialog.setTextStyle(preset);
    // The dialog is shown and waited on until active, because the focus assertion below holds only
    // in an active window.
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    (dialog.*row.list)()->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE((dialog.*row.list)()->hasFocus());
    dialog.accept();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.textStyle(), preset);
}

// "Arial" and "MS Sans Serif" are not rows of the family list, and 13 is no row of the size list,
// so each list starts with no current row.
INSTANTIATE_TEST_SUITE_P(
    Lists, FontDialogUntouched,
    ::testing::Values(
        UntouchedRow {"familyListWithAnAliasedName", "Arial", 18, &FontDialog::familyList},
        UntouchedRow {"familyListWithAProgramSubstitute", "MS Sans Serif", 8,
                      &FontDialog::familyList},
        UntouchedRow {"sizeListWithAnUnlistedSize", "Liberation Sans", 13, &FontDialog::sizeList}),
    [](const ::testing::TestParamInfo<UntouchedRow> &info) {
        return std::string(info.param.name);
    });

QString testFontPath(const char *file)
{
    // Test fonts sit in the fonts folder under the directory that CDV_TEST_DATA_DIR names at build
    // time.
    return QDir(QStringLiteral(CDV_TEST_DATA_DIR)).filePath(QStringLiteral("fonts/%1").arg(file));
}

struct FontFileRow
{
    const char *name;
    const char *file;
    FontFileKind kind;
};

class FontFileKinds : public ::testing::TestWithParam<FontFileRow>
{
};

TEST_P(FontFileKinds, toldByTheFileItself)
{
    // The kind is read from the file's content, not its extension; a missing file gives Other
    // instead of failing.
    EXPECT_EQ(fontFileKindOf(testFontPath(GetParam().file)), GetParam().kind);
}

INSTANTIATE_TEST_SUITE_P(
    Files, FontFileKinds,
    ::testing::Values(FontFileRow {"trueType", "VennixTestTrueType.ttf", FontFileKind::TrueType},
                      FontFileRow {"openTypeWithCffOutlines", "VennixTestOpenTypeCff.otf",
                                   FontFileKind::OpenTypeCff},
                      FontFileRow {"bareCff", "VennixTestBare.cff", FontFileKind::Other},
                      FontFileRow {"type1", "VennixTestType1.pfb", FontFileKind::Other},
                      FontFileRow {"type1Source", "VennixTestType1.t1disasm", FontFileKind::Other},
                      FontFileRow {"missing", "no-such-font.ttf", FontFileKind::Other}),
    [](const ::testing::TestParamInfo<FontFileRow> &info) { return std::string(info.param.name); });

TEST(FontFileKinds, fromTheFirstFourBytes)
{
    // An explicit length keeps the leading zero byte and the bytes after the tag in the view; only
    // the first four bytes decide the kind.
    EXPECT_EQ(fontFileKind(QByteArrayView("\x00\x01\x00\x00rest", 8)), FontFileKind::TrueType);
    EXPECT_EQ(fontFileKind("true"), FontFileKind::TrueType);
    EXPECT_EQ(fontFileKind("OTTO\x00\x0b"), FontFileKind::OpenTypeCff);
    EXPECT_EQ(fontFileKind("ttcf"), FontFileKind::Collection);
    EXPECT_EQ(fontFileKind("wOFF"), FontFileKind::Other);
    EXPECT_EQ(fontFileKind("\x01"
                           "fcp"),
              FontFileKind::Other)
        << "bitmap (PCF)";
    EXPECT_EQ(fontFileKind("STARTFONT 2.1"), FontFileKind::Other) << "bitmap (BDF)";
    // Three bytes are too few for any tag, so a cut-short header falls to Other, as does an empty
    // one.
    EXPECT_EQ(fontFileKind("OTT"), FontFileKind::Other) << "cut short";
    EXPECT_EQ(fontFileKind(""), FontFileKind::Other);
}

// An installed font of another kind (here Type 1) is named as installed, with why it cannot
// be chosen; a name of no font at all is not.
TEST(FontDialog, installedFontOfAnotherKindSaysWhyItCannotBeChosen)
{
    // Registers the Type 1 file for this process only, so the dialog finds it among installed
    // fonts.
    ASSERT_GE(QFontDatabase::addApplicationFont(testFontPath("VennixTestType1.pfb")), 0);
    FontDialog dialog;
    dialog.setTextStyle(navyArial());
    const struct
    {
        const char *typed;
        const char *note;
    } cases[] {{"vennix test type1",
                "Vennix Test Type1 is installed, but only TrueType and "
                "OpenType fonts can be printed exactly."},
               {"No Such Font Family",
                "No font or alias named \"No Such Font Family\" is "
                "installed."}};
    // One dialog serves both cases; selectAll before typing replaces the previous case's text.
    // Both names leave OK disabled; they differ only in the note.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        dialog.familyEdit()->setFocus();
        dialog.familyEdit()->selectAll();
        QTest::keyClicks(dialog.familyEdit(), QString::fromLatin1(c.typed));
        EXPECT_FALSE(dialog.okButton()->isEnabled());
        EXPECT_FALSE(dialog.familyNote()->isHidden());
        EXPECT_EQ(dialog.familyNote()->text().toStdString(), c.note);
    }
}

TEST(FontDialog, listsOnlyFamiliesInTrueTypeOrOpenTypeFiles)
{
    struct Added
    {
        const char *file;
        const char *family;
        bool listed;
    };
    for (const Added &font : {Added {"VennixTestTrueType.ttf", "Vennix Test TrueType", true},
                              Added {"VennixTestOpenTypeCff.otf", "Vennix Test OpenType CFF", true},
                              Added {"VennixTestType1.pfb", "Vennix Test Type1", false}}) {
        SCOPED_TRACE(font.file);
        // Each file is registered, and its family confirmed in the font database, before the list
        // is checked, so a missing family means it was filtered out.
        const int id = QFontDatabase::addApplicationFont(testFontPath(font.file));
        ASSERT_GE(id, 0);
        ASSERT_TRUE(QFontDatabase::applicationFontFamilies(id).contains(font.family));
        EXPECT_EQ(FontDialog::trueTypeFamilies().contains(font.family), font.listed);
        // A dialog built after the font was added lists the same families as trueTypeFamilies.
        FontDialog dialog;
        EXPECT_EQ(!dialog.familyList()->findItems(font.family, Qt::MatchExactly).isEmpty(),
                  font.listed);
    }
}

} // namespace
