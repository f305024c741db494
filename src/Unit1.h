#pragma once

#include "CaseDesign.h"
#include "DiscLabelCommands.h"
#include "FileCommands.h"
#include "FontsPage.h"
#include "ImageList.h"
#include "ImagePage.h"

#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

// Height of the Image page's filter box under its file list. The box reaches below the page's
// first bottom, so the page grows by it, and the buttons and status bar under the page move
// down by it.
inline constexpr int kImagePageFilterBoxHeight = 21;

class ClickLabel;
class DiscPageWidget;
class DirectoryListBox;
class ElidingLabel;
class DriveComboBox;
class FileListBox;
class FontDialog;
class ImagePageWidgets;
class MouseButtonTool;
class PrintEnvironment;
struct ImportedTracks;
class QAction;
class QComboBox;
class QFileDialog;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QMimeData;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QTabWidget;
class ShapeBox;
class TAboutBox;
class TForm4;
class ColorsSheet;
class TextSheet;
class TQuickReport2;
class WrappingMemo;

// The main window. It owns the one current design and shows it on four pages. The frame
// (menu, buttons, status bar, file commands) lives in Unit1.cpp, which composes the pages; the
// Text and Colors pages are widgets of their own (TextSheet, ColorsSheet), the Image and Fonts
// pages are built here by Unit1Image.cpp and Unit1Fonts.cpp. Each page keeps itself up to
// date through a DesignObserver that it registers with the design.
class TForm1 : public QMainWindow
{
    Q_OBJECT

public:
    // Prints, previews and exports through the system's printers.
    explicit TForm1(QWidget *parent = nullptr);
    // Through the given ones, which must outlive the window.
    explicit TForm1(PrintEnvironment &printers, QWidget *parent = nullptr);
    ~TForm1() override;

    // Frame (Unit1.cpp)

    CaseDesign &design() { return design_; }
    const CaseDesign &design() const { return design_; }
    FileCommands &fileCommands() { return *fileCommands_; }
    PrintEnvironment &printers() { return *printers_; }

    // The text of the status bar's one panel.
    QString statusPanelText() const;
    // The label that shows it, elided in the middle where it is too long.
    ElidingLabel *statusPanel() const { return statusPanel_; }
    void setStatusPanelText(const QString &text);

    // Handlers. Each command handler runs its work inside runGuarded (CommandGuard.h).
    void FormShow();
    void New1Click();
    void Open1Click();
    void Save1Click();
    void SaveAs1Click();
    void Exit1Click();
    void BitBtn1Click(); // "&Print" button and "&Print..." menu item
    void BitBtn2Click(); // "Pre&view" button and "Pre&view..." menu item
    void Printersettings1Click();
    void PrinterAdjustment1Click(); // "P&rinter Adjustment...": paper and correction per printer
    void About1Click();
    void ExportPDF1Click(); // "Export P&DF...": the cut-out form as a PDF file
    void Import1Click(); // "&Import Tracks...": a track list into the title and contents
    void ReadDisc1Click(); // "Read Dis&c...": a disc's track list (Unit1Disc.cpp)
    // Writes the design under its file name; makes the design new.
    void Sejva();
    void Ny();

    // Whether the design has changes that a question must protect: modified is set, or a
    // stored field differs from the design as it was last made new, opened or saved.
    bool hasUnsavedChanges() const;
    // The save-first question under caption ("New...", "Open...", "Exit...") when the design
    // has unsaved changes. True when the caller may go on and drop the design; false after
    // Cancel, a cancelled save dialog or a failed save (whose error box has been shown).
    bool askToSaveFirst(const QString &caption);
    // Opens the named design file as Open does, question first; false when the user kept the
    // design or the load failed (its error box has been shown).
    bool openDesignFile(const QString &path);
    // The desktop session is ending (QGuiApplication::commitDataRequest): the question of
    // Exit. False when the user cancelled, which cancels the logout. The close that ends the
    // program afterwards does not ask again while the design stays as it was answered for.
    bool sessionEnding();
    // Runs when the main window has closed (the user did not cancel): the entry point ends
    // the program here.
    std::function<void()> whenClosed;

