/*
 * Runs one GET at a time through a kit::URLConnection, gathers the body in buf_ and hands the
 * response and bytes to the delegate when the exchange ends. get() builds the address from the URL
 * and the URI-encoded parameters, cancels anything running, and starts a connection whose Receiver
 * forwards each connection message back to the client. The response arrives first, then the
 * chunks, then either the finish or the failure. Each ending path clears the client's state
 * through cancel() before the delegate hears, so the handler may call get() again.
 */
#include "core/HttpClient.h"

#include "core/LocaleHelpers.h"
#include "ui/PictureBounds.h"

namespace {

constexpr double kUploadTimeout = 180;

std::string queryString(const kit::Dict& parameters) {
    std::string query;
    // Keys go in as they stand and each value is taken as text and percent-escaped, in the
    // dictionary's own iteration order; an empty dictionary gives an empty query and no "?".
    for (const auto& [key, value] : parameters) {
        if (!query.empty()) query += '&';
        query.append(key).append("=").append(encodeAsURIComponent(value.stringValue()));
    }
    return query;
}

}  // namespace

// The connection's delegate: it owns this while the exchange runs, so it holds the client weakly
// and keeps it alive only through each message.
class HttpClient::Receiver final : public kit::URLConnectionDelegate {
public:
    explicit Receiver(std::weak_ptr<HttpClient> client) : client_(std::move(client)) {}

    void connectionDidReceiveResponse(kit::URLConnection&, const kit::URLResponse& response) override {
        if (auto client = client_.lock()) client->didReceiveResponse(response);
    }
    void connectionDidReceiveData(kit::URLConnection&, kit::Data chunk) override {
        if (auto client = client_.lock()) client->didReceiveData(chunk);
    }
    void connectionDidFinishLoading(kit::URLConnection&) override {
        if (auto client = client_.lock()) client->didFinishLoading();
    }
    void connectionDidFailWithError(kit::URLConnection&, const kit::Error& error) override {
        if (auto client = client_.lock()) client->didFail(error);
    }

private:
    std::weak_ptr<HttpClient> client_;
};

std::shared_ptr<HttpClient> HttpClient::initWithDelegate(std::weak_ptr<HttpClientDelegate> delegate) {
    std::shared_ptr<HttpClient> client(new HttpClient());
    client->delegate_ = std::move(delegate);
    return client;
}

void HttpClient::get(const std::string& url, const std::optional<kit::Dict>& parameters) {
    // Cancelling first drops the running connection and its half-gathered body, so bytes of an
    // earlier request never mix into this one.
    cancel();
    std::string address = url;
    if (parameters) {
        if (std::string query = queryString(*parameters); !query.empty()) address.append("?").append(query);
    }
    kit::URLRequest request;
    request.url = kit::URL::parse(address).value_or(kit::URL());  // an empty URL fails through the loop
    request.timeoutInterval = kUploadTimeout;
    request.cachePolicy = kit::CachePolicy::ReloadIgnoringLocalCacheData;
    request.networkServiceType = kit::NetworkServiceType::Background;  // pictures: no screen waits for them
    request.maximumBodyLength = kit::kLargestPictureBytes;
    // The Receiver gets only a weak reference, so the running connection never keeps the client
    // alive; once the client is gone its messages are dropped.
    conn_ = kit::URLConnection::start(std::move(request), std::make_shared<Receiver>(weakSelf<HttpClient>()));
}

void HttpClient::cancel() {
    if (conn_) conn_->cancel();
    conn_.reset();
    response_.reset();
    buf_.clear();
}

void HttpClient::didReceiveResponse(const kit::URLResponse& response) {
    response_ = response;
    // A body of a stated length is gathered in one buffer of its size, not in ever larger copies.
    if (response.expectedContentLength > 0 && response.expectedContentLength <= kit::kLargestPictureBytes)
        buf_.reserve(static_cast<std::size_t>(response.expectedContentLength));
}

void HttpClient::didFinishLoading() {
    // Both are taken before cancel(), which resets response_ and clears buf_; moving the body out
    // avoids copying it, and a finish with no response reports a default URLResponse.
    const kit::URLResponse response = response_.value_or(kit::URLResponse());
    const kit::Data body = std::move(buf_);
    cancel();
    // The delegate is locked only for this call; if it has been released, the result is discarded.
    if (auto delegate = delegate_.lock()) delegate->httpClientSucceeded(*this, response, body);
}

void HttpClient::didFail(const kit::Error& error) {
    cancel();
    if (auto delegate = delegate_.lock()) delegate->httpClientFailed(*this, error);
}

// Cancelling here stops the connection so it does not keep running for a client that no longer
// exists.
HttpClient::~HttpClient() { cancel(); }
