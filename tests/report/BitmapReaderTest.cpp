/*
 * Checks that the picture reader loads good bitmaps, PNGs and JPEGs at their right size and
 * refuses everything else with one fixed message. Helpers at the top build files byte by byte, so
 * that each header field, check sum and run-length code can be chosen freely. Parameterised suites
 * then cover file content, paths that cannot be opened, gaps in run-length streams, large decodes
 * compared against Qt's own, read-ahead on a worker thread, and JPEG orientation tags. Each case
 * writes its bytes into a temporary directory and passes only the path to readPictureFile, or to a
 * PictureReadAhead. The outcome is judged by the exception type and its text.
 */
#include "BitmapReader.h"

#include "../support/OrientedJpeg.h"
#include "ImagePicture.h"
#include "NamedRows.h"
#include "PageOutput.h"
#include "ReportTestSupport.h"

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace {

// Two bytes, low byte first. An int above 65535 keeps only its low 16 bits.
QByteArray le16(int v)
{
    QByteArray b(2, '\0');
    qToLittleEndian<quint16>(quint16(v), b.data());
    return b;
}

// Four bytes, low byte first. A negative value, such as a top-down height, is stored as its two's
// complement, which is how a bitmap header holds it.
QByteArray le32(qint64 v)
{
    QByteArray b(4, '\0');
    qToLittleEndian<quint32>(quint32(v), b.data());
    return b;
}

// A bitmap with a 40-byte info header, written byte by byte so that every field can lie.
QByteArray bmp(qint64 width, qint64 height, int bitCount, int compression,
               const QByteArray &palette, const QByteArray &pixels)
{
    // Pixel data starts after the 14-byte file header, the 40-byte info header and the palette.
    // With a 16-entry palette the offset is 14 + 40 + 64 = 118.
    const qint64 offset = 14 + 40 + palette.size();
    // Info header fields in order: header size, width, height, one plane, bits per pixel,
    // compression, pixel byte count, two resolution fields, palette entries used (4 bytes per
    // entry) and important colours.
    QByteArray info = le32(40) + le32(width) + le32(height) + le16(1) + le16(bitCount)
        + le32(compression) + le32(pixels.size()) + le32(2835) + le32(2835)
        + le32(palette.size() / 4) + le32(0);
    // File header: the "BM" tag, the total file size, a reserved zero word and the offset of the
    // pixel data.
    return "BM" + le32(offset + pixels.size()) + le32(0) + le32(offset) + info + palette + pixels;
}

// Palette of `entries` four-byte entries whose three colour bytes are equal. With 16 entries the
// shades step by 255 / 15 = 17, from 0 up to 255.
QByteArray greyPalette(int entries)
{
    QByteArray p;
    for (int i = 0; i < entries; ++i) {
        // Integer arithmetic keeps the last entry at exactly 255, since (entries - 1) * 255 /
        // (entries - 1) = 255.
        const char v = char(i * 255 / (entries - 1));
        p += QByteArray(3, v) + QByteArray(1, '\0');
    }
    return p;
}

// Declared here because RunLengthGaps uses it before its definition, which sits with the prefetch
// tests.
void writeFile(const QString &path, const QByteArray &bytes);

// The file Qt's own BMP writer makes for `image`. The good bitmaps in the cases come from here,
// not from the hand-built headers.
QByteArray savedBy(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

// A red picture of the given size. It is painted in RGB32 first, so indexed and one-bit formats
// are reached only by conversion and get whatever palette Qt chooses.
QImage filled(int w, int h, QImage::Format format)
{
    // Filling happens before conversion because the fill colour is given as a QColor.
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(QColor(200, 30, 30));
    return image.convertToFormat(format);
}

QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// Built once when the program starts and shared by several cases below, both under right names and
// under wrong ones.
const QByteArray kPng = encoded(filled(6, 4, QImage::Format_RGB32), "PNG");
const QByteArray kJpeg = encoded(filled(16, 8, QImage::Format_RGB32), "JPEG");

// 123 bytes that Qt's SVG plug-in would draw as a 16384 x 16384 picture.
const QByteArray kSvg("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16384\" "
                      "height=\"16384\"><rect width=\"9\" height=\"9\"/></svg>");

// The PNG with another size in its header chunk, whose check sum is made to match.
QByteArray pngClaiming(QByteArray bytes, quint32 width, quint32 height)
{
    // In a PNG the IHDR chunk starts at byte 8, after the signature. Its 4-byte length and 4-byte
    // type come first, so the width sits at byte 16 and the height at byte 20.
    qToBigEndian<quint32>(width, bytes.data() + 16);
    qToBigEndian<quint32>(height, bytes.data() + 20);
    // Bytes 12 to 28 are the chunk type (4 bytes) and its 13 data bytes. The CRC is computed bit
    // by bit over them, least significant bit first.
    quint32 crc = 0xFFFFFFFF; // CRC-32 of the chunk's type and data
    for (int i = 12; i < 12 + 4 + 13; ++i) {
        crc ^= quint8(bytes[i]);
        for (int bit = 0; bit < 8; ++bit)
            crc = crc & 1 ? (crc >> 1) ^ 0xEDB88320 : crc >> 1;
    }
    // The CRC is stored right after the 13 data bytes, at 12 + 4 + 13 = 29. The decoder therefore
    // sees a consistent header and has to judge the size alone.
    qToBigEndian<quint32>(crc ^ 0xFFFFFFFF, bytes.data() + 29);
    return bytes;
}

// A PNG chunk: big-endian length, type, data and the CRC-32 of type and data (or a wrong one).
QByteArray pngChunk(const QByteArray &type, const QByteArray &data, bool rightCrc = true)
{
    // The length field counts the data only, so an empty IEND chunk has length 0.
    QByteArray chunk(4, '\0');
    qToBigEndian<quint32>(quint32(data.size()), chunk.data());
    chunk += type + data;
    quint32 crc = 0xFFFFFFFF;
    for (qsizetype i = 4; i < chunk.size(); ++i) {
        crc ^= quint8(chunk[i]);
        for (int bit = 0; bit < 8; ++bit)
            crc = crc & 1 ? (crc >> 1) ^ 0xEDB88320 : crc >> 1;
    }
    QByteArray check(4, '\0');
    // A wrong CRC is written as zero. This still differs from the real value for the chunks used
    // here, so the decoder's CRC check fires.
    qToBigEndian<quint32>(rightCrc ? crc ^ 0xFFFFFFFF : 0, check.data());
    return chunk + check;
}

// A 4 x 4 red PNG (8-bit RGB) built chunk by chunk: `extra` goes between the header and the
// image data, whose zlib stream is `data` (by default the right one) with a right or wrong CRC.
QByteArray builtPng(const QByteArray &extra = {}, QByteArray data = {}, bool dataCrcRight = true)
{
    // IHDR data for the picture described above; it is not changed by any case.
    const QByteArray header("\x00\x00\x00\x04\x00\x00\x00\x04\x08\x02\x00\x00\x00", 13);
    if (data.isEmpty()) {
        // Each of the 4 rows is a filter-type byte of 0 followed by 4 pixels of 3 bytes each: 13
        // bytes per row, 52 in all.
        QByteArray rows;
        for (int y = 0; y < 4; ++y)
            rows += QByteArray(1, '\0')
                + QByteArray("\xff\x00\x00\xff\x00\x00\xff\x00\x00\xff\x00\x00", 12);
        // qCompress puts a 4-byte big-endian length before the zlib stream. PNG wants the bare
        // stream.
        data = qCompress(rows).mid(4); // the zlib stream without Qt's length in front
    }
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) + extra
        + pngChunk("IDAT", data, dataCrcRight) + pngChunk("IEND", {});
}

// The JPEG with its frame header's height and width replaced.
QByteArray jpegClaiming(QByteArray bytes, int width, int height)
{
    // The first baseline frame marker. A JPEG written with another frame type has none, and the
    // empty result would then fail any case that expects a picture.
    const qsizetype frame = bytes.indexOf(QByteArray("\xff\xc0", 2));
    if (frame < 0)
        return {};
    // After the 2-byte marker come a 2-byte segment length and a 1-byte sample precision, so the
    // height is at +5 and the width at +7, both big-endian.
    qToBigEndian<quint16>(quint16(height), bytes.data() + frame + 5);
    qToBigEndian<quint16>(quint16(width), bytes.data() + frame + 7);
    return bytes;
}

// 4 x 2, 8 bits per pixel, run-length coded: a run of 4, end of row, 4 literals, end of bitmap.
QByteArray rle8Codes()
{
    return QByteArray("\x04\x01\x00\x00\x00\x04\x01\x02\x03\x04\x00\x00\x00\x01", 14);
}

// Picture: loads at the given size. NotValid: throws EInvalidGraphic. TooLarge: throws
// EBitmapTooLarge.
enum class Outcome { Picture, NotValid, TooLarge };

// One content case. The bytes are made lazily, so each case builds its file only when it runs.
struct ContentCase
{
    const char *name;
    std::function<QByteArray()> bytes;
    Outcome outcome;
    // For Picture cases, the size that must come out. For TooLarge cases, the size the message
    // must name; a width of 0 checks only the message's opening words.
    int width = 0;
    int height = 0;
    // The extension, in any letter case, decides both which format is demanded and which default
    // refusal message is expected.
    const char *fileName = "picture.bmp";
    // What a refusal says; nullptr: the plain message of the name's format.
    const char *message = nullptr;
};

// Fixture that gives each case a fresh temporary directory, removed when the test ends.
class BitmapContent : public testing::TestWithParam<ContentCase>
{
protected:
    QTemporaryDir dir;
    // Writes `bytes` under `name` in the temporary directory and returns the full path as UTF-8.
    std::string write(const QByteArray &bytes, const QString &name = "picture.bmp")
    {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName().toStdString();
    }
};

// Runs one ContentCase and checks its outcome.
TEST_P(BitmapContent, LoadsOrRefuses)
{
    const ContentCase &c = GetParam();
    const std::string path = write(c.bytes(), QString::fromUtf8(c.fileName));
    // Only a .bmp name leads to the bitmap wording of the default refusal; every other name gets
    // the general image wording.
    const bool bitmapName = QString::fromUtf8(c.fileName).endsWith(".bmp", Qt::CaseInsensitive);
    // The reader's message is all that is said: no decoder writes its own lines.
    testing::internal::CaptureStderr();
    // The check sits in a destructor, so it also runs when ASSERT_TRUE or FAIL returns early. The
    // captured stderr is then always taken back and compared, whichever branch ends the test.
    struct StderrCheck
    {
        ~StderrCheck() { EXPECT_EQ(testing::internal::GetCapturedStderr(), ""); }
    } stderrCheck;
    // Each branch catches only the expected exception type. Any other exception escapes, and gtest
    // reports it as a failure.
    switch (c.outcome) {
    case Outcome::Picture: {
        const auto picture = readPictureFile(path);
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->width(), c.width);
        EXPECT_EQ(picture->height(), c.height);
        EXPECT_EQ(picture->image().size(), QSize(c.width, c.height));
        break;
    }
    case Outcome::NotValid:
        try {
            readPictureFile(path);
            FAIL() << "loaded";
        } catch (const EInvalidGraphic &e) {
            EXPECT_STREQ(e.what(),
                         c.message        ? c.message
                             : bitmapName ? "Bitmap image is not valid"
                                          : "Image file is not valid");
        }
        break;
    case Outcome::TooLarge:
        try {
            readPictureFile(path);
            FAIL() << "loaded";
        } catch (const EBitmapTooLarge &e) {
            // For the width and height in the message, "jpeg_turned_over_the_limit" claims 16384
            // wide by 16385 high, but expects 16385 by 16384. The message therefore names the size
            // after EXIF orientation 6 has swapped the sides.
            if (c.width > 0) {
                EXPECT_EQ(std::string(e.what()),
                          "Bitmap image is too large (" + std::to_string(c.width) + " \u00d7 "
                              + std::to_string(c.height) + " pixels)");
            } else {
                EXPECT_EQ(std::string(e.what()).rfind("Bitmap image is too large", 0), 0u)
                    << e.what();
            }
        }
        break;
    }
}

