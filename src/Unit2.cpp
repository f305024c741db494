/*
 * The printed cut-out form: a fixed set of shapes, labels, memos and pictures placed in
 * millimetres, filled from a design only when QuickReport2BeforePrint runs. That step copies the
 * title, contents, text styles, colours and picture placement into the elements, using a
 * default-built design when the form was given none. The preview hook passes the laid-out pages to
 * the preview window when one is attached. contentsOverflow builds a throwaway form for a design,
 * runs the same step, then lays out each contents memo to count the lines that do not fit.
 */
#include "Unit2.h"

#include "ImagePicture.h"
#include "PageLayout.h"
#include "ReportColor.h"

TQuickReport2 *QuickReport2 = nullptr;

namespace {

// Memo heights beside a picture and without one.
constexpr double kMemoHeightWithPictureMm = 42.0;
// 93 mm is the folder memo's height as built. With a picture it shrinks to 42 mm: QRMemo1 starts
// at 42 mm, so it ends at 84 mm, above QRImage1 at 90 mm; QRMemo2 starting at 167.02 mm ends at
// 209.02 mm, above QRImage2 at 215 mm.
constexpr double kMemoHeightMm = 93.0;

// Converted once, when the program starts, and shared by the marks and the default texts.
const QColor kWindowText = colorFromTColor(clWindowText);

// The side titles' boxes in the template, where the stacked letters stand.
constexpr QRectF kLeftSideTitleBox(29.00, 151.80, 8.27, 112.78);
// These are the rectangles QRLabel8 and QRLabel9 are built with. A turned title moves its label
// into the strip, so setUpSideTitle puts the label back here whenever stacked letters are chosen
// again.
constexpr QRectF kRightSideTitleBox(173.00, 152.14, 8.27, 112.45);
// A side title turned along its spine stands in the spine strip, this far from the case
// paper's top and bottom edges, where it is cut.
constexpr double kTurnedSideTitleEndMm = 2.0;
// A turned side title longer than its spine is set smaller down to this size before it is cut.
constexpr int kTurnedSideTitleSmallestPoints = 6;

// Stacked, and any value no case matches, gives horizontal text, which setUpSideTitle treats as
// stacked letters.
TextDirection sideTitleDirection(SpineTitle spineTitle)
{
    switch (spineTitle) {
    case SpineTitle::TopToBottom:
        return TextDirection::TopToBottom;
    case SpineTitle::BottomToTop:
        return TextDirection::BottomToTop;
    case SpineTitle::Stacked:
        break;
    }
    return TextDirection::Horizontal;
}

// The side title on one spine: the stacked letters in the template's box, or the title turned
// along the spine strip.
void setUpSideTitle(TQRLabel &side, const QRectF &stackedBox, const TQRShape &strip,
                    const QString &title, SpineTitle spineTitle)
{
    const TextDirection direction = sideTitleDirection(spineTitle);
    side.setDirection(direction);
    // Stacked letters are horizontal text with one character per line, built by sideText.
    if (direction == TextDirection::Horizontal) {
        side.setBox(stackedBox);
        side.setText(sideText(title));
        return;
    }
    // For QRShape3 at (30, 150, 6, 117) the turned title's box is (30, 152, 6, 113): the strip
    // less 2 mm at each end.
    side.setBox(strip.box().adjusted(0, kTurnedSideTitleEndMm, 0, -kTurnedSideTitleEndMm));
    side.setText(title);
}

TQRFont arial(int size, bool bold, bool italic, int charset, const QColor &color)
{
    return TQRFont {QStringLiteral("Arial"), size, bold, italic, false, false, charset, color};
}

// Center, and any value no case matches, gives centred text.
TAlignment toAlignment(TextAlignment alignment)
{
    switch (alignment) {
    case TextAlignment::Left:
        return TAlignment::taLeftJustify;
    case TextAlignment::Right:
        return TAlignment::taRightJustify;
    case TextAlignment::Center:
        break;
    }
    return TAlignment::taCenter;
}

// Every field of the style is carried over; only the colour needs converting.
TQRFont fontOf(const TextStyle &style)
{
    return TQRFont {QString::fromStdString(style.fontName),
                    style.size,
                    style.bold,
                    style.italic,
                    style.underline,
                    style.strikeout,
                    style.charset,
                    colorFromTColor(style.color)};
}

QStringList linesOf(const std::vector<std::string> &lines)
{
    QStringList list;
    list.reserve(static_cast<qsizetype>(lines.size()));
    for (const std::string &line : lines)
        list.append(QString::fromStdString(line));
    return list;
}

void setUpText(TQRCustomLabel &label, const TQRFont &font, TAlignment alignment, bool wordWrap,
               bool autoSize, bool transparent)
{
    label.setFont(font);
    label.setAlignment(alignment);
    label.setWordWrap(wordWrap);
    label.setAutoSize(autoSize);
    label.setTransparent(transparent);
}

void setUpMark(TQRLabel &mark, char16_t code)
{
    // A 14 pt symbol font, so the single code passed in selects a glyph of that font.
    const TQRFont wingdings {
        QStringLiteral("Wingdings"), 14, false, false, false, false, SYMBOL_CHARSET, kWindowText};
    setUpText(mark, wingdings, TAlignment::taLeftJustify, true, true, false);
    mark.setText(QString(QChar(code)));
}

// Turning a picture off also clears it, so a picture from an earlier design is not left behind in
// a disabled element.
void placePicture(TQRImage &image, bool on, const Picture *picture)
{
    image.setEnabled(on);
    if (on)
        image.setPicture(ImagePicture::imageOf(picture));
    else
        image.clearPicture();
}

} // namespace

