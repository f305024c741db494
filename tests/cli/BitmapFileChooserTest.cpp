// The picture step of the tool's design loads, on the real cut-out form.
#include "BitmapFileChooser.h"

#include "BitmapReader.h"
#include "PageOutput.h"
#include "ReportUnits.h"
#include "Unit2.h"

#include <QImage>
#include <QTemporaryDir>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>

namespace {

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

void PrintTo(const StoredPictureCase &row, std::ostream *out)
{
    *out << row.name;
}

class StoredPicture : public BitmapFileChooserTest,
                      public testing::WithParamInterface<StoredPictureCase>
{
};

TEST_P(StoredPicture, IsLoadedAndPrintedInBothBoxes)
{
    const StoredPictureCase &c = GetParam();
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(QColor(20, 40, 220));
    ASSERT_TRUE(image.save(dir.filePath(c.fileName), c.format));

    readDesignFile(design, designWithPicture(path(c.fileName)), &chooser);

    EXPECT_EQ(design.imagePlacement, ImagePlacement::Both);
    EXPECT_EQ(design.imagePath, path(c.fileName));
    ASSERT_TRUE(design.picture);
    EXPECT_EQ(ImagePicture::imageOf(design.picture.get()).size(), QSize(200, 100));

    TQuickReport2 form(&design);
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
    ASSERT_TRUE(image.save(dir.filePath("png.bmp"), "PNG"));
    ASSERT_TRUE(image.save(dir.filePath("bmp.jpg"), "BMP"));
    ASSERT_TRUE(image.save(dir.filePath("jpeg.png"), "JPEG"));
    const struct
    {
        const char *file;
        const char *message;
    } cases[] {{"png.bmp", "Bitmap image is not valid"},
               {"bmp.jpg", "Image file is not valid"},
               {"jpeg.png", "Image file is not valid"}};
    for (const auto &c : cases) {
        try {
            readDesignFile(design, designWithPicture(path(c.file)), &chooser);
            ADD_FAILURE() << "loaded " << c.file;
        } catch (const EInvalidGraphic &e) {
            EXPECT_STREQ(e.what(), c.message) << c.file;
        }
    }
}

TEST_F(BitmapFileChooserTest, RefusesWhatTheFileListWouldNotShow)
{
    std::ofstream(path("cover.gif")) << "x";
    ::mkfifo(path("pipe.bmp").c_str(), 0600);
    for (const std::string &picture : {path("gone.bmp"), path("cover.gif"), path("pipe.bmp"),
                                       dir.path().toStdString(), std::string("(none)")}) {
        try {
            readDesignFile(design, designWithPicture(picture), &chooser);
            ADD_FAILURE() << "loaded " << picture;
        } catch (const EFileError &e) {
            EXPECT_EQ(std::string(e.what()), "Invalid file name - " + picture);
        }
    }
}

TEST_F(BitmapFileChooserTest, DamagedPictureFailsWithReaderMessage)
{
    std::ofstream(path("bad.bmp")) << "BM not really";
    EXPECT_THROW(readDesignFile(design, designWithPicture(path("bad.bmp")), &chooser),
                 EInvalidGraphic);
}

} // namespace
