#pragma once

#include <memory>

class PrintEnvironment;
class QApplication;
class TAboutBox;
class TForm1;
class TForm4;
class TQuickReport2;

// What every window of the program shares: the application's name, the stand-in for the
// forms' "MS Sans Serif", the program's icon, the style that shows the focus (FocusRingStyle)
// and the compiled-in resources. Run once, right after the application object is made (the
// tests' main does the same).
void setUpApplication(QApplication &app);

// The four windows that live for the whole run, made in the order Form1, QuickReport2,
// AboutBox, Form4. Each window is given what it needs when it is made, and the main window
// the three made after it once they are there. The globals Form1, QuickReport2, AboutBox and
// Form4 name them for the entry point, the tests and the code map (no window reads them);
// they are set once all four are there, and cleared before any is destroyed.
class ProgramWindows
{
public:
    // The windows print, preview and export through the system's printers.
    ProgramWindows();
    // Through the given ones, which must outlive the windows.
    explicit ProgramWindows(PrintEnvironment &printers);
    ~ProgramWindows();
    ProgramWindows(const ProgramWindows &) = delete;
    ProgramWindows &operator=(const ProgramWindows &) = delete;

    TForm1 &mainWindow() { return *form1_; }

private:
    ProgramWindows(std::unique_ptr<PrintEnvironment> ownPrinters, PrintEnvironment *printers);

    std::unique_ptr<PrintEnvironment> ownPrinters_;
    std::unique_ptr<TForm1> form1_;
    std::unique_ptr<TQuickReport2> quickReport2_;
    std::unique_ptr<TAboutBox> aboutBox_;
    std::unique_ptr<TForm4> form4_;
};