    // Files dropped onto the window (Unit1Drop.cpp). A design file opens as Open opens it, a
    // picture becomes the picture; the title and contents boxes take dropped plain text as
    // text, and pass dropped files on to the window.
    // The command that a drop of these data runs, or none when the window does not take it.
    std::function<void()> dropCommand(const QMimeData *data);
    // Makes the picture file the design's picture (ImagePage::pictureFileChosen) and shows
    // the Image page.
    void choosePictureFile(const QString &path);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

public:
    // The windows made after this one (the cut-out form, the about box and the preview
    // window), handed over once all are made and before the message loop starts. They must
    // outlive this window. Until then the commands below that need them do nothing.
    void takeCompanionWindows(TQuickReport2 &cutOutForm, TAboutBox &aboutBox, TForm4 &preview);
    TForm4 *previewWindow() const { return previewWindow_; }

    // The commands handed over to the cut-out form and the about box (Unit1Handover.cpp).
    void printCutOutForm();
    void previewCutOutForm();
    void runPrinterSetup();
    void runPrinterAdjustment();
    void showAboutBox();
    void exportCutOutFormPdf();
    // The handlers above reach those six through these hooks; tests replace them.
    struct Handover
    {
        std::function<void()> print;
        std::function<void()> preview;
        std::function<void()> printerSetup;
        std::function<void()> about;
        std::function<void()> exportPdf;
        std::function<void()> printerAdjustment;
        std::function<void()> previewDisc;
        std::function<void()> printDisc;
        std::function<void()> exportDiscPdf;
    };
    Handover handover;

    // Controls and components of the frame.
    QMenuBar *MainMenu1 = nullptr;
    QMenu *File1 = nullptr;
    QAction *New1 = nullptr;
    QAction *Open1 = nullptr;
    QAction *Save1 = nullptr;
    QAction *SaveAs1 = nullptr;
    QAction *Import1 = nullptr;
    QAction *ReadDisc1 = nullptr;
    QAction *N3 = nullptr;
    QAction *Preview1 = nullptr;
    QAction *Printersettings1 = nullptr;
    QAction *PrinterAdjustment1 = nullptr;
    QAction *Print1 = nullptr;
    QAction *ExportPDF1 = nullptr;
    QAction *N1 = nullptr;
    QAction *Exit1 = nullptr;
    QAction *About1 = nullptr;
    QTabWidget *PageControl1 = nullptr;
    QWidget *TabSheet1 = nullptr; // "Text"
    QWidget *TabSheet2 = nullptr; // "Colors"
    QWidget *TabSheet3 = nullptr; // "Image"
    QWidget *TabSheet4 = nullptr; // "Fonts"
    QPushButton *BitBtn1 = nullptr;
    QPushButton *BitBtn2 = nullptr;
    QPushButton *BitBtn3 = nullptr;
    QStatusBar *StatusBar1 = nullptr;
    // The palette's colour squares and the preview window's tool bar glyphs.
    ImageList ImageList1;
    // The file dialogs, made when first used; each offers the name last chosen in it.
    QFileDialog *OpenDialog1();
    QFileDialog *SaveDialog1();

public:
    // Image page (Unit1Image.cpp)

    void buildImagePage(QWidget *page);
    // The page's part of loading a design file (moving its file lists to the stored picture
    // and loading it). Open hands it to readDesignFile; nullptr while the page has none.
    ImageFileChooser *imageFileChooser();
    // The four placement buttons' handler: runs when one of them becomes the checked one.
    void RadioButton9Click();
    // The file list changed its selection or re-read its folder: load the selected picture.
    void FileListBox1Change();
    // The filter box's choice changed: the file list shows the files of its mask.
    void FilterComboBox1Change();

