#pragma once

#include <QLabel>
#include <QString>

// A one-line label for a text that may be longer than the label is wide, such as a file's
// full path: it shows the text elided in the middle (the start of the path and the file name
// stay) and, while elided, the whole text as its tooltip.
class ElidingLabel : public QLabel
{
    Q_OBJECT

public:
    explicit ElidingLabel(QWidget *parent = nullptr);

    void setFullText(const QString &text);
    const QString &fullText() const { return fullText_; }

    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void showElided();

    QString fullText_;
};
