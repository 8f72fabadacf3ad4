/*
 * Wraps one HttpClient per download, turns its finished reply into a picture decoded for the
 * downloader's box, and reports success or failure to the delegate. start() replaces any running
 * client, and the client's messages come back to httpClientSucceeded or httpClientFailed. Both
 * drop the client first, so the downloader holds no connection while its delegate runs.
 */
#include "core/ImageDownloader.h"

#include "core/HttpClient.h"
#include "ui/Image.h"

std::shared_ptr<ImageDownloader> ImageDownloader::imageDownloaderWithDelegate(
    std::weak_ptr<ImageDownloaderDelegate> delegate, std::string url, kit::PixelBox box) {
    std::shared_ptr<ImageDownloader> downloader(new ImageDownloader());
    downloader->delegate_ = std::move(delegate);
    downloader->box_ = box;
    downloader->start(std::move(url));
    return downloader;
}

void ImageDownloader::start(std::string url) {
    cancel();
    image_.reset();
    url_ = std::move(url);
    conn_ = HttpClient::initWithDelegate(weakSelf<HttpClientDelegate>());
    conn_->get(url_, std::nullopt);
}

void ImageDownloader::cancel() {
    if (!conn_) return;
    // Clearing the client's delegate before cancelling ensures a cancelled request reaches this
    // downloader with no message.
    conn_->setDelegate({});
    conn_->cancel();
    conn_.reset();
}

void ImageDownloader::httpClientSucceeded(HttpClient&, const kit::URLResponse& response, const kit::Data& data) {
    conn_.reset();
    // A non-2xx status or an empty body fails with no error and the status as received.
    if (!response.succeeded() || data.empty()) return fail(std::nullopt, response.statusCode);
    image_ = kit::Image::imageForShowing(data, box_);
    if (!image_) return fail(std::nullopt, response.statusCode);  // a body that is no picture
    const auto self = strongSelf<ImageDownloader>();  // its delegate may let it go while data() is read
    // The body belongs to the client's finishing frame, which outlives this call, so data_ may
    // point at it until the delegate returns and is cleared right after.
    data_ = &data;
    if (auto delegate = delegate_.lock()) delegate->imageDownloaderDidSucceed(*this);
    data_ = nullptr;
}

void ImageDownloader::httpClientFailed(HttpClient&, const kit::Error& error) {
    conn_.reset();
    fail(error, 0);
}

void ImageDownloader::fail(const std::optional<kit::Error>& error, int statusCode) {
    if (auto delegate = delegate_.lock()) delegate->imageDownloaderDidFail(*this, error, statusCode);
}

ImageDownloader::~ImageDownloader() { cancel(); }
