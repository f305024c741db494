#pragma once

#include "CaseDesign.h"
#include "ReportUnits.h"

#include <QColor>
#include <QFont>

class QWidget;

// How the design's colours and fonts look on screen. The windows are laid out for 96 dots per
// inch (kScreenDotsPerInch), so point sizes become pixel sizes here, in this one place.

// 18 points are 24 pixels, 8 points 11 pixels (rounded to the nearest pixel).
int pixelsForPoints(int points);

// The windows' font, "MS Sans Serif" at 8 points, in pixels: the windows are laid out in
// pixels for 96 dots per inch. It is drawn with the substitutes installFormFontSubstitutes
// names.
QFont formFont();
// "MS Sans Serif" is a Windows bitmap font: names the installed fonts that stand in for it.
// Run once at start-up, before the first window is made.
void installFormFontSubstitutes();

// A plain colour is $00BBGGRR. A system colour (top bit set) is the classic Windows default of
// that desktop element; any other value uses its low three bytes.
QColor screenColor(TColor color);

// The font of a text style: name, size, bold, italic, underline and strikeout. The colour and
// the alignment are not part of a QFont.
QFont screenFont(const TextStyle &style);

// Readable texts.
//
// The rule for the windows' own text colours: a colour the windows fix (the teal notes and
// font summary lines, the blue and red link labels, the dark red warnings of the font dialog)
// is drawn as it is wherever it keeps a contrast of at least 3:1 against what is behind it, as
// on light desktop themes; where it does not (on a dark theme), it is mixed towards white (on a
// light ground towards black) until it reaches 4.5:1. Every other text keeps the theme's own
// colours, which keep their contrast by themselves. The samples of the Colours and Fonts pages
// and of the font dialog stand on the paper they print on, so they show the design's colours
// unchanged whatever the theme. Disabled controls are greyed on purpose and left as they are.
// Why this rule and not a light palette of the program's own: the windows follow a dark theme
// instead of standing out bright on a dark desktop, the classic colours stay exactly as they
// are on a light theme, and there is no second palette to keep in step with the first.

// Contrast ratio as WCAG 2 defines it, from the relative luminance of the two colours: 1 for
// equal colours, 21 for black on white.
double contrastRatio(const QColor &a, const QColor &b);

inline constexpr double kMinimumTextContrast = 3.0;
inline constexpr double kAdjustedTextContrast = 4.5;

// The colour itself where it keeps kMinimumTextContrast against the background; otherwise
// the colour mixed towards white or black (whichever stands further from the background) until
// it reaches kAdjustedTextContrast.
QColor readableOn(const QColor &wanted, const QColor &background);

// What is behind a transparent widget: the background of its nearest ancestor that paints
// one (the window at the latest).
QColor backgroundBehind(const QWidget &widget);

// The colour the widget draws its text in (its palette's window text).
void setTextColor(QWidget *widget, const QColor &color);

// Gives the label a fixed text colour made readable by readableOn, and makes it readable again
// whenever the label is shown or the application's palette changes.
void setFixedTextColor(QWidget &label, const QColor &wanted);

// Shows a design sample on the paper it prints on: the widget paints its background in that
// colour.
void standOnPaper(QWidget &sample, const QColor &paper);
