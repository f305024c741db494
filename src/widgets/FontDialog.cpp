/*
 * A lazily built font dialog that edits a TextStyle: family, bold and italic, point size,
 * strikeout, underline, one of sixteen named colours or a kept custom one, and a Windows character
 * set. prepare() builds the controls. Every accessor, setVisible, setTextStyle and accept call it,
 * so a preset given earlier waits in preset_ and is applied right after building. Edits funnel
 * into updateSample, which validates family and size, enables OK, shows the notes and redraws the
 * sample. The flag updating_ silences those handlers while the code itself moves the lists. accept
 * stores current() in result_ only for a valid family and size.
 */
#include "FontDialog.h"

#include "CharacterSets.h"
#include "InstalledFonts.h"
#include "ScreenLook.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

namespace {

// One entry of the colour box: its shown name and the colour stored as item data.
struct NamedColor
{
    const char *name;
    TColor color;
};

// The order sets the colour box rows. setTextStyle relies on these sixteen filling rows 0 to 15,
// so a custom colour always lands at row 16.
constexpr std::array<NamedColor, 16> kBasicColors {{
    {"Black", clBlack},
    {"Maroon", clMaroon},
    {"Green", clGreen},
    {"Olive", clOlive},
    {"Navy", clNavy},
    {"Purple", clPurple},
    {"Teal", clTeal},
    {"Gray", clGray},
    {"Silver", clSilver},
    {"Red", clRed},
    {"Lime", clLime},
    {"Yellow", clYellow},
    {"Blue", clBlue},
    {"Fuchsia", clFuchsia},
    {"Aqua", clAqua},
    {"White", clWhite},
}};

// The Windows scripts and their character-set codes, with the writing system a font must
// support to offer them.
struct ScriptEntry
{
    const char *name;
    int charset;
    // scriptsOf checks this against the family's writing systems. The four Latin entries mean a
    // Latin font offers all four of them.
    QFontDatabase::WritingSystem writingSystem;
};

// Also the order the script box offers them in. The first entry is the fallback for a family that
// supports none of these writing systems.
constexpr std::array<ScriptEntry, 15> kScripts {{
    {"Western", ANSI_CHARSET, QFontDatabase::Latin},
    {"Central European", EASTEUROPE_CHARSET, QFontDatabase::Latin},
    {"Turkish", TURKISH_CHARSET, QFontDatabase::Latin},
    {"Baltic", BALTIC_CHARSET, QFontDatabase::Latin},
    {"Vietnamese", VIETNAMESE_CHARSET, QFontDatabase::Vietnamese},
    {"Greek", GREEK_CHARSET, QFontDatabase::Greek},
    {"Cyrillic", RUSSIAN_CHARSET, QFontDatabase::Cyrillic},
    {"Hebrew", HEBREW_CHARSET, QFontDatabase::Hebrew},
    {"Arabic", ARABIC_CHARSET, QFontDatabase::Arabic},
    {"Thai", THAI_CHARSET, QFontDatabase::Thai},
    {"Japanese", SHIFTJIS_CHARSET, QFontDatabase::Japanese},
    {"Hangul", HANGEUL_CHARSET, QFontDatabase::Korean},
    {"CHINESE_GB2312", GB2312_CHARSET, QFontDatabase::SimplifiedChinese},
    {"CHINESE_BIG5", CHINESEBIG5_CHARSET, QFontDatabase::TraditionalChinese},
    {"Symbol", SYMBOL_CHARSET, QFontDatabase::Symbol},
}};

// The sizes the list offers; any whole number from 8 to 64 may be typed.
constexpr std::array<int, 15> kListedSizes {8,  9,  10, 11, 12, 14, 16, 18,
                                            20, 22, 24, 26, 28, 36, 48};

// Indexed by style list row: odd rows are italic, rows 2 and up bold. setTextStyle and current()
// use the same arithmetic.
const char *const kStyleNames[] = {"Regular", "Italic", "Bold", "Bold Italic"};

QIcon colorIcon(TColor color)
{
    // A 16 by 12 swatch filled with the screen colour and framed in grey, so white and silver
    // swatches keep a visible edge.
    QPixmap square(16, 12);
    square.fill(screenColor(color));
    QPainter painter(&square);
    painter.setPen(Qt::gray);
    painter.drawRect(square.rect().adjusted(0, 0, -1, -1));
    return QIcon(square);
}

// A character-set code that no script of the list stands for.
QString characterSetName(int charset)
{
    // The four named codes come first. Any other code takes a script's name from kScripts, else
    // shows the code as a number.
    switch (charset) {
    case DEFAULT_CHARSET:
        return QStringLiteral("Default");
    case MAC_CHARSET:
        return QStringLiteral("Mac");
    case JOHAB_CHARSET:
        return QStringLiteral("Johab");
    case OEM_CHARSET:
        return QStringLiteral("OEM/DOS");
    default:
        for (const ScriptEntry &entry : kScripts) {
            if (entry.charset == charset)
                return QString::fromLatin1(entry.name);
        }
        return QStringLiteral("Character set %1").arg(charset);
    }
}

// Returns the row of the first match, or -1 when none. The result can go straight to showInList,
// which clears the list for -1.
int findText(const QListWidget *list, const QString &text, Qt::MatchFlags flags)
{
    const QList<QListWidgetItem *> found = list->findItems(text, flags);
    return found.isEmpty() ? -1 : list->row(found.first());
}

} // namespace