// Qt's own 200 x 100 true-colour bitmap. It is reused as the good bitmap, as the truncated one,
// under a PNG name and as the unreadable file.
const QByteArray kTrueColour = savedBy(filled(200, 100, QImage::Format_RGB32));

// The cases go from good files of each supported kind, through damaged and oversized headers, to
// content that does not match its name. The last lambda turns each case's `name` into the gtest
// name.
INSTANTIATE_TEST_SUITE_P(
    Bitmaps, BitmapContent,
    testing::Values(
        ContentCase {"true_colour_200x100", [] { return kTrueColour; }, Outcome::Picture, 200, 100},
        ContentCase {"palette_8bit", [] { return savedBy(filled(7, 5, QImage::Format_Indexed8)); },
                     Outcome::Picture, 7, 5},
        ContentCase {"mono_1bit", [] { return savedBy(filled(9, 3, QImage::Format_Mono)); },
                     Outcome::Picture, 9, 3},
        ContentCase {"palette_4bit_top_down",
                     [] { return bmp(3, -2, 4, 0, greyPalette(16), QByteArray(8, '\x12')); },
                     Outcome::Picture, 3, 2},
        ContentCase {"rgb555_16bit", [] { return bmp(2, 2, 16, 0, {}, QByteArray(8, '\x1f')); },
                     Outcome::Picture, 2, 2},
        ContentCase {"rgb_32bit", [] { return bmp(2, 2, 32, 0, {}, QByteArray(16, '\x40')); },
                     Outcome::Picture, 2, 2},
        ContentCase {
            "rle4",
            [] { return bmp(4, 1, 4, 2, greyPalette(16), QByteArray("\x04\x12\x00\x01", 4)); },
            Outcome::Picture, 4, 1},
        ContentCase {"rle8", [] { return bmp(4, 2, 8, 1, greyPalette(256), rle8Codes()); },
                     Outcome::Picture, 4, 2},
        ContentCase {"os2_core_header",
                     [] {
                         // 2 x 2 at 8 bits, rows padded to 4
                         const QByteArray pixels(8, '\x7f');
                         QByteArray palette;
                         for (int i = 0; i < 256; ++i)
                             palette += QByteArray(3, char(i));
                         const qint64 offset = 14 + 12 + palette.size();
                         return "BM" + le32(offset + pixels.size()) + le32(0) + le32(offset)
                             + le32(12) + le16(2) + le16(2) + le16(1) + le16(8) + palette + pixels;
                     },
                     Outcome::Picture, 2, 2},
        ContentCase {"truncated_by_one_byte", [] { return kTrueColour.chopped(1); },
                     Outcome::NotValid},
        ContentCase {"truncated_rle8",
                     [] { return bmp(4, 2, 8, 1, greyPalette(256), rle8Codes().left(8)); },
                     Outcome::NotValid},
        // A header claiming more than the limit is refused for its size, whatever the rows
        // that follow it.
        ContentCase {"giant_header_uncompressed",
                     [] { return bmp(100000, 100000, 24, 0, {}, QByteArray(64, '\0')); },
                     Outcome::TooLarge, 100000, 100000},
        ContentCase {"giant_header_rle8",
                     [] { return bmp(100000, 100000, 8, 1, greyPalette(256), rle8Codes()); },
                     Outcome::TooLarge, 100000, 100000},
        ContentCase {"giant_header_top_down",
                     [] { return bmp(100000, -100000, 32, 0, {}, QByteArray(64, '\0')); },
                     Outcome::TooLarge, 100000, 100000},
        ContentCase {"header_just_over_the_limit_uncompressed",
                     [] { return bmp(16384, 16385, 32, 0, {}, QByteArray(64, '\0')); },
                     Outcome::TooLarge, 16384, 16385},
        ContentCase {"header_at_the_limit_rows_missing",
                     [] { return bmp(16384, 16384, 32, 0, {}, QByteArray(64, '\0')); },
                     Outcome::NotValid},
        ContentCase {"zero_width", [] { return bmp(0, 4, 24, 0, {}, QByteArray(64, '\0')); },
                     Outcome::NotValid},
        ContentCase {"bit_count_7", [] { return bmp(2, 2, 7, 0, {}, QByteArray(64, '\0')); },
                     Outcome::NotValid},
        ContentCase {"embedded_png_compression",
                     [] { return bmp(2, 2, 24, 5, {}, QByteArray(64, '\0')); }, Outcome::NotValid},
        ContentCase {"empty_file", [] { return QByteArray(); }, Outcome::NotValid},
        ContentCase {"text_file", [] { return QByteArray("not a picture\n"); }, Outcome::NotValid},
        // The content must be what the name says; Qt's own guess is never taken.
        // A good PNG or JPEG under a bitmap's name is told what to be named; a damaged one is
        // not valid whatever its name.
        ContentCase {"png_under_bmp_name", [] { return kPng; }, Outcome::NotValid, 0, 0,
                     "picture.bmp",
                     "Bitmap image is not valid: the file is a PNG picture; name it .png"},
        ContentCase {"jpeg_under_bmp_name", [] { return kJpeg; }, Outcome::NotValid, 0, 0,
                     "PICTURE.BMP",
                     "Bitmap image is not valid: the file is a JPEG picture; name it .jpg"},
        ContentCase {"damaged_png_under_bmp_name", [] { return kPng.chopped(1); },
                     Outcome::NotValid},
        ContentCase {"damaged_jpeg_under_bmp_name", [] { return kJpeg.chopped(2); },
                     Outcome::NotValid},
        ContentCase {"svg_under_bmp_name", [] { return kSvg; }, Outcome::NotValid},
        ContentCase {"png", [] { return kPng; }, Outcome::Picture, 6, 4, "cover.png"},
        ContentCase {"png_upper_case_name", [] { return kPng; }, Outcome::Picture, 6, 4,
                     "COVER.PNG"},
        ContentCase {"png_palette",
                     [] { return encoded(filled(5, 3, QImage::Format_Indexed8), "PNG"); },
                     Outcome::Picture, 5, 3, "cover.png"},
        ContentCase {"jpeg_as_jpg", [] { return kJpeg; }, Outcome::Picture, 16, 8, "cover.jpg"},
        ContentCase {"jpeg_as_jpeg", [] { return kJpeg; }, Outcome::Picture, 16, 8, "cover.JPEG"},
        ContentCase {"bmp_under_png_name", [] { return kTrueColour; }, Outcome::NotValid, 0, 0,
                     "cover.png"},
        ContentCase {"png_under_jpg_name", [] { return kPng; }, Outcome::NotValid, 0, 0,
                     "cover.jpg"},
        ContentCase {"jpeg_under_png_name", [] { return kJpeg; }, Outcome::NotValid, 0, 0,
                     "cover.png"},
        ContentCase {"svg_under_png_name", [] { return kSvg; }, Outcome::NotValid, 0, 0,
                     "cover.png"},
        ContentCase {"gif_name", [] { return encoded(filled(4, 4, QImage::Format_RGB32), "PNG"); },
                     Outcome::NotValid, 0, 0, "cover.gif"},
        ContentCase {"no_extension", [] { return kPng; }, Outcome::NotValid, 0, 0, "cover"},
        ContentCase {"png_truncated", [] { return kPng.chopped(1); }, Outcome::NotValid, 0, 0,
                     "cover.png"},
        ContentCase {"jpeg_truncated", [] { return kJpeg.chopped(2); }, Outcome::NotValid, 0, 0,
                     "cover.jpg"},
        // Found by fuzzing: a header that leaves Qt's JPEG decoder without a pixel format.
        ContentCase {"jpeg_header_without_pixel_format",
                     [] {
                         // CDV_TEST_DATA_DIR comes from the build. If the file cannot be opened
                         // the case writes an empty file, which is refused as well.
                         QFile file(QStringLiteral(CDV_TEST_DATA_DIR)
                                    + "/fuzz/picture-jpeg-unset-pixel-format.jpg");
                         return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
                     },
                     Outcome::NotValid, 0, 0, "cover.jpg"},
        // Damaged PNGs that libpng gives up on, or reads with a warning.
        ContentCase {"png_data_not_a_zlib_stream",
                     [] { return builtPng({}, QByteArray("\x78\x9c\xff\xff\xff\xff", 6)); },
                     Outcome::NotValid, 0, 0, "cover.png"},
        ContentCase {"png_data_check_sum_wrong", [] { return builtPng({}, {}, false); },
                     Outcome::NotValid, 0, 0, "cover.png"},
        ContentCase {"png_data_short",
                     [] { return builtPng({}, qCompress(QByteArray(20, '\0')).mid(4)); },
                     Outcome::NotValid, 0, 0, "cover.png"},
        ContentCase {"png_text_check_sum_wrong",
                     [] { return builtPng(pngChunk("tEXt", QByteArray("a\0b", 3), false)); },
                     Outcome::Picture, 4, 4, "cover.png"},
        ContentCase {"png_colour_profile_cut_short",
                     [] {
                         return builtPng(pngChunk("iCCP",
                                                  QByteArray("x\0\0", 3)
                                                      + qCompress(QByteArray(200, '\0')).mid(4)));
                     },
                     Outcome::Picture, 4, 4, "cover.png"},
        ContentCase {
            "jpeg_turned_over_the_limit",
            [] { return jpegClaiming(oriented_jpeg::jpegWithOrientation(6), 16384, 16385); },
            Outcome::TooLarge, 16385, 16384, "cover.jpg"},
        ContentCase {"png_giant_header", [] { return pngClaiming(kPng, 100000, 100000); },
                     Outcome::TooLarge, 100000, 100000, "cover.png"},
        ContentCase {"png_16_bits_a_channel_at_16384",
                     [] {
                         QImage deep(2, 2, QImage::Format_RGBA64);
                         deep.fill(Qt::red);
                         return pngClaiming(encoded(deep, "PNG"), 16384, 16384);
                     },
                     Outcome::TooLarge, 0, 0, "cover.png"}),
    [](const testing::TestParamInfo<ContentCase> &info) { return std::string(info.param.name); });

