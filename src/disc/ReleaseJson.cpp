/*
 * Reads MusicBrainz's disc-ID answer into releases, then picks and shapes the medium that matches
 * a disc. parseDiscIdAnswer walks releases, media and tracks with the field helpers. For a missing
 * or mistyped field these give an empty string, nullopt or null instead of throwing, so a
 * malformed entry only leaves fields empty. releaseTrackList uses discMedium to choose a medium
 * and replaces its lengths with those from the disc's table of contents.
 */
#include "ReleaseJson.h"

#include "DiscTrackList.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

// Caps the tracks taken from each medium; a CD holds at most 99.
constexpr std::size_t kMaxMediumTracks = 99;
// Media of one release: box sets run to a few hundred discs at most.
constexpr std::size_t kMaxMedia = 1000;

// Gives empty both for a missing field and for one that is not a string, so callers cannot tell
// the two apart.
std::string stringField(const json &object, const char *name)
{
    if (!object.is_object())
        return {};
    const auto it = object.find(name);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Only non-negative integers under 100 * 3600 * 1000 (100 hours in milliseconds) count. A float,
// string, negative or larger value gives nullopt.
std::optional<long long> numberField(const json &object, const char *name)
{
    if (!object.is_object())
        return std::nullopt;
    const auto it = object.find(name);
    if (it == object.end() || !it->is_number_integer())
        return std::nullopt;
    const long long value = it->get<long long>();
    return value >= 0 && value < 100LL * 3600 * 1000 ? std::optional<long long>(value)
                                                     : std::nullopt;
}

// The pointer points into object, so it is valid only while object lives.
const json *arrayField(const json &object, const char *name)
{
    if (!object.is_object())
        return nullptr;
    const auto it = object.find(name);
    return it != object.end() && it->is_array() ? &*it : nullptr;
}

// "A & B feat. C": each credited name and the phrase that joins it to the next.
std::string artistCredit(const json &object)
{
    const json *credits = arrayField(object, "artist-credit");
    if (!credits)
        return {};
    std::string text;
    for (const json &credit : *credits) {
        // A credit without its own name falls back to its nested artist's name. Each joinphrase
        // follows its name: "A" + " & " then "B" + "" gives "A & B".
        std::string name = stringField(credit, "name");
        if (name.empty() && credit.is_object() && credit.contains("artist"))
            name = stringField(credit["artist"], "name");
        text += name + stringField(credit, "joinphrase");
    }
    return text;
}

NamedTrack trackOf(const json &entry, std::size_t place)
{
    NamedTrack track;
    const std::optional<long long> position = numberField(entry, "position");
    // A position from 1 to 999 is kept; otherwise the track is numbered by its place, so the third
    // entry becomes 3.
    track.number = position && *position > 0 && *position < 1000 ? static_cast<int>(*position)
                                                                 : static_cast<int>(place) + 1;
    track.title = stringField(entry, "title");
    // contains is checked first, so the const lookup only reads a key that exists.
    const json *recording
        = entry.is_object() && entry.contains("recording") ? &entry["recording"] : nullptr;
    // Title, artist and length each fall back to the recording's when the track entry lacks them.
    if (track.title.empty() && recording)
        track.title = stringField(*recording, "title");
    track.artist = artistCredit(entry);
    if (track.artist.empty() && recording)
        track.artist = artistCredit(*recording);
    track.lengthMs = numberField(entry, "length");
    if (!track.lengthMs && recording)
        track.lengthMs = numberField(*recording, "length");
    return track;
}

ReleaseMedium mediumOf(const json &entry, std::size_t place)
{
    ReleaseMedium medium;
    const std::optional<long long> position = numberField(entry, "position");
    // A position outside 1..kMaxMedia falls back to place + 1, as for tracks.
    medium.position = position && *position > 0 && *position <= static_cast<long long>(kMaxMedia)
        ? static_cast<int>(*position)
        : static_cast<int>(place) + 1;
    medium.title = stringField(entry, "title");
    if (const json *discs = arrayField(entry, "discs")) {
        for (const json &disc : *discs) {
            std::string id = stringField(disc, "id");
            // Empty IDs and those over 64 characters are dropped.
            if (!id.empty() && id.size() <= 64)
                medium.discIds.push_back(std::move(id));
        }
    }
    if (const json *tracks = arrayField(entry, "tracks")) {
        for (std::size_t i = 0; i < tracks->size() && i < kMaxMediumTracks; ++i)
            medium.tracks.push_back(trackOf((*tracks)[i], i));
    }
    return medium;
}

} // namespace

