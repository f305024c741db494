// cdvennix-cli import, run as a program on the track fixtures.
#include "CaseDesign.h"
#include "CliRun.h"
#include "DesignFile.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

const std::string kTracks = std::string(CDV_TEST_DATA_DIR) + "/tracks/";

std::string readBytes(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

struct ImportCliCase
{
    const char *name;
    // Arguments after "import"; "@" is replaced by the test's folder.
    std::vector<std::string> arguments;
    int status;
    const char *errorText; // a part of stderr; empty: stderr is empty
    // Checks the written design (only when status is 0).
    std::function<void(const CaseDesign &, const fs::path &dir)> check;
};

void PrintTo(const ImportCliCase &row, std::ostream *out)
{
    *out << row.name;
}

class ImportCliTest : public ::testing::TestWithParam<ImportCliCase>
{
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path()
            / ("cdv-cli-import-" + std::string(GetParam().name) + "-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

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
    const CliRun result = run(c.arguments);
    ASSERT_EQ(result.status, c.status) << result.err;
    if (std::string(c.errorText).empty())
        EXPECT_EQ(result.err, "");
    else
        EXPECT_NE(result.err.find(c.errorText), std::string::npos) << result.err;
    if (c.status != 0) {
        EXPECT_FALSE(fs::exists(dir / "out.vnx"));
        return;
    }
    CaseDesign design;
    readDesignFile(design, (dir / "out.vnx").string());
    c.check(design, dir);
}

const std::vector<std::string> kAlbumLines {"1. Café Ölund  0:01",  "2. MP3 Song  0:02",
                                            "3. Vorbis Song  0:03", "4. Opus Song  0:04",
                                            "5. AAC Song  0:05",    "6. WAV Song  0:01"};

INSTANTIATE_TEST_SUITE_P(
    Import, ImportCliTest,
    ::testing::Values(
        ImportCliCase {"folder_into_a_new_design",
                       {kTracks + "album", "@/out.vnx"},
                       0,
                       "",
                       [](const CaseDesign &d, const fs::path &) {
                           EXPECT_EQ(d.title, "The Testers - Fixture Album");
                           EXPECT_EQ(d.contents, kAlbumLines);
                           EXPECT_EQ(d.imagePlacement, ImagePlacement::None);
                           EXPECT_EQ(d.style(TextSlot::FolderContents).size, 10);
                       }},
        ImportCliCase {"into_keeps_the_designs_styles",
                       {kTracks + "cue/album.cue", "@/out.vnx", "--into",
                        std::string(CDV_TEST_DATA_DIR) + "/render-picture.vnx"},
                       0,
                       "",
                       [](const CaseDesign &d, const fs::path &) {
                           CaseDesign given;
                           readDesignFile(given,
                                          std::string(CDV_TEST_DATA_DIR) + "/render-picture.vnx");
                           EXPECT_EQ(d.title, "Sheet Band - Sheet Album");
                           EXPECT_EQ(d.contents.size(), 3U);
                           EXPECT_EQ(d.styles, given.styles);
                           EXPECT_EQ(d.folderBackground, given.folderBackground);
                           EXPECT_EQ(d.imagePlacement, given.imagePlacement);
                           EXPECT_EQ(d.imagePath, given.imagePath);
                       }},
        ImportCliCase {"folder_cover_file_is_chosen",
                       {kTracks + "multidisc", "@/out.vnx"},
                       0,
                       "",
                       [](const CaseDesign &d, const fs::path &) {
                           EXPECT_EQ(d.imagePlacement, ImagePlacement::FolderOnly);
                           EXPECT_EQ(fs::path(d.imagePath),
                                     fs::path(kTracks + "multidisc/cover.jpg").lexically_normal());
                           EXPECT_EQ(d.contents.front(), "Disc 1");
                       }},
        ImportCliCase {"extract_cover_writes_and_chooses_it",
                       {kTracks + "album", "@/out.vnx", "--extract-cover", "@/front.png"},
                       0,
                       "",
                       [](const CaseDesign &d, const fs::path &dir) {
                           EXPECT_EQ(d.imagePlacement, ImagePlacement::FolderOnly);
                           EXPECT_EQ(d.imagePath, (dir / "front.png").string());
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
                       [](const CaseDesign &d, const fs::path &) {
                           EXPECT_EQ(d.contents.size(), 2U);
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
        ImportCliCase {"missing_out_name", {kTracks + "album"}, 2, "Usage: ", nullptr},
        ImportCliCase {
            "unknown_option", {kTracks + "album", "@/out.vnx", "--cover"}, 2, "Usage: ", nullptr}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ImportCliLinesTest, SaysHowManyLinesWillNotPrint)
{
    const fs::path dir
        = fs::temp_directory_path() / ("cdv-cli-import-lines-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    {
        std::ofstream out(dir / "long.m3u");
        for (int i = 1; i <= 40; ++i)
            out << "#EXTINF:100,Song " << i << "\nsong" << i << ".flac\n";
    }
    const CliRun run = runCli(std::vector<std::string> {"import", (dir / "long.m3u").string(),
                                                        (dir / "out.vnx").string()});
    EXPECT_EQ(run.status, 0);
    const std::string &err = run.err;
    fs::remove_all(dir);
    EXPECT_NE(err.find(" lines of the contents will not print: the contents boxes are full."),
              std::string::npos)
        << err;
}

} // namespace