// Every cut of a good file is refused, from zero bytes up to one byte short, for each of the three
// formats. The whole file must then load, so the refusals come from the truncation and not from
// the name or the format.
TEST_F(BitmapContent, EveryTruncationIsRefused)
{
    const struct
    {
        QByteArray whole;
        QString name;
    } files[] {{savedBy(filled(5, 3, QImage::Format_RGB32)), "picture.bmp"},
               {encoded(filled(5, 3, QImage::Format_RGB32), "PNG"), "picture.png"},
               {encoded(filled(5, 3, QImage::Format_RGB32), "JPEG"), "picture.jpg"}};
    for (const auto &file : files) {
        // A 5 x 3 file is a few hundred bytes at most, so each format costs that many reads, each
        // into the same path.
        for (qsizetype cut = 0; cut < file.whole.size(); ++cut) {
            const std::string path = write(file.whole.left(cut), file.name);
            EXPECT_THROW(readPictureFile(path), EInvalidGraphic)
                << file.name.toStdString() << " cut at " << cut;
        }
        // Writing the whole file afterwards replaces the last cut under the same name.
        EXPECT_NO_THROW(readPictureFile(write(file.whole, file.name))) << file.name.toStdString();
    }
}

// The extension is matched without regard to letter case, and the content is read normally.
TEST_F(BitmapContent, UpperCaseExtensionIsRead)
{
    EXPECT_EQ(readPictureFile(write(kTrueColour, "HOLIDAY.BMP"))->width(), 200);
}

