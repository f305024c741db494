#pragma once

// Disc images made by a test in its own folder: a cue sheet (or cdrdao .toc file) beside a
// sparse .bin of the right length, so that tracks have real lengths without a large file.
#include <filesystem>
#include <fstream>
#include <string>

// 2352 bytes of audio a CD sector; 75 sectors a second.
inline constexpr long kSectorBytes = 2352;

// "MM:SS:FF" of a sector count, as cue sheets write it.
inline std::string cueTime(long frames)
{
    auto two = [](long value) {
        return (value < 10 ? "0" : "") + std::to_string(value);
    };
    return two(frames / 75 / 60) + ":" + two(frames / 75 % 60) + ":" + two(frames % 75);
}

// Writes NAME.cue with the given text and NAME.bin of the given number of sectors (sparse).
inline std::filesystem::path writeCueImage(const std::filesystem::path &dir,
                                           const std::string &name, const std::string &sheet,
                                           long sectors)
{
    std::filesystem::path cue = dir / (name + ".cue");
    std::ofstream(cue, std::ios::binary) << sheet;
    const std::filesystem::path bin = dir / (name + ".bin");
    std::ofstream(bin, std::ios::binary).close();
    std::filesystem::resize_file(bin, static_cast<std::uintmax_t>(sectors * kSectorBytes));
    return cue;
}
