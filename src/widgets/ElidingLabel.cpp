/*
 * Keeps the whole text apart from what the label shows. setFullText, each resize and each font or
 * style change run showElided. It flattens the text to one line with oneLine and elides it in the
 * middle to the room inside margin and indent. It sets the tooltip to the whole line only while
 * the shown text is cut.
 */
#include "ElidingLabel.h"

#include <QEvent>
#include <QFontMetrics>
#include <algorithm>

ElidingLabel::ElidingLabel(QWidget *parent)
    : QLabel(parent)
{
    // Plain text: a name holding markup characters is never read as rich text.
    setTextFormat(Qt::PlainText);
}

void ElidingLabel::setFullText(const QString &text)
{
    fullText_ = text;
    showElided();
}

QSize ElidingLabel::minimumSizeHint() const
{
    // Any width will do: the text is elided to it.
    return {0, QLabel::minimumSizeHint().height()};
}

void ElidingLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    showElided();
}

void ElidingLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        showElided();
}

QString ElidingLabel::oneLine(const QString &text)
{
    QString line;
    line.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // Covers CR, LF and the Unicode line and paragraph separators.
        if (c == u'\r' || c == u'\n' || c == 0x2028 || c == 0x2029) {
            line += QChar(0x23CE); // return symbol
            // A CR LF pair becomes one symbol, not two.
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
                ++i;
        } else if (c < 0x20) {
            line += QChar(0x2400 + c); // the control character's own picture
        } else if (c == 0x7F) {
            line += QChar(0x2421);
        } else {
            line += text[i];
        }
    }
    return line;
}

void ElidingLabel::showElided()
{
    const QString whole = oneLine(fullText_);
    // Example: margin 2 and indent 4 leave 300 − 4 − 4 = 292 pixels of a 300-pixel contents rect.
    // A negative room is clamped to 0 below.
    const int room = contentsRect().width() - 2 * margin() - indent();
    const QString shown = fontMetrics().elidedText(whole, Qt::ElideMiddle, std::max(0, room));
    if (shown != text())
        setText(shown);
    setToolTip(shown == whole ? QString() : whole);
}