// Paths that never reach the decoder: each must fail at once, never wait on a reader.
struct PathCase
{
    const char *name;
    std::function<std::string(const QTemporaryDir &)> make;
};

class BitmapPath : public testing::TestWithParam<PathCase>
{
};

// Each path must throw EFOpenError, whose message is exactly "Cannot open file " followed by the
// path.
TEST_P(BitmapPath, CannotOpen)
{
    QTemporaryDir dir;
    const std::string path = GetParam().make(dir);
    // An empty path means the setup could not be made in this environment, for example a failing
    // mkfifo or bind, or running as root.
    if (path.empty())
        GTEST_SKIP() << "not available here";
    try {
        readPictureFile(path);
        FAIL() << "loaded";
    } catch (const EFOpenError &e) {
        EXPECT_EQ(std::string(e.what()), "Cannot open file " + path);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Bitmaps, BitmapPath,
    testing::Values(PathCase {"missing",
                              [](const QTemporaryDir &d) {
                                  return d.filePath("gone.bmp").toStdString();
                              }},
                    PathCase {"folder",
                              [](const QTemporaryDir &d) {
                                  const QString p = d.filePath("folder.bmp");
                                  ::mkdir(QFile::encodeName(p).constData(), 0700);
                                  return p.toStdString();
                              }},
                    PathCase {"fifo_without_writer",
                              [](const QTemporaryDir &d) {
                                  const QString p = d.filePath("pipe.bmp");
                                  return ::mkfifo(QFile::encodeName(p).constData(), 0600) == 0
                                      ? p.toStdString()
                                      : std::string();
                              }},
                    PathCase {"endless_device",
                              [](const QTemporaryDir &) {
                                  return std::string("/dev/zero");
                              }},
                    PathCase {"socket",
                              [](const QTemporaryDir &d) {
                                  const QByteArray p = QFile::encodeName(d.filePath("s.bmp"));
                                  sockaddr_un address {};
                                  address.sun_family = AF_UNIX;
                                  // sun_path must also hold the terminating zero. The
                                  // zero-initialised address supplies it, so a path that fills the
                                  // field is skipped instead.
                                  if (size_t(p.size()) >= sizeof address.sun_path)
                                      return std::string();
                                  std::copy(p.begin(), p.end(), address.sun_path);
                                  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
                                  // Binding leaves a socket file at the path. Closing the
                                  // descriptor does not remove it, so the reader later finds that
                                  // file.
                                  const bool bound
                                      = ::bind(fd, reinterpret_cast<sockaddr *>(&address),
                                               sizeof address)
                                      == 0;
                                  ::close(fd);
                                  return bound ? p.toStdString() : std::string();
                              }},
                    PathCase {"symlink_to_fifo",
                              [](const QTemporaryDir &d) {
                                  const QByteArray fifo
                                      = QFile::encodeName(d.filePath("real_pipe"));
                                  const QByteArray link = QFile::encodeName(d.filePath("link.bmp"));
                                  if (::mkfifo(fifo.constData(), 0600) != 0
                                      || ::symlink(fifo.constData(), link.constData()) != 0)
                                      return std::string();
                                  return link.toStdString();
                              }},
                    PathCase {"unreadable",
                              [](const QTemporaryDir &d) {
                                  // Permission bits do not stop root, so the file would open and
                                  // the case would not hold.
                                  if (::geteuid() == 0)
                                      return std::string(); // root reads everything
                                  const QString p = d.filePath("locked.bmp");
                                  QFile f(p);
                                  f.open(QIODevice::WriteOnly);
                                  f.write(kTrueColour);
                                  f.close();
                                  ::chmod(QFile::encodeName(p).constData(), 0);
                                  return p.toStdString();
                              }}),
    [](const testing::TestParamInfo<PathCase> &info) { return std::string(info.param.name); });

} // namespace

