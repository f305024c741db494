// cdvennix-cli read-disc, run as a program on disc images the test makes.
#include "CaseDesign.h"
#include "CliRun.h"
#include "CoverPicture.h"
#include "DesignFile.h"
#include "DiscId.h"
#include "DiscImage.h"
#include "DiscReader.h"
#include "LocalHttpServer.h"
#include "ReleaseAnswers.h"

#include <QBuffer>
#include <QImage>
#include <cstdlib>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Runs the built cdvennix-cli read-disc as a separate program and checks its exit status, its
// stderr and the design file it writes or leaves alone. It reads a cue sheet and raw image written
// into a temporary folder for each test. ReadDiscCliTest covers plain reading, --into, a damaged
// image, usage errors and a missing network module. ReadDiscLookupTest runs LookupCliCase rows,
// each registering answers on a LocalHttpServer under the disc ID the test computes itself, and
// passes that one server as both MusicBrainz and the cover archive. The second track starts at
// 01:00:00 and the image is 75 × 150 sectors, 150 seconds at 75 a second, so the disc's own lines
// read Opening 1:00 and Closing 1:30.
const std::string kSheet = "PERFORMER \"The Band\"\nTITLE \"First Album\"\n"
                           "FILE \"disc.bin\" BINARY\n"
                           "  TRACK 01 AUDIO\n    TITLE \"Opening\"\n    INDEX 01 00:00:00\n"
                           "  TRACK 02 AUDIO\n    TITLE \"Closing\"\n    INDEX 01 01:00:00\n";

class ReadDiscCliTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The test's name and the process ID give each test and each run its own folder;
        // remove_all first clears anything a crashed run left before TearDown could remove it.
        const auto *info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path()
            / ("cdv-cli-disc-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        // Writes disc.cue and disc.bin side by side in dir and keeps the sheet's path; the
        // damaged-image test removes disc.bin from this same folder.
        image = writeCueImage(dir, "disc", kSheet, 75L * 150).string();
        // out is only a path here: no file exists until the tool or a test writes one, which the
        // usage test relies on.
        out = (dir / "out.vnx").string();
    }
    void TearDown() override { fs::remove_all(dir); }

    // Prepends the read-disc subcommand so each test gives only the arguments after it; runCli
    // gathers the tool's status and streams into a CliRun.
    static CliRun readDisc(std::vector<std::string> arguments)
    {
        arguments.insert(arguments.begin(), "read-disc");
        return runCli(arguments);
    }

    fs::path dir;
    std::string image;
    std::string out;
};

TEST_F(ReadDiscCliTest, WritesTheDisksTrackListAsTheDesign)
{
    // The expected title joins the sheet's PERFORMER and TITLE as "performer - title", and each
    // line gives the track number, name and m:ss length.
    const CliRun run = readDisc({image, out});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    CaseDesign design;
    readDesignFile(design, out);
    EXPECT_EQ(design.title(), "The Band - First Album");
    EXPECT_THAT(design.contents(), ElementsAre("1. Opening  1:00", "2. Closing  1:30"));
}

// --into keeps what the given design holds besides the title and contents.
TEST_F(ReadDiscCliTest, PutsTheTracksIntoAGivenDesign)
{
    const std::string given = (dir / "given.vnx").string();
    // The given design has a title and contents, which the tool replaces, and an extra key
    // keep=me, which must reach out unchanged.
    std::ofstream(given) << "[title]\ntitle=Old\nkeep=me\n[cont]\nline0=old line\n";
    const CliRun run = readDisc({image, out, "--into", given});
    ASSERT_EQ(run.status, 0) << run.err;
    CaseDesign design;
    readDesignFile(design, out);
    EXPECT_EQ(design.title(), "The Band - First Album");
    EXPECT_THAT(design.contents(), ElementsAre("1. Opening  1:00", "2. Closing  1:30"));
    // keep=me is looked for in the written text itself, since the title and contents read back do
    // not show it.
    std::ifstream in(out);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_THAT(text, HasSubstr("keep=me"));
}

// A source that is no disc changes nothing: the design it would have replaced stays as it was.
TEST_F(ReadDiscCliTest, ADamagedImageChangesNothing)
{
    // out holds a design before the run, so the test can show that a failed read leaves its bytes
    // exactly as they were.
    std::ofstream(out) << "[title]\ntitle=Mine\n";
    // With disc.bin gone the sheet names a file that does not exist; the tool must answer with
    // status 1 and a message naming both files.
    fs::remove(dir / "disc.bin");
    const CliRun run = readDisc({image, out});
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.err,
                HasSubstr("disc.cue cannot be read: the sheet is damaged, or disc.bin is "
                          "not beside it"));
    std::ifstream in(out);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "[title]\ntitle=Mine\n");
}

