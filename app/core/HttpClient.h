#pragma once
// One HTTP GET at a time on the platform's asynchronous URL connection, collecting the whole body.
// get() cancels a running request first; the request always reloads from the network, times out
// after 180 s and goes as background traffic (the pictures it fetches hold up no screen); a body
// past kit::kLargestPictureBytes ends it as a failure while it arrives. The end
// reaches the delegate (not kept alive) on the main loop, once: the response and body when the
// exchange finished (whatever the status), or the connection's error.
// Before either message the client drops its request, so it may start another from the handler.
// cancel() and destroying the client end the request with no message.
#include <memory>
#include <optional>
#include <string>

#include "core/HttpClientDelegate.h"
#include "foundation/Object.h"
#include "foundation/URLConnection.h"
#include "foundation/Value.h"

class HttpClient final : public kit::Object {
public:
    static std::shared_ptr<HttpClient> initWithDelegate(std::weak_ptr<HttpClientDelegate> delegate);

    // A non-empty query ("key=value&..." in the dictionary's order, values URI-encoded) is
    // appended to the address after "?".
    void get(const std::string& url, const std::optional<kit::Dict>& parameters);
    void cancel();

    std::weak_ptr<HttpClientDelegate> delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<HttpClientDelegate> delegate) { delegate_ = std::move(delegate); }

    ~HttpClient() override;

private:
    class Receiver;
    HttpClient() = default;
    void didReceiveResponse(const kit::URLResponse& response);
    void didReceiveData(const kit::Data& chunk) { buf_.insert(buf_.end(), chunk.begin(), chunk.end()); }
    void didFinishLoading();
    void didFail(const kit::Error& error);

    std::weak_ptr<HttpClientDelegate> delegate_;
    std::shared_ptr<kit::URLConnection> conn_;
    std::optional<kit::URLResponse> response_;
    kit::Data buf_;
};
