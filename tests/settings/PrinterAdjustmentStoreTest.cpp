/*
 * Tests a store that keeps, per printer, a paper kind, a page correction and an optional disc
 * label sheet in a settings file, one "[printer-<name>]" group each. Most tests make a store on a
 * file in a fresh temporary folder, save and load through it, then check the result by reopening a
 * second store on the same file or by reading the raw text. Table-driven suites feed hand-written
 * file contents and compare load(), lookup()'s state and damaged key, and the text of
 * storedAdjustmentProblem(). Another suite puts a FIFO, a folder or a link at the path, and a
 * watchdog thread frees any reader left blocked on a FIFO. main() points XDG_CONFIG_HOME and
 * CUPS_SERVER into a temporary folder before the application object or any test exists.
 */
#include "PrinterAdjustmentStore.h"

#include "NamedRows.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// The settings folder of this test program, set before anything reads settings.
QString &settingsHome()
{
    // A function-local static, so every caller shares one string. main() fills it before
    // RUN_ALL_TESTS, and the default-path test compares against it.
    static QString home;
    return home;
}

void writeFile(const QString &fileName, const QByteArray &bytes)
{
    QFile file(fileName);
    // A fatal assertion in a void helper returns from the helper only, so the calling test goes on
    // without the file.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

TEST(PrinterAdjustmentStore, UserFileIsTheProgramsOwnUnderTheConfigFolder)
{
    // A store made with no file name resolves under XDG_CONFIG_HOME, which main() set to
    // settingsHome(). Comparing std::strings lets gtest print both paths when they differ.
    EXPECT_EQ(PrinterAdjustmentStore().fileName().toStdString(),
              (settingsHome() + QStringLiteral("/cdvennix/cdvennix.conf")).toStdString());
}

TEST(PrinterAdjustmentStore, KeptPerPrinterAndReadBack)
{
    QTemporaryDir dir;
    // save() is called on a const store below, so it is a const member that writes straight
    // through to the file.
    const PrinterAdjustmentStore store(dir.filePath(QStringLiteral("cdvennix.conf")));
    const PrinterAdjustment office {PaperKind::Letter, PageCorrection {-1.2, 1.5, 1.004, 0.996}};
    // An offset of -50 is kept, while 50.5 in the file rows and 51 below are refused.
    const PrinterAdjustment upstairs {PaperKind::A4, PageCorrection {0.3, -50, 0.5, 1.5}};
    // A slash, brackets, '=' and '%' all mean something in INI syntax, so the store must encode
    // the name into its group and still read back this exact name.
    const QString oddName = QStringLiteral("HP LaserJet/2 [x]=y%");
    store.save(QStringLiteral("Office"), office);
    store.save(oddName, upstairs);
    EXPECT_EQ(store.load(QStringLiteral("Office")), office);
    EXPECT_EQ(store.load(oddName), upstairs);
    // Lookup is case-sensitive: "office" finds nothing, though "Office" is stored.
    EXPECT_FALSE(store.load(QStringLiteral("office"))); // names are exact
    EXPECT_FALSE(store.load(QString()));

    // A second save replaces that printer's values only.
    const PrinterAdjustment changed {PaperKind::A4, PageCorrection {2, 2, 1, 1}};
    store.save(QStringLiteral("Office"), changed);
    // A new store on the same file, so the value must come from disk, not from anything held in
    // memory.
    EXPECT_EQ(PrinterAdjustmentStore(store.fileName()).load(QStringLiteral("Office")), changed);
    EXPECT_EQ(store.load(oddName), upstairs);

    // Nothing but the printers' groups in the file.
    QFile file(store.fileName());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Any section header that does not start with "[printer-" fails here, such as a "[General]"
    // section for keys written outside a group.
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
    // With nothing stored, loadOr() gives the paper it was passed and a default PageCorrection.
    EXPECT_EQ(store.loadOr(QStringLiteral("Office"), PaperKind::Letter),
              (PrinterAdjustment {PaperKind::Letter, PageCorrection()}));
}

TEST(PrinterAdjustmentStore, ValuesOutOfRangeAreNotKept)
{
    QTemporaryDir dir;
    const PrinterAdjustmentStore store(dir.filePath(QStringLiteral("cdvennix.conf")));
    // offset-x 51 is past the limit, so save() throws before writing anything, and load() then
    // finds no entry.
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

// Every field of a disc sheet comes back as it was kept, and a plain sheet leaves no key of a
// custom one behind.
struct SheetRow
{
    // Becomes the test's name through the lambda at the end of the instantiation, so it may hold
    // only letters, digits and underscores.
    const char *name;
    DiscSheet sheet;
};

class KeptSheet : public testing::TestWithParam<SheetRow>
{
};

TEST_P(KeptSheet, ComesBackWithEveryField)
{
    QTemporaryDir dir;
    const PrinterAdjustmentStore store(dir.filePath(QStringLiteral("cdvennix.conf")));
    // The sheet rides as the third member next to the paper and correction.
    const PrinterAdjustment kept {PaperKind::A4, PageCorrection {0.5, -0.5, 1, 1},
                                  GetParam().sheet};
    store.save(QStringLiteral("Office"), kept);
    EXPECT_EQ(PrinterAdjustmentStore(store.fileName()).load(QStringLiteral("Office")), kept);
    // The printer is said to be on Letter, yet a kept custom sheet comes back with its own paper,
    // so the A4 rows still give A4.
    EXPECT_EQ(discSheetForPrinter(QStringLiteral("Office"), PaperKind::Letter, store),
              GetParam().sheet);

    // Back to plain paper: the file holds no sheet key any more.
    store.save(QStringLiteral("Office"), PrinterAdjustment {PaperKind::A4, PageCorrection()});
    QFile file(store.fileName());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    // The group name "printer-Office" contains neither "sheet" nor "label", so any match is a key
    // left over from the custom sheet.
    EXPECT_FALSE(text.contains("sheet")) << text.toStdString();
    EXPECT_FALSE(text.contains("label")) << text.toStdString();
}

// The fields are kind, paper, label centres, outer diameter and hole diameter in millimetres. A
// centre 58.5 from an edge (117 / 2) puts the label's rim exactly on that edge: on A4 the far
// limits are 210 - 58.5 = 151.5 and 297 - 58.5 = 238.5, and on Letter 215.9 - 58.5 = 157.4 and
// 279.4 - 58.5 = 220.9. Centres 90 apart with a 90 diameter just touch, and a zero hole is
// allowed.
INSTANTIATE_TEST_SUITE_P(
    Sheets, KeptSheet,
    testing::Values(
        SheetRow {"one_label_on_a4",
                  DiscSheet {DiscSheet::Kind::Custom, PaperKind::A4, {{105.25, 74.75}}, 117, 41}},
        SheetRow {"two_labels_on_letter",
                  DiscSheet {DiscSheet::Kind::Custom,
                             PaperKind::Letter,
                             {{107.95, 69.85}, {107.95, 209.55}},
                             116.5,
                             17.5}},
        SheetRow {"touching_labels_no_hole",
                  DiscSheet {DiscSheet::Kind::Custom, PaperKind::A4, {{60, 60}, {150, 60}}, 90, 0}},
        SheetRow {
            "labels_at_the_paper_edges",
            DiscSheet {
                DiscSheet::Kind::Custom, PaperKind::A4, {{58.5, 58.5}, {151.5, 238.5}}, 117, 41}},
        SheetRow {"labels_at_the_letter_paper_edges",
                  DiscSheet {DiscSheet::Kind::Custom,
                             PaperKind::Letter,
                             {{58.5, 58.5}, {157.4, 220.9}},
                             117,
                             41}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(PrinterAdjustmentStore, PlainSheetWritesTheKeysOfBeforeOnly)
{
    QTemporaryDir dir;
    const PrinterAdjustmentStore store(dir.filePath(QStringLiteral("cdvennix.conf")));
    store.save(QStringLiteral("Office"),
               PrinterAdjustment {PaperKind::Letter, PageCorrection {1, 2, 1, 1}});
    // On Unix NativeFormat is the INI format the store writes, so the group's keys can be listed
    // directly. A plain adjustment must write exactly the five keys, with no sheet key.
    QSettings settings(store.fileName(), QSettings::NativeFormat);
    settings.beginGroup(QStringLiteral("printer-Office"));
    EXPECT_EQ(settings.childKeys(),
              (QStringList {"offset-x", "offset-y", "paper", "scale-x", "scale-y"}));
    // A file kept before there were sheets: plain paper, on the printer's paper.
    EXPECT_EQ(discSheetForPrinter(QStringLiteral("Office"), PaperKind::A4, store),
              (DiscSheet {DiscSheet::Kind::Plain, PaperKind::Letter, {}, 117, 41}));
}

TEST(PrinterAdjustmentStore, SheetThatCannotPrintIsNotKept)
{
    QTemporaryDir dir;
    const PrinterAdjustmentStore store(dir.filePath(QStringLiteral("cdvennix.conf")));
    // The centres are 75 apart, but each label is 117 wide, so they overlap. save() throws and
    // leaves no entry.
    const PrinterAdjustment overlapping {
        PaperKind::A4, PageCorrection(),
        DiscSheet {DiscSheet::Kind::Custom, PaperKind::A4, {{105, 75}, {105, 150}}, 117, 41}};
    EXPECT_THROW(store.save(QStringLiteral("Office"), overlapping), std::runtime_error);
    EXPECT_FALSE(store.load(QStringLiteral("Office")));
}

TEST(PrinterAdjustmentStore, SheetForAPrinterWithNothingKeptOrDamaged)
{
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("cdvennix.conf"));
    const PrinterAdjustmentStore store(fileName);
    // With nothing stored, the sheet is plain and on the printer's own paper.
    const DiscSheet plainLetter {DiscSheet::Kind::Plain, PaperKind::Letter, {}, 117, 41};
    EXPECT_EQ(discSheetForPrinter(QStringLiteral("Office"), PaperKind::Letter, store), plainLetter);
    // A custom sheet without diameters or centres is damaged. discSheetForPrinter() falls back to
    // the same plain Letter sheet and does not throw.
    writeFile(fileName,
              "[printer-Office]\npaper=a4\noffset-x=0\noffset-y=0\nscale-x=1\n"
              "scale-y=1\nsheet=custom\nsheet-paper=a4\n");
    EXPECT_EQ(discSheetForPrinter(QStringLiteral("Office"), PaperKind::Letter, store), plainLetter);
}

// What is in the file decides: a missing or damaged file, or a value it could not hold, means
// no correction for that printer.
struct FileRow
{
    const char *name;
    // nullptr and "" differ: "" writes a file of zero bytes, nullptr writes none.
    const char *contents; // nullptr: no file
    std::optional<PrinterAdjustment> office;
    // Expected only when office is empty; a row with values always expects Kept (see the check
    // below).
    StoredAdjustment::State state = StoredAdjustment::State::None;
    // An empty string for rows that name no key; the check below tests its first character.
    const char *damagedKey = ""; // the key a damaged entry names
};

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
    // lookup() gives the outcome's state and, for a damaged entry, the key that failed.
    const StoredAdjustment stored = store.lookup(QStringLiteral("Office"));
    EXPECT_EQ(stored.state, GetParam().office ? StoredAdjustment::State::Kept : GetParam().state);
    EXPECT_EQ(stored.key.toStdString(), GetParam().damagedKey);
    // The message names the printer and, for a damaged value, its key.
    const std::string problem
        = storedAdjustmentProblem(stored, QStringLiteral("Office"), fileName).toStdString();
    if (GetParam().office) {
        EXPECT_EQ(problem, "");
    } else {
        // Every row without values must give a message quoting the printer, and rows with values
        // an empty one.
        EXPECT_NE(problem.find("printer \"Office\""), std::string::npos) << problem;
    }
    if (*GetParam().damagedKey) {
        // For offset_too_far this looks for "\"offset-y\" in [printer-Office] of " in the message.
        EXPECT_NE(
            problem.find(std::string("\"") + GetParam().damagedKey + "\" in [printer-Office] of "),
            std::string::npos)
            << problem;
    }

    // A save over any of them keeps the new values.
    const PrinterAdjustment saved {PaperKind::Letter, PageCorrection {1, 2, 1.1, 0.9}};
    // Even over a garbage or damaged file the save must succeed and read back.
    store.save(QStringLiteral("Office"), saved);
    EXPECT_EQ(store.load(QStringLiteral("Office")), saved);
}

// Adjacent string literals join, so VALID is the office group with five good keys, and CUSTOM_A4
// adds a custom A4 sheet whose first label is at 105, 75.
#define OFFICE "[printer-Office]\n"
#define VALID OFFICE "paper=letter\noffset-x=-1.2\noffset-y=0.5\nscale-x=1.01\nscale-y=0.99\n"
#define CUSTOM_A4_WITHOUT_CENTRE                                                                   \
    "sheet=custom\nsheet-paper=a4\nlabel-outer-diameter=117\nlabel-hole-diameter=41\n"
#define CUSTOM_A4 CUSTOM_A4_WITHOUT_CENTRE "label-1-x=105\nlabel-1-y=75\n"
constexpr auto kDamaged = StoredAdjustment::State::Damaged;
// Holds the numbers written by VALID, so any row built on VALID with a plain sheet expects it.
const PrinterAdjustment kOffice {PaperKind::Letter, PageCorrection {-1.2, 0.5, 1.01, 0.99}};
const PrinterAdjustment kOfficeTwoLabels {
    PaperKind::Letter, PageCorrection {-1.2, 0.5, 1.01, 0.99},
    DiscSheet {DiscSheet::Kind::Custom, PaperKind::A4, {{105, 75}, {105, 222}}, 117, 41}};

// Traced limits: offset-y 50.5 exceeds 50. An outer diameter of 19.9 is refused. A label-1-x of
// 58.4 is below the 58.5 radius, and a label-1-y of 238.6 is past 297 - 58.5. "1,5" and
// "custom,plain" are read by QSettings as lists, not single values. Second labels 191.9 - 75 =
// 116.9 apart are less than 117, so they overlap, and the failure names label-2-x. "Plain" shows
// the sheet kind is matched without regard to case.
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
                 OFFICE "paper=a4\noffset-x=left\noffset-y=0\nscale-x=1\nscale-y=1\n", std::nullopt,
                 kDamaged, "offset-x"},
        FileRow {"offset_too_far",
                 OFFICE "paper=a4\noffset-x=0\noffset-y=50.5\nscale-x=1\nscale-y=1\n", std::nullopt,
                 kDamaged, "offset-y"},
        FileRow {"offset_huge",
                 OFFICE "paper=a4\noffset-x=1e308\noffset-y=0\nscale-x=1\nscale-y=1\n",
                 std::nullopt, kDamaged, "offset-x"},
        FileRow {"offset_nan", OFFICE "paper=a4\noffset-x=0\noffset-y=nan\nscale-x=1\nscale-y=1\n",
                 std::nullopt, kDamaged, "offset-y"},
        FileRow {"offset_two_parts",
                 OFFICE "paper=a4\noffset-x=1,5\noffset-y=0\nscale-x=1\nscale-y=1\n", std::nullopt,
                 kDamaged, "offset-x"},
        FileRow {"scale_zero", OFFICE "paper=a4\noffset-x=0\noffset-y=0\nscale-x=0\nscale-y=1\n",
                 std::nullopt, kDamaged, "scale-x"},
        FileRow {"scale_negative",
                 OFFICE "paper=a4\noffset-x=0\noffset-y=0\nscale-x=1\nscale-y=-1\n", std::nullopt,
                 kDamaged, "scale-y"},
        FileRow {"scale_infinite",
                 OFFICE "paper=a4\noffset-x=0\noffset-y=0\nscale-x=inf\nscale-y=1\n", std::nullopt,
                 kDamaged, "scale-x"},
        FileRow {"scale_text", OFFICE "paper=a4\noffset-x=0\noffset-y=0\nscale-x=1\nscale-y=wide\n",
                 std::nullopt, kDamaged, "scale-y"},
        FileRow {"unknown_paper", OFFICE "paper=a5\noffset-x=0\noffset-y=0\nscale-x=1\nscale-y=1\n",
                 std::nullopt, kDamaged, "paper"},
        FileRow {"paper_missing", OFFICE "offset-x=0\noffset-y=0\nscale-x=1\nscale-y=1\n",
                 std::nullopt, kDamaged, "paper"},
        FileRow {"value_missing", OFFICE "paper=a4\noffset-x=0\noffset-y=0\nscale-x=1\n",
                 std::nullopt, kDamaged, "scale-y"},
        FileRow {"cut_short", OFFICE "paper=letter\noffset-x=-1.2\noffset-y=0.5\nscale-x=1.0",
                 std::nullopt, kDamaged, "scale-y"},
        // The disc sheet beside the adjustment: missing or "plain" is plain paper.
        FileRow {"sheet_plain", VALID "sheet=Plain\n", kOffice},
        FileRow {"sheet_plain_ignores_custom_keys", VALID "sheet=plain\nlabel-1-x=junk\n", kOffice},
        FileRow {"sheet_custom_two_labels", VALID CUSTOM_A4 "label-2-x=105\nlabel-2-y=222\n",
                 kOfficeTwoLabels},
        FileRow {"sheet_kind_unknown", VALID "sheet=round\n", std::nullopt, kDamaged, "sheet"},
        FileRow {"sheet_kind_list", VALID "sheet=custom,plain\n", std::nullopt, kDamaged, "sheet"},
        FileRow {"sheet_paper_missing",
                 VALID "sheet=custom\nlabel-outer-diameter=117\nlabel-hole-diameter=41\n"
                       "label-1-x=105\nlabel-1-y=75\n",
                 std::nullopt, kDamaged, "sheet-paper"},
        FileRow {"sheet_paper_a3", VALID "sheet=custom\nsheet-paper=a3\n", std::nullopt, kDamaged,
                 "sheet-paper"},
        FileRow {"label_too_small",
                 VALID "sheet=custom\nsheet-paper=a4\nlabel-outer-diameter=19.9\n", std::nullopt,
                 kDamaged, "label-outer-diameter"},
        FileRow {"label_outer_text",
                 VALID "sheet=custom\nsheet-paper=a4\nlabel-outer-diameter=big\n", std::nullopt,
                 kDamaged, "label-outer-diameter"},
        FileRow {"hole_as_wide_as_label",
                 VALID "sheet=custom\nsheet-paper=a4\nlabel-outer-diameter=117\n"
                       "label-hole-diameter=117\n",
                 std::nullopt, kDamaged, "label-hole-diameter"},
        FileRow {"hole_negative",
                 VALID "sheet=custom\nsheet-paper=a4\nlabel-outer-diameter=117\n"
                       "label-hole-diameter=-1\n",
                 std::nullopt, kDamaged, "label-hole-diameter"},
        FileRow {"first_label_missing",
                 VALID "sheet=custom\nsheet-paper=a4\nlabel-outer-diameter=117\n"
                       "label-hole-diameter=41\n",
                 std::nullopt, kDamaged, "label-1-x"},
        FileRow {"label_off_the_left_edge",
                 VALID CUSTOM_A4_WITHOUT_CENTRE "label-1-x=58.4\n"
                                                "label-1-y=75\n",
                 std::nullopt, kDamaged, "label-1-x"},
        FileRow {"label_off_the_bottom",
                 VALID CUSTOM_A4_WITHOUT_CENTRE "label-1-x=105\n"
                                                "label-1-y=238.6\n",
                 std::nullopt, kDamaged, "label-1-y"},
        // 238.5 is the lowest centre on A4; on Letter it reaches 0.6 mm off the sheet.
        FileRow {"label_off_the_letter_paper",
                 VALID "sheet=custom\nsheet-paper=letter\nlabel-outer-diameter=117\n"
                       "label-hole-diameter=41\nlabel-1-x=105\nlabel-1-y=221.5\n",
                 std::nullopt, kDamaged, "label-1-y"},
        FileRow {"second_label_half_given", VALID CUSTOM_A4 "label-2-y=222\n", std::nullopt,
                 kDamaged, "label-2-x"},
        FileRow {"second_label_on_the_first", VALID CUSTOM_A4 "label-2-x=105\nlabel-2-y=191.9\n",
                 std::nullopt, kDamaged, "label-2-x"}),
    [](const auto &info) { return std::string(info.param.name); });