    QFrame *Panel1 = nullptr;
    QLabel *Label15 = nullptr;
    QRadioButton *RadioButton9 = nullptr; // "&Don't use image"
    QRadioButton *RadioButton10 = nullptr; // "Image &on folder paper only"
    QRadioButton *RadioButton11 = nullptr; // "Image o&n case paper only"
    QRadioButton *RadioButton12 = nullptr; // "Image on bot&h"
    QFrame *Bevel3 = nullptr;
    QLabel *Label11 = nullptr;
    QLabel *Image1 = nullptr; // the picture, stretched into 89 x 89
    DriveComboBox *DriveComboBox1 = nullptr;
    DirectoryListBox *DirectoryListBox1 = nullptr;
    FileListBox *FileListBox1 = nullptr;
    // Under the file list: "*.bmp" (at start) or "Pictures (*.bmp *.png *.jpg *.jpeg)".
    QComboBox *FilterComboBox1 = nullptr;

public:
    // Track import (Unit1Tracks.cpp)

    // Imports the track list of an album folder, a CUE sheet or a playlist (an audio file
    // stands for its folder): the title and contents boxes take it as one edit each, which
    // Ctrl+Z in the box takes back, and the design counts as modified. A cover picture of
    // the folder becomes the picture, and an embedded cover the picture reader takes is
    // offered. When lines of the contents will not print, the message offers to fit them:
    // both contents blocks take the largest size at which every line prints. Throws
    // TrackImportError, changing nothing.
    void importTracksFrom(const std::string &source);
    // Puts a track list in as an import does, takeCover giving the picture (or why a cover
    // was left out).
    void applyTrackList(const ImportedTracks &tracks,
                        const std::function<std::string()> &takeCover);
    // The dialogs and messages of an import; tests replace them.
    struct TrackImportUi
    {
        std::function<std::optional<std::string>()> chooseSource;
        // The album's files carry a cover picture: save it as a picture file? Returns the
        // path to save it to, or nothing.
        std::function<std::optional<std::string>(const std::string &proposedPath)> chooseCoverFile;
        std::function<void(const std::string &text)> showMessage;
        // The message when lines of the contents will not print, with "Fit to the boxes"
        // beside OK: true when that was pressed.
        std::function<bool(const std::string &text)> offerFit;
    };
    TrackImportUi trackImportUi;

public:
    // Fonts page (Unit1Fonts.cpp)

    void buildFontsPage(QWidget *page);
    void TabSheet4Show();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void RadioButton14Click(); // the three alignment buttons of "Folder title"
    void RadioButton16Click(); // "Folder contents"
    void RadioButton19Click(); // "Case title"
    void RadioButton22Click(); // "Case contents"
    QGroupBox *GroupBox1 = nullptr;
    QGroupBox *GroupBox2 = nullptr;
    QGroupBox *GroupBox3 = nullptr;
    QGroupBox *GroupBox4 = nullptr;
    QGroupBox *GroupBox5 = nullptr;
    QLabel *Label12 = nullptr;
    QLabel *Label13 = nullptr;
    QLabel *Label16 = nullptr;
    QLabel *Label17 = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;
    QPushButton *Button3 = nullptr;
    QPushButton *Button4 = nullptr;
    QRadioButton *RadioButton13 = nullptr;
    QRadioButton *RadioButton14 = nullptr;
    QRadioButton *RadioButton15 = nullptr;
    QRadioButton *RadioButton16 = nullptr;
    QRadioButton *RadioButton17 = nullptr;
    QRadioButton *RadioButton18 = nullptr;
    QRadioButton *RadioButton19 = nullptr;
    QRadioButton *RadioButton20 = nullptr;
    QRadioButton *RadioButton21 = nullptr;
    QRadioButton *RadioButton22 = nullptr;
    QRadioButton *RadioButton23 = nullptr;
    QRadioButton *RadioButton24 = nullptr;
    QLabel *Label21 = nullptr;
    QLabel *Label22 = nullptr;
    QLabel *Label23 = nullptr;
    QLabel *Label24 = nullptr;
    QLabel *Label14 = nullptr;
    QLabel *Label18 = nullptr;
    QLabel *Label19 = nullptr;
    QLabel *Label20 = nullptr;
    FontDialog *FontDialog1 = nullptr;
    // The dialog "Set font" asks: FontDialog1 unless a test puts another in its place.
    FontChooser *fontChooser = nullptr;
    // The Fonts page's sample of a block (Label12, Label13, Label16, Label17).
    QLabel *fontSample(TextSlot slot) const;
    // The summary line of a block (Label14, Label18, Label19, Label20).
    QLabel *summaryLine(TextSlot slot) const;
    // "Left", "Center", "Right" of a block's group.
    std::array<QRadioButton *, 3> alignmentButtons(TextSlot slot) const;
    void setBlockFont(TextSlot slot);
    void alignmentButtonChecked(TextSlot slot);

public:
    // The Disc page and the disc label's commands (Unit1DiscLabel.cpp)