// Each character is followed by a carriage return, so that each stands on its own line. "AB" gives
// "A", CR, "B", CR. A high and low surrogate pair stays together on one line. Room is reserved for
// twice the input, since there is at most one break per code unit.
QString sideText(const QString &title)
{
    QString text;
    text.reserve(title.size() * 2);
    for (qsizetype i = 0; i < title.size(); ++i) {
        text += title[i];
        if (title[i].isHighSurrogate() && i + 1 < title.size() && title[i + 1].isLowSurrogate())
            text += title[++i];
        text += QChar(13);
    }
    return text;
}

// Rectangles are in millimetres. The two black 6 mm strips QRShape3 (30 to 36) and QRShape4 (174
// to 180) flank the case paper QRShape2 (36 to 174). CasePaperOutline spans 30 to 180, covering
// all three.
TQuickReport2::TQuickReport2(const DesignFields *design)
    : QRShape1(QStringLiteral("QRShape1"), QRectF(30.00, 20.00, 120.00, 120.00))
    , QRShape2(QStringLiteral("QRShape2"), QRectF(36.00, 150.00, 138.00, 117.00))
    , QRLabel1(QStringLiteral("QRLabel1"), QRectF(31.75, 23.81, 116.75, 10.91))
    , QRMemo1(QStringLiteral("QRMemo1"), QRectF(31.75, 42.00, 116.75, 93.00))
    , QRShape3(QStringLiteral("QRShape3"), QRectF(30.00, 150.00, 6.00, 117.00))
    , QRLabel2(QStringLiteral("QRLabel2"), QRectF(37.04, 153.79, 135.27, 8.27))
    , QRShape4(QStringLiteral("QRShape4"), QRectF(174.00, 150.00, 6.00, 117.00))
    , QRMemo2(QStringLiteral("QRMemo2"), QRectF(37.04, 167.02, 135.27, 92.93))
    , QRLabel3(QStringLiteral("QRLabel3"), QRectF(21.83, 16.21, 6.95, 5.62))
    , QRLabel4(QStringLiteral("QRLabel4"), QRectF(19.51, 145.52, 6.95, 5.62))
    , QRLabel5(QStringLiteral("QRLabel5"), QRectF(34.07, 268.88, 4.63, 7.28))
    , QRLabel6(QStringLiteral("QRLabel6"), QRectF(172.97, 268.88, 4.63, 7.28))
    , QRLabel7(QStringLiteral("QRLabel7"), QRectF(73.09, 10.58, 123.03, 6.61))
    , QRLabel8(QStringLiteral("QRLabel8"), kLeftSideTitleBox)
    , QRLabel9(QStringLiteral("QRLabel9"), kRightSideTitleBox)
    , QRMemo3(QStringLiteral("QRMemo3"), QRectF(153.46, 21.17, 42.66, 18.85))
    , QRImage1(QStringLiteral("QRImage1"), QRectF(68.79, 90.00, 45.00, 45.00))
    , QRImage2(QStringLiteral("QRImage2"), QRectF(82.02, 215.00, 44.98, 44.98))
    , CasePaperOutline(QStringLiteral("CasePaperOutline"), QRectF(30.00, 150.00, 150.00, 117.00))
    , design_(design)
{
    // Both lists hold the same nineteen elements, in different orders.
    setElements({&QRShape1, &QRShape2, &QRLabel1, &QRMemo1, &QRShape3, &QRLabel2, &QRShape4,
                 &QRMemo2, &QRLabel3, &QRLabel4, &QRLabel5, &QRLabel6, &QRLabel7, &QRLabel8,
                 &QRLabel9, &QRMemo3, &QRImage1, &QRImage2, &CasePaperOutline},
                {&QRShape1, &QRShape2, &QRLabel1, &QRMemo1, &QRLabel2, &QRMemo2, &QRShape3,
                 &QRShape4, &CasePaperOutline, &QRLabel3, &QRLabel4, &QRLabel5, &QRLabel6,
                 &QRLabel7, &QRLabel8, &QRLabel9, &QRMemo3, &QRImage1, &QRImage2});

    // The fills of the four shapes set here are replaced by the design's colours before printing.
    // CasePaperOutline keeps its clear fill.
    QRShape1.setClearFill();
    QRShape2.setFillColor(Qt::white);
    QRShape3.setFillColor(Qt::black);
    QRShape3.setOutlined(false);
    QRShape4.setFillColor(Qt::black);
    QRShape4.setOutlined(false);
    CasePaperOutline.setClearFill();

    setUpText(QRLabel1, arial(18, true, false, ANSI_CHARSET, Qt::black), TAlignment::taCenter,
              false, false, true);
    // A placeholder. QuickReport2BeforePrint sets the real title, font, alignment and colour.
    QRLabel1.setText(QStringLiteral("Title"));
    setUpText(QRMemo1, arial(10, true, false, DEFAULT_CHARSET, kWindowText), TAlignment::taCenter,
              true, false, true);
    setUpText(QRLabel2, arial(18, true, false, ANSI_CHARSET, kWindowText), TAlignment::taCenter,
              false, false, true);
    QRLabel2.setText(QStringLiteral("QRLabel2"));
    setUpText(QRMemo2, arial(10, true, false, DEFAULT_CHARSET, kWindowText), TAlignment::taCenter,
              true, false, true);

    setUpMark(QRLabel3, 0x23); // scissors
    setUpMark(QRLabel4, 0x23);
    setUpMark(QRLabel5, 0xC3); // bent arrow, down then left
    setUpMark(QRLabel6, 0xC4); // bent arrow, down then right

    setUpText(QRLabel7, arial(16, true, false, ANSI_CHARSET, kWindowText),
              TAlignment::taRightJustify, false, false, false);
    QRLabel7.setText(QStringLiteral("CD Vennix Designer cut out form."));
    // Until printing, each side label shows its own name. The 6 pt floor applies only to a turned
    // title, which is set smaller before it is cut.
    for (TQRLabel *side : {&QRLabel8, &QRLabel9}) {
        setUpText(*side, arial(10, true, false, DEFAULT_CHARSET, Qt::white), TAlignment::taCenter,
                  false, false, true);
        side->setText(side->name());
        side->setSmallestSize(kTurnedSideTitleSmallestPoints);
    }
    setUpText(QRMemo3, arial(8, false, true, DEFAULT_CHARSET, kWindowText),
              TAlignment::taRightJustify, true, false, false);
    // Fixed text: the second line is empty, and before-print never changes this memo.
    QRMemo3.setLines({QStringLiteral("I'm using CD Vennix Designer."), QString()});

    // Both pictures stay off until a placement turns them on.
    QRImage1.setEnabled(false);
    QRImage2.setEnabled(false);

    setBeforePrint([this](TQuickRep &sender, bool &printReport) {
        QuickReport2BeforePrint(sender, printReport);
    });
    setOnPreview([this](const std::shared_ptr<TQRPageSet> &pages) { QuickReport2Preview(pages); });
}

