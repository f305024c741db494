// The catalogue lookup against a web server of the test's own on the loopback address, which
// plays MusicBrainz and the Cover Art Archive.
#include "CatalogueLookup.h"

#include "LocalHttpServer.h"
#include "LookupSettings.h"
#include "NetworkFetcher.h"
#include "ReleaseAnswers.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::HasSubstr;

// The disc id that every lookup here asks for; kAlbum's disc lists the same id, so request and
// answer agree on it.
const std::string kDiscId = "49HHV7Eb8UKF3aQiNmu1GR8vKTY-";
// The exact path and query under which the scripted disc answers are registered, so a lookup
// receives them only when it asks with these includes and this format.
const std::string kPath = "/ws/2/discid/" + kDiscId + "?inc=recordings+artist-credits&fmt=json";
// Release id of kAlbum and the default release for fetchCover, which puts it into the cover path
// /caa/release/<id>/front-500.
const std::string kRelease = "11111111-1111-1111-1111-111111111111";

// A release with id kRelease and one disc entry that lists kDiscId; another() copies it with a new
// id and country to build answers listing several releases.
const ReleaseFixture kAlbum {
    kRelease, "First Album", "The Band", {{{kDiscId}, {"A", "B"}, {}, ""}}};

// Quick bounds for the tests; the one-a-second rule has a test of its own.
FetchLimits quickLimits()
{
    FetchLimits limits;
    // The Slow row's server waits 2000 ms, past this bound, and its expected message reports the
    // bound as 0.7 s.
    limits.answerMs = 700;
    limits.connectMs = 700;
    // Caps a Retry-After wait: BusyTwice asks for 100 s yet expects a second request, and for that
    // row to pass the wait must stay well under lookUp's 20 s guard.
    limits.maxRetryWaitMs = 300;
    // Zero turns off the spacing between requests so rows run back to back;
    // AsksNoMoreThanOnceASecond sets its own 1000 ms.
    limits.minIntervalMs = 0;
    return limits;
}

// Points both services at the one local server, cover art under its /caa prefix, so cover requests
// arrive there as /caa/release/<id>/front-500.
CatalogueServers serversOf(const LocalHttpServer &server)
{
    CatalogueServers servers;
    servers.musicBrainz = QUrl(QString::fromStdString(server.base()));
    servers.coverArt = QUrl(QString::fromStdString(server.base() + "/caa"));
    return servers;
}

// Runs one disc lookup to its end: a fresh CatalogueLookup per call, then a local event loop that
// the result callback quits; a 20 s timer quits it too, and then the default DiscLookup is
// returned.
DiscLookup lookUp(const LocalHttpServer &server, const FetchLimits &limits = quickLimits())
{
    CatalogueLookup lookup(serversOf(server), std::make_unique<NetworkFetcher>(), limits);
    DiscLookup result;
    QEventLoop loop;
    lookup.lookUpDisc(kDiscId, [&](const DiscLookup &found) {
        result = found;
        loop.quit();
    });
    // Guard against a callback that never comes; the loop is the timer's context, so the call is
    // dropped once the loop is gone.
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    loop.exec();
    return result;
}

