/*
 * Builds the check page for a printer adjustment. It lays out the cut-out form of an empty design
 * on the chosen paper and adds text notes beside it. The notes give the form's distances from the
 * paper's edges, the correction the page was printed with, and the sums for new values.
 * cutOutCheckNotes works out the folder and case paper rectangles and words the nine notes.
 * cutOutCheckPage turns each note into a small wrapped label and lays the labels out with the
 * form's placement, after the form's own items.
 */
#include "CutOutCheckPage.h"

#include "PageLayout.h"
#include "Unit2.h"

#include <memory>
#include <vector>

namespace {

QString mm(double value)
{
    // Two decimals and the unit: 12.5 gives "12.50 mm".
    return QString::number(value, 'f', 2) + QStringLiteral(" mm");
}

} // namespace

std::vector<CheckPageNote> cutOutCheckNotes(PaperKind paper, const PageCorrection &printedWith)
{
    const DesignFields empty;
    const TQuickReport2 form(&empty);
    // Positions of the folder and the case paper on this paper.
    const QPointF at = formPlacementMm(paper);
    // Shifting the form's boxes by the paper's placement turns them into distances from the
    // paper's edges, which are what the notes quote and the reader measures.
    const QRectF folder = form.QRShape1.box().translated(at);
    const QRectF casePaper = form.CasePaperOutline.box().translated(at);
    // Any paper other than Letter is named A4.
    const QString paperName
        = paper == PaperKind::Letter ? QStringLiteral("US Letter") : QStringLiteral("A4");
    // What the new values are worked out from: the values this page is printed with, and
    // where the folder's lines belong on this paper.
    const QString sx = QString::number(printedWith.scaleX, 'f', 4);
    // Scales keep four decimals and distances two, so the sums in the second step use the same
    // figures the other notes print. With scale across 1.0000 and a measured W of 121 mm, the new
    // scale across is 120 / 121, about 0.9917.
    const QString sy = QString::number(printedWith.scaleY, 'f', 4);
    const QString ox = QString::number(printedWith.offsetXMm, 'f', 2);
    const QString oy = QString::number(printedWith.offsetYMm, 'f', 2);
    const QString x = QString::number(folder.left(), 'f', 2);
    const QString y = QString::number(folder.top(), 'f', 2);
    const struct
    {
        QRectF boxMm; // on A4, inside the folder or the case paper
        QString text;
    } notes[] = {
        {QRectF(31, 21, 118, 5),
         QStringLiteral("\u2191 T: the folder's top edge, %1 from the paper's top edge")
             .arg(mm(folder.top()))},
        {QRectF(31, 70, 118, 5),
         QStringLiteral("\u2190 L: the folder's left edge, %1 from the paper's left edge")
             .arg(mm(folder.left()))},
        {QRectF(31, 78, 118, 5),
         QStringLiteral("W and H: the folder is %1 wide and %2 high")
             .arg(mm(folder.width()), mm(folder.height()))},
        {QRectF(31, 90, 118, 5),
         QStringLiteral("Printed on %1 with offsets %2 across, %3 down")
             .arg(paperName, mm(printedWith.offsetXMm), mm(printedWith.offsetYMm))},
        {QRectF(31, 96, 118, 5), QStringLiteral("and scales %1 across, %2 down").arg(sx, sy)},
        {QRectF(38, 170, 134, 9),
         QStringLiteral("The case paper: %1 wide and %2 high, its left edge %3 and its top edge "
                        "%4 from the paper's edges")
             .arg(mm(casePaper.width()), mm(casePaper.height()), mm(casePaper.left()),
                  mm(casePaper.top()))},
        {QRectF(38, 182, 134, 10),
         QStringLiteral("1. Measure this sheet with a ruler, in mm: T, the folder's top line "
                        "from the paper's top edge; L, its left line from the paper's left edge; "
                        "W and H, its width and height.")},
        {QRectF(38, 195, 134, 16),
         QStringLiteral("2. Type the new values into File > \"Printer Adjustment...\" with %1 "
                        "chosen: scale across = %2 \u00d7 120 / W; scale down = %3 \u00d7 120 / "
                        "H; offset across = %4 + %2 \u00d7 %5 \u2212 L \u00d7 the new scale "
                        "across; offset down = %6 + %3 \u00d7 %7 \u2212 T \u00d7 the new scale "
                        "down.")
             .arg(paperName, sx, sy, ox, x, oy, y)},
        {QRectF(38, 214, 134, 10),
         QStringLiteral("3. Press \"Print check page\" again to confirm: T should now measure "
                        "%1, L %2, W and H 120 mm. Then press OK to keep the values.")
             .arg(mm(folder.top()), mm(folder.left()))},
    };
    std::vector<CheckPageNote> result;
    // Names run from CheckNote1 to CheckNote9, because the size is read before each push.
    for (const auto &note : notes)
        result.push_back(
            {QStringLiteral("CheckNote%1").arg(result.size() + 1), note.boxMm, note.text});
    return result;
}

LaidOutPage cutOutCheckPage(PaperKind paper, const PageCorrection &printedWith)
{
    const DesignFields empty;
    TQuickReport2 form(&empty);
    // The paper is set before the run so that the run lays the form out on that paper.
    form.page().paper = paper;
    const std::shared_ptr<TQRPageSet> pages = form.run();
    LaidOutPage page = *pages->page(1);

    // The labels are owned here and order only points at them, so they must stay alive until
    // layOutPage has returned.
    std::vector<std::unique_ptr<TQRLabel>> labels;
    std::vector<const TQRElement *> order;
    for (const CheckPageNote &note : cutOutCheckNotes(paper, printedWith)) {
        auto label = std::make_unique<TQRLabel>(note.element, note.boxMm);
        TQRFont font;
        font.size = 8;
        label->setFont(font);
        label->setWordWrap(true);
        label->setTransparent(true);
        label->setText(note.text);
        order.push_back(label.get());
        labels.push_back(std::move(label));
    }
    // The notes are laid out on the same paper with the form's placement, so boxes given on A4
    // move with the form. They are appended after the form's items.
    LaidOutPage written = layOutPage(page.paperMm, order, formPlacementMm(paper));
    page.items.insert(page.items.end(), written.items.begin(), written.items.end());
    return page;
}