namespace {

// Run-length bitmaps may stop early (end of bitmap) or jump over pixels (delta, a short row):
// every pixel the stream does not set is palette entry 0, whatever the memory held before.
struct GapCase
{
    const char *name;
    int bitCount; // 8: RLE8, 4: RLE4
    QByteArray codes;
    // The indices the stream sets, bottom row first (the stored order); '.' is not set.
    std::vector<const char *> rows;
};

class RunLengthGaps : public testing::TestWithParam<GapCase>
{
};

constexpr int kGapWidth = 40;

// Palette entry 0 is red, the others shades of grey.
QByteArray gapPalette(int entries)
{
    QByteArray p = greyPalette(entries);
    p.replace(0, 4, QByteArray("\x00\x00\xff\x00", 4));
    return p;
}

// Leaves freed memory of the picture's size filled with `fill`, where the decoder's next
// allocation of that size is likely to find it.
void scribbleFreedMemory(std::size_t bytes, unsigned char fill)
{
    // Allocates 64 blocks before freeing any of them, so that freed memory of this exact size is
    // plentiful when the decoder allocates.
    std::vector<void *> blocks;
    for (int i = 0; i < 64; ++i) {
        void *block = std::malloc(bytes);
        std::memset(block, fill, bytes);
        blocks.push_back(block);
    }
    for (void *block : blocks)
        std::free(block);
}

// Decodes a run-length bitmap twice, each time after filling freed memory with a different byte.
// It then checks each pixel's palette index against the case's rows.
TEST_P(RunLengthGaps, SkippedPixelsArePaletteEntryZero)
{
    const GapCase &c = GetParam();
    const int height = int(c.rows.size());
    // Compression 1 is RLE8 with a full 256-entry palette; compression 2 is RLE4 with 16 entries.
    const QByteArray file = bmp(kGapWidth, height, c.bitCount, c.bitCount == 8 ? 1 : 2,
                                gapPalette(c.bitCount == 8 ? 256 : 16), c.codes);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("gaps.bmp"));
    writeFile(path, file);

