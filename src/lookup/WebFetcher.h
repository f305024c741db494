#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <functional>

// The bounds of one request to a web service.
struct FetchLimits
{
    int connectMs = 10000; // until the request is sent
    int answerMs = 30000; // the whole answer, from the request on
    qint64 maxBytes = qint64 {4} * 1024 * 1024; // a larger answer is refused
    int maxRedirects = 5;
    int maxRetryWaitMs = 10000; // a 503's Retry-After is waited once, at most this long
    int minIntervalMs = 1000; // between the starts of two requests of the program
};

// How a request ended.
struct FetchResult
{
    enum class Outcome { Ok, NotFound, Failed, Cancelled };
    Outcome outcome = Outcome::Failed;
    QByteArray body; // the answer, when Ok
    QString message; // why, when Failed: "coverartarchive.org did not answer within 30 s"
};

// Runs GET requests one at a time: what the catalogue lookup asks the web through. The
// network's side (Qt Network) is behind this interface so that a program that looks nothing up
// does not load it: the command-line tool gets its fetcher from a module it opens only for a
// lookup. The fetcher ends every request and the network's threads when it is deleted.
class WebFetcher
{
public:
    using Done = std::function<void(const FetchResult &)>;
    WebFetcher() = default;
    WebFetcher(const WebFetcher &) = delete;
    WebFetcher &operator=(const WebFetcher &) = delete;
    virtual ~WebFetcher() = default;

    // Starts a GET of url; done is called once, on this thread, when it ends. A request still
    // running is cancelled first (its done gets Cancelled), and may be started from the done
    // of the one before.
    virtual void fetch(const QUrl &url, const QByteArray &accept, const FetchLimits &limits,
                       Done done)
        = 0;
    // Ends the running request with Cancelled; nothing when none runs.
    virtual void cancel() = 0;
};
