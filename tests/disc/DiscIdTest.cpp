// A disc's table of contents as MusicBrainz counts it, and the disc ID computed from it.
#include "DiscId.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

DiscTrack track(int number, long start, bool audio = true)
{
    DiscTrack t;
    t.number = number;
    t.start = start;
    t.audio = audio;
    return t;
}

// The published algorithm, written out: SHA-1 of the first and last track numbers as two
// upper-case hex digits each and the 100 offsets (lead-out first, 0 for absent tracks) as
// eight each, in the Base64 alphabet with "+", "/" and "=" written ".", "_" and "-".
std::string discIdByHand(const MusicBrainzToc &toc)
{
    char buffer[16];
    std::string text;
    std::snprintf(buffer, sizeof buffer, "%02X", toc.first);
    text += buffer;
    std::snprintf(buffer, sizeof buffer, "%02X", toc.last);
    text += buffer;
    for (long offset : toc.offsets) {
        std::snprintf(buffer, sizeof buffer, "%08lX", offset);
        text += buffer;
    }
    QByteArray id
        = QCryptographicHash::hash(QByteArray::fromStdString(text), QCryptographicHash::Sha1)
              .toBase64();
    id.replace('+', '.').replace('/', '_').replace('=', '-');
    return id.toStdString();
}

TEST(MusicBrainzToc, CountsTheAudioSessionWithTheLeadIn)
{
    struct Case
    {
        const char *name;
        DiscContents disc;
        int first;
        int last;
        std::vector<long> offsets; // [0] lead-out, then the tracks from first on
    };
    const std::vector<Case> cases {
        {"audio only",
         {{track(1, 0), track(2, 15213), track(3, 32164)}, 95312, {}, {}},
         1,
         3,
         {95462, 150, 15363, 32314}},
        // The data track after the audio is not counted; the audio session ends 11 400 sectors
        // before it.
        {"enhanced CD",
         {{track(1, 0), track(2, 20000), track(3, 60000, false)}, 90000, {}, {}},
         1,
         2,
         {60000 - 11400 + 150, 150, 20150}},
        // A data track before the audio is a track of the disc like any other.
        {"data first",
         {{track(1, 0, false), track(2, 30000), track(3, 40000)}, 50000, {}, {}},
         1,
         3,
         {50150, 150, 30150, 40150}},
        {"numbers from 3",
         {{track(3, 0), track(4, 1000)}, 5000, {}, {}},
         3,
         4,
         {5150, 0, 0, 150, 1150}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const MusicBrainzToc toc = musicBrainzToc(c.disc);
        EXPECT_EQ(toc.first, c.first);
        EXPECT_EQ(toc.last, c.last);
        EXPECT_EQ(toc.offsets[0], c.offsets[0]);
        for (std::size_t n = 1; n < c.offsets.size(); ++n)
            EXPECT_EQ(toc.offsets[n], c.offsets[n]) << "track " << n;
        for (std::size_t n = c.offsets.size(); n < toc.offsets.size(); ++n)
            EXPECT_EQ(toc.offsets[n], 0) << "track " << n;
    }
}

TEST(MusicBrainzToc, RefusesADiscWithoutAudio)
{
    EXPECT_THROW(musicBrainzToc({{track(1, 0, false)}, 9000, {}, {}}), DiscReadError);
}

TEST(MusicBrainzDiscId, IsTheHashOfTheTableAsPublished)
{
    const DiscContents disc {{track(1, 0), track(2, 15213), track(3, 32164), track(4, 46442),
                              track(5, 63264), track(6, 80339)},
                             95312,
                             {},
                             {}};
    const MusicBrainzToc toc = musicBrainzToc(disc);
    const std::string id = musicBrainzDiscId(toc);
    EXPECT_EQ(id.size(), 28U);
    EXPECT_EQ(id, discIdByHand(toc));
    // The ID MusicBrainz's own documentation gives for this table.
    EXPECT_EQ(id, "49HHV7Eb8UKF3aQiNmu1GR8vKTY-");
    // The enhanced-CD rule changes the ID: a data track counted would give another.
    DiscContents enhanced = disc;
    enhanced.tracks.push_back(track(7, 95312 + 11400));
    enhanced.tracks.back().audio = false;
    enhanced.leadOut = 95312 + 11400 + 5000;
    EXPECT_EQ(musicBrainzDiscId(musicBrainzToc(enhanced)), id);
}

} // namespace