QStringList FontDialog::trueTypeFamilies()
{
    // A family is kept only if it is among these TrueType names, not private, smoothly scalable,
    // and not listed already.
    const QStringList fileFamilies = trueTypeFamilyNames();
    const QSet<QString> trueType(fileFamilies.cbegin(), fileFamilies.cend());
    QStringList families;
    for (QString family : QFontDatabase::families()) {
        // A family that more than one foundry makes is listed once, by its plain name.
        const qsizetype foundry = family.indexOf(QStringLiteral(" ["));
        // Example: "Courier [Adobe]" becomes "Courier". The index must be above 0, so a name that
        // starts with " [" stays whole.
        if (foundry > 0 && family.endsWith(QChar(']')))
            family.truncate(foundry);
        if (!families.contains(family) && trueType.contains(family)
            && !QFontDatabase::isPrivateFamily(family) && QFontDatabase::isSmoothlyScalable(family))
            families << family;
    }
    return families;
}

QList<FontDialog::Script> FontDialog::scriptsOf(const QString &family)
{
    const QList<QFontDatabase::WritingSystem> systems = QFontDatabase::writingSystems(family);
    QList<Script> scripts;
    for (const ScriptEntry &entry : kScripts) {
        if (systems.contains(entry.writingSystem))
            scripts.append({QString::fromLatin1(entry.name), entry.charset});
    }
    // A family with none of the writing systems still offers Western, so the script box is never
    // empty.
    if (scripts.isEmpty())
        scripts.append({QString::fromLatin1(kScripts[0].name), kScripts[0].charset});
    return scripts;
}

FontDialog::FontDialog(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Font"));
    // The controls are made, the families listed and the preset shown by prepare().
}

