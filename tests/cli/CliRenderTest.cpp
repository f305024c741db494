// cdvennix-cli render and print, run as a user runs them.
#include "CliRun.h"
#include "NamedRows.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPointF>
#include <QProcess>
#include <QTemporaryDir>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <vector>

namespace {

// Builds the path of a test data file by joining the data folder fixed at build time with the
// name; the name is read as Latin-1, so it suits plain ASCII file names such as "two-lines.vnx".
QString dataFile(const char *name)
{
    return QStringLiteral(CDV_TEST_DATA_DIR "/") + QString::fromLatin1(name);
}

// Converts millimetres to the index of the pixel that holds them at the given dots per inch, with
// 25.4 mm to the inch, rounded to the nearest: dot(25, 100) is lround(98.43), so 98, and dot(85,
// 100) is lround(334.6), so 335.
int dot(double mm, double dpi)
{
    return int(std::lround(mm * dpi / 25.4));
}

// Counts a pixel as black only when its grey level is below 64 of 255, so a half-covered edge
// pixel of mid grey reads as not black; firstDark below uses the looser 128.
bool isBlack(const QImage &image, int x, int y)
{
    return qGray(image.pixel(x, y)) < 64;
}

// Fixture for tests that run the command-line tool: each test gets its own temporary folder for
// what it writes, removed with the fixture, so outputs of one test cannot be mistaken for
// another's.
class CliRender : public testing::Test
{
protected:
    // Made when the fixture is constructed and deleted, with everything in it, when the fixture is
    // destroyed; out() and the derived fixtures put every written file under it.
    QTemporaryDir dir;
    // Path of a named file inside the test's temporary folder; it does not create the file.
    QString out(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }
};

// Every example design renders to every format, quietly.
class ExampleRender : public CliRender, public testing::WithParamInterface<std::string>
{
};

// Renders one example design three times, once for each output type picked by the extension, and
// demands exit status 0 with nothing on standard output or error; then checks each file's kind and
// page size.
TEST_P(ExampleRender, WritesEveryFormatAndPrintsNothing)
{
    // The parameter is a base name from exampleNames(), so adding the .vnx suffix gives back the
    // file that was found in the examples folder.
    const QString design = QStringLiteral(CDV_EXAMPLES_DIR "/") + QString::fromStdString(GetParam())
        + QStringLiteral(".vnx");
    for (const char *name : {"page.pdf", "page.png", "page.svg"}) {
        // Each run writes a different file in the same folder, so the later checks read the output
        // of the matching run.
        const CliRun run = runCli({QStringLiteral("render"), design, out(name)});
        EXPECT_EQ(run.status, 0) << name << ": " << run.err;
        EXPECT_TRUE(run.out.empty()) << run.out;
        EXPECT_TRUE(run.err.empty()) << run.err;
    }
    QFile pdf(out("page.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    // A PDF file starts with these five bytes, so this checks the file's kind without parsing it.
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
    const QImage png(out("page.png"));
    // 210 mm at 300 dpi is 2480.3 pixels and 297 mm is 3507.9 pixels, which round to 2480 by 3508.
    EXPECT_EQ(png.size(), QSize(2480, 3508)); // A4 at the default 300 dpi
    QFile svg(out("page.svg"));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    const QByteArray text = svg.readAll();
    // The check looks for the exact attribute text, so the SVG must state A4's physical size in
    // whole millimetres as its width and height; a spelling such as 210.0mm would not match.
    EXPECT_TRUE(text.contains("width=\"210mm\"") && text.contains("height=\"297mm\""));
}

// Lists the base names of the .vnx files in the examples folder; the instantiation below calls it
// while the test program starts, so a design added to that folder is tested on the next run
// without editing this file. completeBaseName drops only the last suffix.
std::vector<std::string> exampleNames()
{
    std::vector<std::string> names;
    for (const QFileInfo &file : QDir(QStringLiteral(CDV_EXAMPLES_DIR))
                                     .entryInfoList({QStringLiteral("*.vnx")}, QDir::Files))
        names.push_back(file.completeBaseName().toStdString());
    return names;
}

// GoogleTest accepts only letters, digits and underscores in parameter names, so the lambda turns
// every other character into an underscore, e.g. "ok-computer" becomes "ok_computer"; two names
// differing only in such characters would collide, which GoogleTest rejects.
INSTANTIATE_TEST_SUITE_P(Examples, ExampleRender, testing::ValuesIn(exampleNames()),
                         [](const auto &info) {
                             std::string name = info.param;
                             for (char &c : name) {
                                 // The cast to unsigned char keeps std::isalnum defined for bytes
                                 // above 127, which are negative in a signed char.
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             }
                             return name;
                         });

// At 96 dpi A4 is 210 * 96 / 25.4 = 793.7 by 297 * 96 / 25.4 = 1122.5 pixels, so the expected 794
// by 1123 shows the option sets the PNG's size, rounded to the nearest pixel.
TEST_F(CliRender, DpiSetsThePngSize)
{
    const CliRun run = runCli({QStringLiteral("render"), dataFile("two-lines.vnx"), out("page.png"),
                               QStringLiteral("--dpi"), QStringLiteral("96")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(QImage(out("page.png")).size(), QSize(794, 1123));
}

// The correction scales across by 0.5 and then moves the page 10 mm right and 5 mm up; the checks
// find the folder's outline where that transform puts it, and no line where it stood before.
TEST_F(CliRender, CorrectionMovesAndScalesTheWholePage)
{
    // Matches the --dpi argument below, so dot() maps millimetres to the same pixels the tool
    // drew.
    const double dpi = 100;
    const CliRun run
        = runCli({QStringLiteral("render"), dataFile("two-lines.vnx"), out("page.png"),
                  QStringLiteral("--dpi"), QStringLiteral("100"), QStringLiteral("--offset-x"),
                  QStringLiteral("10"), QStringLiteral("--offset-y"), QStringLiteral("-5"),
                  QStringLiteral("--scale-x"), QStringLiteral("0.5")});
    ASSERT_EQ(run.status, 0) << run.err;
    const QImage image(out("page.png"));
    // The folder's outline crosses the row at 120 mm on the uncorrected page; moved up 5 mm it is
    // at 115 mm, pixel lround(452.8) = 453 at 100 dpi.
    const int row = dot(120 - 5, dpi);
    // The folder's outline: from 30 and 150 mm to 10 + 15 and 10 + 75 mm.
    EXPECT_TRUE(isBlack(image, dot(25, dpi), row));
    // Pixel 335 spans 85.09 to 85.34 mm, just past the corrected right edge, while pixel 334 spans
    // 84.84 to 85.09 mm and holds the 85 mm line, hence the minus one.
    EXPECT_TRUE(isBlack(image, dot(85, dpi) - 1, row));
    // The uncorrected left edge at 30 mm now lies inside the folder, so a black pixel there would
    // mean the correction was not applied.
    EXPECT_FALSE(isBlack(image, dot(30, dpi), row));
    // The top edge, at 20 mm on the plain page, moves up to 15 mm; 60 mm across lies between the
    // corrected side edges at 25 and 85 mm, and scale-x leaves heights alone.
    EXPECT_TRUE(isBlack(image, dot(60, dpi), dot(20 - 5, dpi)));
}

// --paper: the sheet's size, and where the folder's outline lands on it.
struct PaperRow
{
    // Used as the GoogleTest name of the row, so it may hold only letters, digits and underscores.
    const char *name;
    // Appended after the render command and --dpi 100; empty means no paper option, so the default
    // applies.
    QStringList options;
    // For A4, 210 and 297 mm at 100 dpi give 826.8 and 1169.3 pixels, so 827 by 1169; Letter's 8.5
    // by 11 inches give exactly 850 by 1100.
    QSize pixels; // at 100 dpi
    // Where the outline's left and top edges land on the sheet, in millimetres; the test probes at
    // and just outside these positions.
    double folderLeftMm, folderTopMm;
};

class CliPaper : public CliRender, public testing::WithParamInterface<PaperRow>
{
};

// For each paper, checks the PNG size and that the outline's left and top edges start at the row's
// values: black on the edge and white two pixels, about 0.5 mm, outside it.
TEST_P(CliPaper, SetsTheSheetAndMovesTheFormAsOne)
{
    const double dpi = 100;
    const PaperRow &row = GetParam();
    // QStringList's operator+ appends the row's options after the fixed arguments, so the paper
    // option comes after the output path.
    const CliRun run
        = runCli(QStringList {QStringLiteral("render"), dataFile("two-lines.vnx"), out("page.png"),
                              QStringLiteral("--dpi"), QStringLiteral("100")}
                 + row.options);
    ASSERT_EQ(run.status, 0) << run.err;
    const QImage image(out("page.png"));
    EXPECT_EQ(image.size(), row.pixels);
    // 100 mm below the folder's top, i.e. 120 mm on A4 where the top is at 20 mm, a row that
    // crosses the outline's left edge.
    const int row120 = dot(row.folderTopMm + 100, dpi);
    EXPECT_TRUE(isBlack(image, dot(row.folderLeftMm, dpi), row120));
    // Two pixels left of the edge must be white, so the edge is not further left than the row
    // says; with the black check above, the edge is pinned within those two pixels.
    EXPECT_FALSE(isBlack(image, dot(row.folderLeftMm, dpi) - 2, row120));
    // 60 mm right of the left edge, a column that crosses the outline's top edge; the next line
    // pins that edge from above in the same way.
    EXPECT_TRUE(isBlack(image, dot(row.folderLeftMm + 60, dpi), dot(row.folderTopMm, dpi)));
    EXPECT_FALSE(isBlack(image, dot(row.folderLeftMm + 60, dpi), dot(row.folderTopMm, dpi) - 2));
}

// The default and the explicit a4 row must agree, and the letter row gives the name in capitals,
// so it must be accepted so written. The letter row's left value equals 30 + (215.9 - 210) / 2 =
// 32.95 mm, the A4 position moved by half the extra width.
INSTANTIATE_TEST_SUITE_P(
    Papers, CliPaper,
    testing::Values(
        PaperRow {"default_a4", {}, QSize(827, 1169), 30, 20},
        PaperRow {
            "a4", {QStringLiteral("--paper"), QStringLiteral("a4")}, QSize(827, 1169), 30, 20},
        PaperRow {"letter",
                  {QStringLiteral("--paper"), QStringLiteral("LETTER")},
                  QSize(850, 1100),
                  32.95,
                  16.30}),
    [](const auto &info) { return std::string(info.param.name); });

// --piece disc: where the rings land on the sheet. The disc's paper is black, so at 100 dpi
// each ring is dark halfway between its hole and its edge, light in its hole and light just
// beyond its edge.
struct DiscRow
{
    // Also the test's name through the generator below, and what PrintTo shows in failure
    // messages.
    const char *name;
    // Appended after render, the design, the output, --dpi 100 and --piece disc.
    QStringList options;
    // The PNG size expected at 100 dpi; the test stops when it differs, since every probe depends
    // on it.
    QSize pixels;
    // Each is probed in the hole, at mid-ring, just inside and just beyond the outer edge, in four
    // directions.
    std::vector<QPointF> centresMm; // where rings are
    // Each is probed once, at mid-ring distance to the right of the point.
    std::vector<QPointF> emptyMm; // where a ring could be and is not
    // Outer and hole diameters in millimetres; rows that pass --disc-diameters set both to the
    // same values.
    double outerMm = 117, holeMm = 41;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to print a parameter, so
// failure output shows the row's name instead of the struct's raw bytes.
void PrintTo(const DiscRow &row, std::ostream *out)
{
    *out << row.name;
}

class CliDisc : public CliRender, public testing::WithParamInterface<DiscRow>
{
};

// Writes a design with a black disc, renders only the disc piece at 100 dpi, probes every expected
// ring in its hole, at mid-ring, just inside and just beyond its edge on four sides, then checks
// that the listed spots hold no ring.
TEST_P(CliDisc, PutsEachRingWhereTheSheetSays)
{
    const double dpi = 100;
    const DiscRow &row = GetParam();
    const QString design = out("black.vnx");
    QFile file(design);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A minimal design with CRLF line ends; the disc's black paper that the probes rely on comes
    // from its [backg] entry.
    file.write("[title]\r\ntext=\r\n[backg]\r\nfold=clBlack\r\n");
    file.close();
    const CliRun run = runCli(QStringList {QStringLiteral("render"), design, out("page.png"),
                                           QStringLiteral("--dpi"), QStringLiteral("100"),
                                           QStringLiteral("--piece"), QStringLiteral("disc")}
                              + row.options);
    ASSERT_EQ(run.status, 0) << run.err;
    // Beyond status 0 the run must be silent on standard error, so a warning printed while drawing
    // the disc fails the row.
    EXPECT_TRUE(run.err.empty()) << run.err;
    const QImage image(out("page.png"));
    // ASSERT rather than EXPECT: with another size the probes below would land at wrong places and
    // add a run of misleading failures.
    ASSERT_EQ(image.size(), row.pixels);
    // Half the sum of the two radii, midway between hole and outer edge: (117 + 41) / 4 = 39.5 mm
    // for the default sizes, between the 20.5 mm hole radius and the 58.5 mm outer radius.
    const double middle = (row.outerMm + row.holeMm) / 4;
    for (const QPointF c : row.centresMm) {
        // Adds the centre to every failure below, so the ring at fault can be told apart when a
        // row has two.
        SCOPED_TRACE(testing::Message() << c.x() << ", " << c.y());
        // The centre lies in the hole, which must stay light.
        EXPECT_FALSE(isBlack(image, dot(c.x(), dpi), dot(c.y(), dpi)));
        for (const QPointF direction :
             {QPointF(1, 0), QPointF(-1, 0), QPointF(0, 1), QPointF(0, -1)}) {
            const QPointF ring = c + direction * middle;
            // 1 mm past the outer edge, 59.5 mm from the centre for a 117 mm disc; it must be
            // light.
            const QPointF beyond = c + direction * (row.outerMm / 2 + 1);
            // 0.6 mm inside the outer edge, more than two pixels of 0.254 mm, so a ring drawn
            // short of its full size fails here.
            const QPointF edge = c + direction * (row.outerMm / 2 - 0.6);
            EXPECT_TRUE(isBlack(image, dot(ring.x(), dpi), dot(ring.y(), dpi)));
            EXPECT_TRUE(isBlack(image, dot(edge.x(), dpi), dot(edge.y(), dpi)));
            EXPECT_FALSE(isBlack(image, dot(beyond.x(), dpi), dot(beyond.y(), dpi)));
        }
    }
    for (const QPointF c : row.emptyMm) {
        // One spot to the right is tested for each absent ring; a ring drawn there would cover it.
        const QPointF ring = c + QPointF(middle, 0);
        EXPECT_FALSE(isBlack(image, dot(ring.x(), dpi), dot(ring.y(), dpi)));
    }
}

// plain_a4's centre (105, 148.5) is the middle of a 210 by 297 mm sheet and plain_letter's
// (107.95, 139.7) the middle of 215.9 by 279.4 mm; the correction row moves the A4 centre by +10
// and -5 mm; custom_two_labels also overrides both diameters with 116 and 17; the label rows show
// --labels picking one of two given centres, with or without --sheet custom.
INSTANTIATE_TEST_SUITE_P(
    Sheets, CliDisc,
    testing::Values(DiscRow {"plain_a4", {}, QSize(827, 1169), {QPointF(105, 148.5)}, {}},
                    DiscRow {"plain_letter",
                             {QStringLiteral("--paper"), QStringLiteral("letter")},
                             QSize(850, 1100),
                             {QPointF(107.95, 139.7)},
                             {}},
                    DiscRow {"plain_moved_by_the_correction",
                             {QStringLiteral("--offset-x"), QStringLiteral("10"),
                              QStringLiteral("--offset-y"), QStringLiteral("-5")},
                             QSize(827, 1169),
                             {QPointF(115, 143.5)},
                             {}},
                    DiscRow {"custom_two_labels",
                             {QStringLiteral("--paper"), QStringLiteral("letter"),
                              QStringLiteral("--disc-centre"),
                              QStringLiteral("107.95,76.2,107.95,203.2"),
                              QStringLiteral("--disc-diameters"), QStringLiteral("116,17")},
                             QSize(850, 1100),
                             {QPointF(107.95, 76.2), QPointF(107.95, 203.2)},
                             {},
                             116,
                             17},
                    DiscRow {"custom_second_label_only",
                             {QStringLiteral("--sheet"), QStringLiteral("custom"),
                              QStringLiteral("--disc-centre"), QStringLiteral("105,75,105,222"),
                              QStringLiteral("--labels"), QStringLiteral("2")},
                             QSize(827, 1169),
                             {QPointF(105, 222)},
                             {QPointF(105, 75)}},
                    DiscRow {"custom_first_label_only",
                             {QStringLiteral("--disc-centre"), QStringLiteral("105,75,105,222"),
                              QStringLiteral("--labels"), QStringLiteral("1")},
                             QSize(827, 1169),
                             {QPointF(105, 75)},
                             {QPointF(105, 222)}}),
    [](const auto &info) { return std::string(info.param.name); });

// Exact colour equality needs the four points to lie inside flat areas of the pictures, away from
// blended edges; a picture that was not found or not drawn leaves them another colour.
TEST_F(CliRender, PictureStoredBesideTheDesignIsDrawn)
{
    const double dpi = 100;
    const CliRun run = runCli({QStringLiteral("render"), dataFile("render-picture.vnx"),
                               out("page.png"), QStringLiteral("--dpi"), QStringLiteral("100")});
    ASSERT_EQ(run.status, 0) << run.err;
    const QImage image(out("page.png"));
    // Both pictures: the left half red, the right half blue.
    EXPECT_EQ(image.pixel(dot(70, dpi), dot(110, dpi)), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(dot(112, dpi), dot(110, dpi)), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(dot(84, dpi), dot(240, dpi)), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(dot(125, dpi), dot(240, dpi)), qRgb(0, 0, 255));
}

// An output that cannot be written whole: the tool says so and fails, and the file that was
// there stays as it was, without a temporary file beside it.
struct OutputFaultRow
{
    // Suffix of the test's name, one per output type.
    const char *name;
    // Its extension chooses the command: .vnx is written by create, anything else by render.
    const char *output; // in a folder of its own
};

// Fixture for the output-failure rows: each test makes the folder "small" in the temporary folder,
// writes an old file there, and then makes the new write fail through a full file system or a file
// size limit.
class CliOutputFault : public CliRender, public testing::WithParamInterface<OutputFaultRow>
{
protected:
    // Detaches the tmpfs mounted on "small" while the fixture's members still exist, so
    // QTemporaryDir can then remove the folder; MNT_DETACH unmounts even if something still holds
    // a file open there.
    void TearDown() override
    {
        // Only when the mount succeeded; the file-size test never mounts.
        if (mounted)
            ::umount2(folder().toLocal8Bit().constData(), MNT_DETACH);
    }

    QString folder() const { return dir.filePath(QStringLiteral("small")); }
    QString output() const
    {
        return folder() + QLatin1Char('/') + QString::fromLatin1(GetParam().output);
    }

    // Exit status 1, this exact message naming the output, the old bytes unchanged, and no other
    // entry in the folder; Hidden and System are in the filter so a leftover temporary file whose
    // name starts with a dot, or a special file, would show up too.
    void expectFailedAndOldFileKept(const CliRun &run)
    {
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(
            run.err,
            (QStringLiteral("cdvennix-cli: Unable to write to ") + output() + QLatin1Char('\n'))
                .toStdString());
        QFile file(output());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), oldBytes);
        EXPECT_EQ(QDir(folder()).entryList(QDir::Files | QDir::Hidden | QDir::System),
                  QStringList {QString::fromLatin1(GetParam().output)});
    }

    // The command that writes `out`: render for a page, create for a design of some 9 KB.
    QStringList commandWriting(const QString &out)
    {
        // Any other extension means a render of an example design, its type chosen by the
        // extension.
        if (!out.endsWith(QLatin1String(".vnx")))
            return {QStringLiteral("render"), QStringLiteral(CDV_EXAMPLES_DIR "/ok-computer.vnx"),
                    out};
        // A JSON document of 200 titles for the create command, so the design it writes is big
        // enough for the first test's demand of more than two 4096-byte pages.
        QString json = QStringLiteral("{\"contents\": [");
        for (int i = 0; i < 200; ++i)
            json += QStringLiteral("%1\"Track %2 with a title of some length\"")
                        .arg(i ? QStringLiteral(", ") : QString())
                        .arg(i);
        json += QStringLiteral("]}");
        QFile in(dir.filePath(QStringLiteral("design.json")));
        // ADD_FAILURE rather than ASSERT, because GoogleTest's fatal assertions cannot be used in
        // a function that returns a value; the test goes on and fails later.
        if (!in.open(QIODevice::WriteOnly) || in.write(json.toUtf8()) <= 0)
            ADD_FAILURE() << "no JSON file";
        // The QFile closes when this function returns, flushing the JSON to disk before the caller
        // runs the tool on it.
        return {QStringLiteral("create"), in.fileName(), out};
    }

    // 13 bytes, small enough to fit in a single page of the tmpfs.
    const QByteArray oldBytes = "the old page\n";
    // Set from mount's result, so TearDown undoes only a mount that took place.
    bool mounted = false;
};

// Measures the output written whole, then mounts a tmpfs just too small for the old file plus the
// new one, so the new write runs out of room near its end.
TEST_P(CliOutputFault, AFullFileSystemFailsTheCommand)
{
    // Written straight into the temporary folder, outside "small", where nothing limits it.
    const QString whole = dir.filePath(QString::fromLatin1(GetParam().output));
    ASSERT_EQ(runCli(commandWriting(whole)).status, 0);
    const qint64 size = QFileInfo(whole).size();
    constexpr qint64 kPage = 4096;
    // With two pages or less, the size formula below would leave no shortfall to provoke, so the
    // test stops there.
    ASSERT_GT(size, 2 * kPage);
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("small")));
    // One memory page holds the old file; the new one has room for all but its last bytes,
    // which the final flush writes.
    const QByteArray options = "size=" + QByteArray::number(kPage + (size - 1) / kPage * kPage);
    // With a 9000-byte output, (9000 - 1) / 4096 = 2, so size=4096 + 8192 = 12288 bytes: the old
    // file's page leaves 8192 bytes for the new file, 808 short of 9000. A mount that fails leaves
    // "small" an ordinary folder and the test is skipped.
    mounted = ::mount("tmpfs", folder().toLocal8Bit().constData(), "tmpfs", 0, options.constData())
        == 0;
    if (!mounted)
        GTEST_SKIP() << "a small file system cannot be mounted here (needs root)";
    // The old file goes onto the small file system first, taking its page before the tool runs.
    QFile old(output());
    ASSERT_TRUE(old.open(QIODevice::WriteOnly) && old.write(oldBytes) == oldBytes.size());
    old.close();
    // Same command and content as the measured run, now aimed into "small".
    expectFailedAndOldFileKept(runCli(commandWriting(output())));
}

// Under `ulimit -f` a write past the limit would raise SIGXFSZ and end the tool with no word;
// the tool ignores the signal, so the write fails and the command reports it.
TEST_P(CliOutputFault, TheFileSizeLimitFailsTheCommand)
{
    // A plain folder, no mount, so `mounted` stays false and TearDown does nothing.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("small")));
    // Written by the test before the tool runs, so the size limit set for the run does not touch
    // it.
    QFile old(output());
    ASSERT_TRUE(old.open(QIODevice::WriteOnly) && old.write(oldBytes) == oldBytes.size());
    old.close();
    // 8 blocks of 512 bytes, as `ulimit -f 8` sets it.
    CliOptions options;
    // Soft and hard limit are both 4096 bytes, so the limit cannot be raised again; writing a file
    // past that size is refused.
    options.childSetUp = [] {
        constexpr rlim_t kBytes = rlim_t {8} * 512;
        const rlimit limit {kBytes, kBytes};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    };
    const CliRun run = runCli(commandWriting(output()), options);
    // Checked first, so a tool ended by the signal gives this one clear failure instead of a
    // message mismatch.
    ASSERT_NE(run.status, -1) << "ended by a signal";
    expectFailedAndOldFileKept(run);
}

// Four rows, so both fault tests run for every output type, including the design file written by
// create.
INSTANTIATE_TEST_SUITE_P(Formats, CliOutputFault,
                         testing::Values(OutputFaultRow {"pdf", "page.pdf"},
                                         OutputFaultRow {"png", "page.png"},
                                         OutputFaultRow {"svg", "page.svg"},
                                         OutputFaultRow {"design", "design.vnx"}),
                         [](const auto &info) { return std::string(info.param.name); });

// A picture that the memory left to the tool cannot hold: a 1 KB run-length bitmap of 16384 x
// 16384 pixels (256 MB decoded) under a 250 MB address space. The tool says what it could not
// do, in words. (Sanitizers reserve far more address space than that: not under them.)
TEST_F(CliRender, PictureBeyondTheMemoryLeftIsReportedInWords)
{
#if defined(__SANITIZE_ADDRESS__)
    // GTEST_SKIP returns from the test body, so nothing after it runs under that sanitizer.
    GTEST_SKIP() << "address space limits do not apply under AddressSanitizer";
#endif
    // 256 palette entries of four bytes each, grey levels 0 to 255 with a zero fourth byte, 1024
    // bytes in all.
    QByteArray palette;
    for (int i = 0; i < 256; ++i)
        palette += QByteArray(3, char(i)) + '\0';
    const QByteArray codes("\x04\x05\x00\x01", 4); // a run of four, then end of bitmap
    // Encodes a 32-bit value as four little-endian bytes, the order BMP headers use: 16384 becomes
    // 00 40 00 00.
    const auto le32 = [](quint32 v) {
        QByteArray b(4, '\0');
        for (int i = 0; i < 4; ++i)
            b[i] = char(v >> (8 * i));
        return b;
    };
    // Pixel data starts after the 14-byte file header, the 40-byte info header and the 1024-byte
    // palette, at byte 1078.
    const quint32 offset = 14 + 40 + quint32(palette.size());
    // The size field is 1078 plus the 4 code bytes, 1082, while width and height are 16384 each,
    // so the file is tiny on disk and huge once decoded.
    const QByteArray bitmap = "BM" + le32(offset + codes.size()) + le32(0) + le32(offset) + le32(40)
        + le32(16384) + le32(16384) + QByteArray("\x01\x00\x08\x00", 4) + le32(1)
        + le32(codes.size()) + le32(2835) + le32(2835) + le32(256) + le32(0) + palette + codes;
    // Written beside the design, so the design can name it without a folder.
    QFile picture(out("huge.bmp"));
    ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
    picture.write(bitmap);
    picture.close();
    QFile design(out("huge.vnx"));
    ASSERT_TRUE(design.open(QIODevice::WriteOnly));
    // The picture path is the bare file name, with CRLF line ends.
    design.write("[image]\r\nsel=3\r\nimgpath=huge.bmp\r\n");
    design.close();

    CliOptions options;
    options.childSetUp = [] {
        // 250 << 20 is 262,144,000 bytes of address space, less than the 16384 * 16384 =
        // 268,435,456 bytes the decoded picture needs at one byte a pixel, so decoding cannot fit.
        const rlimit limit {250u << 20, 250u << 20};
        ::setrlimit(RLIMIT_AS, &limit);
    };
    const CliRun run
        = runCli({QStringLiteral("render"), out("huge.vnx"), out("page.png")}, options);
    // Status -1 would mean a signal ended the tool, as an abort after an uncaught exception does;
    // checked first so such a run fails with this message.
    ASSERT_NE(run.status, -1) << "did not end by itself";
    const QString err = QString::fromStdString(run.err);
    EXPECT_EQ(run.status, 1) << run.err;
    // The message names the picture file, not the design, and ends with exactly one newline.
    EXPECT_EQ(err, "cdvennix-cli: Not enough memory to read the picture " + out("huge.bmp") + "\n");
    // The text of a std::bad_alloc must not leak into what the user reads.
    EXPECT_FALSE(err.contains("bad_alloc"));
}

// Printing through the tool built with printers of the test's own (StandInPrinters.cpp), which
// keep the job they are given, with the printer adjustments in a settings folder of the test's
// own. The job goes to the printer with the paper as media and the copies asked for, and the
// folder's outline is found on the printed PDF where the kept paper and correction, with the
// options in place of single values, put it.
struct StoredPrintRow
{
    // The test's name.
    const char *name;
    // Written as the whole cdvennix.conf under the run's settings folder; it need not parse, as
    // the damaged row's bytes show.
    const char *settings; // the settings file; nullptr: none
    // DESIGN and OUT are replaced by runWithPrintSystem before the run.
    QStringList arguments; // render writes OUT, DIR/printed.pdf
    // An empty string marks a render row: the test then reads printed.pdf and skips the job check.
    const char *job; // in the job's description ("" for render)
    // Where the folder's outline should start on the printed page, in millimetres, once paper,
    // kept correction and options are applied.
    double folderLeftMm, folderTopMm;
};

// Stand-ins for CUPS' printers, written by writePrinters, which keep the job taken in the test's
// folder (job.pdf, job.txt). The tool's PATH holds only an lp that fails: printing must not
// start another program.
class CliPrintSystem : public CliRender
{
protected:
    // The printers the tool finds: "NAME PAPER [default]" a line.
    void writePrinters(const char *lines) const
    {
        // One line per printer, read through CDV_STAND_IN_PRINTERS; "default" marks the default
        // printer and, in the RefusedJob rows, "refuses" a printer that takes no jobs.
        QFile file(dir.filePath(QStringLiteral("printers")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(lines);
    }

    void writeScript(const char *name, const QString &body) const
    {
        // The name may include a subfolder, which must already exist.
        QFile file(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(("#!/bin/sh\n" + body).toUtf8());
        file.close();
        // Owner read, write and execute, so the script can run as a program; set after close so
        // the file is complete first.
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // The settings folder of the run: DIR/config, with its cdvennix folder made.
    QString configFolder() const
    {
        // Makes the folder on every call; mkpath succeeds when it already exists, so callers may
        // use this more than once.
        QString config = dir.filePath(QStringLiteral("config"));
        QDir().mkpath(config + QStringLiteral("/cdvennix"));
        return config;
    }

    // Runs the tool on the printers written, with the settings under configFolder(), DESIGN in
    // the arguments standing for the two-line design and OUT for `printed`.
    CliRun runWithPrintSystem(QStringList arguments, const QString &printed) const
    {
        // replaceInStrings replaces the text inside every argument, not only arguments equal to
        // it.
        arguments.replaceInStrings(QStringLiteral("DESIGN"), dataFile("two-lines.vnx"));
        // With an empty `printed`, as RefusedJob passes, any OUT becomes an empty argument.
        arguments.replaceInStrings(QStringLiteral("OUT"), printed);
        const QString bin = dir.filePath(QStringLiteral("bin"));
        QDir().mkpath(bin);
        writeScript("bin/lp", QStringLiteral("echo 'lp must not run' >&2\nexit 1\n"));
        CliOptions options;
        options.environment
            = {{QStringLiteral("PATH"), bin},
               {QStringLiteral("XDG_CONFIG_HOME"), configFolder()},
               {QStringLiteral("CDV_STAND_IN_PRINTERS"), dir.filePath(QStringLiteral("printers"))},
               {QStringLiteral("CDV_STAND_IN_JOBS"), dir.path()}};
        options.program = QStringLiteral(CDV_CLI_STAND_IN_PATH);
        return runCli(arguments, options);
    }
};

class CliStoredCorrection : public CliPrintSystem,
                            public testing::WithParamInterface<StoredPrintRow>
{
};

// The first dark dot from `from` on, stepping by `step`; -1 when there is none.
// A printed PDF's first page as pixels at 254 dpi (10 dots a millimetre), without smoothing,
// written beside `stem`; a null image when pdftoppm fails.
QImage printedPixels(const QString &pdf, const QString &stem)
{
    // 254 dpi is exactly 10 dots a millimetre (254 / 25.4), so a pixel index divided by 10 gives
    // millimetres.
    QProcess pdftoppm;
    // -aa no and -aaVector no turn off smoothing of text and shapes, so edges are plain dark
    // against light and firstDark finds them at a fixed place; -singlefile writes STEM.png for the
    // first page only, with no page number in the name.
    pdftoppm.start(QStringLiteral("pdftoppm"),
                   {QStringLiteral("-r"), QStringLiteral("254"), QStringLiteral("-aa"),
                    QStringLiteral("no"), QStringLiteral("-aaVector"), QStringLiteral("no"),
                    QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, stem});
    // waitForFinished returns false when pdftoppm cannot start or runs past 60 seconds, giving a
    // null image; its exit status is not read, so a failed conversion shows as a missing PNG,
    // which QImage also loads as null.
    if (!pdftoppm.waitForFinished(60000))
        return QImage();
    return QImage(stem + QStringLiteral(".png"));
}

// What the stand-in print system wrote about the job it was given ("" when nothing).
QByteArray jobDescription(const QString &fileName)
{
    QFile job(fileName);
    // A missing or unreadable file gives an empty array, in which the rows' expected text is not
    // found.
    return job.open(QIODevice::ReadOnly) ? job.readAll() : QByteArray();
}

// Walks from `from` by `step` while inside the image and returns the coordinate along the step of
// the first pixel with grey below 128: x for a horizontal step, y otherwise; a start outside the
// image returns -1 at once.
int firstDark(const QImage &image, QPoint from, QPoint step)
{
    for (QPoint p = from; image.rect().contains(p); p += step) {
        if (qGray(image.pixel(p)) < 128)
            return step.x() ? p.x() : p.y();
    }
    return -1;
}

// Writes the printers and optional settings, runs print or render, checks the job's description
// when printing, then turns the PDF into pixels and finds the outline's left and top edges to
// within 0.2 mm.
TEST_P(CliStoredCorrection, PutsTheFolderWhereTheKeptValuesAndOptionsSay)
{
    const StoredPrintRow &row = GetParam();
    const QString printed
        = dir.filePath(*row.job ? QStringLiteral("job.pdf") : QStringLiteral("printed.pdf"));
    // Office uses Letter and is the default; Other uses A4.
    writePrinters("Office letter default\nOther a4\n");
    // With nullptr no settings file exists, so the tool finds nothing kept.
    if (row.settings) {
        QFile file(configFolder() + QStringLiteral("/cdvennix/cdvennix.conf"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(row.settings);
    }
    const CliRun run = runWithPrintSystem(row.arguments, printed);
    ASSERT_EQ(run.status, 0) << run.err;

    if (*row.job) {
        const QByteArray description = jobDescription(dir.filePath(QStringLiteral("job.txt")));
        EXPECT_TRUE(description.contains(row.job)) << description.toStdString();
    }
    const QImage image = printedPixels(printed, dir.filePath(QStringLiteral("printed")));
    ASSERT_FALSE(image.isNull());
    // 10 dots per mm; the outline starts at the box's edge, within 0.2 mm.
    const int left = firstDark(
        image, QPoint(int((row.folderLeftMm - 5) * 10), int((row.folderTopMm + 60) * 10)),
        QPoint(1, 0));
    // Starts 5 mm above the expected top, 60 mm right of the left edge, and steps down.
    const int top = firstDark(
        image, QPoint(int((row.folderLeftMm + 60) * 10), int((row.folderTopMm - 5) * 10)),
        QPoint(0, 1));
    // 0.2 mm is two dots at 10 a millimetre, room for rounding in the tool and in pdftoppm.
    EXPECT_NEAR(left / 10.0, row.folderLeftMm, 0.2);
    EXPECT_NEAR(top / 10.0, row.folderTopMm, 0.2);
}

// Office kept with Letter paper, moved 1 mm right and 1.5 mm up, unscaled; each printer's entry is
// its own [printer-NAME] group.
#define OFFICE_LETTER                                                                              \
    "[printer-Office]\npaper=letter\noffset-x=1\noffset-y=-1.5\nscale-x=1\nscale-y=1\n"
// Other kept with A4 paper, moved 2 mm left and 3 mm down, unscaled.
#define OTHER_A4 "[printer-Other]\npaper=a4\noffset-x=-2\noffset-y=3\nscale-x=1\nscale-y=1\n"

// Expected positions add the kept offsets to the paper's plain position, Letter 32.95 and 16.30,
// A4 30 and 20. An option replaces only its own value; --paper replaces the kept paper but keeps
// the offsets; an unreadable settings file gives no correction and the print still succeeds;
// render uses kept values only with --printer-correction.
INSTANTIATE_TEST_SUITE_P(
    Rows, CliStoredCorrection,
    testing::Values(
        StoredPrintRow {"default_printers_kept_values",
                        OFFICE_LETTER OTHER_A4,
                        {QStringLiteral("print"), QStringLiteral("DESIGN")},
                        "printer Office\ntitle CD Vennix Designer cut out form\noption copies=1\n"
                        "option media=Letter\noption print-scaling=none\n",
                        32.95 + 1,
                        16.30 - 1.5},
        StoredPrintRow {"option_replaces_one_value",
                        OFFICE_LETTER,
                        {QStringLiteral("print"), QStringLiteral("DESIGN"),
                         QStringLiteral("--offset-x"), QStringLiteral("2"),
                         QStringLiteral("--copies"), QStringLiteral("3")},
                        "option copies=3\noption media=Letter\n",
                        32.95 + 2,
                        16.30 - 1.5},
        StoredPrintRow {"named_printers_kept_values",
                        OFFICE_LETTER OTHER_A4,
                        {QStringLiteral("print"), QStringLiteral("DESIGN"),
                         QStringLiteral("--printer"), QStringLiteral("Other")},
                        "printer Other\n",
                        30 - 2,
                        20 + 3},
        StoredPrintRow {"paper_option_over_the_kept_paper",
                        OFFICE_LETTER,
                        {QStringLiteral("print"), QStringLiteral("DESIGN"),
                         QStringLiteral("--paper"), QStringLiteral("a4")},
                        "option media=A4\n",
                        30 + 1,
                        20 - 1.5},
        StoredPrintRow {"nothing_kept_the_printers_default_paper",
                        nullptr,
                        {QStringLiteral("print"), QStringLiteral("DESIGN")},
                        "option media=Letter\n",
                        32.95,
                        16.30},
        StoredPrintRow {"damaged_file_no_correction",
                        "\x01\xff[[[printer-Office\npaper=\xc3(",
                        {QStringLiteral("print"), QStringLiteral("DESIGN")},
                        "option media=Letter\n",
                        32.95,
                        16.30},
        StoredPrintRow {"render_applies_none",
                        OFFICE_LETTER,
                        {QStringLiteral("render"), QStringLiteral("DESIGN"), QStringLiteral("OUT")},
                        "",
                        30,
                        20},
        StoredPrintRow {"render_with_a_printers_correction",
                        OFFICE_LETTER,
                        {QStringLiteral("render"), QStringLiteral("DESIGN"), QStringLiteral("OUT"),
                         QStringLiteral("--printer-correction"), QStringLiteral("Office")},
                        "",
                        32.95 + 1,
                        16.30 - 1.5},
        StoredPrintRow {"render_paper_option_over_the_kept_paper",
                        OFFICE_LETTER,
                        {QStringLiteral("render"), QStringLiteral("DESIGN"), QStringLiteral("OUT"),
                         QStringLiteral("--printer-correction"), QStringLiteral("Office"),
                         QStringLiteral("--paper"), QStringLiteral("a4")},
                        "",
                        30 + 1,
                        20 - 1.5}),
    [](const auto &info) { return std::string(info.param.name); });

// --piece disc on the label sheet kept for the printer: render with --printer-correction NAME
// and print on the printer use its sheet, its paper over the printer's, and its correction;
// each sheet option given wins over what it names. The design's disc is black, so each ring's
// left edge is the first dark dot along the row through its centre on the printed PDF.
struct StoredSheetRow
{
    // The test's name.
    const char *name;
    // The first entry decides between print and render.
    QStringList arguments; // after the command's name; DESIGN: a design with a black disc
    // Only checked for print rows.
    const char *job; // in the print job's description ("" for render)
    // The page size expected from pdftoppm, within one dot at 10 dots a millimetre.
    QSizeF paperMm;
    // Each is found by its left and top edges.
    std::vector<QPointF> centresMm; // on the paper, correction applied
    // Probed 40 mm right of the point, where a drawn ring would be dark.
    std::vector<QPointF> emptyMm; // where a ring of the kept sheet is not
    // Outer diameter; each ring's left and top edges are expected half of it from the centre.
    double outerMm = 117;
};

class CliStoredSheet : public CliPrintSystem, public testing::WithParamInterface<StoredSheetRow>
{
};

// Keeps Office's correction and a custom label sheet, then runs each row's print or render on a
// black disc and finds each expected ring's left and top edge on the PDF to within 0.2 mm.
TEST_P(CliStoredSheet, PutsTheLabelsWhereTheKeptSheetAndOptionsSay)
{
    const StoredSheetRow &row = GetParam();
    writePrinters("Office letter default\nOther a4\n");
    {
        // With +1 mm across and -1.5 mm down, the kept centres (105, 75) and (105, 222) land at
        // (106, 73.5) and (106, 220.5), the values the rows expect.
        QFile file(configFolder() + QStringLiteral("/cdvennix/cdvennix.conf"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The printer's paper is Letter; its sheet two labels on A4.
        file.write("[printer-Office]\npaper=letter\noffset-x=1\noffset-y=-1.5\nscale-x=1\n"
                   "scale-y=1\nsheet=custom\nsheet-paper=a4\nlabel-outer-diameter=117\n"
                   "label-hole-diameter=41\nlabel-1-x=105\nlabel-1-y=75\nlabel-2-x=105\n"
                   "label-2-y=222\n");
    }
    const QString design = dir.filePath(QStringLiteral("black.vnx"));
    {
        QFile file(design);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The same minimal black-disc design as in the disc render test, with CRLF line ends.
        file.write("[title]\r\ntext=\r\n[backg]\r\nfold=clBlack\r\n");
    }
    QStringList arguments = row.arguments;
    arguments.replaceInStrings(QStringLiteral("DESIGN"), design);
    // The first argument decides where the output is found and whether a job description is
    // checked.
    const bool printing = arguments.constFirst() == QLatin1String("print");
    const QString printed
        = dir.filePath(printing ? QStringLiteral("job.pdf") : QStringLiteral("printed.pdf"));
    const CliRun run = runWithPrintSystem(arguments, printed);
    ASSERT_EQ(run.status, 0) << run.err;
    if (printing) {
        const QByteArray description = jobDescription(dir.filePath(QStringLiteral("job.txt")));
        EXPECT_TRUE(description.contains(row.job)) << description.toStdString();
    }
    const QImage image = printedPixels(printed, dir.filePath(QStringLiteral("printed")));
    ASSERT_FALSE(image.isNull());
    // 10 dots per mm.
    EXPECT_NEAR(image.width(), row.paperMm.width() * 10, 1);
    EXPECT_NEAR(image.height(), row.paperMm.height() * 10, 1);
    for (const QPointF c : row.centresMm) {
        SCOPED_TRACE(testing::Message() << c.x() << ", " << c.y());
        // For a 117 mm disc centred at 106 mm the edge is at 47.5 mm, so the walk starts at 42.5
        // mm.
        const double edge = c.x() - row.outerMm / 2;
        const int left
            = firstDark(image, QPoint(int((edge - 5) * 10), int(c.y() * 10)), QPoint(1, 0));
        EXPECT_NEAR(left / 10.0, edge, 0.2);
        const double top = c.y() - row.outerMm / 2;
        const int measuredTop
            = firstDark(image, QPoint(int(c.x() * 10), int((top - 5) * 10)), QPoint(0, 1));
        EXPECT_NEAR(measuredTop / 10.0, top, 0.2);
    }
    for (const QPointF c : row.emptyMm) {
        SCOPED_TRACE(testing::Message() << "empty " << c.x() << ", " << c.y());
        // 40 mm right of an absent centre lies between the 20.5 mm hole radius and the 58.5 mm
        // outer radius, where a drawn ring would be dark.
        EXPECT_GT(qGray(image.pixel(int((c.x() + 40) * 10), int(c.y() * 10))), 128);
    }
}

// Paper sizes in millimetres; Letter is 8.5 by 11 inches.
const QSizeF kA4Mm(210, 297);
const QSizeF kLetterMm(215.9, 279.4);

// Render with --printer-correction and print on Office both put the kept sheet's A4 over Office's
// Letter; --labels 2 keeps only the second ring; --sheet plain returns to Office's Letter with one
// centred ring moved by the correction; --disc-centre 100,150 replaces the kept centres, giving
// (101, 148.5); --disc-diameters changes the size but keeps the centres; both check pages draw the
// two kept labels.
INSTANTIATE_TEST_SUITE_P(
    Rows, CliStoredSheet,
    testing::Values(
        StoredSheetRow {"render_with_the_printers_sheet",
                        {QStringLiteral("render"), QStringLiteral("DESIGN"), QStringLiteral("OUT"),
                         QStringLiteral("--piece"), QStringLiteral("disc"),
                         QStringLiteral("--printer-correction"), QStringLiteral("Office")},
                        "",
                        kA4Mm,
                        {QPointF(106, 73.5), QPointF(106, 220.5)},
                        {}},
        StoredSheetRow {"print_on_the_sheets_paper",
                        {QStringLiteral("print"), QStringLiteral("DESIGN"),
                         QStringLiteral("--piece"), QStringLiteral("disc")},
                        "title CD Vennix Designer disc label\noption copies=1\noption media=A4\n",
                        kA4Mm,
                        {QPointF(106, 73.5), QPointF(106, 220.5)},
                        {}},
        StoredSheetRow {"print_the_second_label",
                        {QStringLiteral("print"), QStringLiteral("DESIGN"),
                         QStringLiteral("--piece"), QStringLiteral("disc"),
                         QStringLiteral("--labels"), QStringLiteral("2")},
                        "option media=A4\n",
                        kA4Mm,
                        {QPointF(106, 220.5)},
                        {QPointF(106, 73.5)}},
        StoredSheetRow {"plain_sheet_option_on_the_printers_paper",
                        {QStringLiteral("print"), QStringLiteral("DESIGN"),
                         QStringLiteral("--piece"), QStringLiteral("disc"),
                         QStringLiteral("--sheet"), QStringLiteral("plain")},
                        "option media=Letter\n",
                        kLetterMm,
                        {QPointF(107.95 + 1, 139.7 - 1.5)},
                        {QPointF(106, 73.5)}},
        StoredSheetRow {"centre_option_on_the_sheets_paper",
                        {QStringLiteral("render"), QStringLiteral("DESIGN"), QStringLiteral("OUT"),
                         QStringLiteral("--piece"), QStringLiteral("disc"),
                         QStringLiteral("--printer-correction"), QStringLiteral("Office"),
                         QStringLiteral("--disc-centre"), QStringLiteral("100,150")},
                        "",
                        kA4Mm,
                        {QPointF(101, 148.5)},
                        {QPointF(106, 73.5)}},
        StoredSheetRow {"diameters_option_on_the_kept_labels",
                        {QStringLiteral("render"), QStringLiteral("DESIGN"), QStringLiteral("OUT"),
                         QStringLiteral("--piece"), QStringLiteral("disc"),
                         QStringLiteral("--printer-correction"), QStringLiteral("Office"),
                         QStringLiteral("--disc-diameters"), QStringLiteral("100,20")},
                        "",
                        kA4Mm,
                        {QPointF(106, 73.5), QPointF(106, 220.5)},
                        {},
                        100},
        StoredSheetRow {"paper_option_over_the_sheets_paper",
                        {QStringLiteral("print"), QStringLiteral("DESIGN"),
                         QStringLiteral("--piece"), QStringLiteral("disc"),
                         QStringLiteral("--paper"), QStringLiteral("letter"),
                         QStringLiteral("--disc-centre"), QStringLiteral("100,150")},
                        "option media=Letter\n",
                        kLetterMm,
                        {QPointF(101, 148.5)},
                        {QPointF(106, 73.5)}},
        StoredSheetRow {"render_the_check_page_of_the_printers_sheet",
                        {QStringLiteral("render"), QStringLiteral("--check-page"),
                         QStringLiteral("disc"), QStringLiteral("OUT"),
                         QStringLiteral("--printer-correction"), QStringLiteral("Office")},
                        "",
                        kA4Mm,
                        {QPointF(106, 73.5), QPointF(106, 220.5)},
                        {}},
        StoredSheetRow {
            "print_the_check_page_of_the_printers_sheet",
            {QStringLiteral("print"), QStringLiteral("--check-page"), QStringLiteral("disc")},
            "title CD Vennix Designer check page\noption copies=1\noption media=A4\n",
            kA4Mm,
            {QPointF(106, 73.5), QPointF(106, 220.5)},
            {}},
        // render takes no printer's values unless asked.
        StoredSheetRow {"render_without_a_printer_on_plain_a4",
                        {QStringLiteral("render"), QStringLiteral("DESIGN"), QStringLiteral("OUT"),
                         QStringLiteral("--piece"), QStringLiteral("disc")},
                        "",
                        kA4Mm,
                        {QPointF(105, 148.5)},
                        {QPointF(106, 73.5)}}),
    [](const auto &info) { return std::string(info.param.name); });

// What the kept adjustment of a printer does to a command that uses it: an entry that is
// missing for a printer named on the command line, or damaged, ends the command with a message
// naming the printer and the key; a settings file that is not a regular file gets a warning and
// the command goes on without kept values.
struct KeptAdjustmentRow
{
    // The test's name.
    const char *name;
    // How the settings path is made before the run: absent, a file holding `contents`, a named
    // pipe, or a folder.
    enum class Settings { None, File, Fifo, Folder } settings;
    const char *contents; // for Settings::File
    QStringList arguments; // after the command's name; DESIGN and OUT as above
    // 1 for rows where the command ends, 0 where it warns and goes on.
    int exitCode;
    // Every one must appear, anywhere and in any order.
    std::vector<const char *> messages; // each found in standard error
};

class KeptAdjustment : public CliPrintSystem, public testing::WithParamInterface<KeptAdjustmentRow>
{
};

// Sets up printers and the settings path, runs the row's command, and checks the status, each
// expected message, and that output exists exactly when the run succeeded.
TEST_P(KeptAdjustment, EndsOrWarnsNamingWhatIsWrong)
{
    const KeptAdjustmentRow &row = GetParam();
    const QString printed = dir.filePath(QStringLiteral("printed.pdf"));
    const QString job = dir.filePath(QStringLiteral("job.txt"));
    // Both printers use A4 here and Office is the default, so print without --printer reads
    // Office's kept entry.
    writePrinters("Office a4 default\nOther a4\n");
    const QString settings = configFolder() + QStringLiteral("/cdvennix/cdvennix.conf");
    switch (row.settings) {
    case KeptAdjustmentRow::Settings::None:
        break;
    case KeptAdjustmentRow::Settings::File: {
        QFile file(settings);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(row.contents);
        break;
    }
    case KeptAdjustmentRow::Settings::Fifo:
        // A named pipe at the settings path; opening it to read would wait for a writer, and the
        // rows expect a warning that it is not a regular file.
        ASSERT_EQ(::mkfifo(QFile::encodeName(settings).constData(), 0600), 0);
        break;
    case KeptAdjustmentRow::Settings::Folder:
        // A folder where the settings file would be.
        ASSERT_TRUE(QDir().mkdir(settings));
        break;
    }
    const CliRun run = runWithPrintSystem(row.arguments, printed);
    EXPECT_EQ(run.status, row.exitCode) << run.err;
    for (const char *message : row.messages)
        EXPECT_NE(run.err.find(message), std::string::npos) << message << "\n" << run.err;
    // A failure prints nothing and writes no page.
    const bool written
        = QFile::exists(row.arguments.constFirst() == QLatin1String("print") ? job : printed);
    // Output must exist exactly when the expected status is 0, so a failing row must stop before
    // anything is printed or written.
    EXPECT_EQ(written, row.exitCode == 0);
}

using Kept = KeptAdjustmentRow::Settings;
// Joins the Office group header and the given keys by literal concatenation, so `values` must be a
// string literal.
#define OFFICE_WITH(values) "[printer-Office]\n" values

INSTANTIATE_TEST_SUITE_P(
    Rows, KeptAdjustment,
    testing::Values(
        KeptAdjustmentRow {"render_nothing_kept_for_the_named_printer",
                           Kept::File,
                           OTHER_A4,
                           {QStringLiteral("render"), QStringLiteral("DESIGN"),
                            QStringLiteral("OUT"), QStringLiteral("--printer-correction"),
                            QStringLiteral("Office")},
                           1,
                           {"printer \"Office\"", "\"paper\" in [printer-Office] of "}},
        KeptAdjustmentRow {"render_no_settings_file",
                           Kept::None,
                           nullptr,
                           {QStringLiteral("render"), QStringLiteral("DESIGN"),
                            QStringLiteral("OUT"), QStringLiteral("--printer-correction"),
                            QStringLiteral("Office")},
                           1,
                           {"no printer adjustment is kept for printer \"Office\""}},
        KeptAdjustmentRow {
            "render_offset_nan",
            Kept::File,
            OFFICE_WITH("paper=a4\noffset-x=nan\noffset-y=0\nscale-x=1\nscale-y=1\n"),
            {QStringLiteral("render"), QStringLiteral("DESIGN"), QStringLiteral("OUT"),
             QStringLiteral("--printer-correction"), QStringLiteral("Office")},
            1,
            {"printer \"Office\" is damaged", "\"offset-x\"", "is \"nan\""}},
        KeptAdjustmentRow {
            "render_offset_infinite",
            Kept::File,
            OFFICE_WITH("paper=a4\noffset-x=0\noffset-y=-inf\nscale-x=1\nscale-y=1\n"),
            {QStringLiteral("render"), QStringLiteral("DESIGN"), QStringLiteral("OUT"),
             QStringLiteral("--printer-correction"), QStringLiteral("Office")},
            1,
            {"printer \"Office\"", "\"offset-y\""}},
        KeptAdjustmentRow {
            "render_offset_1e308",
            Kept::File,
            OFFICE_WITH("paper=a4\noffset-x=1e308\noffset-y=0\nscale-x=1\nscale-y=1\n"),
            {QStringLiteral("render"), QStringLiteral("DESIGN"), QStringLiteral("OUT"),
             QStringLiteral("--printer-correction"), QStringLiteral("Office")},
            1,
            {"printer \"Office\"", "\"offset-x\"", "from -50 to 50"}},
        KeptAdjustmentRow {"render_scale_zero",
                           Kept::File,
                           OFFICE_WITH("paper=a4\noffset-x=0\noffset-y=0\nscale-x=0\nscale-y=1\n"),
                           {QStringLiteral("render"), QStringLiteral("DESIGN"),
                            QStringLiteral("OUT"), QStringLiteral("--printer-correction"),
                            QStringLiteral("Office")},
                           1,
                           {"printer \"Office\"", "\"scale-x\"", "from 0.5 to 1.5"}},
        KeptAdjustmentRow {"render_scale_negative",
                           Kept::File,
                           OFFICE_WITH("paper=a4\noffset-x=0\noffset-y=0\nscale-x=1\nscale-y=-1\n"),
                           {QStringLiteral("render"), QStringLiteral("DESIGN"),
                            QStringLiteral("OUT"), QStringLiteral("--printer-correction"),
                            QStringLiteral("Office")},
                           1,
                           {"printer \"Office\"", "\"scale-y\""}},
        KeptAdjustmentRow {
            "render_scale_text",
            Kept::File,
            OFFICE_WITH("paper=a4\noffset-x=0\noffset-y=0\nscale-x=wide\nscale-y=1\n"),
            {QStringLiteral("render"), QStringLiteral("DESIGN"), QStringLiteral("OUT"),
             QStringLiteral("--printer-correction"), QStringLiteral("Office")},
            1,
            {"printer \"Office\"", "\"scale-x\"", "is \"wide\""}},
        KeptAdjustmentRow {"print_nothing_kept_for_the_named_printer",
                           Kept::File,
                           OFFICE_LETTER,
                           {QStringLiteral("print"), QStringLiteral("DESIGN"),
                            QStringLiteral("--printer"), QStringLiteral("Other")},
                           1,
                           {"printer \"Other\"", "\"paper\""}},
        KeptAdjustmentRow {
            "print_damaged_entry_of_the_default_printer",
            Kept::File,
            OFFICE_WITH("paper=letter\noffset-x=0\noffset-y=0\nscale-x=1\nscale-y=0\n"),
            {QStringLiteral("print"), QStringLiteral("DESIGN")},
            1,
            {"printer \"Office\"", "\"scale-y\""}},
        KeptAdjustmentRow {"print_damaged_paper_of_the_named_printer",
                           Kept::File,
                           OFFICE_WITH("paper=b5\noffset-x=0\noffset-y=0\nscale-x=1\nscale-y=1\n"),
                           {QStringLiteral("print"), QStringLiteral("DESIGN"),
                            QStringLiteral("--printer"), QStringLiteral("Office")},
                           1,
                           {"printer \"Office\"", "\"paper\"", "not a4 or letter"}},
        KeptAdjustmentRow {
            "render_disc_sheet_label_off_the_paper",
            Kept::File,
            OFFICE_WITH("paper=a4\noffset-x=0\noffset-y=0\nscale-x=1\nscale-y=1\n"
                        "sheet=custom\nsheet-paper=letter\nlabel-outer-diameter="
                        "117\nlabel-hole-diameter=41\nlabel-1-x=108\nlabel-1-y="
                        "230\n"),
            {QStringLiteral("render"), QStringLiteral("DESIGN"), QStringLiteral("OUT"),
             QStringLiteral("--piece"), QStringLiteral("disc"),
             QStringLiteral("--printer-correction"), QStringLiteral("Office")},
            1,
            {"printer \"Office\" is damaged", "\"label-1-y\"", "is \"230\"", "from 58.5 to 220.9"}},
        KeptAdjustmentRow {"print_disc_sheet_kind_unknown",
                           Kept::File,
                           OFFICE_WITH("paper=a4\noffset-x=0\noffset-y=0\nscale-x=1\nscale-y=1\n"
                                       "sheet=round\n"),
                           {QStringLiteral("print"), QStringLiteral("DESIGN"),
                            QStringLiteral("--piece"), QStringLiteral("disc")},
                           1,
                           {"printer \"Office\" is damaged", "\"sheet\"", "plain or custom"}},
        KeptAdjustmentRow {"render_disc_centre_option_off_the_paper",
                           Kept::None,
                           nullptr,
                           {QStringLiteral("render"), QStringLiteral("DESIGN"),
                            QStringLiteral("OUT"), QStringLiteral("--piece"),
                            QStringLiteral("disc"), QStringLiteral("--disc-centre"),
                            QStringLiteral("50,150")},
                           1,
                           {"Label 1 reaches off the A4 paper."}},
        KeptAdjustmentRow {"render_settings_fifo",
                           Kept::Fifo,
                           nullptr,
                           {QStringLiteral("render"), QStringLiteral("DESIGN"),
                            QStringLiteral("OUT"), QStringLiteral("--printer-correction"),
                            QStringLiteral("Office")},
                           1,
                           {"cdvennix-cli: warning: ", "is not a regular file",
                            "no printer adjustment is kept for printer \"Office\""}},
        KeptAdjustmentRow {"print_settings_fifo",
                           Kept::Fifo,
                           nullptr,
                           {QStringLiteral("print"), QStringLiteral("DESIGN")},
                           0,
                           {"cdvennix-cli: warning: ", "is not a regular file"}},
        KeptAdjustmentRow {"print_settings_folder",
                           Kept::Folder,
                           nullptr,
                           {QStringLiteral("print"), QStringLiteral("DESIGN"),
                            QStringLiteral("--printer"), QStringLiteral("Office")},
                           1,
                           {"cdvennix-cli: warning: ", "is not a regular file",
                            "no printer adjustment is kept for printer \"Office\""}}),
    [](const auto &info) { return std::string(info.param.name); });

// A job the print system does not take ends the command with its reason, naming the printer.
struct RefusedJobRow
{
    // The test's name.
    const char *name;
    // The printers file; "refuses" marks a printer that takes no jobs, and a list without
    // "default" has no default printer.
    const char *printers;
    // DESIGN is replaced as in the other print rows.
    QStringList arguments;
    // The whole message after the tool's prefix, matched exactly.
    const char *message;
};

class RefusedJob : public CliPrintSystem, public testing::WithParamInterface<RefusedJobRow>
{
};

// Runs print against the row's printers and demands status 1, exactly one error line, and no job
// kept.
TEST_P(RefusedJob, EndsNamingThePrinterAndTheReason)
{
    const RefusedJobRow &row = GetParam();
    writePrinters(row.printers);
    // Kept values for a printer that is gone, so that it may be named.
    QFile settings(configFolder() + QStringLiteral("/cdvennix/cdvennix.conf"));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    // Kept values for Gone let --printer Gone pass the settings check, so the failure comes from
    // the print system.
    settings.write("[printer-Gone]\npaper=a4\noffset-x=0\noffset-y=0\nscale-x=1\nscale-y=1\n");
    settings.close();
    // No row uses OUT, so no output path is given.
    const CliRun run = runWithPrintSystem(row.arguments, QString());
    EXPECT_EQ(run.status, 1);
    // Exact match: the prefix, the message, one newline, and nothing else on standard error.
    EXPECT_EQ(run.err, std::string("cdvennix-cli: ") + row.message + "\n");
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("job.txt"))));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, RefusedJob,
    testing::Values(
        RefusedJobRow {"not_accepting_jobs",
                       "Office a4 default refuses\n",
                       {QStringLiteral("print"), QStringLiteral("DESIGN")},
                       "printer \"Office\" did not take the page: Destination \"Office\" is not "
                       "accepting jobs."},
        RefusedJobRow {"printer_gone",
                       "Office a4 default\n",
                       {QStringLiteral("print"), QStringLiteral("DESIGN"),
                        QStringLiteral("--printer"), QStringLiteral("Gone")},
                       "printer \"Gone\" did not take the page: the print system has no such "
                       "printer"},
        RefusedJobRow {"no_default_printer",
                       "Office a4\n",
                       {QStringLiteral("print"), QStringLiteral("DESIGN")},
                       "nothing printed: there is no default printer"}),
    [](const auto &info) { return std::string(info.param.name); });

// A design in the folder whose picture, on both pieces, is the given path.
bool writeDesignWithPicture(const QString &folder, const QString &picture)
{
    // The design is named design.vnx inside the folder, matching the "@/design.vnx" argument of
    // the rows that use it.
    QFile design(folder + "/design.vnx");
    if (!design.open(QIODevice::WriteOnly))
        return false;
    // The path goes in as local 8-bit file-name bytes, with CRLF line ends; the file closes when
    // `design` leaves scope, so it is complete once the function returns true.
    design.write("[image]\r\nsel=3\r\nimgpath=" + QFile::encodeName(picture) + "\r\n");
    return true;
}

// Wrong calls: the exit status and what the message names.
struct ErrorRow
{
    // The test's name.
    const char *name;
    // "DATA" stands for the test data folder.
    std::vector<const char *> arguments; // "@" stands for a fresh output folder
    // In these rows, 2 for a command line the tool rejects and 1 for a failure found while doing
    // the work.
    int exitCode;
    // Matched as a substring of standard error.
    const char *message; // "@" stands for the output folder here too
    // Makes what the arguments name in the output folder; false when it cannot be made here.
    std::function<bool(const QString &folder)> prepare = {};
};

class CliError : public CliRender, public testing::WithParamInterface<ErrorRow>
{
};

// Prepares what the row needs, puts the folders into arguments and message, runs the tool, and
// checks status, message, silent standard output and the absence of page.png.
TEST_P(CliError, ExitsWithItsStatusAndSaysWhy)
{
    // prepare returns false where the system cannot make the object, such as a named pipe or a
    // symbolic link, and the row is skipped rather than failed.
    if (GetParam().prepare && !GetParam().prepare(dir.path()))
        GTEST_SKIP() << "not available here";
    QStringList arguments;
    for (const char *argument : GetParam().arguments) {
        QString text = QString::fromLatin1(argument);
        // Replaces every "@" and then every "DATA" anywhere in the argument, so a path holding
        // either text would be changed too.
        text.replace(QStringLiteral("@"), dir.path());
        text.replace(QStringLiteral("DATA"), QStringLiteral(CDV_TEST_DATA_DIR));
        arguments << text;
    }
    const CliRun run = runCli(arguments);
    EXPECT_EQ(run.status, GetParam().exitCode) << run.err;
    // Read as UTF-8, unlike the Latin-1 arguments, so messages may hold any character.
    const std::string message = QString::fromUtf8(GetParam().message)
                                    .replace(QStringLiteral("@"), dir.path())
                                    .toStdString();
    // A substring match lets a row name only the part that matters; rows that give the whole line
    // with prefix and newline pin it exactly.
    EXPECT_NE(run.err.find(message), std::string::npos) << run.err;
    EXPECT_TRUE(run.out.empty());
    // Checks page.png only, the output most rows name.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("page.png"))));
}

// Number options turn down NaN, infinity, hexadecimal, exponents, leading blanks and values out of
// range, and each option may be given once; --dpi takes whole numbers from 10 to 1200 and only
// with PNG output; --copies runs from 1 to 999; disc options need --piece disc and check pages
// take no design.
INSTANTIATE_TEST_SUITE_P(
    Rows, CliError,
    testing::Values(
        ErrorRow {
            "missing_design", {"render", "DATA/nonexistent.vnx", "@/page.png"}, 1, "no such file"},
        ErrorRow {"folder_as_design",
                  {"render", "DATA", "@/page.png"},
                  1,
                  "is a folder, not a design file"},
        ErrorRow {"fifo_as_design",
                  {"render", "@/pipe.vnx", "@/page.png"},
                  1,
                  "pipe.vnx: is a FIFO (named pipe), not a design file",
                  [](const QString &folder) {
                      // Makes pipe.vnx a named pipe; the row expects it reported as a FIFO, not
                      // read as a design.
                      return ::mkfifo(QFile::encodeName(folder + "/pipe.vnx").constData(), 0600)
                          == 0;
                  }},
        ErrorRow {"symbolic_link_loop_as_design",
                  {"render", "@/a.vnx", "@/page.png"},
                  1,
                  "a.vnx: a loop of symbolic links",
                  [](const QString &folder) {
                      // a.vnx is made pointing to b.vnx while b does not exist, then b.vnx points
                      // back, so opening either fails with a loop of symbolic links.
                      return QFile::link(folder + "/b.vnx", folder + "/a.vnx")
                          && QFile::link(folder + "/a.vnx", folder + "/b.vnx");
                  }},
        ErrorRow {"unknown_output_type",
                  {"render", "DATA/two-lines.vnx", "@/page.jpg"},
                  2,
                  ".pdf, .png or .svg"},
        ErrorRow {"no_output", {"render", "DATA/two-lines.vnx"}, 2, "Usage"},
        ErrorRow {
            "dpi_zero", {"render", "DATA/two-lines.vnx", "@/page.png", "--dpi", "0"}, 2, "--dpi"},
        ErrorRow {"dpi_text",
                  {"render", "DATA/two-lines.vnx", "@/page.png", "--dpi", "high"},
                  2,
                  "--dpi"},
        ErrorRow {"dpi_fraction",
                  {"render", "DATA/two-lines.vnx", "@/page.png", "--dpi", "150.5"},
                  2,
                  "whole"},
        ErrorRow {"dpi_huge",
                  {"render", "DATA/two-lines.vnx", "@/page.png", "--dpi", "99999"},
                  2,
                  "--dpi"},
        ErrorRow {"dpi_for_pdf",
                  {"render", "DATA/two-lines.vnx", "@/page.pdf", "--dpi", "300"},
                  2,
                  "PNG"},
        ErrorRow {"scale_not_a_number",
                  {"render", "DATA/two-lines.vnx", "@/page.png", "--scale-x", "nan"},
                  2,
                  "--scale-x takes a number from 0.5 to 1.5, not 'nan'"},
        ErrorRow {"offset_too_far",
                  {"render", "DATA/two-lines.vnx", "@/page.png", "--offset-y", "1e300"},
                  2,
                  "--offset-y takes a number from -50 to 50, not '1e300'"},
        ErrorRow {"offset_hexadecimal",
                  {"render", "DATA/two-lines.vnx", "@/page.png", "--offset-x", "0x10"},
                  2,
                  "--offset-x takes a number from -50 to 50, not '0x10'"},
        ErrorRow {"offset_with_exponent",
                  {"render", "DATA/two-lines.vnx", "@/page.png", "--offset-x", "1e1"},
                  2,
                  "--offset-x takes a number from -50 to 50, not '1e1'"},
        ErrorRow {"offset_after_a_blank",
                  {"render", "DATA/two-lines.vnx", "@/page.png", "--offset-x", " 5"},
                  2,
                  "--offset-x takes a number from -50 to 50, not ' 5'"},
        ErrorRow {"scale_infinite",
                  {"render", "DATA/two-lines.vnx", "@/page.png", "--scale-y", "inf"},
                  2,
                  "--scale-y takes a number from 0.5 to 1.5, not 'inf'"},
        ErrorRow {"dpi_hexadecimal",
                  {"render", "DATA/two-lines.vnx", "@/page.png", "--dpi", "0x96"},
                  2,
                  "--dpi takes a number from 10 to 1200, not '0x96'"},
        ErrorRow {
            "offset_given_twice",
            {"render", "DATA/two-lines.vnx", "@/page.png", "--offset-x", "1", "--offset-x", "2"},
            2,
            "--offset-x is given more than once"},
        ErrorRow {
            "paper_given_twice",
            {"render", "DATA/two-lines.vnx", "@/page.png", "--paper", "a4", "--paper", "letter"},
            2,
            "--paper is given more than once"},
        ErrorRow {"printer_given_twice",
                  {"print", "DATA/two-lines.vnx", "--printer", "a", "--printer", "b"},
                  2,
                  "--printer is given more than once"},
        ErrorRow {"design_size_not_a_number",
                  {"render", "DATA/render-bad-size.vnx", "@/page.png"},
                  1,
                  "render-bad-size.vnx: [fcf] size: 'ten' is not a valid integer value"},
        ErrorRow {"design_size_out_of_range",
                  {"render", "DATA/render-size-out-of-range.vnx", "@/page.png"},
                  1,
                  "render-size-out-of-range.vnx: [ftf] size: '4294967296' is out of range"},
        ErrorRow {"paper_unknown",
                  {"render", "DATA/two-lines.vnx", "@/page.png", "--paper", "a5"},
                  2,
                  "--paper takes a4 or letter"},
        ErrorRow {"option_without_value",
                  {"render", "DATA/two-lines.vnx", "@/page.png", "--dpi"},
                  2,
                  "needs a value"},
        ErrorRow {"unknown_option",
                  {"render", "DATA/two-lines.vnx", "@/page.png", "--colour", "red"},
                  2,
                  "--colour"},
        ErrorRow {"unwritable_output",
                  {"render", "DATA/two-lines.vnx", "@/no/page.png"},
                  1,
                  "Unable to write to"},
        ErrorRow {"missing_picture",
                  {"render", "DATA/render-missing-picture.vnx", "@/page.png"},
                  1,
                  "render-missing.bmp"},
        ErrorRow {"picture_is_a_folder",
                  {"render", "@/design.vnx", "@/page.png"},
                  1,
                  "cdvennix-cli: Cannot open file @/cover.bmp\n",
                  [](const QString &folder) {
                      // A folder named cover.bmp, and a design that names it as its picture.
                      return QDir(folder).mkdir("cover.bmp")
                          && writeDesignWithPicture(folder, folder + "/cover.bmp");
                  }},
        ErrorRow {"picture_is_a_fifo",
                  {"render", "@/design.vnx", "@/page.png"},
                  1,
                  "cdvennix-cli: Cannot open file @/pipe.png\n",
                  [](const QString &folder) {
                      // A named pipe called pipe.png, and a design that names it as its picture;
                      // the expected message is the whole line with the path.
                      return ::mkfifo(QFile::encodeName(folder + "/pipe.png").constData(), 0600)
                          == 0
                          && writeDesignWithPicture(folder, folder + "/pipe.png");
                  }},
        ErrorRow {"copies_zero",
                  {"print", "DATA/two-lines.vnx", "--copies", "0"},
                  2,
                  "--copies takes a number from 1 to 999, not '0'"},
        ErrorRow {"dpi_for_printing", {"print", "DATA/two-lines.vnx", "--dpi", "300"}, 2, "--dpi"},
        ErrorRow {"printer_unknown",
                  {"print", "DATA/two-lines.vnx", "--printer", "no-such-printer-here"},
                  1,
                  "cdvennix-cli: "},
        ErrorRow {"piece_unknown",
                  {"render", "DATA/two-lines.vnx", "@/page.png", "--piece", "booklet"},
                  2,
                  "--piece takes form or disc, not 'booklet'"},
        ErrorRow {"sheet_without_the_disc",
                  {"render", "DATA/two-lines.vnx", "@/page.png", "--sheet", "custom"},
                  2,
                  "--sheet is for --piece disc only"},
        ErrorRow {
            "custom_sheet_without_centres",
            {"render", "DATA/two-lines.vnx", "@/page.png", "--piece", "disc", "--sheet", "custom"},
            2,
            "--sheet custom needs --disc-centre"},
        ErrorRow {"centres_on_plain_paper",
                  {"render", "DATA/two-lines.vnx", "@/page.png", "--piece", "disc", "--sheet",
                   "plain", "--disc-centre", "100,100"},
                  2,
                  "--disc-centre is for --sheet custom"},
        ErrorRow {"three_numbers_for_centres",
                  {"render", "DATA/two-lines.vnx", "@/page.png", "--piece", "disc", "--disc-centre",
                   "100,100,50"},
                  2,
                  "--disc-centre takes X,Y or X,Y,X2,Y2 in mm"},
        ErrorRow {"hole_as_big_as_the_disc",
                  {"render", "DATA/two-lines.vnx", "@/page.png", "--piece", "disc",
                   "--disc-diameters", "60,60"},
                  2,
                  "the hole must be smaller than the disc"},
        ErrorRow {"labels_unknown",
                  {"print", "DATA/two-lines.vnx", "--piece", "disc", "--labels", "3"},
                  2,
                  "--labels takes 1, 2 or both, not '3'"},
        ErrorRow {
            "second_label_of_plain_paper",
            {"render", "DATA/two-lines.vnx", "@/page.png", "--piece", "disc", "--labels", "2"},
            1,
            "the sheet has no second label"},
        ErrorRow {"check_page_of_an_unknown_piece",
                  {"render", "--check-page", "booklet", "@/page.png"},
                  2,
                  "--check-page takes form or disc, not 'booklet'"},
        ErrorRow {"check_page_with_a_piece",
                  {"render", "--check-page", "disc", "@/page.png", "--piece", "form"},
                  2,
                  "--check-page names its piece: give no --piece"},
        ErrorRow {"check_page_of_one_label",
                  {"print", "--check-page", "disc", "--labels", "1"},
                  2,
                  "--labels is not for --check-page"},
        ErrorRow {"check_page_with_a_design_too",
                  {"render", "--check-page", "form", "DATA/two-lines.vnx", "@/page.png"},
                  2,
                  "Usage: cdvennix-cli render"},
        ErrorRow {"sheet_option_for_the_forms_check_page",
                  {"render", "--check-page", "form", "@/page.png", "--sheet", "plain"},
                  2,
                  "--sheet is for --piece disc only"}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
