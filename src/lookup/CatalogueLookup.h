#pragma once

#include "ReleaseJson.h"
#include "WebFetcher.h"

#include <QString>
#include <QUrl>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Where the catalogue's services answer: MusicBrainz's web service and the Cover Art Archive,
// or mirrors of them.
struct CatalogueServers
{
    QUrl musicBrainz = QUrl(QStringLiteral("https://musicbrainz.org"));
    QUrl coverArt = QUrl(QStringLiteral("https://coverartarchive.org"));
};

// What a disc ID lookup found.
struct DiscLookup
{
    enum class Outcome { Found, NotFound, Failed, Cancelled };
    Outcome outcome = Outcome::Failed;
    std::vector<Release> releases; // when Found: one or more
    QString message; // when NotFound or Failed, in the program's words
};

// A front cover fetched for a release.
struct CoverFetch
{
    enum class Outcome { Found, NotFound, Failed, Cancelled };
    Outcome outcome = Outcome::Failed;
    QByteArray bytes; // the picture as served; checked by the picture reader before any use
    QString message;
};

// The message of a lookup that finds the disc unknown.
QString discNotFoundMessage();

// Whether text is a MusicBrainz ID: 36 characters, hex digits in 8-4-4-4-12 groups.
bool isMbid(const std::string &text);

// Asks MusicBrainz about a disc and the Cover Art Archive for a release's front cover, one
// request at a time (a second while one runs cancels the first). What is sent: the disc ID to
// MusicBrainz, the release's ID to the Cover Art Archive (which redirects to the Internet
// Archive), and with each the program's User-Agent. The requests go through the fetcher it is
// given (NetworkFetcher, or the one of the command-line tool's network module).
class CatalogueLookup
{
public:
    CatalogueLookup(CatalogueServers servers, std::unique_ptr<WebFetcher> fetcher,
                    FetchLimits limits = {});
    CatalogueLookup(const CatalogueLookup &) = delete;
    CatalogueLookup &operator=(const CatalogueLookup &) = delete;
    ~CatalogueLookup();

    // /ws/2/discid/ID?inc=recordings+artist-credits&fmt=json
    void lookUpDisc(const std::string &discId, std::function<void(const DiscLookup &)> done);
    // /release/MBID/front-500
    void fetchCover(const std::string &releaseId, std::function<void(const CoverFetch &)> done);
    void cancel();

    // The address a request goes to: the base address with the path after it.
    static QUrl serviceUrl(const QUrl &base, const QString &pathAndQuery);

private:
    CatalogueServers servers_;
    std::unique_ptr<WebFetcher> fetcher_;
    FetchLimits limits_;
};
