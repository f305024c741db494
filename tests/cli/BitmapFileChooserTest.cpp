// The picture step of the tool's design loads, on the real cut-out form.
#include "BitmapFileChooser.h"

#include "../support/OrientedJpeg.h"
#include "BitmapReader.h"
#include "NamedRows.h"
#include "PageOutput.h"
#include "ReportUnits.h"
#include "Unit2.h"

#include <QImage>
#include <QTemporaryDir>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Each test gets a new temporary folder, removed afterwards, and its own design and chooser.
class BitmapFileChooserTest : public testing::Test
{
protected:
    QTemporaryDir dir;
    CaseDesign design;
    BitmapFileChooser chooser;

    std::string path(const char *name) { return dir.filePath(name).toStdString(); }
    std::string designWithPicture(const std::string &picture)
    {
        std::string file = path("design.vnx");
        // A minimal design with only the image section. The test below expects sel=3 to read back
        // as ImagePlacement::Both.
        std::ofstream(file) << "[image]\nsel=3\nimgpath=" << picture << "\n";
        return file;
    }
};

// A picture in each format the program reads, under each of its names, is loaded from the
// design file and printed in both boxes.
struct StoredPictureCase
{
    const char *name;
    const char *fileName;
    const char *format;
};

class StoredPicture : public BitmapFileChooserTest,
                      public testing::WithParamInterface<StoredPictureCase>
{
};

TEST_P(StoredPicture, IsLoadedAndPrintedInBothBoxes)
{
    const StoredPictureCase &c = GetParam();
    QImage image(200, 100, QImage::Format_RGB32);
    // One solid colour, so the colour at the centre of the box stays within 8 of it even after
    // JPEG loss.
    image.fill(QColor(20, 40, 220));
    ASSERT_TRUE(image.save(dir.filePath(c.fileName), c.format));

    readDesignFile(design, designWithPicture(path(c.fileName)), &chooser);

    EXPECT_EQ(design.imagePlacement(), ImagePlacement::Both);
    EXPECT_EQ(design.imagePath(), path(c.fileName));
    ASSERT_TRUE(design.picture());
    EXPECT_EQ(ImagePicture::imageOf(design.picture().get()).size(), QSize(200, 100));

    // Runs the form on the loaded design's fields and renders page 1 at 96 dots per inch, the same
    // scale used to turn each box's millimetres into pixels.
    TQuickReport2 form(&design.fields());
    const std::shared_ptr<TQRPageSet> pages = form.run();
    ASSERT_TRUE(pages);
    const LaidOutPage page = *pages->page(1);
    const QImage printed = renderPageImage(page, 96);
    for (const char *box : {"QRImage1", "QRImage2"}) {
        const PictureBox *picture = page.pictureBox(QString::fromLatin1(box));
        ASSERT_TRUE(picture) << box;
        const QPointF centre = picture->boxMm.center() * dotsPerMm(96);
        const QColor ink = printed.pixelColor(centre.toPoint());
        EXPECT_NEAR(ink.red(), 20, 8) << box;
        EXPECT_NEAR(ink.green(), 40, 8) << box;
        EXPECT_NEAR(ink.blue(), 220, 8) << box;
    }
}

// The file names mix upper and lower case, so the extensions are accepted in either case.
INSTANTIATE_TEST_SUITE_P(Pictures, StoredPicture,
                         testing::Values(StoredPictureCase {"bmp", "Cover.BMP", "BMP"},
                                         StoredPictureCase {"png", "cover.png", "PNG"},
                                         StoredPictureCase {"jpg", "cover.jpg", "JPEG"},
                                         StoredPictureCase {"jpeg", "Cover.JPEG", "JPEG"}),
                         [](const testing::TestParamInfo<StoredPictureCase> &info) {
                             return std::string(info.param.name);
                         });

TEST_F(BitmapFileChooserTest, RefusesAPictureWhoseContentIsNotWhatItsNameSays)
{
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(Qt::blue);
    // Each file holds one format under another format's extension. Only PNG content named .bmp
    // gets the specific message.
    ASSERT_TRUE(image.save(dir.filePath("png.bmp"), "PNG"));
    ASSERT_TRUE(image.save(dir.filePath("bmp.jpg"), "BMP"));
    ASSERT_TRUE(image.save(dir.filePath("jpeg.png"), "JPEG"));
    const struct
    {
        const char *file;
        const char *message;
    } cases[] {{"png.bmp", "Bitmap image is not valid: the file is a PNG picture; name it .png"},
               {"bmp.jpg", "Image file is not valid"},
               {"jpeg.png", "Image file is not valid"}};
    for (const auto &c : cases) {
        try {
            readDesignFile(design, designWithPicture(path(c.file)), &chooser);
            // Reached only when nothing is thrown; an exception of another type fails the test
            // through gtest.
            ADD_FAILURE() << "loaded " << c.file;
        } catch (const EInvalidGraphic &e) {
            EXPECT_STREQ(e.what(), c.message) << c.file;
        }
    }
}