    // Read and print twice, each time over memory left full of other bytes.
    QImage pages[2];
    QImage pictures[2];
    // Two different fills: if an unset pixel took its value from old memory, the two reads or the
    // two pages would differ.
    const unsigned char fills[2] {0xA5, 0x5A};
    for (int run = 0; run < 2; ++run) {
        // kGapWidth * height bytes is the size of an 8-bit-per-pixel picture whose rows need no
        // padding, since 40 is a multiple of 4.
        scribbleFreedMemory(std::size_t(kGapWidth) * height, fills[run]);
        const auto picture = readPictureFile(path.toStdString());
        pictures[run] = picture->image();
        DesignFields design;
        design.picture = picture;
        design.imagePlacement = ImagePlacement::Both;
        pages[run] = renderPageImage(composedPage(design), 96);
    }
    // The same picture is also drawn onto a page. Bytes that were never set would also show up
    // here as a difference between the prints.
    EXPECT_TRUE(pages[0] == pages[1]) << "two prints of the same design differ";

    const QImage &image = pictures[0];
    ASSERT_EQ(image.size(), QSize(kGapWidth, height));
    for (int stored = 0; stored < height; ++stored) {
        // Stored row 0 is the bottom of the picture. With 3 rows, stored row 0 is y = 2 and stored
        // row 2 is y = 0.
        const int y = height - 1 - stored; // bottom-up rows
        const std::string set = c.rows[stored];
        for (int x = 0; x < kGapWidth; ++x) {
            // A digit gives that index. '.' or any x past the string's end means index 0. For
            // "rle8_short_rows", stored row 0 is "3", so x = 0 is 3 and x = 1 to 39 are 0.
            const int expected = x < int(set.size()) && set[x] != '.' ? set[x] - '0' : 0;
            EXPECT_EQ(image.pixelIndex(x, y), expected) << "x " << x << ", stored row " << stored;
            EXPECT_EQ(pictures[1].pixelIndex(x, y), expected) << "second read";
        }
    }
    // gapPalette stores entry 0 as blue 0, green 0, red 255, so this check also proves the palette
    // is read in the bitmap's blue-green-red order.
    EXPECT_EQ(image.color(0), qRgb(255, 0, 0));
}

