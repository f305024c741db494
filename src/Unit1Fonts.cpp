/*
 * Builds the Fonts page: four group boxes, for folder and case title and contents, each holding a
 * sample label, a "Set font" button and Left, Center and Right radio buttons, plus a frame of four
 * summary lines. User actions are passed through runGuarded to fontsPage_. FontsPage draws back
 * through FontsPageWidgets, which sets the samples, summary lines and checked alignment buttons.
 * FontDialogChooser gives FontsPage::setFont the program's FontDialog through the FontChooser
 * interface. buildFontsPage has to run before any of the handlers, since it creates fontsPage_ and
 * sets fontChooser.
 */
#include "ClickableControls.h"
#include "CommandGuard.h"
#include "FontDialog.h"
#include "ScreenLook.h"
#include "Unit1.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

namespace {

Qt::Alignment sampleAlignment(TextAlignment alignment)
{
    // Center, and any value not listed, falls through to centred text.
    switch (alignment) {
    case TextAlignment::Left:
        return Qt::AlignLeft | Qt::AlignTop;
    case TextAlignment::Right:
        return Qt::AlignRight | Qt::AlignTop;
    case TextAlignment::Center:
        break;
    }
    return Qt::AlignHCenter | Qt::AlignTop;
}

// "Set font" asks the program's font dialog.
class FontDialogChooser : public FontChooser
{
public:
    explicit FontDialogChooser(FontDialog &dialog)
        : dialog_(dialog)
    {
    }

    void setFont(const TextStyle &font) override { dialog_.setTextStyle(font); }
    // True only when the dialog is accepted. Cancel and the close box give false.
    bool execute() override { return dialog_.exec() == QDialog::Accepted; }
    TextStyle font() const override { return dialog_.textStyle(); }

private:
    FontDialog &dialog_;
};

} // namespace

// Shows the Fonts page logic on the page's widgets.
class FontsPageWidgets : public FontsPageView
{
public:
    explicit FontsPageWidgets(TForm1 &form)
        : form_(form)
    {
    }

    void showFontSample(TextSlot slot, const TextStyle &style) override
    {
        QLabel *sample = form_.fontSample(slot);
        // On the paper the block prints on.
        const CaseDesign &design = form_.design();
        // The folder samples stand on the folder background, and the case samples on the case
        // background.
        const bool folder = slot == TextSlot::FolderTitle || slot == TextSlot::FolderContents;
        standOnPaper(*sample,
                     screenColor(folder ? design.folderBackground() : design.caseBackground()));
        sample->setFont(screenFont(style));
        setTextColor(sample, screenColor(style.color));
        sample->setAlignment(sampleAlignment(style.alignment));
    }
    void showSummaryLine(TextSlot slot, const std::string &line) override
    {
        form_.summaryLine(slot)->setText(QString::fromStdString(line));
    }
    void showAlignmentChecked(TextSlot slot, TextAlignment alignment) override
    {
        // The alignment's numeric value indexes the Left, Center, Right triple, so TextAlignment
        // must keep that order.
        form_.alignmentButtons(slot)[static_cast<std::size_t>(alignment)]->setChecked(true);
    }

private:
    TForm1 &form_;
};

