#pragma once

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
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

// One GET of a web service's answer, as hostile input: the program's User-Agent, no more than
// one request a second across the program, a time limit for the connection and one for the
// whole answer, few redirects (never from https to http), answers over the size bound
// refused, and a 503 with Retry-After tried once more after the wait. Ends by calling done
// once, on the thread the fetch was started on; cancel() ends it with Cancelled. Deleting the
// fetch ends it without a call.
class WebFetch : public QObject
{
    Q_OBJECT
public:
    using Done = std::function<void(const FetchResult &)>;
    WebFetch(QNetworkAccessManager *network, QUrl url, QByteArray accept, const FetchLimits &limits,
             Done done, QObject *parent = nullptr);
    ~WebFetch() override;
    void start();
    void cancel();

    // The User-Agent every request carries: "cdvennix/1.1.0 ( https://... )".
    static QByteArray userAgent();

private:
    void send();
    void onMetaData();
    void onProgress(qint64 received);
    void onFinished();
    void fail(const QString &message);
    void finish(const FetchResult &result);
    QString host() const;

    QNetworkAccessManager *network_;
    QUrl url_;
    QByteArray accept_;
    FetchLimits limits_;
    Done done_;
    QPointer<QNetworkReply> reply_;
    QTimer waitTimer_; // the pause before a request (the one-a-second rule, Retry-After)
    QTimer connectTimer_;
    QTimer answerTimer_;
    QString abortReason_;
    bool retried_ = false;
    bool ended_ = false;
};
