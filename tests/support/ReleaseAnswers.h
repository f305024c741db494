/*
 * ReleaseFixture describes a release and its media, each medium a MediumFixture with its disc ids
 * and per-track titles and artists. releaseJson turns one fixture into a release object, numbering
 * media and tracks from 1 and filling fixed values for sectors, offsets, lengths, format and
 * status. discAnswer wraps a list of releases in the disc lookup object and serialises it, ready
 * to serve as a body.
 */
#pragma once

// MusicBrainz-shaped answers written for the tests: what /ws/2/discid/ID?inc=recordings+
// artist-credits&fmt=json gives, cut down to the fields the program reads and a few it does
// not.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

struct MediumFixture
{
    std::vector<std::string> discIds;
    std::vector<std::string> titles; // one a track
    std::vector<std::string> artists; // one a track, or empty: the release's artist
    std::string title;
};

struct ReleaseFixture
{
    std::string id;
    std::string title;
    std::string artist;
    std::vector<MediumFixture> media;
    // Every release gets these unless a test sets its own.
    std::string date = "2001-05-04";
    std::string country = "GB";
    std::string barcode = "5012345678900";
};

inline nlohmann::json artistCreditJson(const std::string &name)
{
    // A single credit whose shown name and artist name are both `name`; every artist gets the same
    // id "x".
    return nlohmann::json::array(
        {{{"name", name}, {"joinphrase", ""}, {"artist", {{"name", name}, {"id", "x"}}}}});
}

inline nlohmann::json releaseJson(const ReleaseFixture &fixture)
{
    nlohmann::json media = nlohmann::json::array();
    int position = 0;
    for (const MediumFixture &medium : fixture.media) {
        nlohmann::json discs = nlohmann::json::array();
        for (const std::string &id : medium.discIds)
            discs.push_back({{"id", id}, {"sectors", 200000}, {"offset-count", 2}});
        nlohmann::json tracks = nlohmann::json::array();
        for (std::size_t i = 0; i < medium.titles.size(); ++i) {
            // A track past the end of artists takes the release's artist, so titles {A, B, C} with
            // artists {X} credit X, then the release artist twice.
            const std::string artist
                = i < medium.artists.size() ? medium.artists[i] : fixture.artist;
            // Positions and numbers count from 1, and every track and recording is 123456 long.
            tracks.push_back({{"position", static_cast<int>(i) + 1},
                              {"number", std::to_string(i + 1)},
                              {"title", medium.titles[i]},
                              {"length", 123456},
                              {"artist-credit", artistCreditJson(artist)},
                              {"recording", {{"title", medium.titles[i]}, {"length", 123456}}}});
        }
        // The pre-increment numbers the first medium 1, and track-count always equals the number
        // of titles.
        media.push_back({{"position", ++position},
                         {"title", medium.title},
                         {"format", "CD"},
                         {"track-count", medium.titles.size()},
                         {"discs", discs},
                         {"tracks", tracks}});
    }
    return {{"id", fixture.id},
            {"title", fixture.title},
            {"date", fixture.date},
            {"country", fixture.country},
            {"barcode", fixture.barcode},
            {"status", "Official"},
            {"artist-credit", artistCreditJson(fixture.artist)},
            {"media", media}};
}

inline std::string discAnswer(const std::vector<ReleaseFixture> &releases)
{
    nlohmann::json list = nlohmann::json::array();
    for (const ReleaseFixture &release : releases)
        list.push_back(releaseJson(release));
    // The disc object's own id is always "disc", whatever disc ids the media carry.
    return nlohmann::json {{"id", "disc"}, {"sectors", 200000}, {"releases", list}}.dump();
}
