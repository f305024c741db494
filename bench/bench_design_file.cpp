// Load and save of a design file as the Open and Save commands do them, and the parse alone.
#include "DesignFile.h"
#include "ProfileFile.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// Gives the design a fixed title and `lines` contents lines numbered from 1, so i = 0 yields
// "Track 1 - A Song With A Title  4:05"; the vector is sized up front and then moved in whole.
void fillDesign(CaseDesign &design, std::int64_t lines)
{
    std::vector<std::string> contents;
    contents.reserve(static_cast<std::size_t>(lines));
    for (std::int64_t i = 0; i < lines; ++i)
        contents.push_back("Track " + std::to_string(i + 1) + " - A Song With A Title  4:05");
    design.setText("Benchmark Album", std::move(contents));
}

// All benchmark files share one folder under the system temporary directory; create_directories
// leaves an existing folder as it is, so every call can make sure the folder exists.
std::string benchFile(const char *name)
{
    const fs::path dir = fs::temp_directory_path() / "cdv-bench";
    fs::create_directories(dir);
    return (dir / name).string();
}

// range(0) is the number of contents lines; items processed is iterations times lines, so the
// reported rate is lines per second.
void BM_SaveDesignFile(benchmark::State &state)
{
    CaseDesign design;
    fillDesign(design, state.range(0));
    const std::string file = benchFile("save.vnx");
    fs::remove(file);
    writeDesignFile(design, file); // later saves replace an existing file, as Save does
    for (auto _ : state)
        writeDesignFile(design, file);
    // This is the size of the file that the last timed save left behind.
    state.counters["bytes"] = static_cast<double>(fs::file_size(file));
    state.SetItemsProcessed(state.iterations() * state.range(0));
    fs::remove(file);
}

void BM_LoadDesignFile(benchmark::State &state)
{
    CaseDesign written;
    fillDesign(written, state.range(0));
    const std::string file = benchFile("load.vnx");
    fs::remove(file);
    writeDesignFile(written, file);
    // Each pass reads into a fresh design, so no read starts from lines an earlier one loaded;
    // DoNotOptimize on the contents keeps the load from being dropped.
    for (auto _ : state) {
        CaseDesign design;
        readDesignFile(design, file);
        benchmark::DoNotOptimize(design.contents().data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    fs::remove(file);
}

// The writer's steps and the encoding, without the disk.
void BM_WriteDesignInMemory(benchmark::State &state)
{
    CaseDesign design;
    fillDesign(design, state.range(0));
    for (auto _ : state) {
        ProfileFile profile;
        writeDesignProfile(design, profile);
        benchmark::DoNotOptimize(profile.toBytes());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The decode, parse and the reader's steps, without the disk.
void BM_ReadDesignInMemory(benchmark::State &state)
{
    CaseDesign written;
    fillDesign(written, state.range(0));
    ProfileFile source;
    writeDesignProfile(written, source);
    // The bytes are encoded once outside the loop, so only the parse and the read are timed.
    const std::string bytes = source.toBytes();
    for (auto _ : state) {
        CaseDesign design;
        readDesignProfile(design, ProfileFile::parse(bytes));
        benchmark::DoNotOptimize(design.contents().data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

// Each benchmark runs at 10, 10 000 and 1 000 000 lines and is reported in milliseconds.
BENCHMARK(BM_SaveDesignFile)->Arg(10)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadDesignFile)->Arg(10)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteDesignInMemory)->Arg(10)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadDesignInMemory)->Arg(10)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond);