// Everything is read from the design at each call, so the elements show the design as it is at
// that moment. The sender is ignored, and printReport is never cleared.
void TQuickReport2::QuickReport2BeforePrint(TQuickRep &sender, bool &printReport)
{
    (void)sender;
    (void)printReport;
    // With no design given, a default-built one fills the form.
    const DesignFields startUp;
    const DesignFields &design = design_ ? *design_ : startUp;
    const QString title = QString::fromStdString(design.title);

    QRLabel1.setText(title);
    QRMemo1.setLines(linesOf(design.contents));
    QRLabel2.setText(title);
    // The case memo takes the folder memo's lines, so both show the same contents.
    QRMemo2.setLines(QRMemo1.lines());
    setUpSideTitle(QRLabel8, kLeftSideTitleBox, QRShape3, title, design.spineTitle);
    setUpSideTitle(QRLabel9, kRightSideTitleBox, QRShape4, title, design.spineTitle);

    const TextStyle &folderTitle = design.style(TextSlot::FolderTitle);
    const TextStyle &folderContents = design.style(TextSlot::FolderContents);
    const TextStyle &caseTitle = design.style(TextSlot::CaseTitle);
    const TextStyle &caseContents = design.style(TextSlot::CaseContents);
    QRLabel1.setFont(fontOf(folderTitle));
    QRLabel1.setAlignment(toAlignment(folderTitle.alignment));
    QRLabel2.setFont(fontOf(caseTitle));
    QRLabel2.setAlignment(toAlignment(caseTitle.alignment));
    QRMemo1.setFont(fontOf(folderContents));
    QRMemo1.setAlignment(toAlignment(folderContents.alignment));
    QRMemo2.setFont(fontOf(caseContents));
    QRMemo2.setAlignment(toAlignment(caseContents.alignment));

    QRShape1.setFillColor(colorFromTColor(design.folderBackground));
    QRShape2.setFillColor(colorFromTColor(design.caseBackground));
    QRShape3.setFillColor(colorFromTColor(design.sideBackground));
    QRShape4.setFillColor(colorFromTColor(design.sideBackground));

    QRLabel1.setColor(colorFromTColor(folderTitle.color));
    QRMemo1.setColor(colorFromTColor(folderContents.color));
    QRLabel2.setColor(colorFromTColor(caseTitle.color));
    QRMemo2.setColor(colorFromTColor(caseContents.color));
    QRLabel8.setColor(colorFromTColor(design.sideTitleColor));
    QRLabel9.setColor(colorFromTColor(design.sideTitleColor));

    // Both turns on both pictures and shortens both memos to 42 mm. None leaves both pictures off
    // and both memos at 93 mm.
    const ImagePlacement placement = design.imagePlacement;
    const bool onFolder
        = placement == ImagePlacement::FolderOnly || placement == ImagePlacement::Both;
    const bool onCase = placement == ImagePlacement::CaseOnly || placement == ImagePlacement::Both;
    placePicture(QRImage1, onFolder, design.picture.get());
    QRMemo1.setHeight(onFolder ? kMemoHeightWithPictureMm : kMemoHeightMm);
    placePicture(QRImage2, onCase, design.picture.get());
    QRMemo2.setHeight(onCase ? kMemoHeightWithPictureMm : kMemoHeightMm);
}

