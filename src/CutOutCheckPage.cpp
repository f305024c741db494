#include "CutOutCheckPage.h"

#include "PageLayout.h"
#include "Unit2.h"

#include <memory>
#include <vector>

namespace {

QString mm(double value)
{
    return QString::number(value, 'f', 2) + QStringLiteral(" mm");
}

} // namespace

LaidOutPage cutOutCheckPage(PaperKind paper, const PageCorrection &printedWith)
{
    const DesignFields empty;
    TQuickReport2 form(&empty);
    form.page().paper = paper;
    const std::shared_ptr<TQRPageSet> pages = form.run();
    LaidOutPage page = *pages->page(1);

    // Positions of the folder and the case paper on this paper.
    const QPointF at = formPlacementMm(paper);
    const QRectF folder = form.QRShape1.box().translated(at);
    const QRectF casePaper = form.CasePaperOutline.box().translated(at);
    const QString paperName
        = paper == PaperKind::Letter ? QStringLiteral("US Letter") : QStringLiteral("A4");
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
        {QRectF(31, 96, 118, 5),
         QStringLiteral("and scales %1 across, %2 down")
             .arg(QString::number(printedWith.scaleX, 'f', 4),
                  QString::number(printedWith.scaleY, 'f', 4))},
        {QRectF(38, 200, 134, 5),
         QStringLiteral("The case paper: %1 wide and %2 high, its left edge %3 and its top edge "
                        "%4 from the paper's edges")
             .arg(mm(casePaper.width()), mm(casePaper.height()), mm(casePaper.left()),
                  mm(casePaper.top()))},
    };
    std::vector<std::unique_ptr<TQRLabel>> labels;
    std::vector<const TQRElement *> order;
    for (const auto &note : notes) {
        auto label = std::make_unique<TQRLabel>(QStringLiteral("CheckNote"), note.boxMm);
        TQRFont font;
        font.size = 8;
        label->setFont(font);
        label->setWordWrap(true);
        label->setTransparent(true);
        label->setText(note.text);
        order.push_back(label.get());
        labels.push_back(std::move(label));
    }
    LaidOutPage written = layOutPage(page.paperMm, order, at);
    page.items.insert(page.items.end(), written.items.begin(), written.items.end());
    return page;
}