TEST_F(ReadDiscCliTest, WrongArgumentsShowTheUsage)
{
    // Four bad argument lists: none at all, one argument too many, --into without its file and an
    // unknown option; each must give status 2, the usage text and no out file.
    for (const std::vector<std::string> &arguments : std::vector<std::vector<std::string>> {
             {}, {image, out, "extra"}, {image, out, "--into"}, {image, out, "--unknown"}}) {
        const CliRun run = readDisc(arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_THAT(run.err, HasSubstr("Usage: cdvennix-cli read-disc"));
        EXPECT_FALSE(fs::exists(out));
    }
}

// The lookup goes through the tool's network module, beside the tool or installed; a copy of
// the tool without a usable module fails with a clear message before the design is touched.
TEST_F(ReadDiscCliTest, ALookupWithoutItsNetworkModuleChangesNothing)
{
    struct ModuleCase
    {
        const char *name;
        std::optional<std::string> module; // the bytes of cdvennix-network.so beside the copy
        const char *message;
    };
    const ModuleCase cases[] {
        {"missing", std::nullopt, "The network module cdvennix-network.so is missing"},
        {"not_a_library", "not a shared object", "/cdvennix-network.so cannot be opened: "},
    };
    for (const ModuleCase &row : cases) {
        SCOPED_TRACE(row.name);
        // Each row gets its own copy of the tool in its own folder, so a module written beside one
        // copy is not seen by the other.
        const fs::path toolDir = dir / row.name;
        fs::create_directories(toolDir);
        const fs::path tool = toolDir / "cdvennix-cli";
        fs::copy_file(CDV_CLI_PATH, tool);
        // Only the not_a_library row writes a module: plain text under the library's name, which
        // the tool finds but cannot load.
        if (row.module)
            std::ofstream(toolDir / "cdvennix-network.so") << *row.module;
        std::ofstream(out) << "[title]\ntitle=Mine\n";
        CliOptions options;
        options.program = QString::fromStdString(tool.string());
        // --lookup is what makes the tool need the network module; the message must name the
        // module and out must keep its old text.
        const CliRun run = runCli(
            {"read-disc", image, out, "--lookup", "--musicbrainz-server", "http://127.0.0.1:9"},
            options);
        EXPECT_EQ(run.status, 1);
        EXPECT_THAT(run.err, HasSubstr(row.message));
        std::ifstream in(out);
        const std::string text((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
        EXPECT_EQ(text, "[title]\ntitle=Mine\n");
    }
}

// Two release IDs: kOtherRelease is a second release of the disc when twoReleases answers, and a
// release the disc does not have when only oneRelease answers.
const std::string kRelease = "11111111-1111-1111-1111-111111111111";
const std::string kOtherRelease = "22222222-2222-2222-2222-222222222222";

// One lookup row: what the server answers, which options the tool gets, and the status, stderr,
// design and cover file that must follow.
struct LookupCliCase
{
    const char *name;
    // The server's answers, given the disc's ID and the server's base address.
    std::function<void(LocalHttpServer &, const std::string &discId)> answers;
    std::vector<std::string> options; // after IMAGE OUT.vnx and the servers' addresses
    int status;
    std::vector<std::string> errorParts; // parts of stderr; none: stderr is empty
    std::optional<std::string> title; // the design's; none: nothing is written
    std::vector<std::string> contents;
    bool coverWritten = false;
};

// Lets gtest show a row by its name in failure messages instead of the struct's raw bytes.
void PrintTo(const LookupCliCase &row, std::ostream *out)
{
    *out << row.name;
}

// The exact path and query the tool must request for a disc ID; answers are registered under this
// string, so it has to match the tool's request.
std::string discPath(const std::string &discId)
{
    return "/ws/2/discid/" + discId + "?inc=recordings+artist-credits&fmt=json";
}

// A release with one medium holding this disc ID and two tracks named Uno and Dos, so a lookup
// turns Opening and Closing into those names.
ReleaseFixture album(const std::string &id, const std::string &discId)
{
    return ReleaseFixture {id, "Looked Up", "The Artist", {{{discId}, {"Uno", "Dos"}, {}, ""}}};
}

void oneRelease(LocalHttpServer &server, const std::string &discId)
{
    server.answer(discPath(discId), {HttpAnswer {200, discAnswer({album(kRelease, discId)}), {}}});
}

// Both releases carry the same disc ID and differ only in ID and title, so --lookup alone cannot
// choose between them.
void twoReleases(LocalHttpServer &server, const std::string &discId)
{
    ReleaseFixture other = album(kOtherRelease, discId);
    other.title = "Looked Up (Remaster)";
    server.answer(discPath(discId),
                  {HttpAnswer {200, discAnswer({album(kRelease, discId), other}), {}}});
}

// The front-cover path answers with a 302 to another path on the same server, so the picture
// arrives only if the tool follows the redirect; the Content-Type always says image/jpeg, whatever
// the bytes.
void coverBehindRedirect(LocalHttpServer &server, const std::string &picture)
{
    server.answer("/release/" + kRelease + "/front-500",
                  {HttpAnswer {302, "", {{"Location", server.base() + "/ia/cover.jpg"}}}});
    server.answer("/ia/cover.jpg", {HttpAnswer {200, picture, {{"Content-Type", "image/jpeg"}}}});
}

class ReadDiscLookupTest : public ::testing::TestWithParam<LookupCliCase>
{
protected:
    void SetUp() override
    {
        // As in ReadDiscCliTest, the row's name and the process ID keep each row's folder apart.
        dir = fs::temp_directory_path()
            / ("cdv-cli-lookup-" + std::string(GetParam().name) + "-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        image = writeCueImage(dir, "disc", kSheet, 75L * 150).string();
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
    std::string image;
};

TEST_P(ReadDiscLookupTest, NamesTheTracksAsMusicBrainzDoes)
{
    const LookupCliCase &row = GetParam();
    LocalHttpServer server;
    // The disc ID comes from the same image through readDisc, musicBrainzToc and
    // musicBrainzDiscId; if the tool derived another ID it would ask for a path with no answer
    // registered.
    const std::string discId = musicBrainzDiscId(musicBrainzToc(readDisc(image)));
    row.answers(server, discId);
    const std::string out = (dir / "out.vnx").string();
    // One server plays both MusicBrainz and the cover archive, so every request of the run is in
    // server.requests() below.
    std::vector<std::string> arguments {
        "read-disc",         image,        out, "--musicbrainz-server", server.base(),
        "--coverart-server", server.base()};
    // @cover stands for cover.jpg in the row's folder, which is only known once SetUp has run.
    for (std::string option : row.options) {
        if (option == "@cover")
            option = (dir / "cover.jpg").string();
        arguments.push_back(option);
    }
    // The network's threads may still be ending as the tool exits, which can crash
    // LeakSanitizer's own tracer in the tool under a sanitizer build; the lookup's leaks are
    // checked in process by the lookup tests.
    CliOptions options;
    if (const char *sanitizer = std::getenv("ASAN_OPTIONS"))
        options.environment.emplace_back(QStringLiteral("ASAN_OPTIONS"),
                                         QString::fromUtf8(sanitizer) + ":detect_leaks=0");
    const CliRun run = runCli(arguments, options);
    EXPECT_EQ(run.status, row.status) << run.err;
    // An empty errorParts means stderr must be empty; otherwise each part must appear somewhere in
    // it.
    if (row.errorParts.empty()) {
        EXPECT_EQ(run.err, "");
    }
    for (const std::string &part : row.errorParts)
        EXPECT_THAT(run.err, HasSubstr(part));
    // cover.jpg must exist exactly in the rows that expect it, failing rows included.
    EXPECT_EQ(fs::exists(dir / "cover.jpg"), row.coverWritten);
    // A row without a title expects the tool to stop before writing, so out must not exist.
    if (!row.title) {
        EXPECT_FALSE(fs::exists(out));
        return;
    }
    CaseDesign design;
    readDesignFile(design, out);
    EXPECT_EQ(design.title(), *row.title);
    EXPECT_EQ(design.contents(), row.contents);
    // A written cover also becomes the design's picture and must hold the fixture's JPEG byte for
    // byte.
    if (row.coverWritten) {
        EXPECT_EQ(design.imagePath(), (dir / "cover.jpg").string());
        std::ifstream in(dir / "cover.jpg", std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
        EXPECT_EQ(bytes, jpegPicture());
    }
    // Every request the server saw must carry the tool's user agent.
    for (const HttpRequest &request : server.requests())
        EXPECT_THAT(request.userAgent, HasSubstr("cdvennix/"));
}

// The looked-up lines keep the numbering and lengths of the disc's own lines; only the names
// differ.
const std::vector<std::string> kLookedUp {"1. Uno  1:00", "2. Dos  1:30"};
const std::vector<std::string> kFromDisc {"1. Opening  1:00", "2. Closing  1:30"};

INSTANTIATE_TEST_SUITE_P(
    Lookup, ReadDiscLookupTest,
    ::testing::Values(
        LookupCliCase {
            "OneRelease", oneRelease, {"--lookup"}, 0, {}, "The Artist - Looked Up", kLookedUp},
        LookupCliCase {"SeveralReleasesListed",
                       twoReleases,
                       {"--lookup"},
                       1,
                       {kRelease + "  Looked Up - The Artist (2001-05-04, GB",
                        kOtherRelease + "  Looked Up (Remaster)", "name one with --release MBID"},
                       std::nullopt,
                       {}},
        LookupCliCase {"SeveralReleasesOneNamed",
                       twoReleases,
                       {"--release", kOtherRelease},
                       0,
                       {},
                       "The Artist - Looked Up (Remaster)",
                       kLookedUp},
        LookupCliCase {"ReleaseNotOfThisDisc",
                       oneRelease,
                       {"--release", kOtherRelease},
                       1,
                       {"The release " + kOtherRelease + " is not one of this disc's"},
                       std::nullopt,
                       {}},
        LookupCliCase {"NotFound",
                       [](LocalHttpServer &, const std::string &) {},
                       {"--lookup"},
                       0,
                       {"This disc is not in MusicBrainz; the tracks come from the disc"},
                       "The Band - First Album",
                       kFromDisc},
        LookupCliCase {
            "ServerError",
            [](LocalHttpServer &server, const std::string &discId) {
                // An HTTP 500 is only a warning naming host and status; status stays 0 and the
                // design is written from the disc.
                server.answer(discPath(discId), {HttpAnswer {500, "", {}}});
            },
            {"--lookup"},
            0,
            {"warning: 127.0.0.1:", "answered HTTP 500", "; the tracks come from the disc"},
            "The Band - First Album",
            kFromDisc},
        LookupCliCase {"Malformed",
                       [](LocalHttpServer &server, const std::string &discId) {
                           // A 200 answer whose body is not valid JSON is likewise a warning, with
                           // the disc's own tracks as the fallback.
                           server.answer(discPath(discId), {HttpAnswer {200, "{]", {}}});
                       },
                       {"--lookup"},
                       0,
                       {"The answer of MusicBrainz cannot be read; the tracks come from the disc"},
                       "The Band - First Album",
                       kFromDisc},
        LookupCliCase {"CoverThroughTheRedirect",
                       [](LocalHttpServer &server, const std::string &discId) {
                           // Only --cover is given, yet title and tracks come from MusicBrainz, so
                           // --cover runs the lookup as well.
                           oneRelease(server, discId);
                           coverBehindRedirect(server, jpegPicture());
                       },
                       {"--cover", "@cover"},
                       0,
                       {},
                       "The Artist - Looked Up",
                       kLookedUp,
                       true},
        LookupCliCase {"CoverThatIsNoPicture",
                       [](LocalHttpServer &server, const std::string &discId) {
                           oneRelease(server, discId);
                           // The body is HTML while the header still says image/jpeg, so the tool
                           // has to judge the bytes; it fails with status 1 and writes no cover or
                           // design.
                           coverBehindRedirect(server, "<html>not a picture</html>");
                       },
                       {"--cover", "@cover"},
                       1,
                       {"The Cover Art Archive's picture is no JPEG or PNG picture"},
                       std::nullopt,
                       {}},
        LookupCliCase {"CoverOfAnUnknownDisc",
                       [](LocalHttpServer &, const std::string &) {},
                       {"--cover", "@cover"},
                       1,
                       {"This disc is not in MusicBrainz"},
                       std::nullopt,
                       {}},
        LookupCliCase {"NoCoverInTheArchive",
                       oneRelease,
                       {"--cover", "@cover"},
                       1,
                       {"The Cover Art Archive has no front cover for this release"},
                       std::nullopt,
                       {}},
        LookupCliCase {"NotAReleaseId",
                       oneRelease,
                       {"--release", "not-an-id"},
                       1,
                       {"--release not-an-id: not a MusicBrainz release ID"},
                       std::nullopt,
                       {}}));

TEST_F(ReadDiscCliTest, RefusesAServerThatIsNoWebAddress)
{
    // A file: address is refused with status 1 before any design is written.
    const CliRun run = readDisc({image, out, "--lookup", "--musicbrainz-server", "file:///etc"});
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.err,
                HasSubstr("--musicbrainz-server file:///etc: not an http or https address"));
    EXPECT_FALSE(fs::exists(out));
}

} // namespace
