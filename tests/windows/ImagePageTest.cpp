/*
 * Tests the main window's Image page: its layout, how the placement buttons switch the drive,
 * folder, file and filter controls, how picking a file loads and shows a picture, and how a saved
 * design reopens with its picture. SetUp fills a pictures folder in a temporary directory with
 * good, damaged and misnamed files, then shows a fresh form on the Image page. Each test drives
 * the form through its widgets and checks the design, the grabbed square and any message box. A
 * message box is answered by a zero-delay timer set before the click, which fires inside the box's
 * own event loop. A parameterized suite opens stored paths that name a folder, a fifo or a link to
 * a device.
 */
#include "../support/OrientedJpeg.h"
#include "DesignFile.h"
#include "DirectoryListBox.h"
#include "DriveComboBox.h"
#include "FileListBox.h"
#include "FormTable.h"
#include "ImagePicture.h"
#include "NamedRows.h"
#include "Unit1.h"
#include "Unit2.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class ImagePageWindow : public testing::Test
{
protected:
    // Declared before pics and form. Members are initialised in declaration order, so pics can be
    // built from temp's path. They are destroyed in reverse order, so the form goes before the
    // folder is removed.
    QTemporaryDir temp;
    QString pics = temp.path() + "/pics";
    // Made in SetUp only after every picture has been written.
    std::unique_ptr<TForm1> form;

    void SetUp() override
    {
        // The pictures folder must exist before any save into it. Without it, each ASSERT below
        // would fail and the test body would not run.
        QDir().mkpath(pics);
        // Left half red, right half blue: stretched into the square, each fills its half.
        QImage wide(200, 100, QImage::Format_RGB32);
        wide.fill(Qt::red);
        for (int y = 0; y < 100; ++y)
            for (int x = 100; x < 200; ++x)
                wide.setPixel(x, y, qRgb(0, 0, 255));
        // A fatal failure in SetUp keeps the test body from running on a half-built folder.
        ASSERT_TRUE(wide.save(pics + "/wide.bmp", "BMP"));
        QImage green(30, 30, QImage::Format_RGB32);
        green.fill(Qt::green);
        ASSERT_TRUE(green.save(pics + "/GREEN.BMP", "BMP"));
        // Only the two-byte bitmap signature and some text: listed by the *.bmp filter, but not a
        // readable picture.
        std::ofstream((pics + "/broken.bmp").toStdString()) << "BM broken";
        QImage yellow(40, 20, QImage::Format_RGB32);
        yellow.fill(Qt::yellow);
        // The same 40 by 20 yellow picture is saved under four names. It has an upper-case and a
        // lower-case JPEG extension, and bitmap content under a PNG name.
        ASSERT_TRUE(yellow.save(pics + "/yellow.png", "PNG"));
        ASSERT_TRUE(yellow.save(pics + "/Photo.JPG", "JPEG"));
        ASSERT_TRUE(yellow.save(pics + "/photo.jpeg", "JPEG"));
        ASSERT_TRUE(yellow.save(pics + "/bitmap-named.png", "BMP")); // content not as named
        // A GIF signature alone; neither filter lists it, as the Pictures list below shows.
        std::ofstream((pics + "/anim.gif").toStdString()) << "GIF89a";
        form = std::make_unique<TForm1>();
        form->show();
        // The page is chosen after show, since showing the window opens it on the Text page (see
        // OpensOnTheTextPageShowingUntitled).
        form->PageControl1->setCurrentWidget(form->TabSheet3);
    }

    // The Image control rendered as on screen; 89 by 89 pixels, as its layout row says.
    QImage shownPicture() { return form->Image1->grab().toImage(); }

    // The user picks a file in the list with the mouse.
    void clickFile(const QString &name)
    {
        const QList<QListWidgetItem *> found
            = form->FileListBox1->findItems(name, Qt::MatchExactly);
        // The name must be listed exactly once. The ASSERT ends only this helper, not the calling
        // test.
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        // The click goes to the viewport at the item's centre, in viewport coordinates, so the
        // list handles it as a mouse pick.
        QTest::mouseClick(form->FileListBox1->viewport(), Qt::LeftButton, {},
                          form->FileListBox1->visualItemRect(found.first()).center());
    }

    // Clicks the file and returns the text of the message box that the click shows, closed
    // with OK.
    QString messageOnClicking(const QString &name)
    {
        QString message;
        // The timer fires once an event loop runs. Here that is the modal loop of the box the
        // click opens; the lambda reads its text and accepts it.
        QTimer::singleShot(0, [&message] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible()) {
                    message = box->text();
                    box->accept();
                }
            }
        });
        clickFile(name);
        // Empty when the click showed no box.
        return message;
    }

    // Checks the four file-choosing controls together: enabled with a white base, or disabled with
    // a silver one.
    void expectControls(bool enabled, const QColor &color)
    {
        const QWidget *controls[4] {form->DriveComboBox1, form->DirectoryListBox1,
                                    form->FileListBox1, form->FilterComboBox1};
        for (const QWidget *c : controls) {
            EXPECT_EQ(c->isEnabled(), enabled) << c->metaObject()->className();
            EXPECT_EQ(c->palette().color(QPalette::Base), color) << c->metaObject()->className();
        }
    }
};