void FontDialog::build()
{
    familyEdit_ = new QLineEdit;
    familyList_ = new QListWidget;
    familyNote_ = new QLabel;
    familyNote_->setWordWrap(true);
    familyNote_->setObjectName(QStringLiteral("familyNote"));
    setFixedTextColor(*familyNote_, screenColor(clMaroon));
    styleList_ = new QListWidget;
    for (const char *name : kStyleNames)
        styleList_->addItem(QString::fromLatin1(name));
    sizeEdit_ = new QLineEdit;
    // The validator lets 0 to 9999 be typed. sizeValid, not the validator, enforces the allowed
    // range, and sizeNote_ reports a typed size outside it.
    sizeEdit_->setValidator(new QIntValidator(0, 9999, sizeEdit_));
    sizeList_ = new QListWidget;
    for (int size : kListedSizes)
        sizeList_->addItem(QString::number(size));
    sizeNote_ = new QLabel(QStringLiteral("Size must be between %1 and %2 points.")
                               .arg(kMinimumSize)
                               .arg(kMaximumSize));
    sizeNote_->setWordWrap(true);
    setFixedTextColor(*sizeNote_, screenColor(clMaroon));
    // Hidden until updateSample finds a non-empty size outside the range.
    sizeNote_->hide();

    auto *fontLabel = new QLabel(QStringLiteral("&Font:"));
    fontLabel->setBuddy(familyEdit_);
    auto *styleLabel = new QLabel(QStringLiteral("Font st&yle:"));
    styleLabel->setBuddy(styleList_);
    auto *sizeLabel = new QLabel(QStringLiteral("&Size:"));
    sizeLabel->setBuddy(sizeEdit_);

    auto *effects = new QGroupBox(QStringLiteral("Effects"));
    strikeout_ = new QCheckBox(QStringLiteral("Stri&keout"));
    underline_ = new QCheckBox(QStringLiteral("&Underline"));
    color_ = new QComboBox;
    for (const NamedColor &entry : kBasicColors)
        color_->addItem(colorIcon(entry.color), QString::fromLatin1(entry.name), entry.color);
    auto *colorLabel = new QLabel(QStringLiteral("&Color:"));
    colorLabel->setBuddy(color_);
    auto *effectsLayout = new QVBoxLayout(effects);
    effectsLayout->addWidget(strikeout_);
    effectsLayout->addWidget(underline_);
    effectsLayout->addWidget(colorLabel);
    effectsLayout->addWidget(color_);
    effectsLayout->addStretch();

    auto *sampleBox = new QGroupBox(QStringLiteral("Sample"));
    sample_ = new QLabel;
    sample_->setAlignment(Qt::AlignCenter);
    // Fixed, so the dialog keeps its size as larger fonts or other scripts' samples are shown.
    sample_->setFixedSize(220, 90);
    // The font's colour as it prints: on white paper.
    standOnPaper(*sample_, QColor(255, 255, 255));
    auto *sampleLayout = new QVBoxLayout(sampleBox);
    sampleLayout->addWidget(sample_);
    script_ = new QComboBox;
    auto *scriptLabel = new QLabel(QStringLiteral("Sc&ript:"));
    scriptLabel->setBuddy(script_);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // Kept so updateSample can disable OK while the family or size is invalid.
    ok_ = buttons->button(QDialogButtonBox::Ok);

    auto *grid = new QGridLayout(this);
    grid->addWidget(fontLabel, 0, 0);
    grid->addWidget(styleLabel, 0, 1);
    grid->addWidget(sizeLabel, 0, 2);
    grid->addWidget(familyEdit_, 1, 0);
    grid->addWidget(sizeEdit_, 1, 2);
    grid->addWidget(familyList_, 2, 0);
    grid->addWidget(styleList_, 2, 1);
    grid->addWidget(sizeList_, 2, 2);
    grid->addWidget(familyNote_, 3, 0, 1, 2);
    grid->addWidget(sizeNote_, 3, 2);
    grid->addWidget(effects, 4, 0, 3, 1);
    grid->addWidget(sampleBox, 4, 1, 1, 2);
    grid->addWidget(scriptLabel, 5, 1, 1, 2);
    grid->addWidget(script_, 6, 1, 1, 2);
    grid->addWidget(buttons, 7, 0, 1, 3);
    familyList_->setMinimumWidth(180);
    styleList_->setFixedWidth(110);
    sizeList_->setFixedWidth(60);
    sizeEdit_->setFixedWidth(60);
    for (QListWidget *list : {familyList_, styleList_, sizeList_})
        list->setFixedHeight(130);

    // A pick is a change of the selection: the current row alone also moves when a list
    // without one takes the focus, and that must not change the font.
    connect(familyList_, &QListWidget::itemSelectionChanged, this, &FontDialog::familyPicked);
    // textEdited, not textChanged, so setText from a list pick or from setTextStyle does not run
    // familyTyped again.
    connect(familyEdit_, &QLineEdit::textEdited, this, &FontDialog::familyTyped);
    // The style list has no selection handler: current() reads its current row directly.
    connect(styleList_, &QListWidget::currentRowChanged, this, &FontDialog::updateSample);
    connect(sizeList_, &QListWidget::itemSelectionChanged, this, &FontDialog::sizePicked);
    // textChanged, so a size set from the list by sizePicked also redraws the sample.
    connect(sizeEdit_, &QLineEdit::textChanged, this, &FontDialog::updateSample);
    connect(strikeout_, &QCheckBox::toggled, this, &FontDialog::updateSample);
    connect(underline_, &QCheckBox::toggled, this, &FontDialog::updateSample);
    connect(color_, &QComboBox::currentIndexChanged, this, &FontDialog::updateSample);
    // updateScripts clears and refills this box with updating_ set, so those refills return early
    // in updateSample.
    connect(script_, &QComboBox::currentIndexChanged, this, &FontDialog::updateSample);
    connect(buttons, &QDialogButtonBox::accepted, this, &FontDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &FontDialog::reject);
}

