/*
 * Runs one GET through QNetworkAccessManager within the FetchLimits bounds, and turns however it
 * ends into a single FetchResult. start calls send, which first asks the process-wide clock for
 * its turn; when it is too early, send waits on waitTimer_ and asks again. The same timer carries
 * the one retry after a 503. While the reply runs, the two timers and the size checks write
 * abortReason_ and then abort, so onFinished can tell why. Every ending goes through finish, whose
 * ended_ flag makes done_ run at most once and turns later signals and cancel into no-ops.
 */
#include "WebFetch.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <algorithm>
#include <chrono>
#include <mutex>

namespace {

// The start of the program's next request may come no earlier than this: one clock for every
// fetch of the program, on any thread.
std::mutex nextStartMutex;
// A default time point is the clock's epoch, so the first request of the program starts at once.
std::chrono::steady_clock::time_point nextStart;

// How long to wait before a request may start, reserving its turn when it may start now.
int waitBeforeStart(int minIntervalMs)
{
    // Only a caller that gets 0 reserves the next slot. A waiting fetch asks again when its timer
    // fires. With 1000 ms: a request at t=0 reserves until 1000, and one at t=300 is told to wait
    // 700. At 1000 it reserves until 2000.
    const std::lock_guard lock(nextStartMutex);
    const auto now = std::chrono::steady_clock::now();
    if (now < nextStart) {
        const auto wait
            = std::chrono::duration_cast<std::chrono::milliseconds>(nextStart - now).count();
        // At least 1, because a sub-millisecond remainder truncates to 0, and send would take 0 as
        // leave to start without reserving a slot.
        return static_cast<int>(std::max<long long>(1, wait));
    }
    nextStart = now + std::chrono::milliseconds(minIntervalMs);
    return 0;
}

QString sizeText(qint64 bytes)
{
    constexpr qint64 kMegabyte = qint64 {1024} * 1024;
    // The default 4194304 prints "4 MB", and 5000000 prints "5000000 bytes".
    return bytes % kMegabyte == 0 ? QStringLiteral("%1 MB").arg(bytes / kMegabyte)
                                  : QStringLiteral("%1 bytes").arg(bytes);
}

// Retry-After in seconds; -1 when it gives none (or a date, which a busy service rarely sends).
int retryAfterSeconds(const QNetworkReply *reply)
{
    bool ok = false;
    // An empty or date-valued header fails toInt, and a negative count is refused too; both give
    // -1, so no retry.
    const int seconds = reply->rawHeader("Retry-After").trimmed().toInt(&ok);
    return ok && seconds >= 0 ? seconds : -1;
}

} // namespace

WebFetch::WebFetch(QNetworkAccessManager *network, QUrl url, QByteArray accept,
                   const FetchLimits &limits, Done done, QObject *parent)
    : QObject(parent)
    , network_(network)
    , url_(std::move(url))
    , accept_(std::move(accept))
    , limits_(limits)
    , done_(std::move(done))
{
    for (QTimer *timer : {&waitTimer_, &connectTimer_, &answerTimer_})
        timer->setSingleShot(true);
    connect(&waitTimer_, &QTimer::timeout, this, &WebFetch::send);
    // The reason is set before abort, because abort ends in finished and onFinished reads the
    // reason. 10000 ms shows as "10 s".
    connect(&connectTimer_, &QTimer::timeout, this, [this] {
        abortReason_ = QStringLiteral("%1 cannot be reached: no connection within %2 s")
                           .arg(host())
                           .arg(limits_.connectMs / 1000.0);
        if (reply_)
            reply_->abort();
    });
    connect(&answerTimer_, &QTimer::timeout, this, [this] {
        abortReason_ = QStringLiteral("%1 did not answer within %2 s")
                           .arg(host())
                           .arg(limits_.answerMs / 1000.0);
        if (reply_)
            reply_->abort();
    });
}

WebFetch::~WebFetch()
{
    // ended_ and the disconnect keep the aborted reply's finished from reaching onFinished, so
    // deleting the fetch never calls done.
    ended_ = true;
    if (reply_) {
        reply_->disconnect(this);
        reply_->abort();
        reply_->deleteLater();
    }
}

QByteArray WebFetch::userAgent()
{
    return QByteArrayLiteral("cdvennix/" CDV_VERSION " ( " CDV_HOME_PAGE " )");
}

QString WebFetch::host() const
{
    // port() is -1 when the address gives none, so only an explicit port is shown, as in
    // "localhost:8080".
    return url_.port() > 0 ? QStringLiteral("%1:%2").arg(url_.host()).arg(url_.port())
                           : url_.host();
}

void WebFetch::start()
{
    send();
}

void WebFetch::cancel()
{
    if (ended_)
        return;
    waitTimer_.stop();
    if (reply_) {
        // Disconnected before the abort so onFinished does not report a Failed; the Cancelled
        // result below is the only call.
        reply_->disconnect(this);
        reply_->abort();
        reply_->deleteLater();
    }
    FetchResult result;
    result.outcome = FetchResult::Outcome::Cancelled;
    finish(result);
}