    DiscPageWidget *discPage() const { return discPage_; }
    QWidget *TabSheet5 = nullptr; // "Disc": the same widget as discPage()
    QAction *PreviewDiscLabel1 = nullptr; // "Preview Disc &Label..."
    QAction *PrintDiscLabel1 = nullptr; // "Print Disc La&bel..."
    void PreviewDiscLabel1Click();
    void PrintDiscLabel1Click();
    void previewDiscLabel();
    void printDiscLabel();
    void exportDiscLabelPdf();
    // What "Export P&DF..." writes: the case inserts (the cut-out form) or the disc label.
    enum class PdfPiece { CaseInserts, DiscLabel };
    // The question of Export PDF; nothing when cancelled. Tests replace it.
    std::function<std::optional<PdfPiece>()> choosePdfPiece;
    // Which labels of a sheet of two to print; nothing when cancelled. Tests replace it.
    DiscLabelsChooser chooseDiscLabels;

    // Frame, continued

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    TForm1(std::unique_ptr<PrintEnvironment> ownPrinters, PrintEnvironment *printers,
           QWidget *parent);
    void buildMenu();
    void buildFrame();
    void setUpTrackImport();
    // Takes the folder's cover picture, or offers to save the files' embedded one. Returns why
    // an embedded cover was left out (the picture reader refused it), or empty.
    std::string takeImportedCover(const ImportedTracks &tracks, const std::string &source);
    void pageShown(int index);
    void buildDiscPage();
    void addDiscLabelMenuItems(QAction *before);
    void exportChosenPdf();
    void takeFileDrops();
    void takeDrop(QDropEvent *event);

    // The system's printers, unless the window was given others.
    std::unique_ptr<PrintEnvironment> ownPrinters_;
    PrintEnvironment *printers_;
    // Declared before the pages: destroyed after every observer that points at it.
    CaseDesign design_;
    // The pages, children of PageControl1; deleted before the design they watch.
    TextSheet *textSheet_ = nullptr;
    ColorsSheet *colorsSheet_ = nullptr;
    // The Text, Colours and Fonts pages' logic and what shows it; declared after the design,
    // so destroyed before it, each page before the view it shows itself on.
    std::unique_ptr<FontsPageView> fontsView_;
    std::unique_ptr<FontsPage> fontsPage_;
    std::unique_ptr<FontChooser> fontDialogChooser_;
    std::unique_ptr<FileCommandUi> fileUi_;
    std::unique_ptr<FileCommands> fileCommands_;
    std::unique_ptr<DesignObserver> frameObserver_;
    // Image page (Unit1Image.cpp): after the design, so destroyed before it.
    std::unique_ptr<ImagePageView> imagePageView_;
    ImagePageWidgets *imagePageWidgets_ = nullptr; // the same object as imagePageView_
    std::unique_ptr<ImagePage> imagePage_;
    // Disc page: observes the design, so made after it and destroyed with the page control.
    DiscPageWidget *discPage_ = nullptr;
    TQuickReport2 *cutOutForm_ = nullptr;
    TAboutBox *aboutBox_ = nullptr;
    TForm4 *previewWindow_ = nullptr;
    ElidingLabel *statusPanel_ = nullptr;
    QFileDialog *openDialog_ = nullptr;
    QFileDialog *saveDialog_ = nullptr;
    bool shown_ = false;
    // The design as it stood when the user agreed to end the session (Yes or No).
    std::optional<DesignFields> sessionEndAgreed_;
};

// The program's main window, made at start-up and living until the program ends. Set for the
// entry point and the code map; no window reads it.
extern TForm1 *Form1;
