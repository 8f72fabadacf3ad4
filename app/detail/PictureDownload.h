#pragma once
// One full-size picture downloaded with its progress, for the wallpaper's preview and the saves of
// wallpapers and stamps. The response gives the announced length (-1 when none), each piece adds
// to what has been received and reports received / announced (below 0 without a length, which a
// progress bar shows as empty), the end hands over the bytes of a reply in 2xx, a failure only
// says so (a reply outside 2xx fails at its end, a body past kit::kLargestPictureBytes while it
// arrives). The running
// connection keeps the download alive; cancel() ends it without a word.
#include <functional>
#include <memory>
#include <string>

#include "foundation/URLConnection.h"

class PictureDownload final : public kit::URLConnectionDelegate {
public:
    struct Handlers {
        std::function<void(double fraction)> progress;
        std::function<void(const kit::Data& bytes)> finished;
        std::function<void()> failed;
    };

    // A plain GET of the address; an address that cannot be requested fails on a later turn.
    static std::shared_ptr<PictureDownload> start(const std::string& address, Handlers handlers);
    void cancel();

    double totalContentLength() const { return totalContentLength_; }
    double expectedContentLength() const { return expectedContentLength_; }  // the bytes received

private:
    explicit PictureDownload(Handlers handlers) : handlers_(std::move(handlers)) {}
    void connectionDidReceiveResponse(kit::URLConnection&, const kit::URLResponse& response) override;
    void connectionDidReceiveData(kit::URLConnection&, kit::Data data) override;
    void connectionDidFinishLoading(kit::URLConnection&) override;
    void connectionDidFailWithError(kit::URLConnection&, const kit::Error&) override;
    void fail();

    Handlers handlers_;
    std::weak_ptr<kit::URLConnection> connection_;
    kit::Data async_data_;
    bool succeeded_ = false;  // the response's status was in 2xx
    double totalContentLength_ = -1;
    double expectedContentLength_ = 0;
};