void WebFetch::send()
{
    if (ended_)
        return;
    // A positive wait reschedules send, which asks the clock again when the timer fires.
    if (const int wait = waitBeforeStart(limits_.minIntervalMs); wait > 0) {
        waitTimer_.start(wait);
        return;
    }
    QNetworkRequest request(url_);
    request.setHeader(QNetworkRequest::UserAgentHeader, userAgent());
    request.setRawHeader("Accept", accept_);
    // Redirects are followed, but one from https to http ends with InsecureRedirectError, and more
    // than maxRedirects of them with TooManyRedirectsError.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(limits_.maxRedirects);
    // Cleared so that a reason from an earlier attempt cannot mark this reply.
    abortReason_.clear();
    reply_ = network_->get(request);
    // connectMs covers only the time until the request is sent; the first metadata also stops it.
    connect(reply_, &QNetworkReply::requestSent, &connectTimer_, &QTimer::stop);
    connect(reply_, &QNetworkReply::metaDataChanged, this, &WebFetch::onMetaData);
    connect(reply_, &QNetworkReply::downloadProgress, this,
            [this](qint64 received, qint64) { onProgress(received); });
    connect(reply_, &QNetworkReply::finished, this, &WebFetch::onFinished);
    connectTimer_.start(limits_.connectMs);
    // answerMs runs from this send on, so it includes the connection time.
    answerTimer_.start(limits_.answerMs);
}

void WebFetch::onMetaData()
{
    connectTimer_.stop();
    const QVariant length = reply_->header(QNetworkRequest::ContentLengthHeader);
    // A declared Content-Length over the bound is refused before the body downloads, through the
    // same path as a large download.
    if (length.isValid() && length.toLongLong() > limits_.maxBytes)
        onProgress(length.toLongLong());
}

void WebFetch::onProgress(qint64 received)
{
    // Only the first reason is kept, so a later progress signal after the abort cannot overwrite
    // it.
    if (received > limits_.maxBytes && abortReason_.isEmpty() && reply_) {
        abortReason_ = QStringLiteral("The answer of %1 is larger than %2: refused")
                           .arg(host(), sizeText(limits_.maxBytes));
        reply_->abort();
    }
}

void WebFetch::onFinished()
{
    connectTimer_.stop();
    answerTimer_.stop();
    // The reply is released even when the fetch has already ended. deleteLater keeps it readable
    // for the rest of this call.
    QNetworkReply *reply = reply_;
    reply_ = nullptr;
    reply->deleteLater();
    if (ended_)
        return;
    // An abort for a timer or size limit reports that reason, not Qt's generic cancellation error.
    if (!abortReason_.isEmpty()) {
        fail(abortReason_);
        return;
    }
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Only one retry: with Retry-After 30 and maxRetryWaitMs 10000 the fetch waits 10 s, and send
    // still keeps the interval. A second 503, or a 503 without a usable header, fails.
    if (status == 503) {
        const int seconds = retryAfterSeconds(reply);
        if (!retried_ && seconds >= 0) {
            retried_ = true;
            waitTimer_.start(std::min(seconds * 1000, limits_.maxRetryWaitMs));
            return;
        }
        fail(QStringLiteral("%1 is busy (HTTP 503): try again later").arg(host()));
        return;
    }
    // Checked before error(), which reports a 404 as an error and would otherwise turn it into
    // Failed.
    if (status == 404) {
        FetchResult result;
        result.outcome = FetchResult::Outcome::NotFound;
        finish(result);
        return;
    }
    switch (reply->error()) {
    case QNetworkReply::NoError:
        break;
    case QNetworkReply::TooManyRedirectsError:
        fail(QStringLiteral("%1 redirected the request more than %2 times")
                 .arg(host())
                 .arg(limits_.maxRedirects));
        return;
    case QNetworkReply::InsecureRedirectError:
        fail(QStringLiteral("%1 redirected the request to an address that is not secure")
                 .arg(host()));
        return;
    default:
        // An HTTP error reads like "musicbrainz.org answered HTTP 500 Internal Server Error".
        // Without an HTTP status, it is a network failure, given in Qt's words.
        if (status >= 400) {
            const QString reason
                = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
            fail(QStringLiteral("%1 answered HTTP %2%3")
                     .arg(host())
                     .arg(status)
                     .arg(reason.isEmpty() ? QString() : QLatin1Char(' ') + reason));
        } else {
            fail(QStringLiteral("%1 cannot be reached: %2").arg(host(), reply->errorString()));
        }
        return;
    }
    FetchResult result;
    result.body = reply->readAll();
    // Also bounds the body handed to done when no progress signal crossed the limit.
    if (result.body.size() > limits_.maxBytes) {
        fail(QStringLiteral("The answer of %1 is larger than %2: refused")
                 .arg(host(), sizeText(limits_.maxBytes)));
        return;
    }
    result.outcome = FetchResult::Outcome::Ok;
    finish(result);
}

void WebFetch::fail(const QString &message)
{
    FetchResult result;
    result.outcome = FetchResult::Outcome::Failed;
    result.message = message;
    finish(result);
}

void WebFetch::finish(const FetchResult &result)
{
    if (ended_)
        return;
    // ended_ is set before done_ runs, so done_ may start the next fetch, and a cancel made from
    // it returns at once. Stopping the timers keeps a late abort or retry from following.
    ended_ = true;
    waitTimer_.stop();
    connectTimer_.stop();
    answerTimer_.stop();
    if (done_)
        done_(result);
}
