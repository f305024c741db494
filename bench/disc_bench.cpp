// Reading a disc image of 99 tracks with CD-TEXT (a cue sheet beside a sparse .bin, made at
// start) into its track list, and mapping MusicBrainz's answer for a 99-track release to it:
// the work of read-disc --lookup without the network.
#include "DiscReader.h"
#include "DiscTrackList.h"
#include "ReleaseAnswers.h"
#include "ReleaseJson.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr int kTracks = 99;
// An audio CD has 75 frames a second, so each track is 3000 frames, or 40 seconds, long.
constexpr long kTrackFrames = 75L * 40;

struct DiscImage
{
    // The folder name carries the process id, so two runs at once write to different folders.
    fs::path dir = fs::temp_directory_path() / ("cdv-bench-disc-" + std::to_string(::getpid()));
    fs::path cue = dir / "disc.cue";

    DiscImage()
    {
        fs::create_directories(dir);
        std::string sheet = "PERFORMER \"Bench Band\"\nTITLE \"Bench Album\"\n"
                            "FILE \"disc.bin\" BINARY\n";
        // Track i starts at i * 3000 frames, written mm:ss:ff; for i = 2, 6000 frames are 80
        // seconds, so its INDEX 01 is 01:20:00.
        for (int i = 0; i < kTracks; ++i) {
            const long frames = kTrackFrames * i;
            char time[16];
            std::snprintf(time, sizeof time, "%02ld:%02ld:%02ld", frames / 75 / 60,
                          frames / 75 % 60, frames % 75);
            char number[8];
            std::snprintf(number, sizeof number, "%02d", i + 1);
            sheet += std::string("  TRACK ") + number + " AUDIO\n    TITLE \"Song number "
                + std::to_string(i + 1) + "\"\n    INDEX 01 " + time + "\n";
        }
        std::ofstream(cue) << sheet;
        std::ofstream(dir / "disc.bin").close();
        // The .bin is only given its length, 99 * 3000 frames of 2352 bytes = 698 544 000 bytes,
        // with nothing written into it.
        fs::resize_file(dir / "disc.bin",
                        static_cast<std::uintmax_t>(kTrackFrames * kTracks * 2352));
    }
    ~DiscImage()
    {
        std::error_code error;
        // The error_code form keeps the destructor from throwing if the removal fails.
        fs::remove_all(dir, error);
    }
};

std::string releaseAnswer()
{
    MediumFixture medium;
    medium.discIds = {"bench-disc"};
    for (int i = 0; i < kTracks; ++i) {
        medium.titles.push_back("Looked-up song " + std::to_string(i + 1));
        // Odd indexes get Ann and even ones Bob, so track 1 is by Bob and track 2 by Ann.
        medium.artists.push_back(i % 2 ? "Ann" : "Bob");
    }
    ReleaseFixture release {
        "11111111-1111-1111-1111-111111111111", "Bench Release", "Various Artists", {medium}};
    return discAnswer({release});
}

void BM_ReadImageAndMap99TrackRelease(benchmark::State &state)
{
    // Both are made once on first use and reused by every run, so neither the files nor the answer
    // text are timed; the folder is removed when the program exits.
    static const DiscImage image;
    static const std::string answer = releaseAnswer();
    for (auto _ : state) {
        const DiscContents disc = readDisc(image.cue.string());
        const ImportedTracks fromDisc = discTrackList(disc);
        const std::vector<Release> releases = parseDiscIdAnswer(answer);
        // The disc id passed here matches the one set in the fixture's discIds.
        const ImportedTracks looked = releaseTrackList(releases.front(), "bench-disc", disc);
        if (fromDisc.contents.size() != kTracks || looked.contents.size() != kTracks)
            state.SkipWithError("wrong track count");
        benchmark::DoNotOptimize(looked);
    }
}
BENCHMARK(BM_ReadImageAndMap99TrackRelease)->Unit(benchmark::kMillisecond);

} // namespace
