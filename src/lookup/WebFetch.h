#pragma once

#include "WebFetcher.h"

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <functional>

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
