/*
 * Tests the main window: its frame layout and Tab order, the File menu's items, accelerators and
 * shortcuts, which control runs which command, the error box, the save-first question,
 * unsaved-change tracking, session end, the file dialogs, failing saves and the image list. Some
 * tests call recordCommands, which swaps the file-command UI for RecordingUi and replaces the
 * print, preview and other handlers with lambdas that push a name into events. Those tests then
 * compare the events list. Other tests let real message boxes and dialogs appear and answer them
 * with ModalAnswers, one answer per modal in turn, reading back what the i-th showed through
 * seen(i). Four parameterized suites cover the wiring, the question's answers, saving on exit and
 * the session's end.
 */
#include "AppText.h"
#include "CommandGuard.h"
#include "FormTable.h"
#include "ModalAnswers.h"
#include "NamedControl.h"
#include "NamedRows.h"
#include "ReportOperations.h"
#include "SaveFaults.h"
#include "Unit1.h"
#include "Unit2.h"
#include "WrappingMemo.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QSessionManager>
#include <QSet>
#include <QShortcut>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionMenuItem>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <new>
#include <stdexcept>
#include <sys/resource.h>

namespace {

// Records which file command asked for what, in place of the dialogs.
class RecordingUi : public FileCommandUi
{
public:
    // Holds a reference to the caller's list, which must outlive this object.
    explicit RecordingUi(std::vector<std::string> &events)
        : events_(events)
    {
    }
    // What the open dialog returns; with no value it acts as cancelled.
    std::optional<std::string> openPath;
    SaveFirstAnswer askSaveFirst(const std::string &caption) override
    {
        events_.push_back("question " + caption);
        // Always Cancel: New, Open and Exit stop after asking, so a test sees exactly one question
        // event.
        return SaveFirstAnswer::Cancel;
    }
    std::optional<std::string> chooseFileToOpen() override
    {
        events_.emplace_back("open dialog");
        return openPath;
    }
    std::optional<std::string> chooseFileToSave() override
    {
        events_.emplace_back("save dialog");
        // Always cancelled, so a save of an untitled design ends after the dialog.
        return std::nullopt;
    }
    void showMessage(const std::string &text) override { events_.push_back("message " + text); }

private:
    std::vector<std::string> &events_;
};

class MainWindowTest : public ::testing::Test
{
protected:
    TForm1 form;
    // Declared before ui, which is constructed with a reference to it.
    std::vector<std::string> events;
    RecordingUi ui {events};

    void recordCommands()
    {
        // From here on, file commands ask RecordingUi instead of showing dialogs.
        form.fileCommands().setUi(ui);
        // Positional, so the order must follow the members of handover's type. Each lambda records
        // one command's name instead of running it.
        form.handover = {[this] { events.emplace_back("print"); },
                         [this] { events.emplace_back("preview"); },
                         [this] { events.emplace_back("printer setup"); },
                         [this] { events.emplace_back("about"); },
                         [this] { events.emplace_back("export pdf"); },
                         [this] { events.emplace_back("printer adjustment"); },
                         [this] { events.emplace_back("preview disc label"); },
                         [this] { events.emplace_back("print disc label"); },
                         [this] {
                             events.emplace_back("export disc label pdf");
                         }};
        // A fixed piece, so an export asks no question.
        form.choosePdfPiece = [] {
            return std::optional(TForm1::PdfPiece::CaseInserts);
        };
        // Recorded, then no source is chosen, so the import ends there.
        form.trackImportUi.chooseSource = [this] {
            events.emplace_back("import dialog");
            return std::optional<std::string>();
        };
    }
};

TEST_F(MainWindowTest, FrameIsLaidOutAsTheFormSays)
{
    form.show();
    EXPECT_EQ(form.windowTitle(), "CD Vennix Designer");
    // 21 pixels taller than the form's 438 for the Image page's filter box.
    EXPECT_EQ(form.centralWidget()->size(), QSize(289, 459));
    // Equal limits fix the window's size, and no maximize button is offered.
    EXPECT_EQ(form.minimumSize(), form.maximumSize());
    // The menu bar sits above the central widget, which is 459 pixels high.
    EXPECT_EQ(form.height(), form.MainMenu1->height() + 459);
    const Qt::WindowFlags flags = form.windowFlags();
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);

    form.activateWindow();
    // The Tab walk below needs an active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    // The rows with empty rectangles check only that captions fit and give names to the Tab stops.
    // The last three are controls on the Text page, which is shown.
    const std::vector<FormRow> rows {
        {"PageControl1", form.PageControl1, {0, 0, 289, 398}},
        {"BitBtn1", form.BitBtn1, {32, 405, 57, 25}, "&Print", "Print cut out form"},
        {"BitBtn2", form.BitBtn2, {104, 405, 73, 25}, "Pre&view", "Preview cut out form"},
        {"BitBtn3", form.BitBtn3, {192, 405, 57, 25}, "E&xit", "Exit CD Vennix Designer"},
        {"StatusBar1", form.StatusBar1, {0, 437, 289, 22}},
        {"PageControl1's tabs", form.PageControl1->findChild<QTabBar *>(), {}},
        {"Edit1", control<QLineEdit>(form, "Edit1"), {}},
        {"Memo1", control<WrappingMemo>(form, "Memo1"), {}},
        {"SpineTitleComboBox1", control<QComboBox>(form, "SpineTitleComboBox1"), {}},
    };
    expectAsTheFormSays(rows);
    // The frame's buttons come first, then the pages and the controls of the page shown.
    EXPECT_EQ(namesOf(tabStopsWithin(form.centralWidget(), form.BitBtn1), rows),
              (std::vector<std::string> {"BitBtn1", "BitBtn2", "BitBtn3", "PageControl1's tabs",
                                         "Edit1", "Memo1", "SpineTitleComboBox1"}));

