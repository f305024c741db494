// cdvennix-cli import, run as a program on the track fixtures.
#include "CaseDesign.h"
#include "CliRun.h"
#include "CoverFixture.h"
#include "DesignFile.h"
#include "NamedRows.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/resource.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Runs cdvennix-cli import as a separate program on fixture tracks under CDV_TEST_DATA_DIR or on
// files a test writes, checking status, stderr, stdout and the design read back from out.vnx.
// ImportCliTest runs ImportCliCase rows: a row may make files in a fresh folder, '@' in its
// arguments becomes that folder, and its check sees the design or null on failure. Two plain tests
// cover a file size limit on the cover and the warning about lines that will not print.
// ImportFitCliTest checks how --fit shrinks the contents' type size. kTracks ends in a slash so
// fixture names can be appended directly.
const std::string kTracks = std::string(CDV_TEST_DATA_DIR) + "/tracks/";

// Reads a whole file in binary mode, so CRLF endings and picture bytes come back unchanged for
// byte-for-byte comparisons.
std::string readBytes(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// One import row: arguments, expected status and stderr, a check of the result and optional files
// to make first.
struct ImportCliCase
{
    const char *name;
    // Arguments after "import"; "@" is replaced by the test's folder.
    std::vector<std::string> arguments;
    int status;
    // Built into a std::string before use, so a row with an empty stderr gives "", not null.
    const char *errorText; // a part of stderr; empty: stderr is empty
    // Checks the written design (when status is 0; with a null design otherwise).
    std::function<void(const CaseDesign *, const fs::path &dir)> check;
    // Makes the files the row needs in the test's folder before the run.
    std::function<void(const fs::path &dir)> setUp = nullptr;
};

class ImportCliTest : public ::testing::TestWithParam<ImportCliCase>
{
protected:
    void SetUp() override
    {
        // Each row's folder is named after the row and the process ID, emptied in SetUp and
        // removed in TearDown.
        dir = fs::temp_directory_path()
            / ("cdv-cli-import-" + std::string(GetParam().name) + "-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Replaces the first '@' of each argument with the folder, so "@/out.vnx" becomes dir/out.vnx
    // and a lone "@" the folder itself; a second '@' in one argument stays as it is.
    CliRun run(std::vector<std::string> arguments)
    {
        for (std::string &argument : arguments) {
            if (const std::size_t at = argument.find('@'); at != std::string::npos)
                argument.replace(at, 1, dir.string());
        }
        arguments.insert(arguments.begin(), "import");
        return runCli(arguments);
    }

    fs::path dir;
};

TEST_P(ImportCliTest, WritesTheDesign)
{
    const ImportCliCase &c = GetParam();
    if (c.setUp)
        c.setUp(dir);
    const CliRun result = run(c.arguments);
    // ASSERT ends the test on a wrong status, so no later check runs against a design that may not
    // exist.
    ASSERT_EQ(result.status, c.status) << result.err;
    if (std::string(c.errorText).empty())
        EXPECT_EQ(result.err, "");
    else
        EXPECT_NE(result.err.find(c.errorText), std::string::npos) << result.err;
    if (c.status != 0) {
        // A failed import writes nothing, leaves no temporary file and warns of no lines that
        // will not print.
        EXPECT_EQ(result.err.find("will not print"), std::string::npos) << result.err;
        EXPECT_FALSE(fs::exists(dir / "out.vnx"));
        // rfind at position 0 matches only at the start of the name, so this flags any file under
        // dir whose name begins with .cdvennix-.
        for (const fs::directory_entry &entry : fs::recursive_directory_iterator(dir))
            EXPECT_EQ(entry.path().filename().string().rfind(".cdvennix-", 0), std::string::npos)
                << entry.path();
        // A failing row's check gets a null design and may only look at files.
        if (c.check)
            c.check(nullptr, dir);
        return;
    }
    CaseDesign design;
    readDesignFile(design, (dir / "out.vnx").string());
    // Called without a null test, so every row that expects status 0 must give a check.
    c.check(&design, dir);
}

void writeBytes(const fs::path &path, const std::string &bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// An album folder "album" in dir whose one file embeds the given picture as its cover.
void albumWithCover(const fs::path &dir, const std::string &picture, const char *mimeType)
{
    // The new album folder holds only this one MP3, so its embedded picture is the only cover
    // there.
    fs::create_directories(dir / "album");
    copyMp3WithCover(kTracks + "album/02-mp3.mp3", dir / "album/02-mp3.mp3", picture, mimeType);
}

// Bytes that are no picture, put where the cover would be written, so a failed run can be seen to
// leave them whole.
const std::string kOldCover = "the old cover";

// The album fixture's six tracks as the tool lists them; the accented first title shows that
// non-ASCII names come through intact.
const std::vector<std::string> kAlbumLines {"1. Café Ölund  0:01",  "2. MP3 Song  0:02",
                                            "3. Vorbis Song  0:03", "4. Opus Song  0:04",
                                            "5. AAC Song  0:05",    "6. WAV Song  0:01"};

// The lambda at the end names each row after its name field, so a failing row is reported by that
// name.
INSTANTIATE_TEST_SUITE_P(
    Import, ImportCliTest,
    ::testing::Values(
        ImportCliCase {"folder_into_a_new_design",
                       {kTracks + "album", "@/out.vnx"},
                       0,
                       "",
                       [](const CaseDesign *design, const fs::path &) {
                           const CaseDesign &d = *design;
                           EXPECT_EQ(d.title(), "The Testers - Fixture Album");
                           EXPECT_EQ(d.contents(), kAlbumLines);
                           // A folder with no cover picture gives a design with no picture, and a
                           // new design's folder contents are 10 points.
                           EXPECT_EQ(d.imagePlacement(), ImagePlacement::None);
                           EXPECT_EQ(d.style(TextSlot::FolderContents).size, 10);
                       }},
        ImportCliCase {"into_keeps_the_designs_styles",
                       {kTracks + "cue/album.cue", "@/out.vnx", "--into",
                        std::string(CDV_TEST_DATA_DIR) + "/render-picture.vnx"},
                       0,
                       "",
                       [](const CaseDesign *design, const fs::path &) {
                           const CaseDesign &d = *design;
                           // The given design is read on its own so its styles, background and
                           // picture can be compared with those written to out.
                           CaseDesign given;
                           readDesignFile(given,
                                          std::string(CDV_TEST_DATA_DIR) + "/render-picture.vnx");
                           EXPECT_EQ(d.title(), "Sheet Band - Sheet Album");
                           // The sheet has three tracks; only title and contents come from it, the
                           // rest from the given design.
                           EXPECT_EQ(d.contents().size(), 3U);
                           EXPECT_EQ(d.fields().styles, given.fields().styles);
                           EXPECT_EQ(d.folderBackground(), given.folderBackground());
                           EXPECT_EQ(d.imagePlacement(), given.imagePlacement());
                           EXPECT_EQ(d.imagePath(), given.imagePath());
                       }},
        ImportCliCase {"folder_cover_file_is_chosen",
                       {kTracks + "multidisc", "@/out.vnx"},
                       0,
                       "",
                       [](const CaseDesign *design, const fs::path &) {
                           const CaseDesign &d = *design;
                           // The folder's cover.jpg is chosen for the folder only; the expected
                           // path goes through lexically_normal, as the path the tool records is
                           // in normal form.
                           EXPECT_EQ(d.imagePlacement(), ImagePlacement::FolderOnly);
                           EXPECT_EQ(fs::path(d.imagePath()),
                                     fs::path(kTracks + "multidisc/cover.jpg").lexically_normal());
                           // A multi-disc folder opens its contents with a Disc 1 heading.
                           EXPECT_EQ(d.contents().front(), "Disc 1");
                       }},
        ImportCliCase {"extract_cover_writes_and_chooses_it",
                       {kTracks + "album", "@/out.vnx", "--extract-cover", "@/front.png"},
                       0,
                       "",
                       [](const CaseDesign *design, const fs::path &dir) {
                           const CaseDesign &d = *design;
                           EXPECT_EQ(d.imagePlacement(), ImagePlacement::FolderOnly);
                           EXPECT_EQ(d.imagePath(), (dir / "front.png").string());
                           // The file starts with the PNG signature, matching the .png name the
                           // row asked for.
                           EXPECT_EQ(readBytes(dir / "front.png").substr(0, 4), "\x89PNG");
                       }},
        ImportCliCase {"extract_cover_under_the_wrong_extension_is_refused",
                       {kTracks + "album", "@/out.vnx", "--extract-cover", "@/front.jpg"},
                       1,
                       "The embedded cover is a PNG picture: name the file .png",
                       nullptr},
        ImportCliCase {"extract_cover_without_one_is_refused",
                       {kTracks + "untagged", "@/out.vnx", "--extract-cover", "@/front.jpg"},
                       1,
                       "No embedded cover picture in ",
                       nullptr},
        ImportCliCase {"damaged_files_are_listed_and_the_rest_imported",
                       {kTracks + "damaged", "@/out.vnx"},
                       0,
                       "These files could not be read:\n02.flac\n04.mp3\n",
                       [](const CaseDesign *design, const fs::path &) {
                           const CaseDesign &d = *design;
                           // Two files in the folder cannot be read: status stays 0, stderr lists
                           // them, and only two lines are written.
                           EXPECT_EQ(d.contents().size(), 2U);
                       }},
        ImportCliCase {"folder_without_audio",
                       {kTracks + "nothing", "@/out.vnx"},
                       1,
                       "cdvennix-cli: No audio files in ",
                       nullptr},
        ImportCliCase {"cue_sheet_that_does_not_parse",
                       {kTracks + "cue/bad.cue", "@/out.vnx"},
                       1,
                       "cdvennix-cli: bad.cue, line 5: ",
                       nullptr},
        ImportCliCase {"into_a_folder_is_refused",
                       {kTracks + "album", "@/out.vnx", "--into", "@"},
                       1,
                       ": is a folder, not a design file",
                       nullptr},
        ImportCliCase {"into_with_a_bad_number_names_the_file_section_and_key",
                       {kTracks + "cue/album.cue", "@/out.vnx", "--into",
                        std::string(CDV_TEST_DATA_DIR) + "/render-bad-size.vnx"},
                       1,
                       "render-bad-size.vnx: [fcf] size: 'ten' is not a valid integer value",
                       nullptr},
        ImportCliCase {
            "into_keeps_foreign_sections_and_comments",
            {kTracks + "cue/album.cue", "@/out.vnx", "--into", "@/style.vnx"},
            0,
            "",
            [](const CaseDesign *design, const fs::path &dir) {
                // The comment, section and key that setUp wrote must reach out byte for byte, CRLF
                // endings included.
                EXPECT_EQ(design->title(), "Sheet Band - Sheet Album");
                const std::string bytes = readBytes(dir / "out.vnx");
                EXPECT_NE(bytes.find("; my comment\r\n[mine]\r\nfoo=bar\r\n"), std::string::npos)
                    << bytes;
            },
            [](const fs::path &dir) {
                // The given design has CRLF endings and a comment and a [mine] section ahead of
                // its [title].
                writeBytes(dir / "style.vnx",
                           "; my comment\r\n[mine]\r\nfoo=bar\r\n[title]\r\n"
                           "text=Old\r\n");
            }},
        ImportCliCase {"cover_same_as_out_is_refused",
                       {kTracks + "album", "@/same.png", "--extract-cover", "@/same.png"},
                       1,
                       "are the same file",
                       [](const CaseDesign *, const fs::path &dir) {
                           // The cover and the design share one path; the tool refuses before
                           // writing either, so nothing by that name appears.
                           EXPECT_FALSE(fs::exists(dir / "same.png"));
                       }},
        ImportCliCase {"cover_linked_to_out_not_there_yet_is_refused",
                       {kTracks + "album", "@/out.vnx", "--extract-cover", "@/link.png"},
                       1,
                       "are the same file",
                       nullptr,
                       [](const fs::path &dir) {
                           // link.png points at an out.vnx that does not exist yet, so the two are
                           // the same file only through the link, and the tool must still see
                           // that.
                           fs::create_symlink(dir / "out.vnx", dir / "link.png");
                       }},
        ImportCliCase {"cover_same_as_into_is_refused",
                       {kTracks + "album", "@/out.vnx", "--into", "@/style.png", "--extract-cover",
                        "@/style.png"},
                       1,
                       "are the same file",
                       [](const CaseDesign *, const fs::path &dir) {
                           // The given design, copied under a .png name, must be left exactly as
                           // copied.
                           EXPECT_EQ(readBytes(dir / "style.png"),
                                     readBytes(CDV_TEST_DATA_DIR "/new-design.vnx"));
                       },
                       [](const fs::path &dir) {
                           fs::copy_file(CDV_TEST_DATA_DIR "/new-design.vnx", dir / "style.png");
                       }},
        ImportCliCase {
            "failed_import_writes_no_cover",
            {kTracks + "album", "@/no-such-folder/out.vnx", "--extract-cover", "@/front.png"},
            1,
            "Unable to write to ",
            [](const CaseDesign *, const fs::path &dir) {
                // out.vnx lies in a folder that does not exist, so the design cannot be written,
                // and the cover must not appear either.
                EXPECT_FALSE(fs::exists(dir / "front.png"));
            }},
        ImportCliCase {"design_not_written_keeps_the_old_cover",
                       {kTracks + "album", "@/locked.vnx", "--extract-cover", "@/front.png"},
                       1,
                       "Unable to write to ",
                       [](const CaseDesign *, const fs::path &dir) {
                           // The old bytes at front.png must survive a design that could not be
                           // saved.
                           EXPECT_EQ(readBytes(dir / "front.png"), kOldCover);
                       },
                       [](const fs::path &dir) {
                           writeBytes(dir / "front.png", kOldCover);
                           // A design file the save may not replace.
                           writeBytes(dir / "locked.vnx", "");
                           // Read-only for its owner, so the tool's save cannot replace
                           // locked.vnx.
                           fs::permissions(dir / "locked.vnx", fs::perms::owner_read);
                       }},
        ImportCliCase {"embedded_cover_cut_short_is_not_written",
                       {"@/album", "@/out.vnx", "--extract-cover", "@/cover.jpg"},
                       1,
                       "cannot be used: Image file is not valid",
                       [](const CaseDesign *, const fs::path &dir) {
                           // The embedded picture is only the first 150 bytes of a real JPEG; the
                           // tool rejects it as invalid and writes no cover.
                           EXPECT_FALSE(fs::exists(dir / "cover.jpg"));
                       },
                       [](const fs::path &dir) {
                           albumWithCover(dir,
                                          readBytes(kTracks + "multidisc/cover.jpg").substr(0, 150),
                                          "image/jpeg");
                       }},
        ImportCliCase {"embedded_cover_too_large_is_not_written",
                       {"@/album", "@/out.vnx", "--extract-cover", "@/cover.png"},
                       1,
                       "cannot be used: Bitmap image is too large (30000 × 30000 pixels)",
                       [](const CaseDesign *, const fs::path &dir) {
                           // The embedded PNG declares 30000 × 30000 pixels; the tool refuses it
                           // on that size and writes no cover.
                           EXPECT_FALSE(fs::exists(dir / "cover.png"));
                       },
                       [](const fs::path &dir) {
                           albumWithCover(dir, pngHeaderOnly(30000, 30000), "image/png");
                       }},
        ImportCliCase {"more_tracks_than_a_design_holds_without_fit_warning",
                       {"@/many.m3u", "@/out.vnx"},
                       1,
                       "has more tracks than a design holds",
                       [](const CaseDesign *, const fs::path &) {},
                       [](const fs::path &dir) {
                           // The loop writes 1048577 entries, each an EXTINF line and a name; the
                           // run fails with status 1, and the shared failure checks confirm no
                           // "will not print" warning.
                           std::ofstream out(dir / "many.m3u", std::ios::binary);
                           for (int i = 0; i <= 1048576; ++i)
                               out << "#EXTINF:1,a\na\n";
                       }},
        ImportCliCase {
            "album_in_disc_folders_is_one_design",
            {kTracks + "albums/two-discs", "@/out.vnx"},
            0,
            "",
            [](const CaseDesign *design, const fs::path &) {
                // Two disc folders make one design: each disc gets a heading and numbering from 1,
                // and the cover comes from the album folder.
                EXPECT_EQ(design->title(), "The Pairs - Double Feature");
                EXPECT_EQ(design->contents(),
                          (std::vector<std::string> {
                              "Disc 1", "1. Disc 1 Song 1  0:01", "2. Disc 1 Song 2  0:01",
                              "Disc 2", "1. Disc 2 Song 1  0:01", "2. Disc 2 Song 2  0:01"}));
                EXPECT_EQ(fs::path(design->imagePath()),
                          fs::path(kTracks + "albums/two-discs/cover.jpg").lexically_normal());
            }},
        ImportCliCase {
            "titled_disc_folders_cover_of_the_first_disc",
            {kTracks + "albums/titled-discs", "@/out.vnx"},
            0,
            "",
            [](const CaseDesign *design, const fs::path &) {
                // A titled disc folder gives a heading such as "Disc 2: Live"; the cover is the
                // first disc's folder.png.
                EXPECT_EQ(design->contents(),
                          (std::vector<std::string> {"Disc 1", "1. Studio Opener  0:01",
                                                     "2. Studio Closer  0:01", "Disc 2: Live",
                                                     "1. Stage Opener  0:01"}));
                EXPECT_EQ(
                    fs::path(design->imagePath()),
                    fs::path(kTracks + "albums/titled-discs/Disc 1/folder.png").lexically_normal());
            }},
        ImportCliCase {"folder_of_several_albums_is_refused",
                       {"@/albums", "@/out.vnx"},
                       1,
                       "albums holds several albums: import one of them",
                       nullptr,
                       [](const fs::path &dir) {
                           // Two subfolders each hold a copy of the same FLAC, so the folder holds
                           // two albums and the import must fail.
                           for (const char *album : {"First", "Second"}) {
                               fs::create_directories(dir / "albums" / album);
                               fs::copy_file(kTracks + "albums/compilation/01.flac",
                                             dir / "albums" / album / "01.flac");
                           }
                       }},
        ImportCliCase {"compilation_lines_name_their_artists",
                       {kTracks + "albums/compilation", "@/out.vnx"},
                       0,
                       "",
                       [](const CaseDesign *design, const fs::path &) {
                           // Tracks by different artists put each artist in its line as the tag
                           // spells it, ALPHA included, and the title is the album name alone.
                           EXPECT_EQ(design->title(), "Mixed Bag");
                           EXPECT_EQ(design->contents(),
                                     (std::vector<std::string> {"1. Alpha - Morning  0:01",
                                                                "2. Beta Band - Noon  0:01",
                                                                "3. ALPHA - Night  0:01"}));
                       }},
        ImportCliCase {"various_artists_is_left_out_of_the_title",
                       {kTracks + "albums/various", "@/out.vnx"},
                       0,
                       "",
                       [](const CaseDesign *design, const fs::path &) {
                           // The title leaves the album artist out, while each line still names
                           // its track's artist.
                           EXPECT_EQ(design->title(), "Hits of the Year");
                           EXPECT_EQ(design->contents().front(), "1. Gamma - Summer  0:01");
                       }},
        ImportCliCase {"file_without_number_no_two_track_ones",
                       {kTracks + "albums/unnumbered", "@/out.vnx"},
                       0,
                       "",
                       [](const CaseDesign *design, const fs::path &) {
                           // The file without a track number comes last as number 4, so no two
                           // lines share number 1.
                           EXPECT_EQ(design->contents(),
                                     (std::vector<std::string> {
                                         "1. First Song  0:01", "2. Second Song  0:01",
                                         "3. Third Song  0:01", "4. 10 no tags at all  0:01"}));
                       }},
        ImportCliCase {"playlist_of_three_albums_named_after_its_file",
                       {kTracks + "albums/mixtape/Road Trip.m3u", "@/out.vnx"},
                       0,
                       "",
                       [](const CaseDesign *design, const fs::path &) {
                           // The title comes from the playlist's file name, and entries from three
                           // albums each name their artist.
                           EXPECT_EQ(design->title(), "Road Trip");
                           EXPECT_EQ(
                               design->contents(),
                               (std::vector<std::string> {"1. Beta Band - Noon  0:01",
                                                          "2. The Pairs - Disc 2 Song 1  0:01",
                                                          "3. Solo - Second Song  0:01"}));
                       }},
        ImportCliCase {"cue_compilation_by_track_performers",
                       {kTracks + "albums/cue/compilation.cue", "@/out.vnx"},
                       0,
                       "",
                       [](const CaseDesign *design, const fs::path &) {
                           // Per-track performers make a sheet a compilation too; the third line
                           // carries no length.
                           EXPECT_EQ(design->title(), "Sheet Hits");
                           EXPECT_EQ(design->contents(),
                                     (std::vector<std::string> {"1. Alpha - One  3:00",
                                                                "2. Beta Band - Two  3:30",
                                                                "3. ALPHA - Three"}));
                       }},
        ImportCliCase {"missing_out_name", {kTracks + "album"}, 2, "Usage: ", nullptr},
        ImportCliCase {
            "unknown_option", {kTracks + "album", "@/out.vnx", "--cover"}, 2, "Usage: ", nullptr}),
    [](const auto &info) { return std::string(info.param.name); });

// A cover past the file size limit (ulimit -f): the write fails, the old cover stays whole and
// no design is written.
TEST(ImportCliCoverTest, FileSizeLimitKeepsTheOldCover)
{
    // Its own folder per process ID; the old cover is written first so the limit can be seen to
    // leave it whole.
    const fs::path dir
        = fs::temp_directory_path() / ("cdv-cli-import-fsize-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    writeBytes(dir / "front.png", kOldCover);
    CliOptions options;
    // A limit of 16 bytes, soft and hard alike, for the tool's run; no PNG cover can be written in
    // full under it.
    options.childSetUp = [] {
        const rlimit limit {16, 16};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    };
    const CliRun run
        = runCli(std::vector<std::string> {"import", kTracks + "album", (dir / "out.vnx").string(),
                                           "--extract-cover", (dir / "front.png").string()},
                 options);
    EXPECT_EQ(run.status, 1) << run.err;
    // The message names the cover's path, so the cover's write is the one that failed.
    EXPECT_NE(run.err.find("Unable to write to " + (dir / "front.png").string()), std::string::npos)
        << run.err;
    EXPECT_EQ(readBytes(dir / "front.png"), kOldCover);
    EXPECT_FALSE(fs::exists(dir / "out.vnx"));
    // Listing the folder shows that no temporary file and no design were left beside front.png.
    std::vector<std::string> names;
    for (const fs::directory_entry &entry : fs::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string> {"front.png"});
    fs::remove_all(dir);
}

TEST(ImportCliLinesTest, SaysHowManyLinesWillNotPrint)
{
    const fs::path dir
        = fs::temp_directory_path() / ("cdv-cli-import-lines-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    {
        // 40 entries of 100 seconds each; the .flac files they name are never made.
        std::ofstream out(dir / "long.m3u");
        for (int i = 1; i <= 40; ++i)
            out << "#EXTINF:100,Song " << i << "\nsong" << i << ".flac\n";
    }
    const CliRun run = runCli(std::vector<std::string> {"import", (dir / "long.m3u").string(),
                                                        (dir / "out.vnx").string()});
    // Lines that do not fit are a warning on stderr, not a failure, so the status is 0.
    EXPECT_EQ(run.status, 0);
    const std::string &err = run.err;
    fs::remove_all(dir);
    EXPECT_NE(err.find(" lines of the contents will not print: the contents boxes are full."),
              std::string::npos)
        << err;
}

// One --fit row: how many playlist entries to write, options after SOURCE and OUT, and the
// expected status, stdout and stderr.
struct FitCliCase
{
    const char *name;
    int tracks;
    std::vector<std::string> options; // after SOURCE and OUT
    int status;
    // Standard output: "Contents set to N points so every line prints." with N for a fit that
    // found a size; else nothing.
    bool sizeFound;
    const char *errorText; // a part of stderr; empty: stderr is empty
};

// No shared state: each row makes and removes its own folder inside the test.
class ImportFitCliTest : public ::testing::TestWithParam<FitCliCase>
{
};

TEST_P(ImportFitCliTest, FitsTheContentsBeforeTheDesignIsWritten)
{
    const FitCliCase &c = GetParam();
    const fs::path dir = fs::temp_directory_path()
        / ("cdv-cli-import-fit-" + std::string(c.name) + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
        std::ofstream out(dir / "list.m3u");
        for (int i = 1; i <= c.tracks; ++i)
            out << "#EXTINF:100,Song " << i << "\nsong" << i << ".flac\n";
    }
    std::vector<std::string> arguments {"import", (dir / "list.m3u").string(),
                                        (dir / "out.vnx").string()};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    const CliRun run = runCli(arguments);
    CaseDesign design;
    // The design is read and the folder removed before any ASSERT, so an assertion that ends the
    // test early still leaves no folder behind.
    if (fs::exists(dir / "out.vnx"))
        readDesignFile(design, (dir / "out.vnx").string());
    fs::remove_all(dir);

    ASSERT_EQ(run.status, c.status) << run.err;
    if (std::string(c.errorText).empty())
        EXPECT_EQ(run.err, "");
    else
        EXPECT_NE(run.err.find(c.errorText), std::string::npos) << run.err;
    if (c.status != 0)
        return;
    // Both contents slots always get one size, fitted or not.
    const int size = design.style(TextSlot::FolderContents).size;
    EXPECT_EQ(design.style(TextSlot::CaseContents).size, size);
    // No size found: nothing on stdout, and the contents keep the default 10 points.
    if (!c.sizeFound) {
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(size, 10);
        return;
    }
    // A fit only lowers the contents below 10, names the new size on stdout and leaves the folder
    // title at 18 points.
    EXPECT_LT(size, 10);
    EXPECT_EQ(run.out,
              "Contents set to " + std::to_string(size) + " points so every line prints.\n");
    EXPECT_EQ(design.style(TextSlot::FolderTitle).size, 18);
}

// 25 entries overflow at 10 points and fit smaller; without --fit only the warning appears; 3
// entries already fit; 40 overflow even at 8 points, so --fit warns and keeps 10; --fit twice is a
// usage error with status 2.
INSTANTIATE_TEST_SUITE_P(
    Import, ImportFitCliTest,
    ::testing::Values(
        FitCliCase {"lines_that_will_not_print_are_fitted", 25, {"--fit"}, 0, true, ""},
        FitCliCase {
            "without_fit_nothing_changes", 25, {}, 0, false, " of the contents will not print"},
        FitCliCase {"every_line_prints_already", 3, {"--fit"}, 0, false, ""},
        FitCliCase {"even_8_points_leave_lines_out",
                    40,
                    {"--fit"},
                    0,
                    false,
                    "lines of the contents will not print: the contents boxes are full.\n"
                    "Even at 8 points, "},
        FitCliCase {"fit_given_twice", 25, {"--fit", "--fit"}, 2, false, "Usage: "}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
