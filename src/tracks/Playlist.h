#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One entry of an M3U playlist.
struct PlaylistEntry
{
    std::string location; // as written: a path (relative to the playlist) or a URL
    bool hasInfo = false; // an #EXTINF line came before it
    std::optional<long long> lengthMs; // from #EXTINF: whole seconds under a day, else none
    std::string title; // from #EXTINF, the text after its comma
};

// Parses decoded (UTF-8) playlist text: one location a line (CR LF, LF or a lone CR ends it),
// "#EXTINF:seconds,title" for the next location, every other line starting with '#' passed
// over. Stops once it has more than maxEntries entries: the caller refuses such a list.
std::vector<PlaylistEntry> parsePlaylist(const std::string &text,
                                         std::size_t maxEntries = SIZE_MAX);

// A location as a local path: a file:// URL decoded, a plain path as it is; empty for a URL of
// another kind.
std::string playlistLocationPath(const std::string &location);