    ASSERT_EQ(form.PageControl1->count(), 5);
    const QStringList tabs {"Text", "Colors", "Image", "Fonts", "Disc"};
    const QWidget *sheets[]
        = {form.TabSheet1, form.TabSheet2, form.TabSheet3, form.TabSheet4, form.TabSheet5};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(form.PageControl1->tabText(i), tabs[i]);
        EXPECT_EQ(form.PageControl1->widget(i), sheets[i]);
    }
    for (const QPushButton *button : {form.BitBtn1, form.BitBtn2, form.BitBtn3}) {
        EXPECT_EQ(button->iconSize(), QSize(16, 16));
        EXPECT_FALSE(button->icon().isNull()) << button->text().toStdString();
    }

    EXPECT_FALSE(form.StatusBar1->isSizeGripEnabled());
    // The status bar carries a single label: the status panel.
    EXPECT_EQ(form.StatusBar1->findChildren<QLabel *>().size(), 1);
    EXPECT_EQ(QFontInfo(form.font()).pixelSize(), 11); // 8 points at 96 dots per inch
}

TEST_F(MainWindowTest, OpensOnTheTextPageShowingUntitled)
{
    // Chosen before show to prove that showing the window resets the page.
    form.PageControl1->setCurrentWidget(form.TabSheet4);
    // The status panel stays empty until the window is shown.
    EXPECT_EQ(form.statusPanelText(), "");
    form.show();
    EXPECT_EQ(form.PageControl1->currentWidget(), form.TabSheet1);
    EXPECT_EQ(form.statusPanelText(), "Untitled");
    EXPECT_EQ(form.design().fileName(), kUntitled);
    EXPECT_FALSE(form.design().modified());
}

TEST_F(MainWindowTest, MenuHasItsItemsInOrder)
{
    QStringList items;
    // Separators are recorded as "-", so their places in the list are checked too.
    for (const QAction *action : form.File1->actions())
        items << (action->isSeparator() ? QStringLiteral("-") : action->text());
    EXPECT_EQ(items,
              QStringList({"&New", "&Open...", "&Save", "Save &As...", "&Import Tracks...",
                           "Read Dis&c...", "-", "Pre&view...", "Preview Disc &Label...",
                           "Print Disc La&bel...", "Printer S&etup...", "P&rinter Adjustment...",
                           "&Print...", "Export P&DF...", "-", "E&xit"}));
    // Each item's accelerator letter is its own.
    QSet<QChar> letters;
    // For example "&New" gives 'n' and "Pre&view" gives 'v', compared in lower case. Items without
    // an ampersand and separators are skipped.
    for (const QAction *action : form.File1->actions()) {
        const qsizetype at = action->text().indexOf(QLatin1Char('&'));
        if (action->isSeparator() || at < 0)
            continue;
        const QChar letter = action->text().at(at + 1).toLower();
        EXPECT_FALSE(letters.contains(letter)) << action->text().toStdString();
        letters.insert(letter);
    }
    const QList<QAction *> bar = form.MainMenu1->actions();
    ASSERT_EQ(bar.size(), 2);
    EXPECT_EQ(bar[0], form.File1->menuAction());
    EXPECT_EQ(bar[0]->text(), "&File");
    // About sits directly on the bar as an action, not as a menu.
    EXPECT_EQ(bar[1], form.About1);
    EXPECT_EQ(form.About1->text(), "&About");
    EXPECT_EQ(form.About1->menu(), nullptr); // runs at once, no menu drops down
}

// Records the text of each menu item as the menu paints it: the caption, and after a tab the
// shortcut that the item shows.
class MenuItemTexts : public QProxyStyle
{
public:
    // Built on the current style's name, so items paint as they normally would while being
    // recorded.
    MenuItemTexts()
        : QProxyStyle(QApplication::style()->name())
    {
    }
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        // Only normal items are recorded, so separators and submenu markers are left out.
        if (const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
            item && element == CE_MenuItem && item->menuItemType == QStyleOptionMenuItem::Normal)
            texts.append(item->text);
        QProxyStyle::drawControl(element, option, painter, widget);
    }
    // Mutable because drawControl is const.
    mutable QStringList texts;
};

TEST_F(MainWindowTest, MenuShowsTheStandardShortcuts)
{
    MenuItemTexts style;
    // The menu's style is replaced only for the grab, which paints every item once, and is reset
    // before the check.
    form.File1->setStyle(&style);
    (void)form.File1->grab();
    form.File1->setStyle(nullptr);
    // The shortcut follows a tab only on items that have one; Import Tracks and the print-setup
    // items have none.
    EXPECT_EQ(style.texts,
              QStringList({"&New\tCtrl+N", "&Open...\tCtrl+O", "&Save\tCtrl+S",
                           "Save &As...\tCtrl+Shift+S", "&Import Tracks...", "Read Dis&c...",
                           "Pre&view...", "Preview Disc &Label...", "Print Disc La&bel...",
                           "Printer S&etup...", "P&rinter Adjustment...", "&Print...\tCtrl+P",
                           "Export P&DF...", "E&xit\tCtrl+Q"}));
}

