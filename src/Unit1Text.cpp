#include "CommandGuard.h"
#include "ContentsLines.h"
#include "Unit1.h"
#include "WrappingMemo.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <limits>

namespace {

// The choices of "Spine title:", in the order of SpineTitle.
constexpr const char *kSpineTitleChoices[] {"Stacked letters", "Top to bottom", "Bottom to top"};

// The text boxes show the design's title and contents again after New and Open.
class TextBoxesObserver : public DesignObserver
{
public:
    TextBoxesObserver(CaseDesign &design, TForm1 &form)
        : design_(design)
        , form_(form)
    {
        design_.addObserver(this);
    }
    ~TextBoxesObserver() override { design_.removeObserver(this); }
    void textChanged() override { form_.showDesignText(); }
    void spineTitleChanged(SpineTitle) override { form_.showSpineTitle(); }

private:
    CaseDesign &design_;
    TForm1 &form_;
};

} // namespace

void TForm1::buildTextPage(QWidget *page)
{
    Label1 = new QLabel(QStringLiteral("&Title:"), page);
    Label1->move(8, 8);
    Label1->adjustSize();
    Edit1 = new QLineEdit(page);
    Edit1->setGeometry(8, 25, 265, 21);
    Edit1->setToolTip(QStringLiteral("Enter title"));
    Edit1->setMaxLength(std::numeric_limits<int>::max());
    Label1->setBuddy(Edit1);

    Label2 = new QLabel(QStringLiteral("&Contents:"), page);
    Label2->move(8, 56);
    Label2->adjustSize();
    Memo1 = new WrappingMemo(page);
    Memo1->setGeometry(8, 76, 265, 245);
    Memo1->setToolTip(QStringLiteral("Enter contents of CD"));
    Label2->setBuddy(Memo1);

    SpineTitleComboBox1 = new QComboBox(page);
    SpineTitleComboBox1->setGeometry(80, 329, 193, 21);
    for (const char *choice : kSpineTitleChoices)
        SpineTitleComboBox1->addItem(QString::fromLatin1(choice));
    SpineTitleLabel1 = new QLabel(QStringLiteral("Spine title:"), page);
    SpineTitleLabel1->adjustSize();
    SpineTitleLabel1->move(8, 329 + (21 - SpineTitleLabel1->height()) / 2);
    SpineTitleLabel1->setBuddy(SpineTitleComboBox1);

    // The boxes are the design's title and contents: every change goes straight into the
    // design, so that whatever reads it sees what the boxes show. Typing never sets modified.
    connect(Edit1, &QLineEdit::textChanged, this, &TForm1::titleEdited);
    connect(Memo1, &QTextEdit::textChanged, this, &TForm1::contentsEdited);
    connect(SpineTitleComboBox1, &QComboBox::currentIndexChanged, this,
            &TForm1::SpineTitleComboBox1Change);

    textBoxesObserver_ = std::make_unique<TextBoxesObserver>(design_, *this);
    showDesignText();
    showSpineTitle();
}

void TForm1::titleEdited()
{
    design_.takeTitle(Edit1->text().toStdString());
}

void TForm1::contentsEdited()
{
    std::vector<std::string> lines;
    for (const QString &line : Memo1->lines())
        lines.push_back(line.toStdString());
    design_.takeContents(contentsFromBoxLines(std::move(lines)));
}

void TForm1::showDesignText()
{
    // Reading the boxes back gives the design exactly these lines: the contents box wraps a
    // long one on screen only.
    Edit1->setText(QString::fromStdString(design_.title()));
    Memo1->setPlainText(QString::fromStdString(contentsBoxText(design_.contents())));
}

void TForm1::showSpineTitle()
{
    SpineTitleComboBox1->setCurrentIndex(static_cast<int>(design_.spineTitle()));
}

void TForm1::SpineTitleComboBox1Change()
{
    // Showing the design's own choice changes nothing: the design applies only a change.
    runGuarded([this] {
        const int index = SpineTitleComboBox1->currentIndex();
        if (index >= 0)
            design_.applySpineTitle(static_cast<SpineTitle>(index));
    });
}