void FontDialog::prepare() const
{
    // prepared_ is set before build and setTextStyle. The setTextStyle call below then fills the
    // controls instead of coming back into prepare.
    if (prepared_)
        return;
    // Called from const accessors of a dialog that is never itself const.
    auto &self = const_cast<FontDialog &>(*this);
    self.prepared_ = true;
    self.build();
    // families_ also serves the alias lookups of familyChoice and familyRowFor.
    self.families_ = trueTypeFamilies();
    familyList_->addItems(families_);
    self.setTextStyle(preset_);
}

QLineEdit *FontDialog::familyEdit() const
{
    // Each accessor builds the dialog first, so a caller gets a live control even before the
    // dialog is shown.
    prepare();
    return familyEdit_;
}

QListWidget *FontDialog::familyList() const
{
    prepare();
    return familyList_;
}

QListWidget *FontDialog::styleList() const
{
    prepare();
    return styleList_;
}

QLineEdit *FontDialog::sizeEdit() const
{
    prepare();
    return sizeEdit_;
}

QListWidget *FontDialog::sizeList() const
{
    prepare();
    return sizeList_;
}

QCheckBox *FontDialog::strikeoutBox() const
{
    prepare();
    return strikeout_;
}

QCheckBox *FontDialog::underlineBox() const
{
    prepare();
    return underline_;
}

QComboBox *FontDialog::colorBox() const
{
    prepare();
    return color_;
}

QComboBox *FontDialog::scriptBox() const
{
    prepare();
    return script_;
}

QLabel *FontDialog::sample() const
{
    prepare();
    return sample_;
}

QLabel *FontDialog::familyNote() const
{
    prepare();
    return familyNote_;
}

QPushButton *FontDialog::okButton() const
{
    prepare();
    return ok_;
}

void FontDialog::setVisible(bool visible)
{
    // Before the dialog takes its size from its layout.
    if (visible)
        prepare();
    QDialog::setVisible(visible);
}

void FontDialog::setTextStyle(const TextStyle &style)
{
    // Before building, only the preset is stored. prepare then builds and calls here again with
    // prepared_ set, so the controls are filled once.
    if (!prepared_) {
        preset_ = style;
        prepare();
        return;
    }
    preset_ = style;
    result_ = style;
    // Silences the family, size and sample handlers while the controls are filled. The scripts and
    // sample are then updated once, after the flag is cleared.
    updating_ = true;

    // The name as the block stores it; the list shows the family that draws it.
    const QString name = QString::fromStdString(style.fontName);
    familyEdit_->setText(name);
    // byPrefix is false: a name with no exact or alias match leaves the list unselected instead of
    // jumping to a look-alike.
    showInList(familyList_, familyRowFor(name, false));

    // 2 for bold plus 1 for italic: bold italic gives row 3, "Bold Italic".
    styleList_->setCurrentRow((style.bold ? 2 : 0) + (style.italic ? 1 : 0));
    sizeEdit_->setText(QString::number(style.size));
    // A size the list does not hold clears the size list's selection.
    showInList(sizeList_, findText(sizeList_, sizeEdit_->text(), Qt::MatchExactly));
    strikeout_->setChecked(style.strikeout);
    underline_->setChecked(style.underline);

    // A colour that is none of the sixteen stays what it was, shown as "Custom".
    const int customIndex = static_cast<int>(kBasicColors.size());
    // A custom row left by an earlier preset is removed first, so the box holds at most one.
    if (color_->count() > customIndex)
        color_->removeItem(customIndex);
    int colorIndex = color_->findData(style.color);
    if (colorIndex < 0) {
        color_->addItem(colorIcon(style.color), QStringLiteral("Custom"), style.color);
        colorIndex = customIndex;
    }
    color_->setCurrentIndex(colorIndex);

    updating_ = false;
    updateScripts(style.charset);
    updateSample();
}