const QColor kSilver(192, 192, 192);
const QColor kWhite(255, 255, 255);

TEST_F(ImagePageWindow, LayoutAndStartUp)
{
    // A row with an empty rectangle checks only caption fit and overlap. A rectangle with a
    // position but no size, as for DriveComboBox1, checks the position alone; its width is checked
    // below.
    std::vector<FormRow> rows {
        {"Panel1", form->Panel1, {0, 8, 281, 137}},
        {"Label15", form->Label15, {8, 8, 137, 57}},
        {"Label11", form->Label11, {}, "Current image:", nullptr, true}, // in the frame
        {"Bevel3", form->Bevel3, {168, 8, 105, 121}},
        {"Image1", form->Image1, {176, 32, 89, 89}, nullptr, nullptr, true}, // in its frame
        {"RadioButton9", form->RadioButton9, {8, 64, 113, 17}, "&Don't use image"},
        {"RadioButton10", form->RadioButton10, {8, 80, 153, 17}, "Image &on folder paper only"},
        // 145 pixels wide, or as its caption needs where the font is wider.
        {"RadioButton11",
         form->RadioButton11,
         {8, 96, std::max(145, radioButtonFitWidth(*form->RadioButton11)), 17},
         "Image o&n case paper only"},
        {"RadioButton12", form->RadioButton12, {8, 112, 129, 17}, "Image on bot&h"},
        {"DriveComboBox1", form->DriveComboBox1, {0, 160, 0, 0}},
        {"DirectoryListBox1", form->DirectoryListBox1, {144, 160, 137, 177}},
        {"FileListBox1", form->FileListBox1, {0, 184, 137, 153}},
        // The filter box under the file list, within the page.
        {"FilterComboBox1", form->FilterComboBox1, {0, 341, 137, 21}},
    };
    expectAsTheFormSays(rows);
    EXPECT_EQ(form->DriveComboBox1->width(), 137);
    EXPECT_TRUE(form->Label15->wordWrap());
    // The filter box's bottom edge, 341 + 21 - 1 = 361, must lie within the page.
    EXPECT_LE(form->FilterComboBox1->geometry().bottom(), form->TabSheet3->height());
    ASSERT_EQ(form->FilterComboBox1->count(), 2);
    EXPECT_EQ(form->FilterComboBox1->itemText(0), "*.bmp");
    EXPECT_EQ(form->FilterComboBox1->itemText(1), "Pictures (*.bmp *.png *.jpg *.jpeg)");
    EXPECT_EQ(form->FilterComboBox1->currentIndex(), 0);
    EXPECT_EQ(form->FileListBox1->mask(), "*.bmp");
    EXPECT_TRUE(form->RadioButton9->isChecked());
    // Starting with no picture in use, the four controls are disabled and silver.
    expectControls(false, kSilver);
    // The file list starts in the process's current directory.
    EXPECT_EQ(form->FileListBox1->directory(), QDir::currentPath());
    EXPECT_FALSE(form->design().modified());
}