void TQuickReport2::QuickReport2Preview(const std::shared_ptr<TQRPageSet> &sender)
{
    // Without a preview window the pages are not shown.
    if (!preview_)
        return;
    preview_->attachPageSet(sender);
    preview_->showPreviewWindow();
}

namespace {

int textRunCount(const TQRMemo &memo, const QSizeF &paperMm)
{
    // Lays out a page holding only this memo and counts the runs filed under the memo's name.
    return static_cast<int>(layOutPage(paperMm, {&memo}).textRuns(memo.name()).size());
}

// Lines left out of one memo. An empty line takes its room without a mark, and a memo in no
// colour leaves none: both are counted as marks here so that every line can be told.
int linesLeftOut(TQRMemo &memo, const QSizeF &paperMm)
{
    QStringList lines = memo.lines();
    for (QString &line : lines) {
        if (line.isEmpty())
            line = QStringLiteral(" ");
    }
    memo.setColor(QColor(Qt::black));
    memo.setLines(lines);
    // The runs that fit in the memo's real height, taken before the height is raised.
    const int fitting = textRunCount(memo, paperMm);
    // A box tall enough for every line, so that each line's share can be counted. Lines are
    // laid out one by one only until they no longer fit: the whole text at once would cost
    // seconds for a list of a million tracks, of which a few dozen fit.
    memo.setHeight(1.0e7);
    // If 30 runs fit and every line makes one run, the line at index 30 brings the total to 31.
    // For 100 lines that returns 70, the lines from index 30 on. A wrapped line whose runs pass
    // the limit counts as left out whole.
    int runs = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        memo.setLines(QStringList {lines[i]});
        runs += textRunCount(memo, paperMm);
        if (runs > fitting)
            return static_cast<int>(lines.size() - i);
    }
    // Every line fits, or the memo has no lines.
    return 0;
}

} // namespace

ContentsOverflow contentsOverflow(const DesignFields &design)
{
    // A form of its own, because linesLeftOut changes the memo's colour, lines and height.
    TQuickReport2 form(&design);
    bool printReport = true;
    // The same before-print step gives each memo its print-time font and its height for the
    // picture placement.
    form.QuickReport2BeforePrint(form, printReport);
    const QSizeF paperMm = form.page().sheetMm();
    ContentsOverflow overflow;
    overflow.folderLines = linesLeftOut(form.QRMemo1, paperMm);
    overflow.caseLines = linesLeftOut(form.QRMemo2, paperMm);
    return overflow;
}
