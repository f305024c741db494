#pragma once

#include "DiscContents.h"
#include "TrackImport.h"

#include <string>
#include <string_view>
#include <vector>

// One medium (disc) of a release, as MusicBrainz lists it.
struct ReleaseMedium
{
    int position = 0; // 1 for the first disc
    std::string title; // empty when it has none
    std::vector<std::string> discIds; // the disc IDs MusicBrainz knows for it
    std::vector<NamedTrack> tracks; // lengths as MusicBrainz gives them, where it does
};

// A release MusicBrainz gives for a disc ID.
struct Release
{
    std::string id; // the MBID
    std::string title;
    std::string artist; // the artist credit as written ("A & B")
    std::string date;
    std::string country;
    std::string barcode;
    std::vector<ReleaseMedium> media;
};

// An answer of the catalogue that cannot be read as one.
class CatalogueAnswerError : public AppErrorOf<ErrorKind::Parse>
{
public:
    using AppErrorOf::AppErrorOf;
};

// The releases of MusicBrainz's answer to /ws/2/discid/ID?inc=recordings+artist-credits&
// fmt=json. Fields that are missing or of another type are left empty; an answer that is not
// JSON, or has no list of releases, throws CatalogueAnswerError. At most kMaxReleases releases
// and 99 tracks a medium are taken.
std::vector<Release> parseDiscIdAnswer(std::string_view json);
inline constexpr std::size_t kMaxReleases = 500;

// One line that tells a release from the others: "TITLE - ARTIST (DATE, COUNTRY, barcode
// BARCODE, N discs)", the parts it has.
std::string releaseSummary(const Release &release);

// The release's medium that is the disc: the one MusicBrainz lists the disc ID for, else the
// first with as many tracks as the disc has audio tracks; null when none is.
const ReleaseMedium *discMedium(const Release &release, const std::string &discId,
                                const DiscContents &disc);

// The track list of the release's medium that is the disc, by the import's rules: the
// release's artist and title, the tracks' titles and artists, the lengths from the disc.
// Throws CatalogueAnswerError when no medium of the release is the disc.
ImportedTracks releaseTrackList(const Release &release, const std::string &discId,
                                const DiscContents &disc);