// No key is bound to two commands of the window: each would stop the other.
TEST_F(MainWindowTest, NoKeyRunsTwoCommands)
{
    QMap<QKeySequence, QStringList> commands;
    // Collects each key sequence from every action and every QShortcut in the window, naming
    // shortcuts by their object name.
    for (const QAction *action : form.findChildren<QAction *>()) {
        for (const QKeySequence &key : action->shortcuts())
            commands[key] << action->text();
    }
    for (const QShortcut *shortcut : form.findChildren<QShortcut *>()) {
        for (const QKeySequence &key : shortcut->keys())
            commands[key] << shortcut->objectName();
    }
    // At least the six shortcuts the menu shows: Ctrl+N, O, S, Shift+S, P and Q.
    EXPECT_GE(commands.size(), 6);
    for (auto it = commands.cbegin(); it != commands.cend(); ++it)
        EXPECT_EQ(it.value().size(), 1)
            << it.key().toString().toStdString() << ": " << it.value().join(", ").toStdString();
}

TEST_F(MainWindowTest, TabOrderRunsThroughTheButtonsToThePages)
{
    // The tab widget may pass its focus to a proxy, such as its tab bar; either is accepted after
    // the Exit button.
    QWidget *pages
        = form.PageControl1->focusProxy() ? form.PageControl1->focusProxy() : form.PageControl1;
    EXPECT_EQ(form.BitBtn1->nextInFocusChain(), form.BitBtn2);
    EXPECT_EQ(form.BitBtn2->nextInFocusChain(), form.BitBtn3);
    EXPECT_TRUE(form.BitBtn3->nextInFocusChain() == form.PageControl1
                || form.BitBtn3->nextInFocusChain() == pages);
}

// Wiring: which control runs which handler

// Presses Alt+key in the active window and lets the accelerator's button click.
void pressAccelerator(TForm1 &form, Qt::Key key)
{
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QTest::keyClick(form.windowHandle(), key, Qt::AltModifier);
    // An accelerator presses the button for a moment before it clicks.
    QTest::qWait(300);
}

// Presses a shortcut in the active window, with the focus on that control (the Print button
// when none).
void pressShortcut(TForm1 &form, const QKeySequence &key, QWidget *focus = nullptr)
{
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    if (focus)
        focus->setFocus();
    // Only the first key combination of the sequence is sent; every sequence used here has one.
    const QKeyCombination combination = key[0];
    QTest::keyClick(form.windowHandle(), combination.key(), combination.keyboardModifiers());
}

struct WiringCase
{
    const char *name;
    std::function<void(TForm1 &)> activate;
    const char *event;
};

class Wiring : public MainWindowTest, public ::testing::WithParamInterface<WiringCase>
{
};

TEST_P(Wiring, ControlRunsItsHandler)
{
    recordCommands();
    form.show();
    // With unsaved work, New, Open and Exit ask first, and RecordingUi's Cancel keeps the window
    // open.
    form.design().setModified(true); // so that New, Open and Exit ask (and are cancelled)
    GetParam().activate(form);
    // Exactly one recorded event: the command's question, dialog or handler, and nothing after it.
    EXPECT_EQ(events, std::vector<std::string> {GetParam().event});
    EXPECT_TRUE(form.isVisible());
}

