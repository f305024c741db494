/*
 * Tests how droppedFileKind sorts a dropped path into a design, a picture, a track source or
 * other, from its extension and from what is actually on disk. Each row makes one kind of
 * filesystem entry under a per-process temporary folder and then asks for the kind of that path.
 * As the rows expect, extensions match regardless of case, a design must be a regular file reached
 * directly or through a link, a folder is a track source whatever its name, and a missing entry, a
 * fifo or a broken link is other.
 */
#include "DroppedFile.h"

#include "NamedRows.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

enum class Made { File, Folder, Fifo, LinkToFile, BrokenLink, Nothing };

struct DropCase
{
    const char *name;
    const char *fileName;
    Made made;
    DroppedFileKind kind;
};

class DroppedFileKindTest : public testing::TestWithParam<DropCase>
{
protected:
    void SetUp() override
    {
        // The process id keeps separate test processes out of each other's folder; TearDown
        // removes the folder and everything made in it after each row.
        dir_ = fs::temp_directory_path() / ("cdv-drop-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST_P(DroppedFileKindTest, TakesDesignsPicturesAndTrackSourcesByNameAndKind)
{
    const DropCase &c = GetParam();
    const fs::path path = dir_ / c.fileName;
    switch (c.made) {
    case Made::File:
        // Written through a temporary stream, which closes at the end of the statement, before the
        // kind is asked.
        std::ofstream(path) << "[title]\n";
        break;
    case Made::Folder:
        fs::create_directory(path);
        break;
    case Made::Fifo:
        // ASSERT leaves the test if the fifo cannot be made, rather than asking about a missing
        // path.
        ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
        break;
    case Made::LinkToFile:
        // The target has no extension, so the Design answer must come from the link's own name and
        // the target being a regular file.
        std::ofstream(dir_ / "target") << "[title]\n";
        fs::create_symlink(dir_ / "target", path);
        break;
    case Made::BrokenLink:
        // Points at a name never created, so the link exists but leads nowhere.
        fs::create_symlink(dir_ / "gone", path);
        break;
    case Made::Nothing:
        break;
    }
    EXPECT_EQ(droppedFileKind(path.string()), c.kind);
}

// Only bmp, png, jpg and jpeg names are pictures here, a gif is other, and a file named just vnx
// has no extension and is other.
INSTANTIATE_TEST_SUITE_P(
    DroppedFile, DroppedFileKindTest,
    testing::Values(
        DropCase {"design", "album.vnx", Made::File, DroppedFileKind::Design},
        DropCase {"design_upper_case", "ALBUM.VNX", Made::File, DroppedFileKind::Design},
        DropCase {"design_through_a_link", "album.vnx", Made::LinkToFile, DroppedFileKind::Design},
        DropCase {"picture", "cover.bmp", Made::File, DroppedFileKind::Picture},
        DropCase {"picture_mixed_case", "Cover.Bmp", Made::File, DroppedFileKind::Picture},
        DropCase {"png_picture", "cover.png", Made::File, DroppedFileKind::Picture},
        DropCase {"jpeg_picture", "folder.jpg", Made::File, DroppedFileKind::Picture},
        DropCase {"jpeg_picture_long_extension", "Front.JPEG", Made::File,
                  DroppedFileKind::Picture},
        DropCase {"gif_is_no_picture", "cover.gif", Made::File, DroppedFileKind::Other},
        DropCase {"folder", "Low", Made::Folder, DroppedFileKind::TrackSource},
        DropCase {"folder_named_like_a_design", "old.vnx", Made::Folder,
                  DroppedFileKind::TrackSource},
        DropCase {"cue_sheet", "album.cue", Made::File, DroppedFileKind::TrackSource},
        DropCase {"playlist", "album.m3u", Made::File, DroppedFileKind::TrackSource},
        DropCase {"utf8_playlist_upper_case", "ALBUM.M3U8", Made::File,
                  DroppedFileKind::TrackSource},
        DropCase {"text_file", "notes.txt", Made::File, DroppedFileKind::Other},
        DropCase {"no_extension", "vnx", Made::File, DroppedFileKind::Other},
        DropCase {"missing_design", "gone.vnx", Made::Nothing, DroppedFileKind::Other},
        DropCase {"fifo_named_like_a_design", "pipe.vnx", Made::Fifo, DroppedFileKind::Other},
        DropCase {"broken_link", "album.vnx", Made::BrokenLink, DroppedFileKind::Other}),
    [](const testing::TestParamInfo<DropCase> &info) { return std::string(info.param.name); });

} // namespace