FontDialog::FamilyChoice FontDialog::familyChoice() const
{
    // name is what the style will store and drawnWith is the listed family that draws it. Both are
    // empty when no usable family is typed.
    const QString typed = familyEdit_->text().trimmed();
    if (typed.isEmpty())
        return {};
    // MatchFixedString compares whole names without case, so a name typed in another case stores
    // the list's spelling.
    const int row = findText(familyList_, typed, Qt::MatchFixedString);
    if (row >= 0) {
        const QString listed = familyList_->item(row)->text();
        return {listed, listed};
    }
    // A name bound to a listed family ("Arial" is drawn with Liberation Sans) is a font of
    // this system under its own name. The preset keeps its spelling.
    const QString target = aliasTarget(typed, families_);
    if (target.isEmpty())
        return {};
    const QString presetName = QString::fromStdString(preset_.fontName);
    // Example: with a preset "Arial", typing "ARIAL" stores "Arial". Any other alias is stored as
    // typed.
    return {typed.compare(presetName, Qt::CaseInsensitive) == 0 ? presetName : typed, target};
}

QString FontDialog::chosenFamily() const
{
    return familyChoice().name;
}

QString FontDialog::shownFamily() const
{
    const FamilyChoice choice = familyChoice();
    if (!choice.drawnWith.isEmpty())
        return choice.drawnWith;
    // With no usable family the sample still uses the typed name, and QFontInfo reports the family
    // the font matcher actually chose.
    return QFontInfo(QFont(familyEdit_->text().trimmed())).family();
}

int FontDialog::familyRowFor(const QString &typed, bool byPrefix) const
{
    const QString name = typed.trimmed();
    if (name.isEmpty())
        return -1;
    // Tries the exact name, then an alias's target, then, while typing, the first family that
    // starts with the text.
    int row = findText(familyList_, name, Qt::MatchFixedString);
    if (row < 0) {
        const QString target = aliasTarget(name, families_);
        if (!target.isEmpty())
            row = findText(familyList_, target, Qt::MatchFixedString);
    }
    if (row < 0 && byPrefix)
        row = findText(familyList_, name, Qt::MatchStartsWith);
    return row;
}

void FontDialog::showInList(QListWidget *list, int row)
{
    // Restores the previous flag rather than clearing it, so a call inside setTextStyle or
    // updateScripts keeps their suppression.
    const bool wasUpdating = updating_;
    updating_ = true;
    if (row < 0) {
        list->clearSelection();
        list->setCurrentItem(nullptr);
    } else {
        list->setCurrentRow(row);
        list->scrollToItem(list->item(row));
    }
    updating_ = wasUpdating;
}

bool FontDialog::sizeValid(int *size) const
{
    bool ok = false;
    // toInt gives 0 and ok false for empty or non-numeric text, and that 0 is still written
    // through size.
    const int value = sizeEdit_->text().toInt(&ok);
    if (size)
        *size = value;
    return ok && value >= kMinimumSize && value <= kMaximumSize;
}

void FontDialog::familyPicked()
{
    if (updating_)
        return;
    const QList<QListWidgetItem *> picked = familyList_->selectedItems();
    if (picked.isEmpty())
        return;
    // Picking the family that already draws the typed name keeps the name.
    if (familyChoice().drawnWith != picked.first()->text())
        familyEdit_->setText(picked.first()->text());
    // Keeps the script the box shows if the new family offers it. Before the box has entries, the
    // preset's charset is the one kept.
    updateScripts(script_->currentData().isValid() ? script_->currentData().toInt()
                                                   : preset_.charset);
    updateSample();
}

void FontDialog::familyTyped(const QString &text)
{
    // The list follows the typing: to the family of that name or the one it stands for, else
    // to the first family that starts with the text.
    showInList(familyList_, familyRowFor(text, true));
    updateScripts(script_->currentData().isValid() ? script_->currentData().toInt()
                                                   : preset_.charset);
    updateSample();
}

void FontDialog::sizePicked()
{
    if (updating_)
        return;
    const QList<QListWidgetItem *> picked = sizeList_->selectedItems();
    if (!picked.isEmpty())
        sizeEdit_->setText(picked.first()->text());
}

