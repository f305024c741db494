#include "TrackImport.h"

#include "AudioTags.h"

#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <optional>

namespace {

using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

const std::string kData = std::string(CDV_TEST_DATA_DIR) + "/tracks/";

struct TagCase
{
    const char *name;
    const char *file;
    const char *title;
    const char *album;
    int track;
    int seconds;
};

void PrintTo(const TagCase &row, std::ostream *out)
{
    *out << row.name;
}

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
    ASSERT_GE(tags->lengthMs, 0);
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
    EXPECT_FALSE(readAudioFileTags(kData + "damaged/02.flac"));
    EXPECT_FALSE(readAudioFileTags(kData + "damaged/04.mp3"));
    EXPECT_FALSE(readAudioFileTags(kData + "damaged/no-such-file.flac"));
    EXPECT_FALSE(readAudioFileTags(kData + "damaged"));
}

struct CoverCase
{
    const char *name;
    const char *file;
    const char *extension; // empty: no embedded cover
};

void PrintTo(const CoverCase &row, std::ostream *out)
{
    *out << row.name;
}

class EmbeddedCoverTest : public ::testing::TestWithParam<CoverCase>
{
};

TEST_P(EmbeddedCoverTest, FindsTheFrontCoverInTheTags)
{
    const CoverCase &c = GetParam();
    const std::optional<EmbeddedCover> cover = findEmbeddedCover({kData + c.file});
    if (std::string(c.extension).empty()) {
        EXPECT_FALSE(cover);
        return;
    }
    ASSERT_TRUE(cover);
    EXPECT_EQ(cover->extension, c.extension);
    EXPECT_EQ(pictureExtensionOf(cover->bytes), c.extension);
}

INSTANTIATE_TEST_SUITE_P(
    EachFormat, EmbeddedCoverTest,
    ::testing::Values(CoverCase {"flac_picture_block", "album/01-flac.flac", "png"},
                      CoverCase {"mp3_apic", "album/02-mp3.mp3", "jpg"},
                      CoverCase {"vorbis_metadata_block_picture", "album/03-vorbis.ogg", "jpg"},
                      CoverCase {"opus_metadata_block_picture", "album/04-opus.opus", "png"},
                      CoverCase {"m4a_covr", "album/05-aac.m4a", "jpg"},
                      CoverCase {"wav_without_picture", "album/06-wave.wav", ""},
                      CoverCase {"damaged_file", "damaged/02.flac", ""},
                      CoverCase {"missing_file", "album/none.flac", ""}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(EmbeddedCoverTest, TakesTheFirstFileThatHasOne)
{
    const auto cover = findEmbeddedCover(
        {kData + "album/06-wave.wav", kData + "album/02-mp3.mp3", kData + "album/01-flac.flac"});
    ASSERT_TRUE(cover);
    EXPECT_EQ(cover->extension, "jpg");
}

struct ImportCase
{
    const char *name;
    const char *source;
    std::optional<std::string> title;
    std::vector<std::string> contents;
    std::vector<std::string> unreadable;
    const char *coverFile; // file name, or empty
};

void PrintTo(const ImportCase &row, std::ostream *out)
{
    *out << row.name;
}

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
                    ""}),
    [](const auto &info) { return std::string(info.param.name); });

struct ErrorCase
{
    const char *name;
    const char *source;
    const char *message;
};

void PrintTo(const ErrorCase &row, std::ostream *out)
{
    *out << row.name;
}

class ImportErrorTest : public ::testing::TestWithParam<ErrorCase>
{
};

TEST_P(ImportErrorTest, SaysWhy)
{
    const ErrorCase &c = GetParam();
    try {
        importTracks(kData + c.source);
        FAIL() << "no error";
    } catch (const TrackImportError &e) {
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
        EXPECT_EQ(std::string(e.what()), "No audio files in " + kData + "nothing");
    }
}

TEST(ImportTest, UnreadableFilesMakeOneMessage)
{
    EXPECT_EQ(unreadableFilesMessage({}), "");
    EXPECT_EQ(unreadableFilesMessage({"02.flac", "04.mp3"}),
              "These files could not be read:\n02.flac\n04.mp3");
}

TEST(ImportTest, KindOfSourceByDiskAndName)
{
    EXPECT_EQ(trackSourceKind(kData + "album"), TrackSourceKind::Folder);
    EXPECT_EQ(trackSourceKind(kData + "cue/album.cue"), TrackSourceKind::CueSheet);
    EXPECT_EQ(trackSourceKind("/x/List.M3U"), TrackSourceKind::Playlist);
    EXPECT_EQ(trackSourceKind("/x/list.m3u8"), TrackSourceKind::Playlist);
    EXPECT_EQ(trackSourceKind("/x/design.vnx"), TrackSourceKind::None);
}

} // namespace