// On an untitled design, Save and Ctrl+S open the save dialog, as Save As does. The cases with a
// text box focused check that the box does not take Ctrl+N, Ctrl+S or Ctrl+Q for itself.
INSTANTIATE_TEST_SUITE_P(
    MainWindow, Wiring,
    ::testing::Values(
        WiringCase {"menu_new", [](TForm1 &f) { f.New1->trigger(); }, "question New..."},
        WiringCase {"menu_open", [](TForm1 &f) { f.Open1->trigger(); }, "question Open..."},
        WiringCase {"menu_save_untitled", [](TForm1 &f) { f.Save1->trigger(); }, "save dialog"},
        WiringCase {"menu_save_as", [](TForm1 &f) { f.SaveAs1->trigger(); }, "save dialog"},
        WiringCase {"menu_import_tracks", [](TForm1 &f) { f.Import1->trigger(); }, "import dialog"},
        WiringCase {"menu_preview", [](TForm1 &f) { f.Preview1->trigger(); }, "preview"},
        WiringCase {"button_preview", [](TForm1 &f) { f.BitBtn2->click(); }, "preview"},
        WiringCase {"menu_printer_setup", [](TForm1 &f) { f.Printersettings1->trigger(); },
                    "printer setup"},
        WiringCase {"menu_printer_adjustment", [](TForm1 &f) { f.PrinterAdjustment1->trigger(); },
                    "printer adjustment"},
        WiringCase {"menu_print", [](TForm1 &f) { f.Print1->trigger(); }, "print"},
        WiringCase {"button_print", [](TForm1 &f) { f.BitBtn1->click(); }, "print"},
        WiringCase {"menu_about", [](TForm1 &f) { f.About1->trigger(); }, "about"},
        WiringCase {"menu_export_pdf", [](TForm1 &f) { f.ExportPDF1->trigger(); }, "export pdf"},
        WiringCase {"menu_preview_disc_label", [](TForm1 &f) { f.PreviewDiscLabel1->trigger(); },
                    "preview disc label"},
        WiringCase {"menu_print_disc_label", [](TForm1 &f) { f.PrintDiscLabel1->trigger(); },
                    "print disc label"},
        WiringCase {"menu_exit", [](TForm1 &f) { f.Exit1->trigger(); }, "question Exit..."},
        WiringCase {"button_exit", [](TForm1 &f) { f.BitBtn3->click(); }, "question Exit..."},
        WiringCase {"alt_x", [](TForm1 &f) { pressAccelerator(f, Qt::Key_X); }, "question Exit..."},
        WiringCase {"alt_p", [](TForm1 &f) { pressAccelerator(f, Qt::Key_P); }, "print"},
        WiringCase {"alt_v", [](TForm1 &f) { pressAccelerator(f, Qt::Key_V); }, "preview"},
        WiringCase {"ctrl_n", [](TForm1 &f) { pressShortcut(f, QKeySequence("Ctrl+N")); },
                    "question New..."},
        WiringCase {"ctrl_o", [](TForm1 &f) { pressShortcut(f, QKeySequence("Ctrl+O")); },
                    "question Open..."},
        WiringCase {"ctrl_s_untitled", [](TForm1 &f) { pressShortcut(f, QKeySequence("Ctrl+S")); },
                    "save dialog"},
        WiringCase {"ctrl_shift_s",
                    [](TForm1 &f) { pressShortcut(f, QKeySequence("Ctrl+Shift+S")); },
                    "save dialog"},
        WiringCase {"ctrl_p", [](TForm1 &f) { pressShortcut(f, QKeySequence("Ctrl+P")); }, "print"},
        WiringCase {"ctrl_q", [](TForm1 &f) { pressShortcut(f, QKeySequence("Ctrl+Q")); },
                    "question Exit..."},
        WiringCase {"ctrl_n_in_title_box",
                    [](TForm1 &f) { pressShortcut(f, QKeySequence("Ctrl+N"), control<QLineEdit>(f, "Edit1")); },
                    "question New..."},
        WiringCase {"ctrl_s_in_contents_box",
                    [](TForm1 &f) { pressShortcut(f, QKeySequence("Ctrl+S"), control<WrappingMemo>(f, "Memo1")); },
                    "save dialog"},
        WiringCase {"ctrl_q_in_contents_box",
                    [](TForm1 &f) { pressShortcut(f, QKeySequence("Ctrl+Q"), control<WrappingMemo>(f, "Memo1")); },
                    "question Exit..."},
        WiringCase {"close_box", [](TForm1 &f) { f.windowHandle()->close(); }, "question Exit..."}),
    [](const auto &info) { return std::string(info.param.name); });

// Errors and messages

TEST_F(MainWindowTest, AnErrorEndsTheCommandInTheErrorBoxAndTheProgramGoesOn)
{
    recordCommands();
    form.show();
    // The print handler throws instead of recording.
    form.handover.print = [] {
        throw std::runtime_error("Printer on fire");
    };
    ModalAnswers modals({pressOk});
    form.BitBtn1->click();
    const SeenBox &box = modals.seen(0);
    ASSERT_TRUE(box.seen);
    // The error text gains a closing full stop in the box.
    EXPECT_EQ(box.text, "Printer on fire.");
    EXPECT_EQ(box.title, "CD Vennix Case 2000");
    EXPECT_EQ(box.icon, QMessageBox::Critical);
    EXPECT_EQ(box.buttons, QMessageBox::Ok);

    // After the error, another command still runs and is recorded.
    form.BitBtn2->click();
    EXPECT_EQ(events, std::vector<std::string> {"preview"});
}

TEST_F(MainWindowTest, ErrorBoxShowsMarkupAsPlainText)
{
    ModalAnswers modals({[](QWidget *modal) {
        // Markup in an error is shown as text and is not rendered.
        EXPECT_EQ(static_cast<QMessageBox *>(modal)->textFormat(), Qt::PlainText);
        pressOk(modal);
    }});
    // Run through runGuarded directly, without a window command.
    runGuarded([] { throw std::runtime_error("'<b>x</b>' is not a valid integer value"); });
    EXPECT_EQ(modals.seen(0).text, "'<b>x</b>' is not a valid integer value.");
}

TEST_F(MainWindowTest, OutOfMemorySaysWhatCouldNotBeDone)
{
    recordCommands();
    form.show();
    form.handover.preview = [] {
        // The preview throws a bad_alloc, and the box names no detail of it.
        throw std::bad_alloc();
    };
    ModalAnswers modals({pressOk});
    form.BitBtn2->click();
    EXPECT_EQ(modals.seen(0).text, "Not enough memory to finish this command.");

    form.BitBtn1->click();
    EXPECT_EQ(events, std::vector<std::string> {"print"});
}

TEST_F(MainWindowTest, SejvaOnAnUntitledDesignShowsAPlainMessage)
{
    ModalAnswers modals({pressOk});
    // Saving with no file name shows a plain message without an icon, not the error box.
    form.Sejva();
    const SeenBox &box = modals.seen(0);
    ASSERT_TRUE(box.seen);
    EXPECT_EQ(box.text, "No filename selected");
    EXPECT_EQ(box.title, "CD Vennix Case 2000");
    EXPECT_EQ(box.icon, QMessageBox::NoIcon);
    EXPECT_EQ(box.buttons, QMessageBox::Ok);
}

enum class Asker { New, Open, ExitButton, CloseBox };