TEST_F(ImagePageWindow, PlacementSwitchesControlsAndSetsModified)
{
    form->activateWindow();
    // The accelerator and the Tab walk both need the window to be active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    ASSERT_TRUE(form->RadioButton12->isVisible());
    QTest::keyClick(form->windowHandle(), Qt::Key_H, Qt::AltModifier); // "Image on bot&h"
    // An accelerator presses the button for a moment before it clicks.
    for (int waited = 0; waited < 2000 && !form->RadioButton12->isChecked(); waited += 20)
        QTest::qWait(20);
    EXPECT_TRUE(form->RadioButton12->isChecked());
    EXPECT_EQ(form->design().imagePlacement(), ImagePlacement::Both);
    expectControls(true, kWhite);
    EXPECT_TRUE(form->design().modified());
    // With a picture in use, Tab goes from the placement to the drive, folder and file lists
    // and the filter.
    const std::vector<FormRow> rows {{"RadioButton12", form->RadioButton12, {}},
                                     {"DriveComboBox1", form->DriveComboBox1, {}},
                                     {"DirectoryListBox1", form->DirectoryListBox1, {}},
                                     {"FileListBox1", form->FileListBox1, {}},
                                     {"FilterComboBox1", form->FilterComboBox1, {}}};
    EXPECT_EQ(namesOf(tabStopsWithin(form->TabSheet3, form->RadioButton12), rows),
              (std::vector<std::string> {"RadioButton12", "DriveComboBox1", "DirectoryListBox1",
                                         "FileListBox1", "FilterComboBox1"}));

    // Cleared first, so the switch back to no placement must set the flag again on its own.
    form->design().setModified(false);
    form->RadioButton9->click();
    EXPECT_EQ(form->design().imagePlacement(), ImagePlacement::None);
    expectControls(false, kSilver);
    EXPECT_TRUE(form->design().modified());
}

TEST_F(ImagePageWindow, PickedPictureIsStretchedIntoTheSquareWithoutModifying)
{
    form->RadioButton10->click();
    // Cleared after the placement click, so the check below measures the file pick alone.
    form->design().setModified(false);
    form->DirectoryListBox1->setDirectory(pics);
    // wide.bmp, GREEN.BMP and broken.bmp. The filter goes by name, so bitmap-named.png is not
    // listed despite its bitmap content.
    EXPECT_EQ(form->FileListBox1->count(), 3); // the .bmp files only

    clickFile("wide.bmp");

    EXPECT_EQ(form->design().imagePath(), (pics + "/wide.bmp").toStdString());
    // The design keeps the picture at its file's size, 200 by 100; only the display is stretched.
    EXPECT_EQ(ImagePicture::imageOf(form->design().picture().get()).size(), QSize(200, 100));
    const QImage shown = shownPicture();
    EXPECT_EQ(shown.size(), QSize(89, 89));
    // Stretched 200 to 89 across, shown x 5 maps to about source x 11, in the red half. Shown x 84
    // maps to about 189, in the blue half.
    EXPECT_EQ(QColor(shown.pixel(5, 84)), QColor(Qt::red)); // bottom left
    EXPECT_EQ(QColor(shown.pixel(84, 5)), QColor(Qt::blue)); // top right
    EXPECT_FALSE(form->design().modified());

    // "Don't use image" keeps the picture on show.
    form->RadioButton9->click();
    EXPECT_EQ(QColor(shownPicture().pixel(5, 84)), QColor(Qt::red));

    // Opening another folder empties it.
    form->DirectoryListBox1->setDirectory(temp.path());
    // A new folder clears the path, the picture and the shown pixmap, even with no placement in
    // use.
    EXPECT_EQ(form->design().imagePath(), "");
    EXPECT_EQ(form->design().picture(), nullptr);
    EXPECT_TRUE(form->Image1->pixmap().isNull());
}

TEST_F(ImagePageWindow, DamagedPictureShowsErrorAndKeepsPreviousPicture)
{
    form->RadioButton12->click();
    form->DirectoryListBox1->setDirectory(pics);
    // GREEN.BMP is picked first, so the square holds a known picture when the damaged one fails.
    clickFile("GREEN.BMP");

    const QString message = messageOnClicking("broken.bmp");

    EXPECT_EQ(message, "Bitmap image is not valid.");
    // The list and the design's path move to the damaged file, while the square, checked at its
    // centre, still shows green.
    EXPECT_EQ(form->FileListBox1->fileName(), pics + "/broken.bmp");
    EXPECT_EQ(form->design().imagePath(), (pics + "/broken.bmp").toStdString());
    EXPECT_EQ(QColor(shownPicture().pixel(40, 40)), QColor(Qt::green));
}

