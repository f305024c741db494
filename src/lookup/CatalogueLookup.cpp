/*
 * Asks MusicBrainz for a disc ID's releases and the Cover Art Archive for a release's front cover,
 * both through one WebFetcher. Each request builds a URL from the configured server base and
 * fetches it with the stored limits. The fetcher's outcome is mapped to a DiscLookup or CoverFetch
 * and handed to the caller's callback, and cancel passes on to the fetcher. A malformed release ID
 * is reported to the callback at once, before fetchCover returns.
 */
#include "CatalogueLookup.h"

#include <QRegularExpression>

QString discNotFoundMessage()
{
    return QStringLiteral("This disc is not in MusicBrainz; the tracks come from the disc");
}

bool isMbid(const std::string &text)
{
    // Static, so the pattern is compiled once. \A and \z anchor the whole string, so text with a
    // trailing newline fails. The size check rejects text of the wrong length before the match
    // runs.
    static const QRegularExpression kMbid(QStringLiteral(
        "\\A[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12}\\z"));
    return text.size() == 36 && kMbid.match(QString::fromStdString(text)).hasMatch();
}

CatalogueLookup::CatalogueLookup(CatalogueServers servers, std::unique_ptr<WebFetcher> fetcher,
                                 FetchLimits limits)
    : servers_(std::move(servers))
    , fetcher_(std::move(fetcher))
    , limits_(limits)
{
}

CatalogueLookup::~CatalogueLookup() = default;

QUrl CatalogueLookup::serviceUrl(const QUrl &base, const QString &pathAndQuery)
{
    // Stripping the trailing slash keeps a base that ends in "/" from giving a double slash before
    // the path.
    QString text = base.toString(QUrl::StripTrailingSlash);
    return QUrl(text + pathAndQuery);
}

void CatalogueLookup::cancel()
{
    fetcher_->cancel();
}

void CatalogueLookup::lookUpDisc(const std::string &discId,
                                 std::function<void(const DiscLookup &)> done)
{
    const QUrl url = serviceUrl(
        servers_.musicBrainz,
        QStringLiteral("/ws/2/discid/")
            + QString::fromLatin1(QUrl::toPercentEncoding(QString::fromStdString(discId)))
            + QStringLiteral("?inc=recordings+artist-credits&fmt=json"));
    fetcher_->fetch(
        url, QByteArrayLiteral("application/json"), limits_,
        [done = std::move(done)](const FetchResult &result) {
            DiscLookup lookup;
            switch (result.outcome) {
            case FetchResult::Outcome::Cancelled:
                lookup.outcome = DiscLookup::Outcome::Cancelled;
                break;
            case FetchResult::Outcome::NotFound:
                lookup.outcome = DiscLookup::Outcome::NotFound;
                lookup.message = discNotFoundMessage();
                break;
            // A failed fetch carries only the fetcher's message; the outcome keeps DiscLookup's
            // default.
            case FetchResult::Outcome::Failed:
                lookup.message = result.message;
                break;
            case FetchResult::Outcome::Ok:
                try {
                    lookup.releases = parseDiscIdAnswer(std::string_view(
                        result.body.constData(), static_cast<std::size_t>(result.body.size())));
                    // An answer whose releases all lacked a usable ID counts as not found, with
                    // the same message as a missing disc.
                    lookup.outcome = lookup.releases.empty() ? DiscLookup::Outcome::NotFound
                                                             : DiscLookup::Outcome::Found;
                    if (lookup.releases.empty())
                        lookup.message = discNotFoundMessage();
                } catch (const CatalogueAnswerError &error) {
                    lookup.message = QString::fromStdString(error.what());
                }
                break;
            }
            done(lookup);
        });
}

void CatalogueLookup::fetchCover(const std::string &releaseId,
                                 std::function<void(const CoverFetch &)> done)
{
    // Checked before the ID goes into the URL unencoded, so only the MBID form reaches the path.
    if (!isMbid(releaseId)) {
        CoverFetch cover;
        cover.message = QStringLiteral("%1 is no MusicBrainz release ID")
                            .arg(QString::fromStdString(releaseId));
        done(cover);
        return;
    }
    const QUrl url = serviceUrl(servers_.coverArt,
                                QStringLiteral("/release/") + QString::fromStdString(releaseId)
                                    + QStringLiteral("/front-500"));
    fetcher_->fetch(url, QByteArrayLiteral("image/*"), limits_,
                    [done = std::move(done)](const FetchResult &result) {
                        CoverFetch cover;
                        switch (result.outcome) {
                        case FetchResult::Outcome::Cancelled:
                            cover.outcome = CoverFetch::Outcome::Cancelled;
                            break;
                        case FetchResult::Outcome::NotFound:
                            cover.outcome = CoverFetch::Outcome::NotFound;
                            cover.message = QStringLiteral(
                                "The Cover Art Archive has no front cover for this release");
                            break;
                        case FetchResult::Outcome::Failed:
                            cover.message = result.message;
                            break;
                        case FetchResult::Outcome::Ok:
                            cover.outcome = CoverFetch::Outcome::Found;
                            // The response body becomes the cover's bytes as it came.
                            cover.bytes = result.body;
                            break;
                        }
                        done(cover);
                    });
}
