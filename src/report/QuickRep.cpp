/*
 * Carries out the form's runs. run, preview and print each refuse to start while busy_ is set and
 * hold it through a BusyScope. All three share runInto, which asks the before-print handler, lets
 * pending messages through and lays out the single page. Printing uses the stored page range as a
 * filter.
 */
#include "QuickRep.h"

#include "PageLayout.h"
#include "PageOutput.h"

#include <utility>

QSizeF TQRPageSettings::sheetMm() const
{
    return orientation == QPageLayout::Landscape ? paperSizeMm().transposed() : paperSizeMm();
}

bool TQRPrinterSettings::includesPage(int number) const
{
    // Both bounds at 0 mean no range was stored; otherwise the bounds are inclusive, so 2 and 3
    // print pages 2 and 3 only.
    if (firstPage == 0 && lastPage == 0)
        return true;
    return number >= firstPage && number <= lastPage;
}

// Clears the flag in its destructor, so a run that ends with an exception still leaves the form no
// longer busy.
class TQuickRep::BusyScope
{
public:
    explicit BusyScope(bool &busy)
        : busy_(busy)
    {
        busy_ = true;
    }
    ~BusyScope() { busy_ = false; }
    BusyScope(const BusyScope &) = delete;
    BusyScope &operator=(const BusyScope &) = delete;

private:
    bool &busy_;
};

TQuickRep::TQuickRep() = default;
TQuickRep::~TQuickRep() = default;

void TQuickRep::setElements(std::vector<TQRElement *> declarationOrder,
                            std::vector<const TQRElement *> drawOrder)
{
    elements_ = std::move(declarationOrder);
    drawOrder_ = std::move(drawOrder);
}

bool TQuickRep::runInto(TQRPageSet &pages)
{
    bool printReport = true;
    if (beforePrint_)
        beforePrint_(*this, printReport);
    if (!printReport)
        return false;
    if (processEvents_)
        processEvents_();
    // The positions, set for A4, are shifted by the paper's placement offset.
    pages.addPage(layOutPage(page_.sheetMm(), drawOrder_, page_.formPlacementMm()));
    pages.setComplete();
    return true;
}

std::shared_ptr<TQRPageSet> TQuickRep::run()
{
    if (busy_)
        return nullptr;
    BusyScope scope(busy_);
    auto pages = std::make_shared<TQRPageSet>();
    if (!runInto(*pages))
        return nullptr;
    return pages;
}

bool TQuickRep::preview()
{
    if (busy_)
        return false;
    BusyScope scope(busy_);
    // The set is replaced before the hook runs. The hook therefore gets the same empty set that
    // runInto then fills. When the handler cancels, preview still returns true and the kept set
    // stays empty.
    previewPages_ = std::make_shared<TQRPageSet>();
    if (onPreview_)
        onPreview_(previewPages_);
    if (processEvents_)
        processEvents_();
    runInto(*previewPages_);
    return true;
}

bool TQuickRep::print(QPagedPaintDevice &device, const PageCorrection &correction)
{
    if (busy_)
        return false;
    BusyScope scope(busy_);
    TQRPageSet pages;
    if (!runInto(pages))
        return false;
    // Every page is laid out first; the filter then skips pages outside the stored range.
    paintPages(device, pages, correction,
               [this](int number) { return printer_.includesPage(number); });
    return true;
}
