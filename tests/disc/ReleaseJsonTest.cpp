// MusicBrainz's answers about a disc mapped to releases and to the disc's track list.
#include "ReleaseJson.h"

#include "ReleaseAnswers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

const std::string kDiscId = "49HHV7Eb8UKF3aQiNmu1GR8vKTY-";

DiscContents twoTrackDisc()
{
    DiscContents disc;
    DiscTrack first;
    first.number = 1;
    DiscTrack second;
    second.number = 2;
    second.start = 75L * 60;
    disc.tracks = {first, second};
    disc.leadOut = 75L * 150;
    return disc;
}

const ReleaseFixture kAlbum {"11111111-1111-1111-1111-111111111111",
                             "First Album",
                             "The Band",
                             {{{kDiscId}, {"Opening", "Closing"}, {}, ""}}};

TEST(ReleaseJson, MapsTheReleaseMediumThatIsTheDisc)
{
    const std::vector<Release> releases = parseDiscIdAnswer(discAnswer({kAlbum}));
    ASSERT_EQ(releases.size(), 1U);
    const Release &release = releases[0];
    EXPECT_EQ(release.id, kAlbum.id);
    EXPECT_EQ(release.artist, "The Band");
    EXPECT_EQ(releaseSummary(release),
              "First Album - The Band (2001-05-04, GB, barcode 5012345678900, 1 disc)");
    // Lengths come from the disc, not from the catalogue.
    const ImportedTracks tracks = releaseTrackList(release, kDiscId, twoTrackDisc());
    EXPECT_EQ(tracks.title, "The Band - First Album");
    EXPECT_THAT(tracks.contents, ElementsAre("1. Opening  1:00", "2. Closing  1:30"));
}

// Of several media, the one MusicBrainz lists the disc ID for; else the one with as many
// tracks as the disc; else none.
TEST(ReleaseJson, FindsTheDiscAmongTheMedia)
{
    struct Case
    {
        const char *name;
        std::vector<MediumFixture> media;
        std::vector<std::string> lines; // empty: no medium is the disc
    };
    const std::vector<Case> cases {
        {"by disc ID",
         {{{"other"}, {"A", "B"}, {}, "One"}, {{kDiscId}, {"C", "D"}, {}, "Two"}},
         {"1. C  1:00", "2. D  1:30"}},
        {"by track count",
         {{{"other"}, {"A", "B", "X"}, {}, ""}, {{}, {"C", "D"}, {}, ""}},
         {"1. C  1:00", "2. D  1:30"}},
        {"none", {{{"other"}, {"A"}, {}, ""}}, {}},
        {"compilation",
         {{{kDiscId}, {"One", "Two"}, {"Ann", "Bob"}, ""}},
         {"1. Ann - One  1:00", "2. Bob - Two  1:30"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ReleaseFixture fixture = kAlbum;
        fixture.media = c.media;
        const std::vector<Release> releases = parseDiscIdAnswer(discAnswer({fixture}));
        ASSERT_EQ(releases.size(), 1U);
        if (c.lines.empty()) {
            EXPECT_EQ(discMedium(releases[0], kDiscId, twoTrackDisc()), nullptr);
            EXPECT_THROW(releaseTrackList(releases[0], kDiscId, twoTrackDisc()),
                         CatalogueAnswerError);
        } else {
            EXPECT_EQ(releaseTrackList(releases[0], kDiscId, twoTrackDisc()).contents, c.lines);
        }
    }
}

// An answer that is not what MusicBrainz gives is refused or read for what it holds; it never
// ends the program.
TEST(ReleaseJson, ReadsHostileAnswersSafely)
{
    struct Case
    {
        const char *name;
        std::string json;
        int releases; // -1: refused
    };
    const std::vector<Case> cases {
        {"not JSON", "<html>busy</html>", -1},
        {"cut short", discAnswer({kAlbum}).substr(0, 80), -1},
        {"no releases", R"({"id":"x"})", -1},
        {"releases not a list", R"({"releases":{"id":"x"}})", -1},
        {"an array", "[1,2]", -1},
        {"empty list", R"({"releases":[]})", 0},
        {"fields of other types",
         R"({"releases":[{"id":"a","title":5,"artist-credit":"x","media":[{"tracks":[{"title":null,"length":"9"}],"discs":7}]}]})",
         1},
        {"release without an ID", R"({"releases":[{"title":"x"}]})", 0},
        {"deep nesting", std::string(100000, '[') + std::string(100000, ']'), -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.releases < 0) {
            EXPECT_THROW(parseDiscIdAnswer(c.json), CatalogueAnswerError);
        } else {
            EXPECT_EQ(parseDiscIdAnswer(c.json).size(), static_cast<std::size_t>(c.releases));
        }
    }
    // A track without a title is named by its number, as a disc without CD-TEXT is.
    const std::vector<Release> odd = parseDiscIdAnswer(cases[6].json);
    DiscContents oneTrack = twoTrackDisc();
    oneTrack.tracks.pop_back();
    EXPECT_THAT(releaseTrackList(odd[0], kDiscId, oneTrack).contents,
                ElementsAre("1. Track 1  2:30"));
}

} // namespace
