#pragma once

#include <QPointF>
#include <QSizeF>
#include <QString>
#include <optional>

// The papers the cut-out form prints on. The form is drawn for A4; on US Letter (shorter and
// a little wider) the whole form moves as one, at its real size, so that everything on it
// stays at least a quarter inch (6.35 mm) inside every edge, where a common printer still
// prints: it is centred across (2.95 mm to the right) and moved 3.70 mm up. Its ink then runs
// from 6.88 mm (heading top) to 272.46 mm (fold marks' bottom) on the 279.4 mm sheet.
enum class PaperKind { A4, Letter };

inline constexpr double kLetterFormShiftXMm = 2.95;
inline constexpr double kLetterFormShiftYMm = -3.70;
// A quarter inch: what a common printer can print next to the paper's edges.
inline constexpr double kPrintableEdgeMm = 6.35;

// Width and height in portrait.
inline QSizeF paperSizeMm(PaperKind paper)
{
    return paper == PaperKind::Letter ? QSizeF(215.9, 279.4) : QSizeF(210.0, 297.0);
}

// Where the form's A4 positions land on the paper: added to every position.
inline QPointF formPlacementMm(PaperKind paper)
{
    return paper == PaperKind::Letter ? QPointF(kLetterFormShiftXMm, kLetterFormShiftYMm)
                                      : QPointF();
}

// "a4" and "letter", as the command line and the settings file write them.
inline QString paperKeyword(PaperKind paper)
{
    return paper == PaperKind::Letter ? QStringLiteral("letter") : QStringLiteral("a4");
}

// The paper of a keyword in any letter case; nothing for another text.
inline std::optional<PaperKind> paperFromKeyword(const QString &keyword)
{
    if (keyword.compare(QLatin1String("a4"), Qt::CaseInsensitive) == 0)
        return PaperKind::A4;
    if (keyword.compare(QLatin1String("letter"), Qt::CaseInsensitive) == 0)
        return PaperKind::Letter;
    return std::nullopt;
}