TEST_F(BitmapFileChooserTest, RefusesWhatTheFileListWouldNotShow)
{
    // cover.gif exists but is still refused, like the missing file and the literal "(none)".
    std::ofstream(path("cover.gif")) << "x";
    for (const std::string &picture :
         {path("gone.bmp"), path("cover.gif"), std::string("(none)")}) {
        try {
            readDesignFile(design, designWithPicture(picture), &chooser);
            ADD_FAILURE() << "loaded " << picture;
        } catch (const EFileError &e) {
            EXPECT_EQ(std::string(e.what()), "Invalid file name - " + picture);
        }
    }
}

// A stored path that names something other than a file gets the picture reader's message for
// it, and is never opened.
struct NoFileCase
{
    const char *name;
    // Makes it in the folder and gives its path; empty when it cannot be made here.
    std::function<std::string(const QString &folder)> make;
};

class PictureThatIsNoFile : public BitmapFileChooserTest,
                            public testing::WithParamInterface<NoFileCase>
{
};

TEST_P(PictureThatIsNoFile, CannotOpenFile)
{
    const std::string picture = GetParam().make(dir.path());
    // make returns an empty path when the system refuses to create the object, so the case is
    // skipped rather than failed.
    if (picture.empty())
        GTEST_SKIP() << "not available here";
    try {
        readDesignFile(design, designWithPicture(picture), &chooser);
        ADD_FAILURE() << "loaded " << picture;
    } catch (const std::exception &e) {
        EXPECT_EQ(std::string(e.what()), "Cannot open file " + picture);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, PictureThatIsNoFile,
    testing::Values(NoFileCase {"folder_named_as_a_picture",
                                [](const QString &folder) {
                                    const std::string p = (folder + "/album.bmp").toStdString();
                                    return ::mkdir(p.c_str(), 0700) == 0 ? p : std::string();
                                }},
                    NoFileCase {"folder",
                                [](const QString &folder) {
                                    // The temporary folder itself, with no picture extension.
                                    return folder.toStdString();
                                }},
                    NoFileCase {"fifo",
                                [](const QString &folder) {
                                    const std::string p = (folder + "/pipe.bmp").toStdString();
                                    // A FIFO with no writer would block the reader on open, so the
                                    // test would hang if the file were opened.
                                    return ::mkfifo(p.c_str(), 0600) == 0 ? p : std::string();
                                }},
                    NoFileCase {"link_to_a_device",
                                [](const QString &folder) {
                                    const std::string p = (folder + "/zero.png").toStdString();
                                    // A link to /dev/zero, which reads without end.
                                    return ::symlink("/dev/zero", p.c_str()) == 0 ? p
                                                                                  : std::string();
                                }}),
    [](const testing::TestParamInfo<NoFileCase> &info) { return std::string(info.param.name); });

// A phone's photo, stored on its side with an orientation tag, prints upright.
TEST_F(BitmapFileChooserTest, JpegPrintsTurnedAsItsOrientationSays)
{
    using namespace oriented_jpeg;
    {
        std::ofstream file(path("photo.jpg"), std::ios::binary);
        const QByteArray bytes = jpegWithOrientation(6);
        file.write(bytes.constData(), bytes.size());
    }
    readDesignFile(design, designWithPicture(path("photo.jpg")), &chooser);
    TQuickReport2 form(&design.fields());
    const std::shared_ptr<TQRPageSet> pages = form.run();
    ASSERT_TRUE(pages);
    const LaidOutPage page = *pages->page(1);
    const QImage printed = renderPageImage(page, 96);
    // seenWith gives the corner colours expected once the orientation tag has been applied.
    const Seen seen = seenWith(6);
    for (const char *box : {"QRImage1", "QRImage2"}) {
        const PictureBox *picture = page.pictureBox(QString::fromLatin1(box));
        ASSERT_TRUE(picture) << box;
        const QRectF dots(picture->boxMm.topLeft() * dotsPerMm(96),
                          picture->boxMm.size() * dotsPerMm(96));
        // Samples the centre of each quadrant of the box, so a turned or mirrored picture fails at
        // least one corner.
        const auto centres = quadrantCentres(dots.size().toSize());
        for (std::size_t corner = 0; corner < 4; ++corner) {
            const QColor ink = printed.pixelColor(dots.topLeft().toPoint() + centres[corner]);
            EXPECT_TRUE(near(ink, colourOf(seen.corners[corner])))
                << box << " corner " << corner << ": " << nameOf(ink);
        }
    }
}

TEST_F(BitmapFileChooserTest, DamagedPictureFailsWithReaderMessage)
{
    // The file starts with the BMP signature "BM", so it looks like a bitmap by content, but its
    // body is not a valid one.
    std::ofstream(path("bad.bmp")) << "BM not really";
    EXPECT_THROW(readDesignFile(design, designWithPicture(path("bad.bmp")), &chooser),
                 EInvalidGraphic);
}

} // namespace