// Cases cover end of bitmap inside the first row, a delta jump and rows ended early, for both RLE8
// and RLE4. Each has 3 rows, and the rows strings give the expected indices.
INSTANTIATE_TEST_SUITE_P(
    Bitmaps, RunLengthGaps,
    testing::Values(GapCase {"rle8_end_of_bitmap_in_first_row",
                             8,
                             QByteArray("\x03\x05\x00\x01", 4),
                             {"555", "", ""}},
                    GapCase {"rle8_delta_jump",
                             8,
                             QByteArray("\x02\x06\x00\x02\x04\x01\x01\x07\x00\x01", 10),
                             {"66", "......7", ""}},
                    GapCase {"rle8_short_rows",
                             8,
                             QByteArray("\x01\x03\x00\x00\x02\x04\x00\x00\x00\x01", 10),
                             {"3", "44", ""}},
                    GapCase {"rle4_end_of_bitmap_in_first_row",
                             4,
                             QByteArray("\x03\x59\x00\x01", 4),
                             {"595", "", ""}},
                    GapCase {"rle4_delta_jump",
                             4,
                             QByteArray("\x02\x66\x00\x02\x03\x01\x02\x77\x00\x01", 10),
                             {"66", ".....77", ""}}),
    [](const testing::TestParamInfo<GapCase> &info) { return std::string(info.param.name); });

} // namespace