std::vector<Release> parseDiscIdAnswer(std::string_view text)
{
    // With exceptions turned off, text that is not JSON gives a discarded value instead of a
    // throw, and the next line checks for it.
    const json answer = json::parse(text.begin(), text.end(), nullptr, false);
    if (answer.is_discarded() || !answer.is_object())
        throw CatalogueAnswerError("The answer of MusicBrainz cannot be read");
    const json *releases = arrayField(answer, "releases");
    if (!releases)
        throw CatalogueAnswerError("The answer of MusicBrainz names no releases");
    std::vector<Release> result;
    for (std::size_t i = 0; i < releases->size() && i < kMaxReleases; ++i) {
        const json &entry = (*releases)[i];
        Release release;
        release.id = stringField(entry, "id");
        // A release without a usable ID is skipped rather than refused, so the result can be empty
        // even though releases were listed.
        if (release.id.empty() || release.id.size() > 64)
            continue;
        release.title = stringField(entry, "title");
        release.artist = artistCredit(entry);
        release.date = stringField(entry, "date");
        release.country = stringField(entry, "country");
        release.barcode = stringField(entry, "barcode");
        if (const json *media = arrayField(entry, "media")) {
            for (std::size_t m = 0; m < media->size() && m < kMaxMedia; ++m)
                release.media.push_back(mediumOf((*media)[m], m));
        }
        result.push_back(std::move(release));
    }
    return result;
}

std::string releaseSummary(const Release &release)
{
    std::string line = release.title.empty() ? std::string("(untitled)") : release.title;
    if (!release.artist.empty())
        line += " - " + release.artist;
    std::vector<std::string> parts;
    if (!release.date.empty())
        parts.push_back(release.date);
    if (!release.country.empty())
        parts.push_back(release.country);
    if (!release.barcode.empty())
        parts.push_back("barcode " + release.barcode);
    // Any count but one is plural, "0 discs" included, e.g. "Title - A (1999, GB, 2 discs)". The
    // disc count is always present, so the parentheses are never empty.
    if (release.media.size() != 1)
        parts.push_back(std::to_string(release.media.size()) + " discs");
    else
        parts.emplace_back("1 disc");
    line += " (";
    for (std::size_t i = 0; i < parts.size(); ++i)
        line += (i ? ", " : "") + parts[i];
    return line + ")";
}

const ReleaseMedium *discMedium(const Release &release, const std::string &discId,
                                const DiscContents &disc)
{
    for (const ReleaseMedium &medium : release.media) {
        // An exact disc-ID match wins over any match by track count.
        if (std::find(medium.discIds.begin(), medium.discIds.end(), discId) != medium.discIds.end())
            return &medium;
    }
    const auto audioTracks = static_cast<std::size_t>(
        std::count_if(disc.tracks.begin(), disc.tracks.end(),
                      [](const DiscTrack &track) { return track.audio; }));
    // Fallback: the first medium with as many tracks as the disc has audio tracks. A disc with 11
    // audio tracks and a data track matches an 11-track medium.
    for (const ReleaseMedium &medium : release.media) {
        if (medium.tracks.size() == audioTracks)
            return &medium;
    }
    return nullptr;
}

ImportedTracks releaseTrackList(const Release &release, const std::string &discId,
                                const DiscContents &disc)
{
    const ReleaseMedium *medium = discMedium(release, discId, disc);
    // A matching medium with no tracks is refused too, since it names nothing.
    if (!medium || medium->tracks.empty()) {
        throw CatalogueAnswerError("No disc of the release " + release.id
                                   + " in MusicBrainz is this disc");
    }
    std::vector<NamedTrack> tracks = medium->tracks;
    const std::vector<long long> lengths = audioTrackLengths(disc);
    // The disc's lengths replace MusicBrainz's. When a medium matched by ID has more tracks than
    // the disc has audio tracks, the extra tracks keep MusicBrainz's lengths.
    for (std::size_t i = 0; i < tracks.size() && i < lengths.size(); ++i)
        tracks[i].lengthMs = lengths[i];
    return namedTrackList(release.title, release.artist, tracks);
}
