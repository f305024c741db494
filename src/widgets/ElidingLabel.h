#pragma once

#include <QLabel>
#include <QString>

// A one-line label for a text that may be longer than the label is wide, such as a file's
// full path: it shows the text elided in the middle (the start of the path and the file name
// stay) and, while elided, the whole text as its tooltip. A line break in the text (a file
// name may hold one) shows as the return symbol "⏎", any other control character as its
// picture ("␉" for a tab), so the text stays on one line and the break can be seen.
class ElidingLabel : public QLabel
{
    Q_OBJECT

public:
    explicit ElidingLabel(QWidget *parent = nullptr);

    void setFullText(const QString &text);
    const QString &fullText() const { return fullText_; }
    // The text as the label shows it before eliding: line breaks and control characters
    // replaced by visible symbols.
    static QString oneLine(const QString &text);

    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void showElided();

    QString fullText_;
};
