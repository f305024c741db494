#pragma once

#include "WebFetch.h"
#include "WebFetcher.h"

#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>

// The web fetcher on Qt Network: one access manager, and the running request as a WebFetch.
class NetworkFetcher : public QObject, public WebFetcher
{
public:
    NetworkFetcher();
    ~NetworkFetcher() override;
    void fetch(const QUrl &url, const QByteArray &accept, const FetchLimits &limits,
               Done done) override;
    void cancel() override;

private:
    QNetworkAccessManager network_;
    // Replaced by the next request; deleted later, so that a request may be made from the
    // call that ends the one before.
    QPointer<WebFetch> fetch_;
};

// What the command-line tool's network module offers: a new fetcher, owned by the caller.
// C linkage, so that the tool finds it by this name once it has opened the module.
extern "C" WebFetcher *cdvennixNewNetworkFetcher();
