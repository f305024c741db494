#pragma once

#include "CaseDesign.h"
#include "FormPlace.h"

#include <QWidget>
#include <optional>
#include <span>

class QComboBox;
class QLabel;
class QLineEdit;
class WrappingMemo;

// The main window's "Text" page: the title box, the contents box and the choice of the spine
// title. The boxes are the design's title and contents: every change goes straight into the
// design, and the page shows the design's text again when it is replaced as a whole (New,
// Open).
class TextSheet : public QWidget, private DesignObserver
{
    Q_OBJECT

public:
    // Builds the page's controls with the parent's font; the design must outlive the page.
    TextSheet(CaseDesign &design, QWidget *parent);
    ~TextSheet() override;

    // The page's controls at their places, in the order they are made (which is their tab
    // order); the builder and its test read this one table.
    static std::span<const FormPlace> places();

    // Puts a title (when there is one) and contents into the boxes as one edit each, which
    // Ctrl+Z in the box takes back.
    void replaceAsEdits(const std::optional<QString> &title, const QString &contents);

    // A direction of the spine title chosen in the box goes into the design.
    void SpineTitleComboBox1Change();

private:
    void textChanged() override;
    void spineTitleChanged(SpineTitle spineTitle) override;
    void showDesignText();
    void showSpineTitle();
    void titleEdited();
    void contentsEdited();

    CaseDesign &design_;
    QLabel *Label1 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QLabel *Label2 = nullptr;
    WrappingMemo *Memo1 = nullptr;
    // "Spine title:" and its choice under the contents box: the stacked letters, or the title
    // turned to read along the spines from top to bottom or from bottom to top.
    QComboBox *SpineTitleComboBox1 = nullptr;
    QLabel *SpineTitleLabel1 = nullptr;
};
