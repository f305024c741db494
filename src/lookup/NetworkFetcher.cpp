#include "NetworkFetcher.h"

NetworkFetcher::NetworkFetcher() = default;

// The fetches are this object's children and end without a call; the access manager ends its
// replies and waits for its worker thread to end, so that nothing of the network runs on once
// the fetcher is gone.
NetworkFetcher::~NetworkFetcher()
{
    for (WebFetch *fetch : findChildren<WebFetch *>(Qt::FindDirectChildrenOnly))
        delete fetch;
}

void NetworkFetcher::fetch(const QUrl &url, const QByteArray &accept, const FetchLimits &limits,
                           Done done)
{
    if (fetch_) {
        fetch_->cancel();
        fetch_->deleteLater();
    }
    fetch_ = new WebFetch(&network_, url, accept, limits, std::move(done), this);
    fetch_->start();
}

void NetworkFetcher::cancel()
{
    if (fetch_)
        fetch_->cancel();
}

WebFetcher *cdvennixNewNetworkFetcher()
{
    return new NetworkFetcher;
}
