/*
 * Sorts a dropped path by its file status first and its extension second. std::filesystem::status
 * follows links, so a link to a folder counts as a folder. Any status error, such as a missing
 * path, gives Other. A regular file is then matched by its lowercased extension against fixed
 * lists, with design files checked before pictures and track lists.
 */
#include "DroppedFile.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace {

// The picture formats the picture reader takes, as they end a file name (the reader itself
// lives in the report layer, which this page logic does not link).
constexpr std::array<std::string_view, 4> kPictureExtensions {".bmp", ".png", ".jpg", ".jpeg"};
constexpr std::array<std::string_view, 3> kTrackListExtensions {".cue", ".m3u", ".m3u8"};

std::string lowerExtension(const std::filesystem::path &path)
{
    // extension() keeps the dot and takes only the last one: "cover.tar.PNG" gives ".PNG". A name
    // such as ".png" alone has no extension and ends as Other.
    std::string extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(), [](char c) {
        // Only ASCII letters are lowered, which is all the lists contain.
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return extension;
}

template<std::size_t N>
bool isOneOf(const std::string &extension, const std::array<std::string_view, N> &extensions)
{
    return std::find(extensions.begin(), extensions.end(), extension) != extensions.end();
}

} // namespace

DroppedFileKind droppedFileKind(const std::string &path)
{
    const std::filesystem::path file(path);
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(file, error);
    if (error)
        return DroppedFileKind::Other;
    // Checked before any extension, so a folder named "x.vnx" is still a track source.
    if (std::filesystem::is_directory(status))
        return DroppedFileKind::TrackSource;
    if (!std::filesystem::is_regular_file(status))
        return DroppedFileKind::Other;
    const std::string extension = lowerExtension(file);
    if (extension == ".vnx")
        return DroppedFileKind::Design;
    if (isOneOf(extension, kPictureExtensions))
        return DroppedFileKind::Picture;
    if (isOneOf(extension, kTrackListExtensions))
        return DroppedFileKind::TrackSource;
    return DroppedFileKind::Other;
}