void TForm1::buildFontsPage(QWidget *page)
{
    // Pointers to the form fields the loop fills in, and the member functions it connects, one
    // entry per group box.
    struct Group
    {
        QGroupBox **box;
        const char *caption;
        QPoint position;
        QLabel **sample;
        const char *sampleText;
        QPushButton **setFont;
        void (TForm1::*setFontClick)();
        QRadioButton **left;
        QRadioButton **center;
        QRadioButton **right;
        void (TForm1::*alignmentClick)();
    };
    const Group groups[] = {
        {&GroupBox1,
         "Folder title",
         {0, 8},
         &Label12,
         "Title",
         &Button1,
         &TForm1::Button1Click,
         &RadioButton13,
         &RadioButton14,
         &RadioButton15,
         &TForm1::RadioButton14Click},
        {&GroupBox2,
         "Folder contents",
         {144, 8},
         &Label13,
         "Contents",
         &Button2,
         &TForm1::Button2Click,
         &RadioButton16,
         &RadioButton17,
         &RadioButton18,
         &TForm1::RadioButton16Click},
        {&GroupBox3,
         "Case title",
         {0, 136},
         &Label16,
         "Title",
         &Button3,
         &TForm1::Button3Click,
         &RadioButton19,
         &RadioButton20,
         &RadioButton21,
         &TForm1::RadioButton19Click},
        {&GroupBox4,
         "Case contents",
         {144, 136},
         &Label17,
         "Contents",
         &Button4,
         &TForm1::Button4Click,
         &RadioButton22,
         &RadioButton23,
         &RadioButton24,
         &TForm1::RadioButton22Click},
    };
    for (const Group &group : groups) {
        auto *box = new QGroupBox(QString::fromLatin1(group.caption), page);
        // Each box is 137×121 at its position. For example, the case contents box spans x 144–280
        // and y 136–256.
        box->setGeometry(QRect(group.position, QSize(137, 121)));
        *group.box = box;

        auto *sample = new QLabel(QString::fromLatin1(group.sampleText), box);
        sample->setGeometry(8, 16, 121, 49);
        *group.sample = sample;

        auto *setFont = new QPushButton(QStringLiteral("Set font"), box);
        setFont->setGeometry(16, 76, 49, 25);
        *group.setFont = setFont;
        connect(setFont, &QPushButton::clicked, this, group.setFontClick);

        const char *captions[] = {"Left", "Center", "Right"};
        QRadioButton **buttons[] = {group.left, group.center, group.right};
        for (int i = 0; i < 3; ++i) {
            auto *button = new QRadioButton(QString::fromLatin1(captions[i]), box);
            // The three buttons are at y 64, 80 and 96, at least 49 pixels wide, or wider where
            // the caption needs it.
            button->setGeometry(80, 64 + 16 * i, std::max(49, radioButtonFitWidth(*button)), 17);
            *buttons[i] = button;
        }
        // Center is checked before the toggled connections are made, so this default runs no
        // handler.
        group.center[0]->setChecked(true);
        // The group's handler runs when one of its buttons becomes the checked one.
        const auto handler = group.alignmentClick;
        for (QRadioButton **button : buttons) {
            // A change emits toggled for both the old and the new button. Only the newly checked
            // one calls the handler, once per change.
            connect(*button, &QRadioButton::toggled, this, [this, handler](bool checked) {
                if (checked)
                    (this->*handler)();
            });
        }
    }

    GroupBox5 = new QGroupBox(QStringLiteral("Current font settings"), page);
    GroupBox5->setGeometry(0, 264, 281, 81);
    // The four lines share the room inside the frame, below the caption; how much the caption
    // takes depends on the style and the font. Where a line needs more room than that, the box
    // grows downwards.
    GroupBox5->ensurePolished();
    const int lineHeight = GroupBox5->fontMetrics().height();
    QRect inside = GroupBox5->contentsRect();
    // Example: with a line height of 15 and a contents height of 50, the box grows by 60 - 50 =
    // 10, and each line then gets 60 / 4 = 15.
    if (inside.height() < 4 * lineHeight) {
        GroupBox5->resize(GroupBox5->width(),
                          GroupBox5->height() + 4 * lineHeight - inside.height());
        inside = GroupBox5->contentsRect();
    }
    // Integer division: any remainder stays as empty room below the fourth line.
    const int step = inside.height() / 4;
    const char *captions[] = {"Folder title:", "Folder cont.:", "Case title:", "Case cont.:"};
    const int captionWidths[] = {51, 59, 46, 54};
    QLabel **captionLabels[] = {&Label21, &Label22, &Label23, &Label24};
    QLabel **lines[] = {&Label14, &Label18, &Label19, &Label20};
    for (int i = 0; i < 4; ++i) {
        const int top = inside.top() + step * i;
        auto *caption = new QLabel(QString::fromLatin1(captions[i]), GroupBox5);
        // Each caption keeps at least its laid-out width and grows to its size hint.
        caption->setGeometry(8, top, std::max(captionWidths[i], caption->sizeHint().width()), step);
        caption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        *captionLabels[i] = caption;
        auto *line = new QLabel(GroupBox5);
        line->setGeometry(72, top, 201, step);
        line->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        setFixedTextColor(*line, screenColor(clTeal));
        *lines[i] = line;
    }

    FontDialog1 = new FontDialog(this);
    fontDialogChooser_ = std::make_unique<FontDialogChooser>(*FontDialog1);
    // setBlockFont dereferences fontChooser, which points to the adapter owned by
    // fontDialogChooser_.
    fontChooser = fontDialogChooser_.get();

    fontsView_ = std::make_unique<FontsPageWidgets>(*this);
    fontsPage_ = std::make_unique<FontsPage>(design_, *fontsView_);
    // The first refresh fills every sample, summary line and alignment button.
    fontsPage_->refresh();
}