TEST_F(ImagePageWindow, SavedPictureOnBothReopensShown)
{
    form->RadioButton12->click();
    form->DirectoryListBox1->setDirectory(pics);
    clickFile("wide.bmp");
    const std::string file = (temp.path() + "/cover.vnx").toStdString();
    // Written with the Both placement and wide.bmp, then read into a second, separate window.
    writeDesignFile(form->design(), file);

    TForm1 reopened;
    reopened.show();
    // The reopened window's file chooser lets the reader set the folder and file lists from the
    // stored path.
    readDesignFile(reopened.design(), file, reopened.imageFileChooser());

    EXPECT_TRUE(reopened.RadioButton12->isChecked());
    EXPECT_TRUE(reopened.FileListBox1->isEnabled());
    EXPECT_EQ(reopened.DirectoryListBox1->directory(), pics);
    EXPECT_EQ(reopened.FileListBox1->fileName(), pics + "/wide.bmp");
    EXPECT_EQ(ImagePicture::imageOf(reopened.design().picture().get()).size(), QSize(200, 100));
    EXPECT_FALSE(reopened.Image1->pixmap().isNull());

    // The cut-out form composed from the reopened design prints it on both pieces.
    TQuickReport2 form2(&reopened.design().fields());
    bool printReport = true;
    // The flag is passed by reference to the before-print handler, which prepares both report
    // images from the design's fields.
    form2.QuickReport2BeforePrint(form2, printReport);
    for (const TQRImage *image : {&form2.QRImage1, &form2.QRImage2}) {
        EXPECT_TRUE(image->enabled());
        EXPECT_EQ(image->picture().size(), QSize(200, 100));
    }

    // New: no placement, controls disabled, the picture and the file stay.
    reopened.Ny();
    EXPECT_TRUE(reopened.RadioButton9->isChecked());
    EXPECT_FALSE(reopened.FileListBox1->isEnabled());
    EXPECT_EQ(reopened.FileListBox1->fileName(), pics + "/wide.bmp");
    EXPECT_FALSE(reopened.Image1->pixmap().isNull());
    EXPECT_NE(reopened.design().picture(), nullptr);
}

// The second filter lists PNG and JPEG pictures beside the bitmaps; choosing a filter re-reads
// the folder, as a change of folder does.
TEST_F(ImagePageWindow, PicturesFilterListsPngAndJpegToo)
{
    form->RadioButton10->click();
    form->DirectoryListBox1->setDirectory(pics);
    clickFile("GREEN.BMP");
    // Cleared after picking GREEN.BMP, so the final check shows that filter changes and picks
    // leave it clear.
    form->design().setModified(false);

    form->FilterComboBox1->setCurrentIndex(1);
    QStringList listed;
    for (int i = 0; i < form->FileListBox1->count(); ++i)
        listed << form->FileListBox1->item(i)->text();
    // Alphabetical regardless of case; anim.gif is not listed.
    EXPECT_EQ(listed,
              QStringList({"bitmap-named.png", "broken.bmp", "GREEN.BMP", "photo.jpeg", "Photo.JPG",
                           "wide.bmp", "yellow.png"}));
    // Re-reading the folder for the new filter dropped GREEN.BMP's picture.
    EXPECT_EQ(form->design().imagePath(), "");
    EXPECT_EQ(form->design().picture(), nullptr);

    for (const char *name : {"yellow.png", "Photo.JPG", "photo.jpeg"}) {
        clickFile(name);
        EXPECT_EQ(form->design().imagePath(), (pics + "/" + name).toStdString());
        EXPECT_EQ(ImagePicture::imageOf(form->design().picture().get()).size(), QSize(40, 20))
            << name;
        // The centre of the 89-pixel square. JPEG coding is lossy, so the yellow is checked within
        // limits rather than exactly.
        const QColor shown = shownPicture().pixelColor(44, 44);
        EXPECT_GE(shown.red(), 240) << name;
        EXPECT_GE(shown.green(), 240) << name;
        EXPECT_LE(shown.blue(), 16) << name;
    }
    EXPECT_FALSE(form->design().modified());

    form->FilterComboBox1->setCurrentIndex(0);
    // Back on *.bmp, only the three bitmap-named files are listed, and the yellow picture is gone.
    EXPECT_EQ(form->FileListBox1->count(), 3);
    EXPECT_EQ(form->design().picture(), nullptr);
}

