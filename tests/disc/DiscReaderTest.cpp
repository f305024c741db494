// The table of contents and CD-TEXT of disc images made by the test, and the track list the
// disc gives.
#include "DiscReader.h"

#include "DiscImage.h"
#include "DiscTrackList.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

class DiscImageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const auto *info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path()
            / ("cdv-disc-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

struct ImageCase
{
    const char *name;
    std::string sheet;
    long sectors; // the .bin's length
    std::optional<std::string> title;
    std::vector<std::string> contents;
};

void PrintTo(const ImageCase &row, std::ostream *out)
{
    *out << row.name;
}

class DiscImageCaseTest : public ::testing::TestWithParam<ImageCase>
{
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path()
            / ("cdv-disc-" + std::string(GetParam().name) + "-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_P(DiscImageCaseTest, GivesTheTrackListOfItsAudioTracks)
{
    const ImageCase &row = GetParam();
    const fs::path cue = writeCueImage(dir, "disc", row.sheet, row.sectors);
    const ImportedTracks tracks = discTrackList(readDisc(cue.string()));
    EXPECT_EQ(tracks.title, row.title);
    EXPECT_THAT(tracks.contents, ElementsAreArray(row.contents));
}

// An enhanced CD: two audio tracks, then the data session, which starts 11 400 sectors after
// the audio session's lead-out.
const long kEnhancedDataStart = 75L * 200 + 11400;

INSTANTIATE_TEST_SUITE_P(
    Images, DiscImageCaseTest,
    ::testing::Values(
        ImageCase {"CdTextAlbum",
                   "PERFORMER \"The Band\"\nTITLE \"First Album\"\nFILE \"disc.bin\" BINARY\n"
                   "  TRACK 01 AUDIO\n    TITLE \"Opening\"\n    PERFORMER \"The Band\"\n"
                   "    INDEX 01 00:00:00\n"
                   "  TRACK 02 AUDIO\n    TITLE \"Second Song\"\n    INDEX 00 03:10:00\n"
                   "    INDEX 01 03:12:00\n"
                   "  TRACK 03 AUDIO\n    INDEX 01 05:00:00\n",
                   75L * 60 * 9,
                   "The Band - First Album",
                   {"1. Opening  3:12", "2. Second Song  1:48", "3. Track 3  4:00"}},
        ImageCase {"NoCdText",
                   "FILE \"disc.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
                   "  TRACK 02 AUDIO\n    INDEX 01 00:42:37\n",
                   75L * 100,
                   std::nullopt,
                   {"1. Track 1  0:42", "2. Track 2  0:58"}},
        // The tracks' performers differ: each line names its artist; no album artist.
        ImageCase {"Compilation",
                   "TITLE \"Hits\"\nFILE \"disc.bin\" BINARY\n"
                   "  TRACK 01 AUDIO\n    TITLE \"One\"\n    PERFORMER \"Ann\"\n"
                   "    INDEX 01 00:00:00\n"
                   "  TRACK 02 AUDIO\n    TITLE \"Two\"\n    PERFORMER \"Bob\"\n"
                   "    INDEX 01 01:00:00\n",
                   75L * 150,
                   "Hits",
                   {"1. Ann - One  1:00", "2. Bob - Two  1:30"}},
        ImageCase {"EnhancedCdDataTrackLast",
                   "TITLE \"Extra\"\nPERFORMER \"The Band\"\nFILE \"disc.bin\" BINARY\n"
                   "  TRACK 01 AUDIO\n    TITLE \"A\"\n    INDEX 01 00:00:00\n"
                   "  TRACK 02 AUDIO\n    TITLE \"B\"\n    INDEX 01 02:00:00\n"
                   "  TRACK 03 MODE1/2352\n    INDEX 01 "
                       + cueTime(kEnhancedDataStart) + "\n",
                   kEnhancedDataStart + 75L * 60,
                   "The Band - Extra",
                   {"1. A  2:00", "2. B  1:20"}},
        // libcdio reads a sheet's text as ISO-8859-1; a sheet in UTF-8 reads the same.
        ImageCase {"Latin1Sheet",
                   "TITLE \"\xC5ngstr\xF6m\"\nFILE \"disc.bin\" BINARY\n  TRACK 01 AUDIO\n"
                   "    TITLE \"Caf\xE9\"\n    INDEX 01 00:00:00\n",
                   75L * 10,
                   "Ångström",
                   {"1. Café  0:10"}},
        ImageCase {"Utf8Sheet",
                   "TITLE \"Ångström\"\nFILE \"disc.bin\" BINARY\n  TRACK 01 AUDIO\n"
                   "    TITLE \"Café\"\n    INDEX 01 00:00:00\n",
                   75L * 10,
                   "Ångström",
                   {"1. Café  0:10"}}));

TEST_F(DiscImageTest, ReadsTheTableOfContentsOfAnEnhancedCd)
{
    const fs::path cue
        = writeCueImage(dir, "disc",
                        "FILE \"disc.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
                        "  TRACK 02 MODE1/2352\n    INDEX 01 "
                            + cueTime(kEnhancedDataStart) + "\n",
                        kEnhancedDataStart + 300);
    const DiscContents disc = readDisc(cue.string());
    ASSERT_EQ(disc.tracks.size(), 2U);
    EXPECT_TRUE(disc.tracks[0].audio);
    EXPECT_FALSE(disc.tracks[1].audio);
    EXPECT_EQ(disc.tracks[1].start, kEnhancedDataStart);
    EXPECT_EQ(disc.leadOut, kEnhancedDataStart + 300);
    EXPECT_EQ(audioLeadOut(disc), kEnhancedDataStart - 11400);
}

TEST_F(DiscImageTest, ReadsACdrdaoTocFile)
{
    writeCueImage(dir, "audio", "", 75L * 90);
    const fs::path toc = dir / "disc.toc";
    std::ofstream(toc) << "CD_DA\nTRACK AUDIO\nFILE \"audio.bin\" 0 01:00:00\n"
                          "TRACK AUDIO\nFILE \"audio.bin\" 01:00:00 00:30:00\n";
    const ImportedTracks tracks = discTrackList(readDisc(toc.string()));
    EXPECT_THAT(tracks.contents, ElementsAreArray({"1. Track 1  1:00", "2. Track 2  0:30"}));
}

// CD-TEXT in a cdrdao .toc file, as libcdio's toc reader takes it: a CD_TEXT block before the
// first TRACK is the disc's, one after a TRACK line is that track's; "CD_TEXT {" and
// "LANGUAGE n {" open a block on their own line, "}" closes it; a field is its name, one space
// and the text in quotes. libcdio takes the text as ISO-8859-1; a file written in UTF-8 gives
// its text as it is, as a cue sheet does.
struct TocCase
{
    const char *name;
    std::string discText; // the disc's CD_TEXT block, or none
    std::vector<std::string> trackTexts; // each track's CD_TEXT block, or none
    std::optional<std::string> title;
    std::vector<std::string> contents;
    const char *error = nullptr; // the reader's message when the file cannot be read
};

void PrintTo(const TocCase &row, std::ostream *out)
{
    *out << row.name;
}

std::string tocText(const std::string &fields)
{
    return "CD_TEXT {\n  LANGUAGE_MAP { 0 : EN }\n  LANGUAGE 0 {\n" + fields + "  }\n}\n";
}

class TocCdTextTest : public DiscImageTest, public ::testing::WithParamInterface<TocCase>
{
};

TEST_P(TocCdTextTest, NamesTheDiscAndItsTracks)
{
    const TocCase &row = GetParam();
    writeCueImage(dir, "audio", "", 75L * 90);
    std::string toc = "CD_DA\n" + row.discText;
    const char *files[]
        = {"FILE \"audio.bin\" 0 01:00:00\n", "FILE \"audio.bin\" 01:00:00 00:30:00\n"};
    for (std::size_t n = 0; n < 2; ++n)
        toc += "TRACK AUDIO\n" + row.trackTexts[n] + files[n];
    const fs::path path = dir / "disc.toc";
    std::ofstream(path, std::ios::binary) << toc;
    if (row.error) {
        try {
            (void)readDisc(path.string());
            ADD_FAILURE() << "read";
        } catch (const DiscReadError &error) {
            EXPECT_THAT(error.what(), HasSubstr(row.error));
        }
        return;
    }
    const ImportedTracks tracks = discTrackList(readDisc(path.string()));
    EXPECT_EQ(tracks.title, row.title);
    EXPECT_THAT(tracks.contents, ElementsAreArray(row.contents));
}

INSTANTIATE_TEST_SUITE_P(
    Toc, TocCdTextTest,
    ::testing::Values(
        TocCase {"DiscAndTracks",
                 tocText("    TITLE \"First Album\"\n    PERFORMER \"The Band\"\n"),
                 {tocText("    TITLE \"Opening\"\n    PERFORMER \"The Band\"\n"),
                  tocText("    TITLE \"Closing\"\n")},
                 "The Band - First Album",
                 {"1. Opening  1:00", "2. Closing  0:30"}},
        TocCase {"TrackWithoutText",
                 tocText("    TITLE \"First Album\"\n    PERFORMER \"The Band\"\n"),
                 {tocText("    TITLE \"Opening\"\n"), ""},
                 "The Band - First Album",
                 {"1. Opening  1:00", "2. Track 2  0:30"}},
        // The tracks' performers differ: each line names its artist; no album artist.
        TocCase {"CompilationPerformers",
                 tocText("    TITLE \"Mixed\"\n"),
                 {tocText("    TITLE \"Opening\"\n    PERFORMER \"One\"\n"),
                  tocText("    TITLE \"Closing\"\n    PERFORMER \"Two\"\n")},
                 "Mixed",
                 {"1. One - Opening  1:00", "2. Two - Closing  0:30"}},
        TocCase {"Utf8Text",
                 tocText("    TITLE \"S\xC3\xA5nger\"\n    PERFORMER \"\xC3\x85sa\"\n"),
                 {tocText("    TITLE \"F\xC3\xB6rst\"\n"), ""},
                 "\xC3\x85sa - S\xC3\xA5nger",
                 {"1. F\xC3\xB6rst  1:00", "2. Track 2  0:30"}},
        TocCase {"Latin1Text",
                 tocText("    TITLE \"S\xE5nger\"\n    PERFORMER \"\xC5sa\"\n"),
                 {tocText("    TITLE \"F\xF6rst\"\n"), ""},
                 "\xC3\x85sa - S\xC3\xA5nger",
                 {"1. F\xC3\xB6rst  1:00", "2. Track 2  0:30"}},
        TocCase {"NoText", "", {"", ""}, std::nullopt, {"1. Track 1  1:00", "2. Track 2  0:30"}},
        // cdrdao writes the language map over three lines; libcdio takes only the line that
        // names it and refuses the "0 : EN" after it as an unknown word, and the whole file.
        TocCase {"LanguageMapOverLines",
                 "CD_TEXT {\n  LANGUAGE_MAP {\n    0 : EN\n  }\n  LANGUAGE 0 {\n"
                 "    TITLE \"First Album\"\n  }\n}\n",
                 {"", ""},
                 std::nullopt,
                 {},
                 "disc.toc is damaged, or a file it names is missing"}),
    [](const ::testing::TestParamInfo<TocCase> &info) { return std::string(info.param.name); });

// Each source that gives no table of contents is refused with a message that names it.
TEST_F(DiscImageTest, RefusesWhatIsNoDiscWithAClearMessage)
{
    const std::string good = "FILE \"disc.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n";
    struct Case
    {
        const char *name;
        std::function<fs::path()> make;
        const char *message;
    };
    const std::vector<Case> cases {
        {"a sheet without its .bin",
         [&] {
             fs::path cue = writeCueImage(dir, "lone", good, 100);
             fs::remove(dir / "lone.bin");
             return cue;
         },
         "lone.cue cannot be read: the sheet is damaged, or lone.bin is not beside it"},
        {"a sheet of nonsense",
         [&] { return writeCueImage(dir, "junk", std::string("\x01\x02 garbage\0\xFF", 12), 100); },
         "junk.cue cannot be read"},
        {"a sheet of data tracks only",
         [&] {
             return writeCueImage(dir, "data",
                                  "FILE \"data.bin\" BINARY\n  TRACK 01 MODE1/2352\n"
                                  "    INDEX 01 00:00:00\n",
                                  100);
         },
         "data.cue holds no audio tracks"},
        {"a file that is no image",
         [&] {
             std::ofstream(dir / "notes.txt") << "hello";
             return dir / "notes.txt";
         },
         "is neither a CD drive nor a disc image"},
        {"nothing at all", [&] { return dir / "missing.cue"; }, "no such drive or disc image"},
        {"a sheet too large to be one",
         [&] { return writeCueImage(dir, "huge", good + std::string(2 << 20, ' '), 100); },
         "huge.cue is too large"},
        {"a folder", [&] { return dir; }, "is neither a CD drive nor a disc image"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path source = c.make();
        try {
            (void)readDisc(source.string());
            ADD_FAILURE() << "read";
        } catch (const DiscReadError &error) {
            EXPECT_THAT(error.what(), HasSubstr(c.message));
        }
    }
}

// Lengths from the table as numbers: the next track's start, the lead-out, and for the last
// audio track of an enhanced CD the audio session's lead-out.
TEST(AudioTrackLengths, EndAtTheNextTrackOrTheAudioSessionsLeadOut)
{
    struct Case
    {
        const char *name;
        DiscContents disc;
        long audioEnd;
        std::vector<long long> lengths;
    };
    auto track = [](int number, long start, bool audio = true) {
        DiscTrack t;
        t.number = number;
        t.start = start;
        t.audio = audio;
        return t;
    };
    const std::vector<Case> cases {
        {"audio only", {{track(1, 0), track(2, 750)}, 2250, {}, {}}, 2250, {10000, 20000}},
        {"enhanced",
         {{track(1, 0), track(2, 750), track(3, 20000, false)}, 30000, {}, {}},
         20000 - 11400,
         {10000, (20000 - 11400 - 750) * 1000LL / 75}},
        // An image that leaves no gap before its data track: the audio ends where it starts.
        {"enhanced without the gap",
         {{track(1, 0), track(2, 3000, false)}, 4000, {}, {}},
         3000,
         {40000}},
        {"data first",
         {{track(1, 0, false), track(2, 7500), track(3, 9000)}, 9750, {}, {}},
         9750,
         {20000, 10000}},
        {"data only", {{track(1, 0, false)}, 9750, {}, {}}, 0, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(audioLeadOut(c.disc), c.audioEnd);
        EXPECT_EQ(audioTrackLengths(c.disc), c.lengths);
    }
}

} // namespace