QLabel *TForm1::fontSample(TextSlot slot) const
{
    const std::array<QLabel *, 4> samples {Label12, Label13, Label16, Label17};
    // The slot's numeric value picks the label, so TextSlot's order has to follow Label12,
    // Label13, Label16, Label17.
    return samples[static_cast<std::size_t>(slot)];
}

QLabel *TForm1::summaryLine(TextSlot slot) const
{
    const std::array<QLabel *, 4> lines {Label14, Label18, Label19, Label20};
    return lines[static_cast<std::size_t>(slot)];
}

std::array<QRadioButton *, 3> TForm1::alignmentButtons(TextSlot slot) const
{
    switch (slot) {
    case TextSlot::FolderTitle:
        return {RadioButton13, RadioButton14, RadioButton15};
    case TextSlot::FolderContents:
        return {RadioButton16, RadioButton17, RadioButton18};
    case TextSlot::CaseTitle:
        return {RadioButton19, RadioButton20, RadioButton21};
    case TextSlot::CaseContents:
        break;
    }
    // CaseContents, and any value not listed, gets the case contents buttons.
    return {RadioButton22, RadioButton23, RadioButton24};
}

void TForm1::TabSheet4Show()
{
    // The page is redrawn each time its tab is shown.
    runGuarded([this] { fontsPage_->refresh(); });
}

void TForm1::setBlockFont(TextSlot slot)
{
    runGuarded([this, slot] { fontsPage_->setFont(slot, *fontChooser); });
}

void TForm1::alignmentButtonChecked(TextSlot slot)
{
    runGuarded([this, slot] {
        // Left, Center, Right: the first checked one is the block's alignment.
        const std::array<QRadioButton *, 3> buttons = alignmentButtons(slot);
        // The handler runs from a toggled(true), so normally exactly one button is checked. If
        // none is, nothing is chosen.
        const TextAlignment alignments[]
            = {TextAlignment::Left, TextAlignment::Center, TextAlignment::Right};
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            if (buttons[i]->isChecked()) {
                fontsPage_->chooseAlignment(slot, alignments[i]);
                return;
            }
        }
    });
}

void TForm1::Button1Click()
{
    setBlockFont(TextSlot::FolderTitle);
}

void TForm1::Button2Click()
{
    setBlockFont(TextSlot::FolderContents);
}

void TForm1::Button3Click()
{
    setBlockFont(TextSlot::CaseTitle);
}

void TForm1::Button4Click()
{
    setBlockFont(TextSlot::CaseContents);
}

void TForm1::RadioButton14Click()
{
    // Named after one button, but all three of the group's buttons lead here.
    alignmentButtonChecked(TextSlot::FolderTitle);
}

void TForm1::RadioButton16Click()
{
    alignmentButtonChecked(TextSlot::FolderContents);
}

void TForm1::RadioButton19Click()
{
    alignmentButtonChecked(TextSlot::CaseTitle);
}

void TForm1::RadioButton22Click()
{
    alignmentButtonChecked(TextSlot::CaseContents);
}