TEST_F(ImagePageWindow, PictureWhoseContentIsNotItsNameIsRefused)
{
    form->RadioButton12->click();
    form->DirectoryListBox1->setDirectory(pics);
    form->FilterComboBox1->setCurrentIndex(1);
    clickFile("yellow.png");

    // A file with bitmap content under a PNG name is refused, and yellow.png's 40 by 20 picture
    // stays in the design.
    const QString message = messageOnClicking("bitmap-named.png");

    EXPECT_EQ(message, "Image file is not valid.");
    EXPECT_EQ(ImagePicture::imageOf(form->design().picture().get()).size(), QSize(40, 20));
}

// A good PNG or JPEG that was given a bitmap's name: the message says how to put it right.
TEST_F(ImagePageWindow, PngOrJpegNamedAsABitmapSaysWhatToNameIt)
{
    QImage blue(10, 10, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    // Each file has a bitmap's name but PNG or JPEG content; the message names the extension to
    // use instead.
    ASSERT_TRUE(blue.save(pics + "/png-named.bmp", "PNG"));
    ASSERT_TRUE(blue.save(pics + "/jpeg-named.bmp", "JPEG"));
    form->RadioButton12->click();
    form->DirectoryListBox1->setDirectory(pics);
    clickFile("GREEN.BMP");

    EXPECT_EQ(messageOnClicking("png-named.bmp"),
              "Bitmap image is not valid: the file is a PNG picture; name it .png.");
    EXPECT_EQ(messageOnClicking("jpeg-named.bmp"),
              "Bitmap image is not valid: the file is a JPEG picture; name it .jpg.");
    // Neither refused file replaced GREEN.BMP in the square.
    EXPECT_EQ(QColor(shownPicture().pixel(15, 15)), QColor(Qt::green));
}

// A design whose picture is a PNG stores its path as for a bitmap; opening it chooses the
// pictures filter so that the file list can select it.
TEST_F(ImagePageWindow, SavedPngPictureReopensUnderThePicturesFilter)
{
    form->RadioButton11->click();
    form->DirectoryListBox1->setDirectory(pics);
    form->FilterComboBox1->setCurrentIndex(1);
    clickFile("yellow.png");
    const std::string file = (temp.path() + "/png.vnx").toStdString();
    writeDesignFile(form->design(), file);
    std::ifstream saved(file);
    const std::string text((std::istreambuf_iterator<char>(saved)),
                           std::istreambuf_iterator<char>());
    // The stored line holds the PNG's full path, found anywhere in the saved text.
    EXPECT_NE(text.find("imgpath=" + (pics + "/yellow.png").toStdString()), std::string::npos)
        << text;

    TForm1 reopened;
    reopened.show();
    // A new window starts on the *.bmp filter, under which yellow.png would not be listed.
    EXPECT_EQ(reopened.FilterComboBox1->currentIndex(), 0);
    readDesignFile(reopened.design(), file, reopened.imageFileChooser());

    // Reading the design switched to the Pictures filter so that the list could select the PNG.
    EXPECT_EQ(reopened.FilterComboBox1->currentIndex(), 1);
    EXPECT_EQ(reopened.FileListBox1->fileName(), pics + "/yellow.png");
    EXPECT_EQ(ImagePicture::imageOf(reopened.design().picture().get()).size(), QSize(40, 20));
    EXPECT_FALSE(reopened.Image1->pixmap().isNull());
}

TEST_F(ImagePageWindow, OpeningMissingPictureFailsWithInvalidFileName)
{
    const std::string file = (temp.path() + "/lost.vnx").toStdString();
    const std::string lost = (pics + "/lost.bmp").toStdString();
    // A hand-written design with only an image section, whose path names a file that was never
    // made.
    std::ofstream(file) << "[image]\nsel=2\nimgpath=" << lost << "\n";
    try {
        readDesignFile(form->design(), file, form->imageFileChooser());
        // Reached only if the read returned without throwing.
        FAIL() << "loaded";
    } catch (const EFileError &e) {
        EXPECT_EQ(std::string(e.what()), "Invalid file name - " + lost);
    }
    // The lists are left on the folder of the missing file, with no file selected, and the stored
    // placement still applies.
    EXPECT_EQ(form->DirectoryListBox1->directory(), pics);
    EXPECT_EQ(form->FileListBox1->fileName(), "");
    EXPECT_TRUE(form->RadioButton11->isChecked());
}

// A stored picture path that names something other than a file: the open says what the
// picture reader says of it, and leaves the lists on its folder without a picture.
struct NoFileRow
{
    // Also the suffix of the test's name, through the name generator below.
    const char *name;
    // Makes it in the pictures folder and gives its path; empty when it cannot be made here.
    std::function<std::string(const QString &pics)> make;
};

// The Image-page fixture, given one NoFileRow per test.
class OpeningPictureThatIsNoFile : public ImagePageWindow,
                                   public testing::WithParamInterface<NoFileRow>
{
};

TEST_P(OpeningPictureThatIsNoFile, FailsWithCannotOpenFile)
{
    const std::string picture = GetParam().make(pics);
    // An empty path means the platform refused to make the object, as mkfifo or symlink can; the
    // case is skipped, not failed.
    if (picture.empty())
        GTEST_SKIP() << "not available here";
    const std::string file = (temp.path() + "/odd.vnx").toStdString();
    std::ofstream(file) << "[image]\nsel=2\nimgpath=" << picture << "\n";
    try {
        readDesignFile(form->design(), file, form->imageFileChooser());
        // Reached only if the read returned without throwing.
        FAIL() << "loaded";
    } catch (const std::exception &e) { // from the page, or from the reader for a listed link
        EXPECT_EQ(std::string(e.what()), "Cannot open file " + picture);
    }
    EXPECT_EQ(form->DirectoryListBox1->directory(), pics);
    // The lists stay on the pictures folder, and no picture is loaded.
    EXPECT_EQ(form->design().picture(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, OpeningPictureThatIsNoFile,
    testing::Values(NoFileRow {"folder_named_as_a_picture",
                               [](const QString &pics) {
                                   const std::string p = (pics + "/album.bmp").toStdString();
                                   return ::mkdir(p.c_str(), 0700) == 0 ? p : std::string();
                               }},
                    NoFileRow {"fifo",
                               [](const QString &pics) {
                                   const std::string p = (pics + "/pipe.bmp").toStdString();
                                   return ::mkfifo(p.c_str(), 0600) == 0 ? p : std::string();
                               }},
                    NoFileRow {"link_to_a_device",
                               [](const QString &pics) {
                                   const std::string p = (pics + "/zero.bmp").toStdString();
                                   return ::symlink("/dev/zero", p.c_str()) == 0 ? p
                                                                                 : std::string();
                               }}),
    [](const testing::TestParamInfo<NoFileRow> &info) { return std::string(info.param.name); });

// A phone's photo, stored on its side with an orientation tag, shows upright on the page.
TEST_F(ImagePageWindow, JpegShowsTurnedAsItsOrientationSays)
{
    using namespace oriented_jpeg;
    QFile photo(pics + "/photo.jpg");
    ASSERT_TRUE(photo.open(QIODevice::WriteOnly));
    // The same tag value goes to the writer and to seenWith, so the expected size and corners
    // match the file.
    photo.write(jpegWithOrientation(6));
    photo.close();
    form->RadioButton10->click();
    form->DirectoryListBox1->setDirectory(pics);
    // The .jpg name is listed only under the Pictures filter.
    form->FilterComboBox1->setCurrentIndex(1);
    clickFile("photo.jpg");
    const Seen seen = seenWith(6);
    // The design holds the picture already turned, with the size seenWith gives for the tag.
    EXPECT_EQ(ImagePicture::imageOf(form->design().picture().get()).size(), seen.size);
    // Shown stretched into the square.
    const QImage shown = shownPicture();
    const auto centres = quadrantCentres(shown.size());
    for (std::size_t corner = 0; corner < 4; ++corner) {
        // Each quadrant's centre is compared within a tolerance; near allows for lossy JPEG
        // colours.
        const QColor colour = shown.pixelColor(centres[corner]);
        EXPECT_TRUE(near(colour, colourOf(seen.corners[corner])))
            << "corner " << corner << ": " << nameOf(colour);
    }
}

} // namespace
