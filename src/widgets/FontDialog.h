#pragma once

#include "CaseDesign.h"

#include <QDialog>
#include <QList>
#include <QString>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// The font dialog of the "Set font" buttons: a scalable font, its style (regular, italic,
// bold, bold italic), a size of 8 to 64 whole points, underline, strikeout, one of the sixteen
// basic colours and a script of the chosen font, with a sample. It is preset with a text
// style and gives one back: the choice after OK, the preset unchanged after Cancel.
class FontDialog : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kMinimumSize = 8; // points
    static constexpr int kMaximumSize = 64;

    // A script the font can be used for, with the Windows character-set code it stands for.
    struct Script
    {
        QString name;
        int charset;
    };

    explicit FontDialog(QWidget *parent = nullptr);

    // Shows the style's font, size, flags, colour and script. The alignment passes through.
    void setTextStyle(const TextStyle &style);
    TextStyle textStyle() const { return result_; }

    // The scripts of a font family, in the order the dialog lists them; never empty.
    static QList<Script> scriptsOf(const QString &family);
    // The families the dialog lists: those with a TrueType or OpenType file.
    static QStringList trueTypeFamilies();

    void accept() override;
    void setVisible(bool visible) override;

    // The dialog's parts, by the names a test looks for (the families listed).
    QLineEdit *familyEdit() const;
    QListWidget *familyList() const;
    QListWidget *styleList() const;
    QLineEdit *sizeEdit() const;
    QListWidget *sizeList() const;
    QCheckBox *strikeoutBox() const;
    QCheckBox *underlineBox() const;
    QComboBox *colorBox() const;
    QComboBox *scriptBox() const;
    QLabel *sample() const;
    // Under the family list: the family that draws a name that is not listed itself, or why
    // the typed name cannot be accepted.
    QLabel *familyNote() const;
    QPushButton *okButton() const;

private:
    // Makes the controls, lists the families and shows the preset style, once: when the dialog
    // is first shown or looked into, not when it is made, so that the main window does not
    // read every font file of the system nor look up the buttons' icons at start-up for a
    // dialog that may never open.
    void prepare() const;
    void build();
    void familyPicked();
    void familyTyped(const QString &text);
    void sizePicked();
    void updateScripts(int keepCharset);
    void updateSample();
    struct FamilyChoice
    {
        QString name; // what OK returns; empty when the typed name is no font of this system
        QString drawnWith; // the listed family that draws it
    };
    FamilyChoice familyChoice() const;
    // The family name the dialog would return, or an empty text when the typed one is unknown.
    QString chosenFamily() const;
    // The list row of the typed name's family, or of the first family that starts with it.
    int familyRowFor(const QString &typed, bool byPrefix) const;
    // Makes the row the current and selected one (none for -1) without counting as a pick.
    void showInList(QListWidget *list, int row);
    // The family that gives the styles, scripts and sample for the typed name.
    QString shownFamily() const;
    bool sizeValid(int *size = nullptr) const;
    TextStyle current() const;

    TextStyle preset_;
    QStringList families_;
    TextStyle result_;
    QLineEdit *familyEdit_ = nullptr;
    QListWidget *familyList_ = nullptr;
    QListWidget *styleList_ = nullptr;
    QLineEdit *sizeEdit_ = nullptr;
    QListWidget *sizeList_ = nullptr;
    QLabel *familyNote_ = nullptr;
    QLabel *sizeNote_ = nullptr;
    QCheckBox *strikeout_ = nullptr;
    QCheckBox *underline_ = nullptr;
    QComboBox *color_ = nullptr;
    QComboBox *script_ = nullptr;
    QLabel *sample_ = nullptr;
    QPushButton *ok_ = nullptr;
    bool updating_ = false;
    bool prepared_ = false;
};
