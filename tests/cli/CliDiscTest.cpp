// cdvennix-cli read-disc, run as a program on disc images the test makes.
#include "CaseDesign.h"
#include "CliRun.h"
#include "DesignFile.h"
#include "DiscImage.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

const std::string kSheet = "PERFORMER \"The Band\"\nTITLE \"First Album\"\n"
                           "FILE \"disc.bin\" BINARY\n"
                           "  TRACK 01 AUDIO\n    TITLE \"Opening\"\n    INDEX 01 00:00:00\n"
                           "  TRACK 02 AUDIO\n    TITLE \"Closing\"\n    INDEX 01 01:00:00\n";

class ReadDiscCliTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const auto *info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path()
            / ("cdv-cli-disc-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        image = writeCueImage(dir, "disc", kSheet, 75 * 150).string();
        out = (dir / "out.vnx").string();
    }
    void TearDown() override { fs::remove_all(dir); }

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
    const CliRun run = readDisc({image, out});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    CaseDesign design;
    readDesignFile(design, out);
    EXPECT_EQ(design.title, "The Band - First Album");
    EXPECT_THAT(design.contents, ElementsAre("1. Opening  1:00", "2. Closing  1:30"));
}

// --into keeps what the given design holds besides the title and contents.
TEST_F(ReadDiscCliTest, PutsTheTracksIntoAGivenDesign)
{
    const std::string given = (dir / "given.vnx").string();
    std::ofstream(given) << "[title]\ntitle=Old\nkeep=me\n[cont]\nline0=old line\n";
    const CliRun run = readDisc({image, out, "--into", given});
    ASSERT_EQ(run.status, 0) << run.err;
    CaseDesign design;
    readDesignFile(design, out);
    EXPECT_EQ(design.title, "The Band - First Album");
    EXPECT_THAT(design.contents, ElementsAre("1. Opening  1:00", "2. Closing  1:30"));
    std::ifstream in(out);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_THAT(text, HasSubstr("keep=me"));
}

// A source that is no disc changes nothing: the design it would have replaced stays as it was.
TEST_F(ReadDiscCliTest, ADamagedImageChangesNothing)
{
    std::ofstream(out) << "[title]\ntitle=Mine\n";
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
    for (const std::vector<std::string> &arguments : std::vector<std::vector<std::string>> {
             {}, {image, out, "extra"}, {image, out, "--into"}, {image, out, "--unknown"}}) {
        const CliRun run = readDisc(arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_THAT(run.err, HasSubstr("Usage: cdvennix-cli read-disc"));
        EXPECT_FALSE(fs::exists(out));
    }
}

} // namespace
