/*
 * Tests the track import code against fixture files under CDV_TEST_DATA_DIR and against layouts
 * built in temporary folders. Tag reading and cover finding are checked once per audio format.
 * importTracks is checked for title, contents lines, unreadable files, cover file and the notes it
 * adds when limits cut a folder or list short. Error cases match the TrackImportError text.
 * Smaller helpers get table-driven cases of their own. The last test watches a copied album with
 * inotify to show that importing and taking its cover write nothing.
 */
#include "TrackImport.h"

#include "AudioTags.h"
#include "NamedRows.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <sstream>
#include <sys/inotify.h>
#include <unistd.h>

namespace {

using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

// The trailing slash lets each test append a relative fixture path directly.
const std::string kData = std::string(CDV_TEST_DATA_DIR) + "/tracks/";

// Builds a string by concatenating piece the given number of times; zero times gives an empty
// string.
std::string repeated(const std::string &piece, std::size_t times)
{
    std::string text;
    for (std::size_t i = 0; i < times; ++i)
        text += piece;
    return text;
}

// A design file gives back 2047 characters of a value: "1. " and "  2:05" take 9 of them, the
// "…" one.
const std::string kLongTitleLine = "1. " + repeated("é", 2037) + "…  2:05";
// Counted the same way as kLongTitleLine: "Band - " is 7 characters, plus 2039 'A's and one "…",
// which makes 2047.
const std::string kLongAlbumTitle = "Band - " + repeated("A", 2039) + "…";

struct TagCase
{
    const char *name;
    const char *file;
    const char *title;
    const char *album;
    // 0 means the file carries no track number, as in the untagged MP3 case.
    int track;
    // The expected length in whole seconds, rounded to the nearest second.
    int seconds;
};

class AudioTagsTest : public ::testing::TestWithParam<TagCase>
{
};

TEST_P(AudioTagsTest, ReadsTitleAlbumTrackAndLength)
{
    const TagCase &c = GetParam();
    const std::optional<AudioFileTags> tags = readAudioFileTags(kData + c.file);
    ASSERT_TRUE(tags);
    EXPECT_EQ(tags->title, c.title);
    EXPECT_EQ(tags->album, c.album);
    EXPECT_EQ(tags->track, c.track);
    // Checking for a non-negative length first keeps the rounding below meaningful.
    ASSERT_GE(tags->lengthMs, 0);
    // Adding 500 before the integer division rounds to the nearest second. For example, 1499 ms
    // gives 1 and 1500 ms gives 2.
    EXPECT_EQ((tags->lengthMs + 500) / 1000, c.seconds);
}

INSTANTIATE_TEST_SUITE_P(
    EachFormat, AudioTagsTest,
    ::testing::Values(
        TagCase {"flac", "album/01-flac.flac", "Café Ölund", "Fixture Album", 1, 1},
        TagCase {"mp3_id3v2", "album/02-mp3.mp3", "MP3 Song", "Fixture Album", 2, 2},
        TagCase {"ogg_vorbis", "album/03-vorbis.ogg", "Vorbis Song", "Fixture Album", 3, 3},
        TagCase {"opus", "album/04-opus.opus", "Opus Song", "Fixture Album", 4, 4},
        TagCase {"m4a_aac", "album/05-aac.m4a", "AAC Song", "Fixture Album", 5, 5},
        TagCase {"wav_riff_info", "album/06-wave.wav", "WAV Song", "Fixture Album", 6, 1},
        TagCase {"mp3_untagged", "untagged/First Thing.mp3", "", "", 0, 1}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(AudioTagsTest, DamagedOrMissingFilesGiveNothing)
{
    // A damaged FLAC, a damaged MP3, a missing path and a folder must all give an empty optional
    // rather than throw.
    EXPECT_FALSE(readAudioFileTags(kData + "damaged/02.flac"));
    EXPECT_FALSE(readAudioFileTags(kData + "damaged/04.mp3"));
    EXPECT_FALSE(readAudioFileTags(kData + "damaged/no-such-file.flac"));
    EXPECT_FALSE(readAudioFileTags(kData + "damaged"));
}

struct CoverCase
{
    const char *name;
    const char *file;
    // An empty extension means the case expects no cover at all.
    const char *extension; // empty: no embedded cover
};

class EmbeddedCoverTest : public ::testing::TestWithParam<CoverCase>
{
};

TEST_P(EmbeddedCoverTest, FindsTheFrontCoverInTheTags)
{
    const CoverCase &c = GetParam();
    // The brace list passes a one-file list. A damaged or missing file must give no cover rather
    // than an error.
    const std::optional<EmbeddedCover> cover = findEmbeddedCover({kData + c.file});
    if (std::string(c.extension).empty()) {
        EXPECT_FALSE(cover);
        return;
    }
    ASSERT_TRUE(cover);
    EXPECT_EQ(cover->extension, c.extension);
    // The stored extension must also match what pictureExtensionOf derives from the picture bytes.
    EXPECT_EQ(pictureExtensionOf(cover->bytes), c.extension);
}

INSTANTIATE_TEST_SUITE_P(
    EachFormat, EmbeddedCoverTest,
    ::testing::Values(
        CoverCase {"flac_picture_block", "album/01-flac.flac", "png"},
        CoverCase {"mp3_apic", "album/02-mp3.mp3", "jpg"},
        CoverCase {"vorbis_metadata_block_picture", "album/03-vorbis.ogg", "jpg"},
        CoverCase {"opus_metadata_block_picture", "album/04-opus.opus", "png"},
        CoverCase {"m4a_covr", "album/05-aac.m4a", "jpg"},
        CoverCase {"wav_without_picture", "album/06-wave.wav", ""},
        CoverCase {"damaged_file", "damaged/02.flac", ""},
        CoverCase {"missing_file", "album/none.flac", ""},
        // The front cover is taken however many pictures come before it.
        CoverCase {"flac_back_cover_before_front", "albums/covers/back-then-front.flac", "png"},
        CoverCase {"mp3_back_cover_before_front", "albums/covers/back-then-front.mp3", "png"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(EmbeddedCoverTest, TakesTheFirstFileThatHasOne)
{
    // The WAV has no cover, the MP3 has a JPEG and the FLAC has a PNG. Getting "jpg" shows that
    // list order decides: the first file that has a cover wins.
    const auto cover = findEmbeddedCover(
        {kData + "album/06-wave.wav", kData + "album/02-mp3.mp3", kData + "album/01-flac.flac"});
    ASSERT_TRUE(cover);
    EXPECT_EQ(cover->extension, "jpg");
}

struct ImportCase
{
    const char *name;
    const char *source;
    // std::nullopt means no album title could be formed, as for untagged files or a playlist
    // without album tags.
    std::optional<std::string> title;
    std::vector<std::string> contents;
    // File names of sources that could not be read, in the order importTracks reports them.
    std::vector<std::string> unreadable;
    // Only the file name is compared, so the fixture's absolute location does not matter. An empty
    // path has an empty filename, which matches the "" of cases without a cover.
    const char *coverFile; // file name, or empty
};

class ImportTest : public ::testing::TestWithParam<ImportCase>
{
};

TEST_P(ImportTest, GivesTitleAndContentsLines)
{
    const ImportCase &c = GetParam();
    const ImportedTracks tracks = importTracks(kData + c.source);
    EXPECT_EQ(tracks.title, c.title);
    EXPECT_THAT(tracks.contents, ElementsAreArray(c.contents));
    EXPECT_THAT(tracks.unreadable, ElementsAreArray(c.unreadable));
    EXPECT_EQ(std::filesystem::path(tracks.coverFile).filename().string(), c.coverFile);
}

// The expected lines show the rules, for example: numbers come from tags or names, so skipped
// damaged files leave gaps (1, 3). A track longer than an hour prints as h:mm:ss. A CUE track
// whose audio is missing has no time. Titles over 2047 characters end in "…" but keep their time.
INSTANTIATE_TEST_SUITE_P(
    Sources, ImportTest,
    ::testing::Values(
        ImportCase {"folder_one_file_a_format",
                    "album",
                    "The Testers - Fixture Album",
                    {"1. Café Ölund  0:01", "2. MP3 Song  0:02", "3. Vorbis Song  0:03",
                     "4. Opus Song  0:04", "5. AAC Song  0:05", "6. WAV Song  0:01"},
                    {},
                    ""},
        ImportCase {"folder_on_two_discs_by_disc_track_not_name",
                    "multidisc",
                    "Band - Double",
                    {"Disc 1", "1. First Disc Opener  0:01", "2. First Disc Closer  0:01", "Disc 2",
                     "1. Second Disc Opener  0:01", "2. Second Disc Closer  0:01"},
                    {},
                    "cover.jpg"},
        ImportCase {"folder_without_tags_by_file_name_title_left",
                    "untagged",
                    std::nullopt,
                    {"1. First Thing  0:01", "2. Second Thing  1:01"},
                    {},
                    ""},
        ImportCase {"folder_with_damaged_files_skips_them",
                    "damaged",
                    std::nullopt,
                    {"1. Good One  0:01", "3. Good Two  0:01"},
                    {"02.flac", "04.mp3"},
                    ""},
        ImportCase {"cue_with_its_audio_file",
                    "cue/album.cue",
                    "Sheet Band - Sheet Album",
                    {"1. Opening  0:03", "2. Middle Ünïcode  0:04", "3. Last  0:03"},
                    {},
                    ""},
        ImportCase {"cue_without_its_audio_file_last_length_left_out",
                    "cue/missing.cue",
                    "Solo - Missing",
                    {"1. Here  1:30", "2. gone"},
                    {},
                    ""},
        ImportCase {"cue_with_two_file_lines_measures_within_each_file",
                    "cue/twofiles.cue",
                    "Two Files",
                    {"1. A1  0:04", "2. A2  0:06", "3. B1  0:01", "4. B2  0:05"},
                    {},
                    ""},
        ImportCase {"cue_in_windows_1252",
                    "cue/cp1252.cue",
                    "Mötley - Café",
                    {"1. À la claire fontaine"},
                    {},
                    ""},
        ImportCase {"m3u_with_extinf",
                    "playlist/with-info.m3u",
                    "The Testers - Fixture Album",
                    {"1. Custom Title  2:05", "2. Stream Without Length", "3. Long One  1:02:05"},
                    {},
                    ""},
        ImportCase {"m3u8_without_extinf_from_tags",
                    "playlist/plain.m3u8",
                    "The Testers - Fixture Album",
                    {"1. Café Ölund  0:01", "2. Opus Song  0:04"},
                    {"not-there.mp3"},
                    ""},
        ImportCase {"m3u_in_windows_1252",
                    "playlist/latin1.m3u",
                    std::nullopt,
                    {"1. Français  1:01"},
                    {},
                    ""},
        ImportCase {"cue_in_utf16_little_endian_with_crlf",
                    "cue/utf16le.cue",
                    "Solo - Missing",
                    {"1. Hére  1:30", "2. gone"},
                    {},
                    ""},
        ImportCase {"cue_in_utf16_big_endian",
                    "cue/utf16be.cue",
                    "Solo - Missing",
                    {"1. Hére  1:30", "2. gone"},
                    {},
                    ""},
        ImportCase {"cue_with_cr_only_line_ends",
                    "cue/cr-only.cue",
                    "Solo - Missing",
                    {"1. Hére  1:30", "2. gone"},
                    {},
                    ""},
        ImportCase {"m3u8_in_utf16_little_endian",
                    "playlist/utf16le.m3u8",
                    "The Testers - Fixture Album",
                    {"1. Cüstom Title  2:05", "2. Stream Without Length", "3. Long One  1:02:05"},
                    {},
                    ""},
        ImportCase {"m3u_with_cr_only_line_ends",
                    "playlist/cr-only.m3u",
                    "The Testers - Fixture Album",
                    {"1. Custom Title  2:05", "2. Stream Without Length", "3. Long One  1:02:05"},
                    {},
                    ""},
        ImportCase {"m3u_title_over_2047_characters_keeps_its_time",
                    "playlist/long-title.m3u",
                    std::nullopt,
                    {kLongTitleLine},
                    {},
                    ""},
        ImportCase {"cue_album_title_over_2047_characters_is_shortened",
                    "cue/long-album.cue",
                    kLongAlbumTitle,
                    {"1. Only  1:00", "2. gone"},
                    {},
                    ""},
        ImportCase {"disc_folders_cd1_cd2_make_one_album",
                    "albums/two-discs",
                    "The Pairs - Double Feature",
                    {"Disc 1", "1. Disc 1 Song 1  0:01", "2. Disc 1 Song 2  0:01", "Disc 2",
                     "1. Disc 2 Song 1  0:01", "2. Disc 2 Song 2  0:01"},
                    {},
                    "cover.jpg"},
        ImportCase {"disc_folder_title_and_cover_of_the_first_disc",
                    "albums/titled-discs",
                    "The Pairs - Studio and Stage",
                    {"Disc 1", "1. Studio Opener  0:01", "2. Studio Closer  0:01", "Disc 2: Live",
                     "1. Stage Opener  0:01"},
                    {},
                    "folder.png"},
        ImportCase {"file_without_number_orders_the_folder_by_name",
                    "albums/unnumbered",
                    "Solo - Loose Ends",
                    {"1. First Song  0:01", "2. Second Song  0:01", "3. Third Song  0:01",
                     "4. 10 no tags at all  0:01"},
                    {},
                    ""},
        ImportCase {
            "compilation_without_album_artist",
            "albums/compilation",
            "Mixed Bag",
            {"1. Alpha - Morning  0:01", "2. Beta Band - Noon  0:01", "3. ALPHA - Night  0:01"},
            {},
            ""},
        ImportCase {"compilation_by_various_artists",
                    "albums/various",
                    "Hits of the Year",
                    {"1. Gamma - Summer  0:01", "2. Delta - Winter  0:01"},
                    {},
                    ""},
        ImportCase {"one_artist_in_two_letter_cases_is_no_compilation",
                    "albums/same-artist",
                    "The Band - One Band",
                    {"1. Up  0:01", "2. Down  0:01"},
                    {},
                    ""},
        ImportCase {"playlist_of_three_albums_titled_after_its_file",
                    "albums/mixtape/Road Trip.m3u",
                    "Road Trip",
                    {"1. Beta Band - Noon  0:01", "2. The Pairs - Disc 2 Song 1  0:01",
                     "3. Solo - Second Song  0:01"},
                    {},
                    ""},
        ImportCase {"cue_compilation_by_track_performers",
                    "albums/cue/compilation.cue",
                    "Sheet Hits",
                    {"1. Alpha - One  3:00", "2. Beta Band - Two  3:30", "3. ALPHA - Three"},
                    {},
                    ""},
        ImportCase {"cue_restarting_track_numbers_numbered_by_place",
                    "albums/cue/restarting.cue",
                    "Restarter - Counting Again",
                    {"1. First", "2. Second", "3. Third"},
                    {},
                    ""}),
    [](const auto &info) { return std::string(info.param.name); });

struct ErrorCase
{
    const char *name;
    const char *source;
    const char *message;
};

class ImportErrorTest : public ::testing::TestWithParam<ErrorCase>
{
};

TEST_P(ImportErrorTest, SaysWhy)
{
    const ErrorCase &c = GetParam();
    try {
        importTracks(kData + c.source);
        // Reached only if importTracks returns normally; any exception other than TrackImportError
        // leaves the test as an error.
        FAIL() << "no error";
    } catch (const TrackImportError &e) {
        // HasSubstr is used because the messages start with the absolute source path, which
        // depends on where the fixtures are.
        EXPECT_THAT(e.what(), HasSubstr(c.message));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sources, ImportErrorTest,
    ::testing::Values(ErrorCase {"folder_without_audio", "nothing", "No audio files in "},
                      ErrorCase {"cue_that_does_not_parse", "cue/bad.cue",
                                 "bad.cue, line 5: INDEX is not of the form INDEX nn mm:ss:ff"},
                      ErrorCase {"missing_source", "no-such-album", "Cannot open file "},
                      ErrorCase {"file_of_another_kind", "multidisc/notes.txt", "is not a folder"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ImportErrorTest, FolderWithoutAudioNamesTheFolder)
{
    try {
        importTracks(kData + "nothing");
        FAIL() << "no error";
    } catch (const TrackImportError &e) {
        // Here the whole message is compared, so the full folder path must follow the fixed text
        // exactly.
        EXPECT_EQ(std::string(e.what()), "No audio files in " + kData + "nothing");
    }
}

// Albums laid out in a temporary folder, each file a copy of one untagged second of audio
// (its line is its file name), a ".txt" name a file of text.
struct LayoutCase
{
    const char *name;
    std::vector<std::string> files;
    std::vector<std::string> contents;
    // The expected message is built by replacing "%s" with the temporary folder's path, because
    // that path is known only at run time.
    std::string error; // "%s" for the folder; empty: imported
};

class FolderLayoutTest : public ::testing::TestWithParam<LayoutCase>
{
protected:
    void SetUp() override
    {
        // The case name and process id make each folder distinct. remove_all clears what a crashed
        // earlier run may have left behind.
        dir = std::filesystem::temp_directory_path()
            / ("cdv-import-layout-" + std::string(GetParam().name) + "-"
               + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        for (const std::string &file : GetParam().files) {
            const std::filesystem::path path = dir / file;
            std::filesystem::create_directories(path.parent_path());
            // Any other name gets a copy of the same untagged one-second FLAC, so each contents
            // line is the file's stem followed by "0:01".
            if (path.extension() == ".txt")
                std::ofstream(path) << "notes\n";
            else
                std::filesystem::copy_file(kData + "albums/unnumbered/10 no tags at all.flac",
                                           path);
        }
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::filesystem::path dir;
};

TEST_P(FolderLayoutTest, ImportsOneAlbumOrSaysWhyNot)
{
    const LayoutCase &c = GetParam();
    if (c.error.empty()) {
        EXPECT_THAT(importTracks(dir.string()).contents, ElementsAreArray(c.contents));
        return;
    }
    std::string message = c.error;
    // Assumes every error text contains "%s". find returns npos otherwise, and replace would throw
    // std::out_of_range.
    message.replace(message.find("%s"), 2, dir.string());
    try {
        importTracks(dir.string());
        FAIL() << "imported";
    } catch (const TrackImportError &e) {
        EXPECT_EQ(std::string(e.what()), message);
    }
}

// Disc folders sort by their number, not their name: CD10 comes after CD2 and cd1 first, whatever
// the case. Audio two levels down is not found. Audio beside disc folders makes the album and the
// disc folder is ignored.
INSTANTIATE_TEST_SUITE_P(
    Folders, FolderLayoutTest,
    ::testing::Values(
        LayoutCase {"disc_numbers_order_the_discs",
                    {"CD10/x.flac", "CD2/y.flac", "cd1/z.flac"},
                    {"Disc 1", "1. z  0:01", "Disc 2", "1. y  0:01", "Disc 10", "1. x  0:01"},
                    ""},
        LayoutCase {"folder_without_audio_beside_the_discs_is_passed_over",
                    {"Disc 1/a.flac", "Disk 2: Bonus/b.flac", "Scans/back.txt", "notes.txt"},
                    {"Disc 1", "1. a  0:01", "Disc 2: Bonus", "1. b  0:01"},
                    ""},
        LayoutCase {"own_audio_files_are_the_album", {"a.flac", "CD1/b.flac"}, {"1. a  0:01"}, ""},
        LayoutCase {
            "one_disc_folder", {"CD1/a.flac", "CD1/b.flac"}, {"1. a  0:01", "2. b  0:01"}, ""},
        LayoutCase {"untagged_files_in_natural_order",
                    {"2 b.flac", "10 c.flac", "1 a.flac"},
                    {"1. 1 a  0:01", "2. 2 b  0:01", "3. 10 c  0:01"},
                    ""},
        LayoutCase {"disc_folder_beside_another_album",
                    {"CD1/a.flac", "Bonus/b.flac"},
                    {},
                    "%s holds several albums: import one of them"},
        LayoutCase {"two_albums",
                    {"Album A/a.flac", "Album B/b.flac"},
                    {},
                    "%s holds several albums: import one of them"},
        LayoutCase {"audio_only_deeper_down", {"Album/Disc 1/a.flac"}, {}, "No audio files in %s"},
        LayoutCase {"no_audio_at_all", {"Scans/back.txt"}, {}, "No audio files in %s"}),
    [](const auto &info) { return std::string(info.param.name); });

struct DiscNameCase
{
    const char *name;
    const char *folder;
    // std::nullopt means the name is not taken as a disc folder; number and title are then not
    // checked.
    std::optional<int> number;
    const char *title;
};

class DiscFolderNameTest : public ::testing::TestWithParam<DiscNameCase>
{
};

TEST_P(DiscFolderNameTest, NumberAndTitle)
{
    const DiscNameCase &c = GetParam();
    const std::optional<DiscFolderName> disc = discFolderName(c.folder);
    ASSERT_EQ(disc.has_value(), c.number.has_value());
    if (disc) {
        EXPECT_EQ(disc->number, *c.number);
        EXPECT_EQ(disc->title, c.title);
    }
}

// The cases show what counts as a disc folder. The prefix is CD, Disc or Disk in any case,
// optionally followed by a space and a number with leading zeros allowed. A title may follow after
// " - ", ": " or a space. A dash without spaces, a longer word, another word, or an over-long
// number gives no disc.
INSTANTIATE_TEST_SUITE_P(
    Names, DiscFolderNameTest,
    ::testing::Values(DiscNameCase {"cd_number", "CD1", 1, ""},
                      DiscNameCase {"disc_space_number", "Disc 1", 1, ""},
                      DiscNameCase {"lower_case", "disc2", 2, ""},
                      DiscNameCase {"disk", "DISK 3", 3, ""},
                      DiscNameCase {"title_after_dash", "CD 1 - Title", 1, "Title"},
                      DiscNameCase {"title_after_colon", "Disc 2: Live", 2, "Live"},
                      DiscNameCase {"title_after_space", "disc 4 Unplugged Set", 4,
                                    "Unplugged Set"},
                      DiscNameCase {"leading_zero", "CD01", 1, ""},
                      DiscNameCase {"no_number", "CD", std::nullopt, ""},
                      DiscNameCase {"word_goes_on", "Discography 1", std::nullopt, ""},
                      DiscNameCase {"dash_without_spaces", "Disc 1-Live", std::nullopt, ""},
                      DiscNameCase {"another_word", "Bonus 2", std::nullopt, ""},
                      DiscNameCase {"number_too_long", "CD123456", std::nullopt, ""}),
    [](const auto &info) { return std::string(info.param.name); });

// An audio file picked on its own stands for its album: the folder above a disc folder when
// that folder is an album of discs.
TEST(ImportTest, AudioFileStandsForItsAlbum)
{
    EXPECT_EQ(albumFolderOf(kData + "albums/two-discs/CD2/01 Disc 2 Song 1.flac"),
              kData + "albums/two-discs");
    EXPECT_EQ(albumFolderOf(kData + "albums/titled-discs/Disc 2 - Live/01.flac"),
              kData + "albums/titled-discs");
    EXPECT_EQ(albumFolderOf(kData + "albums/unnumbered/1 First Song.flac"),
              kData + "albums/unnumbered");

    // A disc folder inside a folder with audio files of its own is an album of its own.
    const std::filesystem::path dir = std::filesystem::temp_directory_path()
        / ("cdv-import-album-of-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "CD1");
    std::filesystem::copy_file(kData + "albums/unnumbered/10 no tags at all.flac", dir / "a.flac");
    std::filesystem::copy_file(kData + "albums/unnumbered/10 no tags at all.flac",
                               dir / "CD1/b.flac");
    // The folder is computed while the files still exist, then the folder is removed. The check
    // that follows compares strings only.
    const std::string folder = albumFolderOf((dir / "CD1/b.flac").string());
    std::filesystem::remove_all(dir);
    EXPECT_EQ(folder, (dir / "CD1").string());
}

TEST(ImportTest, UnreadableFilesMakeOneMessage)
{
    // An empty list gives an empty message, not a heading with no names.
    EXPECT_EQ(unreadableFilesMessage({}), "");
    EXPECT_EQ(unreadableFilesMessage({"02.flac", "04.mp3"}),
              "These files could not be read:\n02.flac\n04.mp3");
    // Twenty names at most, then the count of the rest.
    std::vector<std::string> many;
    std::string named = "These files could not be read:";
    for (int i = 1; i <= 23; ++i) {
        many.push_back(std::to_string(i) + ".mp3");
        if (i <= 20)
            named += "\n" + many.back();
    }
    // 23 names: the first 20 are listed and the remaining 3 are counted.
    EXPECT_EQ(unreadableFilesMessage(many), named + "\nand 3 more");
    many.resize(20);
    // Exactly 20 names are listed in full with no "and 0 more" line.
    EXPECT_EQ(unreadableFilesMessage(many), named);
}

// Lists beyond the bounds of a list, made in a temporary folder: each is refused with its
// reason before it is parsed or its files are looked at.
struct BoundCase
{
    const char *name;
    const char *fileName;
    // Writes the list file to the given path before importTracks runs.
    std::function<void(const std::filesystem::path &)> write;
    const char *message;
};

class ImportBoundTest : public ::testing::TestWithParam<BoundCase>
{
protected:
    void SetUp() override
    {
        dir = std::filesystem::temp_directory_path()
            / ("cdv-import-bound-" + std::string(GetParam().name) + "-"
               + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::filesystem::path dir;
};

TEST_P(ImportBoundTest, RefusesTheList)
{
    const BoundCase &c = GetParam();
    const std::filesystem::path list = dir / c.fileName;
    c.write(list);
    try {
        importTracks(list.string());
        FAIL() << "imported";
    } catch (const TrackImportError &e) {
        // The expected text is the list's path immediately followed by the reason.
        EXPECT_THAT(e.what(), HasSubstr(list.string() + c.message));
    }
}

// A file of that many bytes, all of them holes: the size alone refuses it.
void writeSparse(const std::filesystem::path &path, std::uintmax_t bytes)
{
    // A newline is written first so the file exists. resize_file then extends it to the requested
    // size without writing the rest.
    std::ofstream(path).put('\n');
    std::filesystem::resize_file(path, bytes);
}

void writeRepeated(const std::filesystem::path &path, const std::string &head,
                   const std::string &line, std::size_t times)
{
    std::ofstream out(path, std::ios::binary);
    out << head;
    // Writes 4096 copies of the line per call, then the remainder one copy at a time. For example,
    // 4194305 lines are 1024 blocks plus 1 line.
    const std::string block = repeated(line, 4096);
    for (std::size_t i = 0; i < times / 4096; ++i)
        out << block;
    for (std::size_t i = 0; i < times % 4096; ++i)
        out << line;
}

// 64 MiB is 67108864 bytes, so this is one byte over.
constexpr std::uintmax_t kOver64Mb = std::uintmax_t {64} * 1024 * 1024 + 1;

INSTANTIATE_TEST_SUITE_P(
    Lists, ImportBoundTest,
    ::testing::Values(
        BoundCase {"cue_over_64_mb", "big.cue",
                   [](const std::filesystem::path &p) { writeSparse(p, kOver64Mb); },
                   " is too large: a CUE sheet or playlist holds at most 64 MB"},
        BoundCase {"playlist_over_64_mb", "big.m3u8",
                   [](const std::filesystem::path &p) { writeSparse(p, kOver64Mb); },
                   " is too large: a CUE sheet or playlist holds at most 64 MB"},
        BoundCase {"cue_over_4194304_lines_of_cr", "lines.cue",
                   [](const std::filesystem::path &p) {
                       // Each lone CR counts as a line end, so 4194305 CRs exceed the 4194304-line
                       // limit without a single LF.
                       writeRepeated(p, "", "\r", std::size_t {4} * 1048576 + 1);
                   },
                   " has too many lines: a CUE sheet or playlist holds at most 4194304 lines"},
        BoundCase {"playlist_over_4194304_lines", "lines.m3u",
                   [](const std::filesystem::path &p) {
                       // "#" lines add no tracks, so only the line limit can refuse this file.
                       writeRepeated(p, "", "#\n", std::size_t {4} * 1048576 + 1);
                   },
                   " has too many lines: a CUE sheet or playlist holds at most 4194304 lines"},
        BoundCase {"playlist_with_more_tracks_than_a_design_holds", "many.m3u",
                   [](const std::filesystem::path &p) { writeRepeated(p, "", "x.mp3\n", 1048577); },
                   " has more tracks than a design holds: at most 1048576 contents lines"}),
    [](const auto &info) { return std::string(info.param.name); });

// A folder beyond the bounds of a folder import (made small here) is imported as far as the
// bounds go, and the import says where it stopped.
struct FolderBoundCase
{
    const char *name;
    // Designated initializers set one limit; TrackImportLimits {} keeps all defaults.
    TrackImportLimits limits;
    // The expected count of contents lines, disc heading lines included.
    std::size_t lines;
    const char *note;
};

class FolderBoundTest : public ::testing::TestWithParam<FolderBoundCase>
{
};

TEST_P(FolderBoundTest, ImportsUpToTheBoundAndSaysSo)
{
    const FolderBoundCase &c = GetParam();
    const std::filesystem::path dir = std::filesystem::temp_directory_path()
        / ("cdv-import-folder-" + std::string(c.name) + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // These four fixture files carry tags that place them on two discs, so the import adds disc
    // heading lines.
    for (const char *name : {"a.flac", "b.flac", "c.flac", "d.flac"})
        std::filesystem::copy_file(kData + "multidisc/" + name, dir / name);
    const ImportedTracks tracks = importTracks(dir.string(), c.limits);
    // The folder is removed before checking; tracks already holds everything the checks need.
    std::filesystem::remove_all(dir);
    EXPECT_EQ(tracks.contents.size(), c.lines);
    if (std::string(c.note).empty())
        EXPECT_TRUE(tracks.notes.empty());
    else
        EXPECT_THAT(tracks.notes, ElementsAreArray({dir.string() + c.note}));
}

INSTANTIATE_TEST_SUITE_P(
    Folders, FolderBoundTest,
    ::testing::Values(
        // Four files on two discs: six lines with the disc lines.
        FolderBoundCase {"within_the_bounds", TrackImportLimits {}, 6, ""},
        // a.flac and b.flac lie on different discs.
        FolderBoundCase {"audio_files_beyond_the_bound", TrackImportLimits {.audioFiles = 2}, 4,
                         " has more than 2 audio files: only the first 2 by name were "
                         "imported."},
        FolderBoundCase {"entries_beyond_the_bound", TrackImportLimits {.folderEntries = 3},
                         // Any three of the four files lie on both discs.
                         5, " has more than 3 entries: only the first 3 were looked at."}),
    [](const auto &info) { return std::string(info.param.name); });

// A list reads each audio file once, and no more of them than its bound; the tracks past the
// bound keep their place, named by their files.
TEST(ImportTest, ListReadsEachFileOnceAndStopsAtTheBound)
{
    const std::filesystem::path dir = std::filesystem::temp_directory_path()
        / ("cdv-import-list-reads-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::filesystem::path list = dir / "list.m3u";
    // The MP3 is listed twice and the Opus file once, so three tracks name two distinct files.
    std::ofstream(list) << kData << "album/02-mp3.mp3\n"
                        << kData << "album/02-mp3.mp3\n"
                        << kData << "album/04-opus.opus\n";

    const ImportedTracks all = importTracks(list.string());
    EXPECT_THAT(all.contents,
                ElementsAreArray({"1. MP3 Song  0:02", "2. MP3 Song  0:02", "3. Opus Song  0:04"}));
    // audioFiles lists each file once, in first-seen order, even though the MP3 gives two tracks.
    EXPECT_THAT(all.audioFiles,
                ElementsAreArray({kData + "album/02-mp3.mp3", kData + "album/04-opus.opus"}));
    EXPECT_TRUE(all.notes.empty());

    const ImportedTracks bounded = importTracks(list.string(), TrackImportLimits {.audioFiles = 1});
    std::filesystem::remove_all(dir);
    EXPECT_THAT(bounded.contents,
                ElementsAreArray({"1. MP3 Song  0:02", "2. MP3 Song  0:02", "3. 04-opus"}));
    EXPECT_THAT(
        bounded.notes,
        ElementsAreArray(
            {list.string() + " names more than 1 audio files: only the first 1 were read."}));
}

TEST(ImportTest, KindOfSourceByDiskAndName)
{
    EXPECT_EQ(trackSourceKind(kData + "album"), TrackSourceKind::Folder);
    EXPECT_EQ(trackSourceKind(kData + "cue/album.cue"), TrackSourceKind::CueSheet);
    // /x does not exist, so the playlist kind must come from the extension alone, matched
    // regardless of letter case.
    EXPECT_EQ(trackSourceKind("/x/List.M3U"), TrackSourceKind::Playlist);
    EXPECT_EQ(trackSourceKind("/x/list.m3u8"), TrackSourceKind::Playlist);
    // An unrelated extension gives None.
    EXPECT_EQ(trackSourceKind("/x/design.vnx"), TrackSourceKind::None);
}

std::string fileBytes(const std::filesystem::path &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    // Streams the whole file into the string, so the comparison covers every byte, including any
    // beyond the tags.
    bytes << in.rdbuf();
    return bytes.str();
}

// Music players and indexers watch an album for files closed after writing: reading its tags,
// lengths and cover opens every file for reading only and leaves each byte as it was.
TEST(ImportTest, ReadsTheAlbumWithoutOpeningAFileForWriting)
{
    const std::filesystem::path dir = std::filesystem::temp_directory_path()
        / ("cdv-import-read-only-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // Without the recursive option this copies the folder's top-level files. The size check below
    // confirms all six arrived.
    std::filesystem::copy(kData + "album", dir);
    std::map<std::string, std::string> before;
    for (const auto &entry : std::filesystem::directory_iterator(dir))
        before[entry.path().filename().string()] = fileBytes(entry.path());
    ASSERT_EQ(before.size(), 6U);

    // Non-blocking mode makes read return -1 once no events are queued, which ends the loop below
    // instead of waiting.
    const int watcher = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watcher, 0);
    // The watch is added after the copy, so copying makes no events. IN_CLOSE_WRITE fires on
    // closing a file opened for writing even if nothing changed; IN_MODIFY fires on writes;
    // IN_ATTRIB fires on changes to metadata such as timestamps.
    ASSERT_GE(::inotify_add_watch(watcher, dir.c_str(), IN_CLOSE_WRITE | IN_MODIFY | IN_ATTRIB), 0);

    const ImportedTracks tracks = importTracks(dir.string());
    const std::optional<EmbeddedCover> cover = findEmbeddedCover(tracks.audioFiles);

    std::vector<std::string> written;
    alignas(inotify_event) char buffer[4096];
    for (ssize_t got; (got = ::read(watcher, buffer, sizeof buffer)) > 0;) {
        for (ssize_t at = 0; at < got;) {
            inotify_event event {};
            // Events are a fixed header followed by len bytes of name. Copying the header out
            // avoids reading it in place at an offset that may be unaligned.
            std::memcpy(&event, buffer + at, sizeof event);
            const char *name = buffer + at + static_cast<ssize_t>(sizeof event);
            // An event on the watched folder itself has no name; it is recorded as "" so it still
            // fails the check.
            written.emplace_back(event.len > 0 ? name : "");
            // Moves past the header and its padded name to the next event in the buffer.
            at += static_cast<ssize_t>(sizeof event + event.len);
        }
    }
    ::close(watcher);
    std::map<std::string, std::string> after;
    for (const auto &entry : std::filesystem::directory_iterator(dir))
        after[entry.path().filename().string()] = fileBytes(entry.path());
    std::filesystem::remove_all(dir);

    EXPECT_EQ(tracks.contents.size(), 6U);
    EXPECT_TRUE(tracks.unreadable.empty());
    ASSERT_TRUE(cover);
    EXPECT_EQ(cover->extension, "png");
    EXPECT_THAT(written, ::testing::IsEmpty());
    // Byte comparison catches any change made without an open for writing being reported, and any
    // change made outside the watch.
    EXPECT_TRUE(after == before);
}

} // namespace
