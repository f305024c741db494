#include "PrinterAdjustmentStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

// The settings folder of this test program, set before anything reads settings.
QString &settingsHome()
{
    static QString home;
    return home;
}

void writeFile(const QString &fileName, const QByteArray &bytes)
{
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

TEST(PrinterAdjustmentStore, UserFileIsTheProgramsOwnUnderTheConfigFolder)
{
    EXPECT_EQ(PrinterAdjustmentStore().fileName().toStdString(),
              (settingsHome() + QStringLiteral("/cdvennix/cdvennix.conf")).toStdString());
}

TEST(PrinterAdjustmentStore, KeptPerPrinterAndReadBack)
{
    QTemporaryDir dir;
    const PrinterAdjustmentStore store(dir.filePath(QStringLiteral("cdvennix.conf")));
    const PrinterAdjustment office {PaperKind::Letter, PageCorrection {-1.2, 1.5, 1.004, 0.996}};
    const PrinterAdjustment upstairs {PaperKind::A4, PageCorrection {0.3, -50, 0.5, 1.5}};
    const QString oddName = QStringLiteral("HP LaserJet/2 [x]=y%");
    store.save(QStringLiteral("Office"), office);
    store.save(oddName, upstairs);
    EXPECT_EQ(store.load(QStringLiteral("Office")), office);
    EXPECT_EQ(store.load(oddName), upstairs);
    EXPECT_FALSE(store.load(QStringLiteral("office"))); // names are exact
    EXPECT_FALSE(store.load(QString()));

    // A second save replaces that printer's values only.
    const PrinterAdjustment changed {PaperKind::A4, PageCorrection {2, 2, 1, 1}};
    store.save(QStringLiteral("Office"), changed);
    EXPECT_EQ(PrinterAdjustmentStore(store.fileName()).load(QStringLiteral("Office")), changed);
    EXPECT_EQ(store.load(oddName), upstairs);

    // Nothing but the printers' groups in the file.
    QFile file(store.fileName());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (line.startsWith('[')) {
            EXPECT_TRUE(line.startsWith("[printer-")) << line.toStdString();
        }
    }
}

TEST(PrinterAdjustmentStore, LoadOrGivesThePrintersPaperAndNoCorrection)
{
    QTemporaryDir dir;
    const PrinterAdjustmentStore store(dir.filePath(QStringLiteral("cdvennix.conf")));
    EXPECT_EQ(store.loadOr(QStringLiteral("Office"), PaperKind::Letter),
              (PrinterAdjustment {PaperKind::Letter, PageCorrection()}));
}

TEST(PrinterAdjustmentStore, ValuesOutOfRangeAreNotKept)
{
    QTemporaryDir dir;
    const PrinterAdjustmentStore store(dir.filePath(QStringLiteral("cdvennix.conf")));
    EXPECT_THROW(store.save(QStringLiteral("Office"),
                            PrinterAdjustment {PaperKind::A4, PageCorrection {51, 0, 1, 1}}),
                 std::runtime_error);
    EXPECT_FALSE(store.load(QStringLiteral("Office")));
}

TEST(PrinterAdjustmentStore, UnwritableFileSaysWhy)
{
    // A folder that cannot be made: its parent is a file.
    QTemporaryDir dir;
    const QString parent = dir.filePath(QStringLiteral("file"));
    writeFile(parent, "x");
    const PrinterAdjustmentStore store(parent + QStringLiteral("/cdvennix.conf"));
    try {
        store.save(QStringLiteral("Office"), PrinterAdjustment());
        FAIL() << "no error";
    } catch (const std::runtime_error &error) {
        EXPECT_EQ(std::string(error.what()),
                  "Unable to write to " + store.fileName().toStdString());
    }
}

// What is in the file decides: a missing or damaged file, or a value it could not hold, means
// no correction for that printer.
struct FileRow
{
    const char *name;
    const char *contents; // nullptr: no file
    std::optional<PrinterAdjustment> office;
};

void PrintTo(const FileRow &row, std::ostream *out)
{
    *out << row.name;
}

class StoredFile : public testing::TestWithParam<FileRow>
{
};

TEST_P(StoredFile, GivesTheOfficePrintersValuesOrNone)
{
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("cdvennix.conf"));
    if (GetParam().contents)
        writeFile(fileName, QByteArray(GetParam().contents));
    const PrinterAdjustmentStore store(fileName);
    EXPECT_EQ(store.load(QStringLiteral("Office")), GetParam().office);

    // A save over any of them keeps the new values.
    const PrinterAdjustment saved {PaperKind::Letter, PageCorrection {1, 2, 1.1, 0.9}};
    store.save(QStringLiteral("Office"), saved);
    EXPECT_EQ(store.load(QStringLiteral("Office")), saved);
}

