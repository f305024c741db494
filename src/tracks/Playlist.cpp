#include "Playlist.h"

#include "TrackText.h"

#include <cctype>
#include <string_view>

namespace {

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

bool startsWithNoCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i]))
            != std::tolower(static_cast<unsigned char>(prefix[i])))
            return false;
    }
    return true;
}

// "#EXTINF:253,Artist - Title" or "#EXTINF:-1 tvg-id=\"x\",Title". The length counts only as
// whole seconds under a day, written in decimal digits: -1, 0, a fraction, an exponent or
// anything larger leaves it unknown.
void readInfo(std::string_view info, PlaylistEntry &entry)
{
    constexpr long long kSecondsInADay = 24LL * 60 * 60;
    entry.hasInfo = true;
    std::size_t i = 0;
    long long seconds = 0;
    bool valid = true;
    // Digits stop adding once the value reaches a day, so a long run of digits cannot overflow and
    // still ends at or above the limit.
    for (; i < info.size() && std::isdigit(static_cast<unsigned char>(info[i])); ++i) {
        if (seconds < kSecondsInADay)
            seconds = seconds * 10 + (info[i] - '0');
    }
    if (i == 0
        || (i < info.size() && info[i] != ','
            && !std::isspace(static_cast<unsigned char>(info[i]))))
        valid = false;
    // "253,Artist - Title" gives 253000 ms; "-1 tvg-id=..." stops with i == 0 and leaves the
    // length unknown.
    if (valid && seconds > 0 && seconds < kSecondsInADay)
        entry.lengthMs = seconds * 1000;
    // The title is the text after the first comma past the digits, so in the "-1 tvg-id" form it
    // is the text after the attributes' comma.
    const std::size_t comma = info.find(',', i);
    if (comma != std::string_view::npos)
        entry.title = cleanTagText(std::string(info.substr(comma + 1)));
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

std::vector<PlaylistEntry> parsePlaylist(const std::string &text, std::size_t maxEntries)
{
    std::vector<PlaylistEntry> entries;
    PlaylistEntry pending;
    TextLines lines(text);
    std::string_view line;
    // The bound is checked before each line, so the list returned may hold maxEntries + 1 entries,
    // which tells the caller it is too long.
    while (entries.size() <= maxEntries && lines.next(line)) {
        line = trimmed(line);
        if (line.empty())
            continue;
        if (line.front() == '#') {
            if (startsWithNoCase(line, "#EXTINF:")) {
                // A second #EXTINF before a location replaces the first.
                pending = PlaylistEntry {};
                readInfo(line.substr(8), pending);
            }
            continue;
        }
        pending.location = std::string(line);
        entries.push_back(std::move(pending));
        // The next location without its own #EXTINF gets no info.
        pending = PlaylistEntry {};
    }
    return entries;
}

std::string playlistLocationPath(const std::string &location)
{
    if (startsWithNoCase(location, "file://")) {
        std::string_view rest = std::string_view(location).substr(7);
        // file://host/path: only the local host's files are reachable.
        const std::size_t slash = rest.find('/');
        if (slash == std::string_view::npos)
            return {};
        const std::string_view host = rest.substr(0, slash);
        if (!host.empty() && host != "localhost")
            return {};
        rest.remove_prefix(slash);
        std::string path;
        for (std::size_t i = 0; i < rest.size(); ++i) {
            // A %XX escape needs two hex digits, else the % is kept: "/a%20b" gives "/a b", "/50%"
            // stays as it is.
            if (rest[i] == '%' && i + 2 < rest.size() && hexValue(rest[i + 1]) >= 0
                && hexValue(rest[i + 2]) >= 0) {
                path += static_cast<char>(hexValue(rest[i + 1]) * 16 + hexValue(rest[i + 2]));
                i += 2;
            } else {
                path += rest[i];
            }
        }
        return path;
    }
    // Any other scheme ("http://", "https://", ...) names no local file.
    const std::size_t scheme = location.find("://");
    // The scheme must be two or more letters, so a single letter before "://" is kept as part of a
    // plain path.
    if (scheme != std::string::npos && scheme > 1) {
        bool letters = true;
        for (std::size_t i = 0; i < scheme; ++i)
            letters = letters && std::isalpha(static_cast<unsigned char>(location[i]));
        if (letters)
            return {};
    }
    return location;
}