void FontDialog::updateScripts(int keepCharset)
{
    // Scripts follow the family that is actually drawn, so an alias offers its target's scripts.
    QList<Script> scripts = scriptsOf(shownFamily());
    // The preset's character set stays on offer, first, when the font has no script of that
    // code ("Default" for the new design's contents): OK without a change keeps it.
    const bool listed = std::any_of(scripts.cbegin(), scripts.cend(), [&](const Script &script) {
        return script.charset == keepCharset;
    });
    // Only the preset's own charset is kept this way. Any other charset the family lacks falls
    // back to row 0, the family's first script.
    if (!listed && keepCharset == preset_.charset)
        scripts.prepend({characterSetName(keepCharset), keepCharset});
    const bool wasUpdating = updating_;
    updating_ = true;
    script_->clear();
    int keep = 0;
    for (const Script &script : scripts) {
        if (script.charset == keepCharset)
            keep = script_->count();
        script_->addItem(script.name, script.charset);
    }
    script_->setCurrentIndex(keep);
    updating_ = wasUpdating;
}

TextStyle FontDialog::current() const
{
    // Starts from the preset, so fields the dialog does not edit pass through. An empty family or
    // invalid size also leaves the preset's value.
    TextStyle style = preset_;
    const QString family = chosenFamily();
    if (!family.isEmpty())
        style.fontName = family.toStdString();
    int size = 0;
    if (sizeValid(&size))
        style.size = size;
    // No current style row (-1) counts as Regular.
    const int styleRow = std::max(0, styleList_->currentRow());
    style.italic = styleRow % 2 == 1;
    style.bold = styleRow >= 2;
    style.underline = underline_->isChecked();
    style.strikeout = strikeout_->isChecked();
    style.color = static_cast<TColor>(color_->currentData().toInt());
    if (script_->currentData().isValid())
        style.charset = script_->currentData().toInt();
    return style;
}

void FontDialog::updateSample()
{
    if (updating_)
        return;
    const FamilyChoice choice = familyChoice();
    const QString typed = familyEdit_->text().trimmed();
    const bool valid = !choice.name.isEmpty() && sizeValid();
    ok_->setEnabled(valid);
    if (choice.name.isEmpty()) {
        const QString otherKind = installedFamilyOfAnyKind(typed);
        if (typed.isEmpty())
            familyNote_->setText(QStringLiteral("Type or pick a font."));
        else if (!otherKind.isEmpty())
            familyNote_->setText(QStringLiteral("%1 is installed, but only TrueType and OpenType "
                                                "fonts can be printed exactly.")
                                     .arg(otherKind));
        else
            familyNote_->setText(
                QStringLiteral("No font or alias named \"%1\" is installed.").arg(typed));
    } else if (choice.name != choice.drawnWith) {
        familyNote_->setText(QStringLiteral("Printed with %1.").arg(choice.drawnWith));
    }
    // Shown when no family is usable or the stored name differs from the drawing family. Otherwise
    // it hides, keeping whatever text it last had.
    familyNote_->setVisible(choice.name != choice.drawnWith || choice.name.isEmpty());
    int size = 0;
    // An empty size box disables OK but shows no note.
    sizeNote_->setVisible(!sizeValid(&size) && !sizeEdit_->text().isEmpty());
    if (!sizeEdit_->text().isEmpty())
        showInList(sizeList_, findText(sizeList_, sizeEdit_->text(), Qt::MatchExactly));

    TextStyle look = current();
    // The sample is drawn with the listed family, not the stored alias name.
    look.fontName = shownFamily().toStdString();
    QFont font = screenFont(look);
    sample_->setFont(font);
    QPalette palette = sample_->palette();
    palette.setColor(QPalette::WindowText, screenColor(look.color));
    sample_->setPalette(palette);
    const int charset = script_->currentData().toInt();
    QString text = QStringLiteral("AaBbYyZz");
    for (const ScriptEntry &entry : kScripts) {
        // A non-Latin script shows Qt's sample text for its writing system. The Latin ones keep
        // "AaBbYyZz".
        if (entry.charset == charset && entry.writingSystem != QFontDatabase::Latin)
            text = QFontDatabase::writingSystemSample(entry.writingSystem);
    }
    sample_->setText(text);
}

void FontDialog::accept()
{
    prepare();
    // Checked again because accept() can also be called directly while OK is disabled. The dialog
    // then stays open.
    if (chosenFamily().isEmpty() || !sizeValid())
        return;
    // result_ changes only here and in setTextStyle, so a cancelled dialog still holds the last
    // preset.
    result_ = current();
    QDialog::accept();
}