namespace {

// Large pictures are decoded straight into memory of their own; every pixel and the stride
// must come out as from Qt's own decode.
class LargeBitmap : public testing::TestWithParam<QImage::Format>
{
};

// Builds a 2100 x 1200 picture with a pattern that varies with both x and y, saves it through Qt
// in the given format, and compares the reader's result with Qt's decode of the same bytes.
TEST_P(LargeBitmap, DecodesEveryPixelAsQtDoes)
{
    // The channels wrap every 256 pixels and differ from row to row, so a wrong stride or a
    // shifted row changes some pixels.
    QImage source(2100, 1200, QImage::Format_RGB32);
    for (int y = 0; y < source.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(source.scanLine(y));
        for (int x = 0; x < source.width(); ++x)
            row[x] = qRgb(x & 0xFF, y & 0xFF, (x ^ y) & 0xFF);
    }
    const QByteArray bytes = savedBy(source.convertToFormat(GetParam()));
    QTemporaryDir dir;
    QFile file(dir.filePath("large.bmp"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();

    const auto picture = readPictureFile(file.fileName().toStdString());
    QImage expected;
    ASSERT_TRUE(expected.loadFromData(bytes, "BMP"));
    // The picture must take at least 8 MiB, so the large-picture path is the one tested. In RGB32
    // it takes 2100 * 1200 * 4 = 10,080,000 bytes.
    ASSERT_GE(picture->image().sizeInBytes(), 8 * 1024 * 1024);
    EXPECT_EQ(picture->image().format(), expected.format());
    // QImage equality compares size, format and every pixel.
    EXPECT_TRUE(picture->image() == expected);
}

INSTANTIATE_TEST_SUITE_P(Bitmaps, LargeBitmap,
                         testing::Values(QImage::Format_RGB32, QImage::Format_RGB888),
                         [](const testing::TestParamInfo<QImage::Format> &info) {
                             return info.param == QImage::Format_RGB32 ? "bits32" : "bits24";
                         });

} // namespace

namespace {

// A read ahead on a worker thread hands over exactly what a plain read would give: the same
// picture, the same error, or nothing when the file was changed or another file is read.
struct PrefetchCase
{
    const char *name;
    QByteArray prefetched; // the file's bytes when the read ahead starts
    // Done between the read ahead and the read: may replace the file. Returns the path read.
    std::function<QString(const QString &file, const QString &other)> meanwhile;
    QByteArray expected; // the bytes whose picture comes out; empty: "Bitmap image is not valid"
};

class BitmapPrefetch : public testing::TestWithParam<PrefetchCase>
{
protected:
    QTemporaryDir dir;
};

// Truncates any earlier file at the path, so a rewrite keeps the same inode unless the file was
// removed first.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Starts a read ahead of "picture.bmp" and applies the case's change. It then reads the returned
// path and checks that the read gives the picture or error a plain read of that path would.
TEST_P(BitmapPrefetch, GivesWhatAPlainReadGives)
{
    const PrefetchCase &c = GetParam();
    const QString file = dir.filePath("picture.bmp");
    const QString other = dir.filePath("other.bmp");
    writeFile(file, c.prefetched);
    writeFile(other, savedBy(filled(5, 9, QImage::Format_RGB32)));
    // The read ahead starts here, before `meanwhile` runs, so it may see either the old or the new
    // content.
    PictureReadAhead readAhead(file.toStdString());
    // The other file is always written with the same bytes as kOther, so "other_file" can compare
    // against kOther.
    const QString read = c.meanwhile(file, other);
    // An empty `expected` stands for a refusal. Only "broken_file" uses it: nine bytes that start
    // like a bitmap and say nothing more.
    if (c.expected.isEmpty()) {
        try {
            readAhead.read(read.toStdString());
            FAIL() << "loaded";
        } catch (const EInvalidGraphic &e) {
            EXPECT_STREQ(e.what(), "Bitmap image is not valid");
        }
        return;
    }
    const auto picture = readAhead.read(read.toStdString());
    QImage expected;
    ASSERT_TRUE(expected.loadFromData(c.expected, "BMP"));
    EXPECT_TRUE(picture->image() == expected);
}

const QByteArray kRed = savedBy(filled(20, 10, QImage::Format_RGB32));
const QByteArray kPalette = savedBy(filled(30, 4, QImage::Format_Indexed8));
const QByteArray kOther = savedBy(filled(5, 9, QImage::Format_RGB32));

INSTANTIATE_TEST_SUITE_P(
    Bitmaps, BitmapPrefetch,
    testing::Values(
        PrefetchCase {"same_file", kRed, [](const QString &f, const QString &) { return f; }, kRed},
        PrefetchCase {"broken_file", QByteArray("BM broken"),
                      [](const QString &f, const QString &) { return f; }, QByteArray()},
        PrefetchCase {"replaced_file", kRed,
                      [](const QString &f, const QString &) {
                          // A new file under the same name: another inode.
                          QFile::remove(f);
                          writeFile(f, kPalette);
                          return f;
                      },
                      kPalette},
        PrefetchCase {"other_file", kRed, [](const QString &, const QString &o) { return o; },
                      kOther}),
    [](const testing::TestParamInfo<PrefetchCase> &info) { return std::string(info.param.name); });

} // namespace

namespace {

// JPEG pictures are turned as their EXIF orientation says, for every one of its eight values.
class JpegOrientation : public testing::TestWithParam<int>
{
protected:
    QTemporaryDir dir;
};

TEST_P(JpegOrientation, PictureIsTurnedAsItsTagSays)
{
    using namespace oriented_jpeg;
    const int orientation = GetParam();
    const QString path = dir.filePath(QStringLiteral("photo.jpg"));
    writeFile(path, orientation == 0 ? storedJpeg() : jpegWithOrientation(orientation));
    const auto picture = readPictureFile(path.toStdString());
    const Seen seen = seenWith(orientation);
    EXPECT_EQ(picture->image().size(), seen.size);
    EXPECT_EQ(QSize(picture->width(), picture->height()), seen.size);
    const auto centres = quadrantCentres(seen.size);
    for (std::size_t corner = 0; corner < 4; ++corner) {
        const QColor shown = picture->image().pixelColor(centres[corner]);
        EXPECT_TRUE(near(shown, colourOf(seen.corners[corner])))
            << "corner " << corner << ": " << nameOf(shown);
    }
}

// Values 0 to 8: 0 is a JPEG stored without an orientation tag, and 1 to 8 are the eight
// orientation values.
INSTANTIATE_TEST_SUITE_P(Pictures, JpegOrientation, testing::Range(0, 9),
                         [](const testing::TestParamInfo<int> &info) {
                             return info.param == 0 ? std::string("no_orientation_tag")
                                                    : "orientation_" + std::to_string(info.param);
                         });

} // namespace
