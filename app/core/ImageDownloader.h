#pragma once
// Fetches one picture address with a client of its own and tells its delegate (not kept alive)
// how it ended: success when the reply is in 2xx with a non-empty body that is a picture, image()
// then being the picture decoded for showing within its box (ui/Image.h imageForShowing);
// otherwise a failure with no error and the status received, or with the connection's error and
// status 0. cancel() ends it silently.
#include <memory>
#include <optional>
#include <string>

#include "core/HttpClientDelegate.h"
#include "core/ImageDownloaderDelegate.h"
#include "foundation/Object.h"
#include "ui/PixelBox.h"

namespace kit {
class Image;
}

class HttpClient;

class ImageDownloader final : public kit::Object, public HttpClientDelegate {
public:
    // Made and started at once; the caller keeps it for as long as the download should run.
    static std::shared_ptr<ImageDownloader> imageDownloaderWithDelegate(std::weak_ptr<ImageDownloaderDelegate> delegate,
                                                                        std::string url,
                                                                        kit::PixelBox box = kit::kScreenPixels);

    // Cancels a running request, forgets an earlier picture and fetches `url`.
    void start(std::string url);
    void cancel();

    const std::string& url() const { return url_; }
    const std::shared_ptr<const kit::Image>& image() const { return image_; }
    // While imageDownloaderDidSucceed is being sent: the body the picture was decoded from. None
    // at any other time. The downloader lives until that message returns.
    const kit::Data* data() const { return data_; }
    std::weak_ptr<ImageDownloaderDelegate> delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<ImageDownloaderDelegate> delegate) { delegate_ = std::move(delegate); }

    ~ImageDownloader() override;

private:
    ImageDownloader() = default;
    void httpClientSucceeded(HttpClient&, const kit::URLResponse& response, const kit::Data& data) override;
    void httpClientFailed(HttpClient&, const kit::Error& error) override;
    void fail(const std::optional<kit::Error>& error, int statusCode);

    std::weak_ptr<ImageDownloaderDelegate> delegate_;
    std::string url_;
    kit::PixelBox box_ = kit::kScreenPixels;
    std::shared_ptr<const kit::Image> image_;
    const kit::Data* data_ = nullptr;
    std::shared_ptr<HttpClient> conn_;
};