struct QuestionCase
{
    const char *name;
    Asker command;
    // Clicks or keys the chosen reply into the question box.
    std::function<void(QMessageBox *)> answer;
    // Whether the command carries on after the answer.
    bool goesOn;
};

void pressNo(QMessageBox *b)
{
    b->button(QMessageBox::No)->click();
}
void pressCancel(QMessageBox *b)
{
    b->button(QMessageBox::Cancel)->click();
}
void pressEscape(QMessageBox *b)
{
    QTest::keyClick(b, Qt::Key_Escape);
}
void closeTheBox(QMessageBox *b)
{
    b->close();
}

class SaveFirstQuestion : public MainWindowTest, public ::testing::WithParamInterface<QuestionCase>
{
};

TEST_P(SaveFirstQuestion, AnswersAsTheUserChose)
{
    const QuestionCase &c = GetParam();
    form.show();
    form.design().takeTitle("My CD");
    form.design().setModified(true);
    int closed = 0;
    // Counts the window's closes, to show that only a close ends the program.
    form.whenClosed = [&closed] {
        ++closed;
    };
    bool openDialogShown = false;
    // The first modal is the question. A second, if any, has its kind recorded and is rejected;
    // only Open after No shows one.
    ModalAnswers modals({[&c](QWidget *modal) { c.answer(static_cast<QMessageBox *>(modal)); },
                         [&openDialogShown](QWidget *modal) {
                             openDialogShown = qobject_cast<QFileDialog *>(modal) != nullptr;
                             static_cast<QDialog *>(modal)->reject();
                         }});
    switch (c.command) {
    case Asker::New:
        form.New1->trigger();
        break;
    case Asker::Open:
        form.Open1->trigger();
        break;
    case Asker::ExitButton:
        form.BitBtn3->click();
        break;
    case Asker::CloseBox:
        form.windowHandle()->close();
        break;
    }
    const SeenBox &box = modals.seen(0);
    ASSERT_TRUE(box.seen);
    // New and Open are titled by their command; the Exit button and the close box share "Exit...".
    EXPECT_EQ(box.title,
              c.command == Asker::New        ? "New..."
                  : c.command == Asker::Open ? "Open..."
                                             : "Exit...");
    EXPECT_EQ(box.text, "Do you want to save first?");
    EXPECT_EQ(box.icon, QMessageBox::Question);
    EXPECT_EQ(box.buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    EXPECT_EQ(box.defaultButton, QMessageBox::Yes);
    // New resets; Open shows its dialog (cancelled here); Exit and the close box close.
    const bool resets = c.command == Asker::New && c.goesOn;
    EXPECT_EQ(form.design().title().empty(), resets);
    EXPECT_EQ(form.design().modified(), !resets);
    EXPECT_EQ(openDialogShown, c.command == Asker::Open && c.goesOn);
    const bool closes
        = (c.command == Asker::ExitButton || c.command == Asker::CloseBox) && c.goesOn;
    EXPECT_EQ(form.isVisible(), !closes);
    EXPECT_EQ(closed, closes ? 1 : 0) << "the program ends only when the window closes";
}

INSTANTIATE_TEST_SUITE_P(
    MainWindow, SaveFirstQuestion,
    ::testing::Values(
        QuestionCase {"no_resets", Asker::New, pressNo, true},
        QuestionCase {"cancel_keeps", Asker::New, pressCancel, false},
        QuestionCase {"escape_is_cancel", Asker::New, pressEscape, false},
        QuestionCase {"close_box_is_cancel", Asker::New, closeTheBox, false},
        QuestionCase {"open_no_shows_the_open_dialog", Asker::Open, pressNo, true},
        QuestionCase {"open_cancel_keeps", Asker::Open, pressCancel, false},
        QuestionCase {"open_escape_is_cancel", Asker::Open, pressEscape, false},
        QuestionCase {"open_close_box_is_cancel", Asker::Open, closeTheBox, false},
        QuestionCase {"exit_no_closes", Asker::ExitButton, pressNo, true},
        QuestionCase {"exit_cancel_keeps_running", Asker::ExitButton, pressCancel, false},
        QuestionCase {"exit_escape_is_cancel", Asker::ExitButton, pressEscape, false},
        QuestionCase {"exit_close_box_is_cancel", Asker::ExitButton, closeTheBox, false},
        QuestionCase {"window_close_box_no_closes", Asker::CloseBox, pressNo, true},
        QuestionCase {"window_close_box_cancel_keeps_running", Asker::CloseBox, pressCancel, false},
        QuestionCase {"window_close_box_escape_is_cancel", Asker::CloseBox, pressEscape, false}),
    [](const auto &info) { return std::string(info.param.name); });

// Adapters from QWidget pointers to the box helpers, so they fit ModalAnswers's list of answers.
void pressYes(QWidget *modal)
{
    static_cast<QMessageBox *>(modal)->button(QMessageBox::Yes)->click();
}
void pressNoIn(QWidget *modal)
{
    pressNo(static_cast<QMessageBox *>(modal));
}
void pressCancelIn(QWidget *modal)
{
    pressCancel(static_cast<QMessageBox *>(modal));
}
void rejectDialog(QWidget *modal)
{
    static_cast<QDialog *>(modal)->reject();
}

// Unsaved work: the values against the design as last made new, opened or saved

TEST_F(MainWindowTest, TypingSomethingAndDeletingItIsNoUnsavedChange)
{
    form.show();
    EXPECT_FALSE(form.hasUnsavedChanges());
    QTest::keyClicks(control<QLineEdit>(form, "Edit1"), QStringLiteral("My"));
    EXPECT_TRUE(form.hasUnsavedChanges());
    // Typing changes the values, but not the design's modified flag: unsaved work is found by
    // comparing values.
    EXPECT_FALSE(form.design().modified());
    QTest::keyClick(control<QLineEdit>(form, "Edit1"), Qt::Key_Backspace);
    QTest::keyClick(control<QLineEdit>(form, "Edit1"), Qt::Key_Backspace);
    // "My" and two backspaces give the empty title again, which is no change.
    EXPECT_FALSE(form.hasUnsavedChanges());
    // Exit has nothing to ask about.
    ModalAnswers none({});
    form.Exit1->trigger();
    EXPECT_FALSE(form.isVisible());
}

// Yes on an untitled design: the save dialog, and only a written file lets the program end.
struct ExitSaveCase
{
    const char *name;
    const char *chosen; // nullptr: the save dialog is cancelled
    bool closes;
};

class ExitSavesFirst : public MainWindowTest, public ::testing::WithParamInterface<ExitSaveCase>
{
};

TEST_P(ExitSavesFirst, OnlyAWrittenFileLetsTheProgramEnd)
{
    const ExitSaveCase &c = GetParam();
    QTemporaryDir dir;
    // With no file chosen the path is empty, so QFileInfo::exists gives false below, matching
    // closes.
    const QString path = c.chosen ? dir.filePath(c.chosen) : QString();
    int closed = 0;
    form.whenClosed = [&closed] {
        ++closed;
    };
    form.show();
    QTest::keyClicks(control<QLineEdit>(form, "Edit1"), QStringLiteral("My CD"));
    // Yes, then the save dialog answered with the path or rejected. A failed write adds OK for its
    // error box, the third modal.
    std::vector<Answer> answers {pressYes, c.chosen ? chooseFile(path) : rejectDialog};
    const bool fails = c.chosen && !c.closes;
    if (fails)
        answers.emplace_back(pressOk);
    ModalAnswers modals(answers);
    form.Exit1->trigger();
    EXPECT_EQ(modals.seen(0).title, "Exit...");
    EXPECT_EQ(form.isVisible(), !c.closes);
    EXPECT_EQ(closed, c.closes ? 1 : 0);
    EXPECT_EQ(QFileInfo::exists(path), c.closes);
    if (fails) {
        EXPECT_EQ(modals.seen(2).icon, QMessageBox::Critical);
        EXPECT_EQ(modals.seen(2).text, "Unable to write to " + path + ".");
    }
    // Neither a cancelled nor a failed save changes the typed title.
    EXPECT_EQ(form.design().title(), "My CD");
}

INSTANTIATE_TEST_SUITE_P(
    MainWindow, ExitSavesFirst,
    ::testing::Values(ExitSaveCase {"saved_then_closed", "mine.vnx", true},
                      ExitSaveCase {"save_dialog_cancelled_keeps_running", nullptr, false},
                      ExitSaveCase {"failed_save_keeps_running", "no-such-folder/mine.vnx", false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(MainWindowTest, OpenDesignFileAsksFirstAndReportsWhetherItOpened)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("other.vnx"));
    std::ofstream(path.toStdString()) << "[title]\ntext=Other\n";
    form.show();
    QTest::keyClicks(control<QLineEdit>(form, "Edit1"), QStringLiteral("My CD"));
    {
        ModalAnswers modals({pressCancelIn});
        // Cancel to the question: false, and the typed title stays.
        EXPECT_FALSE(form.openDesignFile(path));
        EXPECT_EQ(modals.seen(0).title, "Open...");
    }
    EXPECT_EQ(form.design().title(), "My CD");
    {
        ModalAnswers modals({pressNoIn});
        // No: the file is opened and true is returned.
        EXPECT_TRUE(form.openDesignFile(path));
    }
    EXPECT_EQ(form.design().title(), "Other");
    EXPECT_EQ(form.statusPanelText(), path);
    // The opened file becomes the new reference, so nothing counts as unsaved.
    EXPECT_FALSE(form.hasUnsavedChanges());

    std::ofstream(path.toStdString()) << "[ftf]\nsize=big\n";
    ModalAnswers modals({pressOk});
    // After a successful open nothing has changed, so the bad file brings only the error box.
    EXPECT_FALSE(form.openDesignFile(path)); // the error box, and no question: nothing changed
    EXPECT_EQ(modals.seen(0).icon, QMessageBox::Critical);
}

// Logging out: the desktop's session manager asks the program to commit its data.
struct SessionCase
{
    const char *name;
    bool typed;
    // Answers to the modals of the session's end; an empty Answer stands for the save dialog,
    // filled in by the test.
    std::vector<Answer> answers;
    // What sessionEnding must return: true lets the session end.
    bool goesOn;
    // After the answer: a further change, and how the following close is answered.
    bool typedAfter;
    std::vector<Answer> closeAnswers;
    bool closes;
};

class SessionEnding : public MainWindowTest, public ::testing::WithParamInterface<SessionCase>
{
};

TEST_P(SessionEnding, AsksAsExitDoes)
{
    const SessionCase &c = GetParam();
    QTemporaryDir dir;
    form.show();
    if (c.typed)
        QTest::keyClicks(control<QLineEdit>(form, "Edit1"), QStringLiteral("My CD"));
    std::vector<Answer> answers = c.answers;
    // Each empty answer becomes a choice of mine.vnx in this test's temporary folder.
    for (Answer &a : answers)
        if (!a) // the save dialog
            a = chooseFile(dir.filePath(QStringLiteral("mine.vnx")));
    {
        ModalAnswers modals(answers);
        // The question, if any, carries the Exit title.
        EXPECT_EQ(form.sessionEnding(), c.goesOn);
        if (!answers.empty()) {
            EXPECT_EQ(modals.seen(0).title, "Exit...");
        }
    }
    if (c.typedAfter)
        QTest::keyClicks(control<QLineEdit>(form, "Edit1"), QStringLiteral(" Live"));
    ModalAnswers modals(c.closeAnswers);
    // The close after the session's answer. For example, No with no later change closes without a
    // second question, since the answer counts as settling the unsaved work.
    form.close();
    EXPECT_EQ(form.isVisible(), !c.closes);
}

INSTANTIATE_TEST_SUITE_P(
    MainWindow, SessionEnding,
    ::testing::Values(
        SessionCase {"nothing_to_save", false, {}, true, false, {}, true},
        SessionCase {"cancel_stops_the_logout_and_exit_asks_again",
                     true,
                     {pressCancelIn},
                     false,
                     false,
                     {pressCancelIn},
                     false},
        SessionCase {
            "no_lets_it_end_without_a_second_question", true, {pressNoIn}, true, false, {}, true},
        SessionCase {
            "yes_saves_then_lets_it_end", true, {pressYes, Answer()}, true, false, {}, true},
        SessionCase {"a_change_after_the_answer_is_asked_about",
                     true,
                     {pressNoIn},
                     true,
                     true,
                     {pressCancelIn},
                     false}),
    [](const auto &info) { return std::string(info.param.name); });

// The session manager's request reaches the window. On a session that does not let the
// program interact (the offscreen platform's) nothing is asked and nothing is cancelled.
TEST_F(MainWindowTest, CommitDataRequestWithoutInteractionAsksNothing)
{
    // The application's session manager, found among its children.
    auto *manager = qApp->findChild<QSessionManager *>();
    ASSERT_NE(manager, nullptr);
    form.show();
    QTest::keyClicks(control<QLineEdit>(form, "Edit1"), QStringLiteral("My CD"));
    // No modal is expected, and the title stays, so nothing is reset.
    ModalAnswers none({});
    // Sent directly, as the desktop would on logout.
    emit qApp->commitDataRequest(*manager);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.design().title(), "My CD");
}

// File dialogs and files

TEST_F(MainWindowTest, FileDialogsFilterDesignFiles)
{
    QFileDialog *open = form.OpenDialog1();
    EXPECT_EQ(open->acceptMode(), QFileDialog::AcceptOpen);
    // AnyFile lets a name that does not exist be chosen; the next test opens one.
    EXPECT_EQ(open->fileMode(), QFileDialog::AnyFile); // a name that does not exist is accepted
    EXPECT_EQ(open->defaultSuffix(), "vnx");
    EXPECT_EQ(open->nameFilters(), QStringList {"CD Vennix Designer Files (*.vnx)"});
    QFileDialog *save = form.SaveDialog1();
    EXPECT_EQ(save->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(save->defaultSuffix(), "vnx");
    EXPECT_EQ(save->nameFilters(), QStringList {"CD Vennix Designer File (*.vnx)"});
    EXPECT_TRUE(save->testOption(QFileDialog::DontConfirmOverwrite));
    // The same dialog object each time it is asked for.
    EXPECT_EQ(form.OpenDialog1(), open); // one dialog each, remembering the last name
}

TEST_F(MainWindowTest, OpenOfANameThatDoesNotExistGivesADefaultDesignUnderThatName)
{
    QTemporaryDir dir;
    form.show();
    form.design().takeTitle("My CD");
    form.design().setModified(true);
    ModalAnswers modals({[](QWidget *box) { pressNo(static_cast<QMessageBox *>(box)); },
                         chooseFile(dir.filePath("fresh"))});
    form.Open1->trigger();
    const QString expected = dir.filePath("fresh.vnx"); // the dialog adds the extension
    EXPECT_EQ(form.statusPanelText(), expected);
    EXPECT_EQ(form.design().fileName(), expected.toStdString());
    EXPECT_TRUE(form.design().title().empty());
    EXPECT_FALSE(form.design().modified());
    // Opening a name that does not exist gives a default design under that name, and writes
    // nothing.
    EXPECT_FALSE(QFileInfo::exists(expected));
}

TEST_F(MainWindowTest, FailedOpenShowsTheErrorAndLeavesTheDesignUntitled)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("broken.vnx").toStdString();
    // The title section is read before the bad value in the next section.
    std::ofstream(path) << "[title]\ntext=Loaded\n[ftf]\nsize=big\n";
    recordCommands();
    ui.openPath = path;
    form.show();
    ModalAnswers modals({pressOk});
    form.Open1->trigger();
    const SeenBox &box = modals.seen(0);
    ASSERT_TRUE(box.seen);
    EXPECT_EQ(box.text, "'big' is not a valid integer value.");
    EXPECT_EQ(box.icon, QMessageBox::Critical);
    // What was read before the error stays in the design, but the file name is not taken.
    EXPECT_EQ(form.design().title(), "Loaded");
    EXPECT_EQ(form.statusPanelText(), "Untitled");
}

TEST_F(MainWindowTest, SaveAsWritesTheFileAndFailedSaveAsKeepsTheName)
{
    QTemporaryDir dir;
    const QString good = dir.filePath("good.vnx");
    form.show();
    form.design().takeTitle("My CD");
    {
        ModalAnswers modals({chooseFile(good)});
        form.SaveAs1->trigger();
    }
    EXPECT_TRUE(QFileInfo::exists(good));
    // The dialog offers the name last chosen in it.
    EXPECT_EQ(form.SaveDialog1()->selectedFiles().value(0), good);
    EXPECT_EQ(form.statusPanelText(), good);

    // A folder that does not exist, so the write fails.
    ModalAnswers modals({chooseFile(dir.filePath("no-such-folder/bad.vnx")), pressOk});
    form.SaveAs1->trigger();
    const SeenBox &box = modals.seen(1);
    ASSERT_TRUE(box.seen);
    EXPECT_EQ(box.icon, QMessageBox::Critical);
    EXPECT_EQ(box.text, "Unable to write to " + dir.filePath("no-such-folder/bad.vnx") + ".");
    // A failed Save As keeps the earlier name, both in the status panel and in the design.
    EXPECT_EQ(form.statusPanelText(), good);
    EXPECT_EQ(form.design().fileName(), good.toStdString());
}

TEST_F(MainWindowTest, ExportPdfThatCannotBeWrittenShowsTheErrorAndKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath("page.pdf");
    std::ofstream(pdf.toStdString(), std::ios::binary) << "the old page";
    TQuickReport2 report(&form.design().fields());
    // The real PDF export, run through the window's export command.
    form.handover.exportPdf = [this, &report] {
        reportExportPdf(report, form.printers());
    };
    form.choosePdfPiece = [] {
        return std::optional(TForm1::PdfPiece::CaseInserts);
    };
    form.show();
    // The file system refuses the bytes of the export.
    save_faults::setHook([](save_faults::Call call) { return call == save_faults::Call::Write; });
    // Replacing the old file is agreed to in advance.
    const Answer replaceOldFile = [pdf](QWidget *modal) {
        if (auto *dialog = qobject_cast<QFileDialog *>(modal))
            dialog->setOption(QFileDialog::DontConfirmOverwrite);
        chooseFile(pdf)(modal);
    };
    ModalAnswers modals({replaceOldFile, pressOk});
    form.ExportPDF1->trigger();
    // Cleared right after the command, so later writes in the test process are unaffected.
    save_faults::setHook({});
    const SeenBox &box = modals.seen(1);
    ASSERT_TRUE(box.seen);
    EXPECT_EQ(box.icon, QMessageBox::Critical);
    EXPECT_EQ(box.text, "Unable to write to " + pdf + ".");
    std::ifstream in(pdf.toStdString(), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "the old page");
    // Only the old file is left in the folder, hidden files included; no partial or temporary file
    // remains.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList {"page.pdf"});
}

TEST_F(MainWindowTest, SavePastTheFileSizeLimitShowsTheError)
{
    // The program ignores SIGXFSZ (set up with the application), so the write past the limit
    // fails and the save says so instead of the signal ending the program.
    QTemporaryDir dir;
    const QString file = dir.filePath("big.vnx");
    form.show();
    // 200 lines of 40 characters, about 8000 bytes: more than the 4096-byte limit set below.
    form.design().takeContents(std::vector<std::string>(200, std::string(40, 'c')));
    struct rlimit original
    {
    };
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &original), 0);
    struct rlimit small = original;
    small.rlim_cur = 4096;
    ModalAnswers modals({chooseFile(file), pressOk});
    // Lowered only around the command, and after ModalAnswers is built, then restored right after.
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    form.SaveAs1->trigger();
    setrlimit(RLIMIT_FSIZE, &original);
    const SeenBox &box = modals.seen(1);
    ASSERT_TRUE(box.seen);
    EXPECT_EQ(box.text, "Unable to write to " + file + ".");
    // The failed save leaves no file in the folder.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST(ImageList1, HoldsTheColourSquaresAndGlyphs)
{
    const ImageList images;
    // 16 colour squares, then 7 glyphs.
    ASSERT_EQ(images.count(), 23);
    const QColor squares[] = {Qt::black,
                              QColor(128, 0, 0),
                              QColor(0, 128, 0),
                              QColor(128, 128, 0),
                              QColor(0, 0, 128),
                              QColor(128, 0, 128),
                              QColor(0, 128, 128),
                              QColor(128, 128, 128),
                              QColor(192, 192, 192),
                              Qt::red,
                              Qt::green,
                              Qt::yellow,
                              Qt::blue,
                              Qt::magenta,
                              Qt::cyan,
                              Qt::white};
    for (int i = 0; i < images.count(); ++i) {
        const QImage image = images.pixmap(i).toImage();
        // Every image is 16 by 16 device-independent pixels.
        EXPECT_EQ(images.pixmap(i).deviceIndependentSize(), QSizeF(16, 16)) << i;
        if (i < 16)
            EXPECT_EQ(image.pixelColor(image.width() / 2, image.height() / 2), squares[i]) << i;
        else
            EXPECT_GT(image.pixelColor(image.width() / 2, image.height() / 2).alpha()
                          + image.pixelColor(4, 4).alpha(),
                      0)
                << "glyph " << i << " is empty";
    }
}

} // namespace