CoverFetch fetchCover(const LocalHttpServer &server, const std::string &release = kRelease)
{
    CatalogueLookup lookup(serversOf(server), std::make_unique<NetworkFetcher>(), quickLimits());
    CoverFetch result;
    QEventLoop loop;
    bool ended = false;
    lookup.fetchCover(release, [&](const CoverFetch &found) {
        result = found;
        ended = true;
        loop.quit();
    });
    if (!ended) {
        QTimer::singleShot(20000, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return result;
}

// One row of the disc-lookup table: the scripted answers, and the outcome, release count, message
// part and request count the lookup must end with.
struct LookupCase
{
    const char *name;
    std::vector<HttpAnswer> answers;
    DiscLookup::Outcome outcome;
    std::size_t releases;
    const char *message; // a part of the message; empty: none
    std::size_t requests; // how many the server saw
};

// Lets gtest print a row by its name in test names and failure output instead of dumping the
// struct's bytes; gtest finds it through argument-dependent lookup in this namespace.
void PrintTo(const LookupCase &row, std::ostream *out)
{
    *out << row.name;
}

class DiscLookupTest : public ::testing::TestWithParam<LookupCase>
{
};

// Registers the row's answers under kPath, runs one lookup and checks all four expectations; the
// message is streamed on the outcome check so a wrong outcome shows why.
TEST_P(DiscLookupTest, AnswersEachAnswerOfTheServiceClearly)
{
    const LookupCase &row = GetParam();
    LocalHttpServer server;
    server.answer(kPath, row.answers);
    const DiscLookup result = lookUp(server);
    EXPECT_EQ(result.outcome, row.outcome) << result.message.toStdString();
    EXPECT_EQ(result.releases.size(), row.releases);
    // An empty expected part means the message must be empty, since every string contains the
    // empty substring and HasSubstr would pass anyway.
    if (std::string(row.message).empty())
        EXPECT_TRUE(result.message.isEmpty()) << result.message.toStdString();
    else
        EXPECT_THAT(result.message.toStdString(), HasSubstr(row.message));
    // The request count shows whether the lookup retried: 2 only for the 503 rows that carry
    // Retry-After.
    EXPECT_EQ(server.requests().size(), row.requests);
}

// A 200 answer typed as JSON, the shape most of the successful rows use.
HttpAnswer ok(std::string body)
{
    return HttpAnswer {200, std::move(body), {{"Content-Type", "application/json"}}};
}

// Copy of kAlbum with only id and country changed, so several releases list the same disc.
ReleaseFixture another(const char *id, const char *country)
{
    ReleaseFixture fixture = kAlbum;
    fixture.id = id;
    fixture.country = country;
    return fixture;
}

// As the rows expect: a 404 is NotFound with a message that the tracks come from the disc; a 503
// is retried once only when it carries Retry-After, and a second 503 fails with a try-again
// message; a 503 without it fails at once; other error statuses fail naming the status; unparsable
// JSON fails as unreadable; a body over 4 MB (4 × 1024 × 1024 + 1 = 4194305 bytes) is refused
// whether or not the answer declares its length.
INSTANTIATE_TEST_SUITE_P(
    Answers, DiscLookupTest,
    ::testing::Values(
        LookupCase {"OneRelease", {ok(discAnswer({kAlbum}))}, DiscLookup::Outcome::Found, 1, "", 1},
        LookupCase {"SeveralReleases",
                    {ok(discAnswer({kAlbum, another("22222222-2222-2222-2222-222222222222", "US"),
                                    another("33333333-3333-3333-3333-333333333333", "JP")}))},
                    DiscLookup::Outcome::Found,
                    3,
                    "",
                    1},
        LookupCase {"NotFound",
                    {HttpAnswer {404, R"({"error":"Not Found"})", {}}},
                    DiscLookup::Outcome::NotFound,
                    0,
                    "This disc is not in MusicBrainz; the tracks come from the disc",
                    1},
        // Waited for as Retry-After says (within the bound), then asked once more.
        LookupCase {"BusyThenAnswers",
                    {HttpAnswer {503, "", {{"Retry-After", "0"}}}, ok(discAnswer({kAlbum}))},
                    DiscLookup::Outcome::Found,
                    1,
                    "",
                    2},
        LookupCase {"BusyTwice",
                    {HttpAnswer {503, "", {{"Retry-After", "100"}}}},
                    DiscLookup::Outcome::Failed,
                    0,
                    "is busy (HTTP 503): try again later",
                    2},
        LookupCase {"BusyWithoutRetryAfter",
                    {HttpAnswer {503, "", {}}},
                    DiscLookup::Outcome::Failed,
                    0,
                    "is busy (HTTP 503)",
                    1},
        LookupCase {"ServerError",
                    {HttpAnswer {500, "oops", {}}},
                    DiscLookup::Outcome::Failed,
                    0,
                    "answered HTTP 500",
                    1},
        LookupCase {"Slow",
                    {HttpAnswer {200, discAnswer({kAlbum}), {}, 2000}},
                    DiscLookup::Outcome::Failed,
                    0,
                    "did not answer within 0.7 s",
                    1},
        LookupCase {"Malformed",
                    {ok("{\"releases\": [")},
                    DiscLookup::Outcome::Failed,
                    0,
                    "The answer of MusicBrainz cannot be read",
                    1},
        LookupCase {"TooBigByItsLength",
                    {ok(std::string(std::size_t {4} * 1024 * 1024 + 1, ' '))},
                    DiscLookup::Outcome::Failed,
                    0,
                    "is larger than 4 MB: refused",
                    1},
        LookupCase {
            "TooBigWithoutALength",
            {HttpAnswer {200, std::string(std::size_t {5} * 1024 * 1024, ' '), {}, 0, false}},
            DiscLookup::Outcome::Failed,
            0,
            "is larger than 4 MB: refused",
            1}));

// The User-Agent must be the program name, a slash, a dotted version number and an http or https
// address in parentheses, as the regex requires.
TEST(DiscLookup, SendsTheProgramsUserAgent)
{
    LocalHttpServer server;
    server.answer(kPath, {ok(discAnswer({kAlbum}))});
    (void)lookUp(server);
    ASSERT_EQ(server.requests().size(), 1U);
    EXPECT_THAT(server.requests()[0].userAgent,
                ::testing::MatchesRegex(R"(cdvennix/[0-9.]+ \( https?://.+ \))"));
}

// Two lookups in a row: the second starts no sooner than a second after the first.
TEST(DiscLookup, AsksNoMoreThanOnceASecond)
{
    LocalHttpServer server;
    server.answer(kPath, {ok(discAnswer({kAlbum}))});
    FetchLimits limits = quickLimits();
    // Turns the spacing back on for this test only; each lookUp builds a new CatalogueLookup, so
    // the spacing must hold across separate lookup objects.
    limits.minIntervalMs = 1000;
    (void)lookUp(server, limits);
    (void)lookUp(server, limits);
    const std::vector<HttpRequest> requests = server.requests();
    ASSERT_EQ(requests.size(), 2U);
    // Compares the server's own arrival times, with 50 ms of slack under the 1000 ms interval for
    // timer jitter.
    EXPECT_GE(requests[1].at - requests[0].at, std::chrono::milliseconds(950));
}

// The archive answers 307 with a Location on the same server; the fetch must follow it and return
// the picture's bytes exactly as served.
TEST(CoverFetch, FollowsTheArchivesRedirectToThePicture)
{
    LocalHttpServer server;
    const std::string picture = "\xFF\xD8\xFF picture bytes";
    server.answer("/caa/release/" + kRelease + "/front-500",
                  {HttpAnswer {307, "", {{"Location", server.base() + "/ia/front.jpg"}}}});
    server.answer("/ia/front.jpg", {HttpAnswer {200, picture, {{"Content-Type", "image/jpeg"}}}});
    const CoverFetch cover = fetchCover(server);
    EXPECT_EQ(cover.outcome, CoverFetch::Outcome::Found) << cover.message.toStdString();
    EXPECT_EQ(cover.bytes.toStdString(), picture);
}

TEST(CoverFetch, RefusesWhatIsNoCover)
{
    LocalHttpServer server;
    // Six redirects, each to the next: one more than are followed.
    for (int i = 0; i < 6; ++i) {
        // Builds the chain front-500 → front-5001 → … → front-5006: i = 0 answers the plain path,
        // i = 1 to 5 the numbered ones, each with a 302 to the next number; front-5006 has nothing
        // scripted, and the fetch must give up before reaching it.
        server.answer("/caa/release/" + kRelease + "/front-500" + (i ? std::to_string(i) : ""),
                      {HttpAnswer {302,
                                   "",
                                   {{"Location",
                                     server.base() + "/caa/release/" + kRelease + "/front-500"
                                         + std::to_string(i + 1)}}}});
    }
    CoverFetch cover = fetchCover(server);
    EXPECT_EQ(cover.outcome, CoverFetch::Outcome::Failed);
    EXPECT_THAT(cover.message.toStdString(), HasSubstr("redirected the request more than 5 times"));

    // A server with nothing scripted for the cover path: that must come out as NotFound, not as a
    // failure.
    LocalHttpServer empty;
    cover = fetchCover(empty);
    EXPECT_EQ(cover.outcome, CoverFetch::Outcome::NotFound);
    EXPECT_THAT(cover.message.toStdString(), HasSubstr("has no front cover"));

    // A release id holding path steps must be refused before any request is sent.
    cover = fetchCover(empty, "../../etc/passwd");
    EXPECT_EQ(cover.outcome, CoverFetch::Outcome::Failed);
    EXPECT_TRUE(empty.requests().size() == 1U); // only the lookup before; no request for it
}

// A fresh settings file gives no consent and the public MusicBrainz address; the stored values are
// then read back by a second LookupSettings on the same file.
TEST(LookupSettings, KeepsTheServersAndTheConsent)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("cdvennix.conf"));
    LookupSettings settings(file);
    EXPECT_FALSE(settings.consent());
    EXPECT_EQ(settings.servers().musicBrainz, QUrl(QStringLiteral("https://musicbrainz.org")));
    CatalogueServers mirror;
    // A mirror with plain http, a port and a trailing slash is kept as given.
    mirror.musicBrainz = QUrl(QStringLiteral("http://mirror.example:5000/"));
    mirror.coverArt = QUrl(QStringLiteral("ftp://not-web.example/"));
    settings.setServers(mirror);
    settings.setConsent(true);
    const LookupSettings again(file);
    EXPECT_TRUE(again.consent());
    EXPECT_EQ(again.servers().musicBrainz, mirror.musicBrainz);
    // An address that is not a web address is not taken.
    EXPECT_EQ(again.servers().coverArt, QUrl(QStringLiteral("https://coverartarchive.org")));
}

// Both bases, with and without a trailing slash, must give one slash between the base's own path
// and the service path, whose query stays as it is.
TEST(CatalogueLookup, PutsThePathAfterTheBaseAddress)
{
    for (const char *base : {"http://mirror.example/mb", "http://mirror.example/mb/"}) {
        EXPECT_EQ(CatalogueLookup::serviceUrl(QUrl(QString::fromLatin1(base)),
                                              QStringLiteral("/ws/2/discid/X?fmt=json"))
                      .toString(),
                  QStringLiteral("http://mirror.example/mb/ws/2/discid/X?fmt=json"));
    }
}

} // namespace

int main(int argc, char **argv)
{
    // The QCoreApplication must exist before any event loop or network access in the tests;
    // InitGoogleTest then takes gtest's own flags out of argc and argv.
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
