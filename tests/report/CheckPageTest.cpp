// The printer check page: every text on it printed whole, none over another, and the three
// steps that turn what was measured into the values of Printer Adjustment.
#include "CutOutCheckPage.h"
#include "NamedRows.h"

#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// One parameter set for the check page: the paper it is laid out for and the correction it was
// printed with; the name becomes the test's suffix through the instantiation's name generator.
struct CheckPageRow
{
    const char *name;
    PaperKind paper;
    PageCorrection printedWith;
};

// gtest builds a fresh fixture for each test, so the page and its notes are laid out anew from the
// row's paper and correction every time.
class CheckPage : public testing::TestWithParam<CheckPageRow>
{
protected:
    const LaidOutPage page = cutOutCheckPage(GetParam().paper, GetParam().printedWith);
    const std::vector<CheckPageNote> notes
        = cutOutCheckNotes(GetParam().paper, GetParam().printedWith);

    // The note as it is printed: its lines joined, each line's breaking blanks dropped.
    QString printed(const CheckPageNote &note) const
    {
        QStringList lines;
        // Each text run of the note's element is one printed line. Trimming drops the blank at
        // which a line broke, so joining with single spaces rebuilds the note's text.
        for (const TextRun *run : page.textRuns(note.element))
            lines << run->text.trimmed();
        return lines.join(QLatin1Char(' '));
    }

    // Finds the note whose text starts with the step number, a full stop and a blank (2 looks for
    // "2. "). It returns the first match, or null when no note has that step. The pointer stays
    // valid while the fixture lives.
    const CheckPageNote *stepNumbered(int number) const
    {
        for (const CheckPageNote &note : notes) {
            if (note.text.startsWith(QString::number(number) + QStringLiteral(". ")))
                return &note;
        }
        return nullptr;
    }
};

TEST_P(CheckPage, EveryTextIsPrintedWholeInsideItsBox)
{
    ASSERT_FALSE(notes.empty());
    // Runs are in page coordinates and boxes in form coordinates, so each box is shifted by the
    // form's placement on the paper before runs are compared with it.
    const QPointF at = formPlacementMm(GetParam().paper);
    for (const CheckPageNote &note : notes) {
        SCOPED_TRACE(note.element.toStdString());
        // The text is compared with its whitespace collapsed. A box too small to hold the text
        // leaves its tail unprinted, and this check catches that.
        EXPECT_EQ(printed(note).toStdString(), note.text.simplified().toStdString())
            << "cut by its box";
        const QRectF box = note.boxMm.translated(at);
        for (const TextRun *run : page.textRuns(note.element)) {
            // The 0.01 mm allows for rounding. The left, right and bottom edges are checked; the
            // top is not.
            EXPECT_GE(run->lineMm.left(), box.left() - 0.01) << run->text.toStdString();
            EXPECT_LE(run->lineMm.right(), box.right() + 0.01) << run->text.toStdString();
            EXPECT_LE(run->lineMm.bottom(), box.bottom() + 0.01) << run->text.toStdString();
        }
        // Overlap is tested on the unshifted boxes. Every box shares the same placement, so
        // shifting would not change the result. Each pair is checked from both sides.
        for (const CheckPageNote &other : notes) {
            if (&other != &note) {
                EXPECT_FALSE(note.boxMm.intersects(other.boxMm)) << other.element.toStdString();
            }
        }
    }
}

TEST_P(CheckPage, SaysInThreeStepsHowToTurnTheMeasuresIntoTheAdjustment)
{
    const PageCorrection &c = GetParam().printedWith;
    // Fixed-point text with the given decimals, e.g. 1.004 with 4 decimals gives "1.0040".
    const auto number = [](double value, int decimals) {
        return QString::number(value, 'f', decimals);
    };
    const CheckPageNote *measure = stepNumbered(1);
    const CheckPageNote *type = stepNumbered(2);
    const CheckPageNote *again = stepNumbered(3);
    ASSERT_TRUE(measure && type && again);
    // The page has exactly three steps: no note starts with "4. ".
    EXPECT_FALSE(stepNumbered(4));

    // The word boundaries make each letter count only as a word of its own; a "T" inside "The"
    // does not match.
    for (const char *measured : {"T", "L", "W", "H"})
        EXPECT_TRUE(measure->text.contains(
            QRegularExpression(QStringLiteral("\\b%1\\b").arg(QString::fromLatin1(measured)))))
            << measured;

    // The new values from the ones this page was printed with.
    const QPointF at = formPlacementMm(GetParam().paper);
    // The 30 and 20 mm are added to the placement to give the page positions that the offset
    // formulas multiply by the scale.
    const double left = 30.0 + at.x();
    const double top = 20.0 + at.y();
    const QString text = type->text.simplified();
    EXPECT_TRUE(text.contains(QStringLiteral("File > \"Printer Adjustment...\"")))
        << text.toStdString();
    // The new scale is the old one times 120 over the measure; a scaleX of 1.004 must appear as
    // "1.0040 × 120 / W". Only the start of each offset formula is checked, up to its last "×".
    // The signs are U+00D7 and U+2212, so an ASCII 'x' or '-' would fail.
    for (const QString &formula :
         {QStringLiteral("%1 \u00d7 120 / W").arg(number(c.scaleX, 4)),
          QStringLiteral("%1 \u00d7 120 / H").arg(number(c.scaleY, 4)),
          QStringLiteral("%1 + %2 \u00d7 %3 \u2212 L \u00d7")
              .arg(number(c.offsetXMm, 2), number(c.scaleX, 4), number(left, 2)),
          QStringLiteral("%1 + %2 \u00d7 %3 \u2212 T \u00d7")
              .arg(number(c.offsetYMm, 2), number(c.scaleY, 4), number(top, 2))})
        EXPECT_TRUE(text.contains(formula))
            << formula.toStdString() << "\nin: " << text.toStdString();

    // The third step sends the user back to the command that prints the check page.
    EXPECT_TRUE(again->text.contains(QStringLiteral("Print check page")))
        << again->text.toStdString();
}

// A4 with a default correction, plus corrected A4 and Letter rows, so the formulas are checked
// with real offsets and scales.
INSTANTIATE_TEST_SUITE_P(
    Papers, CheckPage,
    testing::Values(CheckPageRow {"a4_first_check", PaperKind::A4, {}},
                    CheckPageRow {"a4_corrected", PaperKind::A4, {-1.2, 1.5, 1.004, 0.996}},
                    CheckPageRow {"letter_corrected", PaperKind::Letter, {2.5, -0.7, 0.98, 1.02}}),
    [](const testing::TestParamInfo<CheckPageRow> &info) { return std::string(info.param.name); });

} // namespace