// A settings file that is not a regular file is neither read nor written: a FIFO would keep a
// reader waiting for a writer for ever, a device would give what it gives.
struct NotRegularRow
{
    // Becomes the test's name, as in the other tables. Its make function builds the thing at the
    // path and gives false to skip the row.
    const char *name;
    // Makes it at the path; false when it cannot be made here.
    std::function<bool(const QString &path)> make;
};

class NotARegularFile : public testing::TestWithParam<NotRegularRow>
{
};

// The kind of what the path names, links not followed, as ls shows its first letter.
char kindOf(const QString &path)
{
    struct stat st
    {
    };
    // lstat rather than stat, so a link reports 'l' and not the kind of its target; '?' means
    // nothing exists at the path.
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return '?';
    // Anything that is not a FIFO, folder or link, a device included, shows as '-'.
    return S_ISFIFO(st.st_mode) ? 'p' : S_ISDIR(st.st_mode) ? 'd' : S_ISLNK(st.st_mode) ? 'l' : '-';
}

TEST_P(NotARegularFile, IsNeitherReadNorWritten)
{
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("cdvennix.conf"));
    // For example, when /dev/null is not a character device, or mkfifo fails on this filesystem.
    if (!GetParam().make(fileName))
        GTEST_SKIP() << "cannot be made here";
    // Taken before the store touches the path and compared at the end, so the store must neither
    // replace nor remove it.
    const char kind = kindOf(fileName);

    // A reader still waiting after a second is let go by opening the FIFO for writing.
    std::atomic<bool> done {false};
    std::atomic<int> reliefs {0};
    std::thread watchdog([&] {
        while (!done) {
            // Waking every 10 ms keeps the join at the end short, while a write-open is tried only
            // about once a second.
            for (int i = 0; i < 100 && !done; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            // Only a FIFO or a link can leave a reader waiting here; for a folder the thread just
            // waits for done.
            if (done || (kind != 'p' && kind != 'l'))
                continue;
            // On a FIFO, a non-blocking open for writing succeeds only while some reader has it
            // open. That lets a blocked reader go and counts it.
            const int fd = ::open(QFile::encodeName(fileName).constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                ++reliefs;
                ::close(fd);
            }
        }
    });
    const PrinterAdjustmentStore store(fileName);
    const StoredAdjustment stored = store.lookup(QStringLiteral("Office"));
    // A path that is not a regular file must be reported as unusable rather than as empty or
    // damaged.
    EXPECT_EQ(stored.state, StoredAdjustment::State::FileUnusable);
    EXPECT_FALSE(store.load(QStringLiteral("Office")));
    // The message names the path only, with no printer, since no group of it is read.
    EXPECT_EQ(storedAdjustmentProblem(stored, QStringLiteral("Office"), fileName).toStdString(),
              fileName.toStdString()
                  + " is not a regular file: no printer adjustment is read from it");
    try {
        store.save(QStringLiteral("Office"), PrinterAdjustment());
        // ADD_FAILURE and not FAIL, so the test goes on to stop and join the watchdog. Returning
        // early would destroy a joinable std::thread, which calls std::terminate.
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error &error) {
        EXPECT_EQ(std::string(error.what()), "Unable to write to " + fileName.toStdString());
    }
    done = true;
    watchdog.join();
    // Any relief means the store opened the FIFO for reading and sat waiting for a writer.
    EXPECT_EQ(reliefs, 0) << "a reader waited on the FIFO";
    EXPECT_EQ(kindOf(fileName), kind);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, NotARegularFile,
    testing::Values(NotRegularRow {"fifo",
                                   [](const QString &path) {
                                       // The FIFO itself at the path, readable and writable by the
                                       // owner only.
                                       return ::mkfifo(QFile::encodeName(path).constData(), 0600)
                                           == 0;
                                   }},
                    NotRegularRow {"fifo_behind_a_link",
                                   [](const QString &path) {
                                       // The FIFO sits beside the path, and the path becomes a
                                       // symbolic link to it.
                                       const QString fifo = path + QStringLiteral(".fifo");
                                       return ::mkfifo(QFile::encodeName(fifo).constData(), 0600)
                                           == 0
                                           && QFile::link(fifo, path);
                                   }},
                    NotRegularRow {"folder",
                                   [](const QString &path) {
                                       // A folder where the file should be.
                                       return QDir().mkdir(path);
                                   }},
                    NotRegularRow {"link_to_a_device",
                                   [](const QString &path) {
                                       // A device that reads empty, where it is one.
                                       struct stat st
                                       {
                                       };
                                       // Runs only where /dev/null exists as a character device;
                                       // otherwise the row is skipped.
                                       return ::stat("/dev/null", &st) == 0 && S_ISCHR(st.st_mode)
                                           && QFile::link(QStringLiteral("/dev/null"), path);
                                   }}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace

int main(int argc, char **argv)
{
    // Lives until main() returns, so the folder outlasts every test, and it is removed afterwards.
    QTemporaryDir home;
    settingsHome() = home.path();
    // Set before QCoreApplication and before any test, so the default store's path falls under
    // this folder.
    qputenv("XDG_CONFIG_HOME", home.path().toLocal8Bit());
    // CUPS, for the tests of the system's printers: a server socket that does not exist.
    qputenv("CUPS_SERVER", home.filePath(QStringLiteral("no-cups.sock")).toLocal8Bit());
    // The application object must exist before the tests run.
    QCoreApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
