/*
 * Runs one GET with itself as the connection's delegate. Each response resets the buffer and both
 * counters, each piece of data appends and reports progress, and the end or a failure calls at
 * most one handler. All handlers are cleared before that handler runs.
 */
#include "detail/PictureDownload.h"

#include "ui/PictureBounds.h"

std::shared_ptr<PictureDownload> PictureDownload::start(const std::string& address, Handlers handlers) {
    auto download = std::shared_ptr<PictureDownload>(new PictureDownload(std::move(handlers)));
    kit::URLRequest request;
    request.url = kit::URL::parse(address).value_or(kit::URL());
    request.maximumBodyLength = kit::kLargestPictureBytes;
    download->connection_ = kit::URLConnection::start(std::move(request), download);
    return download;
}

void PictureDownload::cancel() {
    if (auto connection = connection_.lock()) connection->cancel();
    handlers_ = {};
}

void PictureDownload::connectionDidReceiveResponse(kit::URLConnection&, const kit::URLResponse& response) {
    async_data_.clear();
    succeeded_ = response.succeeded();
    // With no announced length the total stays -1, so every fraction reported afterwards is
    // negative.
    totalContentLength_ = static_cast<double>(response.expectedContentLength);
    expectedContentLength_ = 0;
    if (handlers_.progress) handlers_.progress(0);
}

void PictureDownload::connectionDidReceiveData(kit::URLConnection&, kit::Data data) {
    async_data_.insert(async_data_.end(), data.begin(), data.end());
    expectedContentLength_ += static_cast<double>(data.size());
    if (handlers_.progress) handlers_.progress(expectedContentLength_ / totalContentLength_);
}

void PictureDownload::connectionDidFinishLoading(kit::URLConnection&) {
    // The bytes are moved out before the status check, so the buffer ends empty whether the end
    // succeeds or fails.
    kit::Data bytes = std::move(async_data_);
    async_data_.clear();
    if (!succeeded_) return fail();
    // handlers_ is emptied before finished runs, so a cancel or a later event during or after it
    // finds nothing left to call.
    if (auto finished = std::move(handlers_.finished)) {
        handlers_ = {};
        finished(bytes);
    }
}

void PictureDownload::connectionDidFailWithError(kit::URLConnection&, const kit::Error&) {
    async_data_.clear();
    fail();
}

void PictureDownload::fail() {
    if (auto failed = std::move(handlers_.failed)) {
        handlers_ = {};
        failed();
    }
}