#define OFFICE "[printer-Office]\n"
const PrinterAdjustment kOffice {PaperKind::Letter, PageCorrection {-1.2, 0.5, 1.01, 0.99}};

INSTANTIATE_TEST_SUITE_P(
    Files, StoredFile,
    testing::Values(
        FileRow {"missing_file", nullptr, std::nullopt}, FileRow {"empty_file", "", std::nullopt},
        FileRow {"valid",
                 OFFICE "paper=letter\noffset-x=-1.2\noffset-y=0.5\nscale-x=1.01\nscale-y=0.99\n",
                 kOffice},
        FileRow {"other_printer_only",
                 "[printer-Other]\npaper=a4\noffset-x=1\noffset-y=1\nscale-x=1\nscale-y=1\n",
                 std::nullopt},
        FileRow {"binary_garbage", "\x01\xff\xfe[[[\x00\x7f=\n==\xc3(", std::nullopt},
        FileRow {"offset_not_a_number",
                 OFFICE "paper=a4\noffset-x=left\noffset-y=0\nscale-x=1\nscale-y=1\n",
                 std::nullopt},
        FileRow {"offset_too_far",
                 OFFICE "paper=a4\noffset-x=0\noffset-y=50.5\nscale-x=1\nscale-y=1\n",
                 std::nullopt},
        FileRow {"scale_zero", OFFICE "paper=a4\noffset-x=0\noffset-y=0\nscale-x=0\nscale-y=1\n",
                 std::nullopt},
        FileRow {"scale_infinite",
                 OFFICE "paper=a4\noffset-x=0\noffset-y=0\nscale-x=inf\nscale-y=1\n", std::nullopt},
        FileRow {"unknown_paper", OFFICE "paper=a5\noffset-x=0\noffset-y=0\nscale-x=1\nscale-y=1\n",
                 std::nullopt},
        FileRow {"value_missing", OFFICE "paper=a4\noffset-x=0\noffset-y=0\nscale-x=1\n",
                 std::nullopt},
        FileRow {"cut_short", OFFICE "paper=letter\noffset-x=-1.2\noffset-y=0.5\nscale-x=1.0",
                 std::nullopt}),
    [](const auto &info) { return std::string(info.param.name); });

// The printer's default paper, from CUPS: a stand-in lpoptions prints what the row says.
struct CupsRow
{
    const char *name;
    const char *options; // lpoptions -p NAME
    const char *choices; // lpoptions -p NAME -l
    std::optional<PaperKind> paper;
};

void PrintTo(const CupsRow &row, std::ostream *out)
{
    *out << row.name;
}

class CupsPaper : public testing::TestWithParam<CupsRow>
{
};

TEST_P(CupsPaper, IsA4OrLetterOrNothing)
{
    QTemporaryDir dir;
    const QString script = dir.filePath(QStringLiteral("lpoptions"));
    QFile options(dir.filePath(QStringLiteral("options")));
    ASSERT_TRUE(options.open(QIODevice::WriteOnly));
    options.write(GetParam().options);
    options.close();
    QFile choices(dir.filePath(QStringLiteral("choices")));
    ASSERT_TRUE(choices.open(QIODevice::WriteOnly));
    choices.write(GetParam().choices);
    choices.close();
    writeFile(script,
              QStringLiteral("#!/bin/sh\n[ \"$3\" = -l ] && exec cat '%1'\nexec cat '%2'\n")
                  .arg(choices.fileName(), options.fileName())
                  .toUtf8());
    QFile::setPermissions(script, QFile::ReadOwner | QFile::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", dir.path().toLocal8Bit() + ':' + path);
    const std::optional<PaperKind> paper = cupsDefaultPaper(QStringLiteral("Office"));
    qputenv("PATH", path);
    EXPECT_EQ(paper, GetParam().paper);
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, CupsPaper,
    testing::Values(
        CupsRow {"media_a4", "copies=1 media=iso_a4_210x297mm sides=one-sided\n", "",
                 PaperKind::A4},
        CupsRow {"media_letter", "device-uri=ipp://x media=na_letter_8.5x11in\n", "",
                 PaperKind::Letter},
        CupsRow {"media_other", "media=iso_a5_148x210mm\n", "", std::nullopt},
        CupsRow {"driver_default_letter", "copies=1\n",
                 "Resolution/Resolution: *300dpi 600dpi\nPageSize/Media Size: A4 *Letter Legal\n",
                 PaperKind::Letter},
        CupsRow {"driver_default_a4", "copies=1\n", "PageSize/Page Size: *A4 Letter\n",
                 PaperKind::A4},
        CupsRow {"nothing_said", "", "", std::nullopt}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir home;
    settingsHome() = home.path();
    qputenv("XDG_CONFIG_HOME", home.path().toLocal8Bit());
    QCoreApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
