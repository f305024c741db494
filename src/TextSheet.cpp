/*
 * The page where the title, the contents and the spine title's direction are edited. A table gives
 * each control its name, place and caption, and rowOf finds a row while compiling. Each edit goes
 * straight into the design, and the sheet, as an observer, writes the design's text and choice
 * back into the boxes. replaceAsEdits puts text in as edits, so the same signals carry it into the
 * design.
 */
#include "TextSheet.h"

#include "CommandGuard.h"
#include "ContentsLines.h"
#include "WrappingMemo.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTextCursor>
#include <array>
#include <limits>
#include <string_view>

namespace {

// The choices of "Spine title:", in the order of SpineTitle.
constexpr const char *kSpineTitleChoices[] {"Stacked letters", "Top to bottom", "Bottom to top"};

using Size = FormPlace::Size;
// Labels are given no size here; makeLabel sizes them to their captions.
constexpr std::array kPlaces {
    FormPlace {"Label1", QRect(8, 8, 0, 0), "&Title:", nullptr, Size::GrowsToText},
    FormPlace {"Edit1", QRect(8, 25, 265, 21), "", "Enter title"},
    FormPlace {"Label2", QRect(8, 56, 0, 0), "&Contents:", nullptr, Size::GrowsToText},
    FormPlace {"Memo1", QRect(8, 76, 265, 245), nullptr, "Enter contents of CD"},
    FormPlace {"SpineTitleComboBox1", QRect(80, 329, 193, 21)},
    // Left of the box, centred on it by the height of its text.
    FormPlace {"SpineTitleLabel1", QRect(8, 329, 0, 21), "Spine title:", nullptr,
               Size::PlacedByText},
};

// A row by its name, found while compiling: a name the table lacks does not compile.
consteval std::size_t rowOf(std::string_view name)
{
    // Runs only while compiling: reaching the throw makes the call no constant expression, so a
    // wrong name stops the build.
    for (std::size_t i = 0; i < kPlaces.size(); ++i) {
        if (kPlaces[i].name == name)
            return i;
    }
    throw "the page has no control of that name";
}

QLabel *makeLabel(QWidget *parent, const FormPlace &place)
{
    auto *label = placeControl(new QLabel(QString::fromUtf8(place.caption), parent), place);
    // Sized after placing, so the label keeps its place and takes its caption's width and height.
    label->adjustSize();
    return label;
}

} // namespace

TextSheet::TextSheet(CaseDesign &design, QWidget *parent)
    : QWidget(parent)
    , design_(design)
{
    Label1 = makeLabel(this, kPlaces[rowOf("Label1")]);
    Edit1 = placeControl(new QLineEdit(this), kPlaces[rowOf("Edit1")]);
    // Lifts QLineEdit's usual limit of 32767 characters, so a long title is not cut.
    Edit1->setMaxLength(std::numeric_limits<int>::max());
    Label1->setBuddy(Edit1);

    Label2 = makeLabel(this, kPlaces[rowOf("Label2")]);
    Memo1 = placeControl(new WrappingMemo(this), kPlaces[rowOf("Memo1")]);
    Label2->setBuddy(Memo1);

    const FormPlace &choice = kPlaces[rowOf("SpineTitleComboBox1")];
    SpineTitleComboBox1 = placeControl(new QComboBox(this), choice);
    for (const char *text : kSpineTitleChoices)
        SpineTitleComboBox1->addItem(QString::fromLatin1(text));
    const FormPlace &spineLabel = kPlaces[rowOf("SpineTitleLabel1")];
    SpineTitleLabel1 = makeLabel(this, spineLabel);
    // Example: with the box at top 329 and 21 high, a label 15 high moves to 329 + (21 - 15) / 2 =
    // 332.
    SpineTitleLabel1->move(spineLabel.geometry.left(),
                           choice.geometry.top()
                               + (choice.geometry.height() - SpineTitleLabel1->height()) / 2);
    SpineTitleLabel1->setBuddy(SpineTitleComboBox1);

    // Typing never sets modified.
    connect(Edit1, &QLineEdit::textChanged, this, &TextSheet::titleEdited);
    connect(Memo1, &QTextEdit::textChanged, this, &TextSheet::contentsEdited);
    connect(SpineTitleComboBox1, &QComboBox::currentIndexChanged, this,
            &TextSheet::SpineTitleComboBox1Change);

    // The connections are already made, so showing the design's text here can pass it back through
    // titleEdited and contentsEdited.
    design_.addObserver(this);
    showDesignText();
    showSpineTitle();
}

TextSheet::~TextSheet()
{
    design_.removeObserver(this);
}

std::span<const FormPlace> TextSheet::places()
{
    return kPlaces;
}

void TextSheet::textChanged()
{
    showDesignText();
}

void TextSheet::spineTitleChanged(SpineTitle)
{
    showSpineTitle();
}

void TextSheet::titleEdited()
{
    design_.takeTitle(Edit1->text().toStdString());
}

void TextSheet::contentsEdited()
{
    std::vector<std::string> lines;
    // Each line is converted to UTF-8 for the design.
    for (const QString &line : Memo1->lines())
        lines.push_back(line.toStdString());
    design_.takeContents(contentsFromBoxLines(std::move(lines)));
}

void TextSheet::showDesignText()
{
    // Reading the boxes back gives the design exactly these lines: the contents box wraps a
    // long one on screen only.
    Edit1->setText(QString::fromStdString(design_.title()));
    Memo1->setPlainText(QString::fromStdString(contentsBoxText(design_.contents())));
}

void TextSheet::showSpineTitle()
{
    // The index is the enum's value, matching the order of kSpineTitleChoices.
    SpineTitleComboBox1->setCurrentIndex(static_cast<int>(design_.spineTitle()));
}

void TextSheet::SpineTitleComboBox1Change()
{
    // Showing the design's own choice changes nothing: the design applies only a change.
    runGuarded([this] {
        const int index = SpineTitleComboBox1->currentIndex();
        // The index is -1 while the box has no current item; that sets nothing.
        if (index >= 0)
            design_.applySpineTitle(static_cast<SpineTitle>(index));
    });
}

void TextSheet::replaceAsEdits(const std::optional<QString> &title, const QString &contents)
{
    if (title) {
        // Selecting and inserting, rather than setText, keeps it an edit the box can undo.
        Edit1->selectAll();
        Edit1->insert(*title);
    }
    QTextCursor cursor(Memo1->document());
    // One edit block makes the whole replacement a single undo step.
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.insertText(contents);
    cursor.endEditBlock();
}
