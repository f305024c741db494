// Importing a folder of 100 tagged FLAC files: every file's tags and stream length read, the
// list ordered and its lines made. The files are copies of a one-second test fixture, each
// given its own title, track and disc number.
#include "TrackImport.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <string>
#include <taglib/fileref.h>
#include <taglib/tag.h>
#include <taglib/tpropertymap.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr int kFiles = 100;

struct AlbumFolder
{
    fs::path path = fs::temp_directory_path() / ("cdv-bench-tracks-" + std::to_string(::getpid()));

    AlbumFolder()
    {
        fs::create_directories(path);
        for (int i = 0; i < kFiles; ++i) {
            const fs::path file = path / ("track " + std::to_string(kFiles - i) + ".flac");
            fs::copy_file(CDV_TRACK_FIXTURE, file, fs::copy_options::overwrite_existing);
            TagLib::FileRef ref(file.c_str());
            TagLib::PropertyMap properties = ref.file()->properties();
            properties.replace("TITLE", TagLib::String("Song number " + std::to_string(i)));
            properties.replace("ARTIST", TagLib::String("Bench Band"));
            properties.replace("ALBUM", TagLib::String("Bench Album"));
            properties.replace("TRACKNUMBER", TagLib::String(std::to_string(i % 50 + 1)));
            properties.replace("DISCNUMBER", TagLib::String(std::to_string(i / 50 + 1)));
            ref.file()->setProperties(properties);
            ref.save();
        }
    }
    ~AlbumFolder()
    {
        std::error_code error;
        fs::remove_all(path, error);
    }
};

void BM_ImportFolderOf100TaggedFiles(benchmark::State &state)
{
    static const AlbumFolder folder;
    for (auto _ : state) {
        const ImportedTracks tracks = importTracks(folder.path.string());
        if (tracks.contents.size() != kFiles + 2)
            state.SkipWithError("the import lost tracks");
        benchmark::DoNotOptimize(tracks);
    }
}
BENCHMARK(BM_ImportFolderOf100TaggedFiles)->Unit(benchmark::kMillisecond);

} // namespace
