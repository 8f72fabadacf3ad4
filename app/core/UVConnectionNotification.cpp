#include "core/UVConnectionNotification.h"

#include <cstdio>

#include "core/AppSettings.h"
#include "core/GDataJSON.h"
#include "core/InstallIdentifier.h"
#include "core/LocaleHelpers.h"
#include "core/UVConnection.h"
#include "core/UVUtility.h"
#include "foundation/Bundle.h"
#include "foundation/Device.h"
#include "foundation/NotificationCenter.h"
#include "foundation/RunLoop.h"
#include "ui/Application.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/ProgressView.h"

namespace {

constexpr std::string_view kBoundary = "UlvexPost";
constexpr double kTimeout = 8;

void append(kit::Data& out, std::string_view text) { out.insert(out.end(), text.begin(), text.end()); }
void append(kit::Data& out, const kit::Data& bytes) { out.insert(out.end(), bytes.begin(), bytes.end()); }

// The system version read as a 32-bit float and written with "%f": "6.1" gives "6.100000".
std::string osText() {
    const auto version = static_cast<float>(kit::Value(kit::Device::current().systemVersion).doubleValue());
    char text[64];
    std::snprintf(text, sizeof text, "%f", static_cast<double>(version));
    return text;
}

std::string firstPreferredLanguage() {
    const auto& languages = kit::Device::current().preferredLanguages;
    return languages.empty() ? std::string() : languages.front();
}

}  // namespace

std::shared_ptr<UVConnectionNotification> UVConnectionNotification::initWithURL(std::string url, kit::Dict param,
                                                                                std::string finishNotificationName,
                                                                                std::string failNotificationName) {
    std::shared_ptr<UVConnectionNotification> request(new UVConnectionNotification());
    request->url_ = std::move(url);
    request->param_ = std::move(param);
    request->finishNotificationName_ = std::move(finishNotificationName);
    request->failNotificationName_ = std::move(failNotificationName);
    return request;
}

std::shared_ptr<UVConnectionNotification> UVConnectionNotification::initWithURL_Progressbar(
    std::string url, kit::Dict param, std::string finishNotificationName, std::string failNotificationName,
    std::string cancelNotificationName, std::shared_ptr<kit::ProgressView> progressBar,
    std::shared_ptr<kit::Label> textLabel) {
    auto request = initWithURL(std::move(url), std::move(param), std::move(finishNotificationName),
                               std::move(failNotificationName));
    request->cancalNotificationName_ = std::move(cancelNotificationName);
    request->progressBar_ = std::move(progressBar);
    request->textLabel_ = std::move(textLabel);
    return request;
}

std::shared_ptr<UVConnectionNotification> UVConnectionNotification::initWithURL_Cancel(
    std::string url, kit::Dict param, std::string cancelNotificationName) {
    std::shared_ptr<UVConnectionNotification> request(new UVConnectionNotification());
    request->url_ = std::move(url);
    request->param_ = std::move(param);
    request->cancalNotificationName_ = std::move(cancelNotificationName);
    return request;
}

kit::Data UVConnectionNotification::createHTTPRequestData(const kit::Data& value, std::string_view disposition,
                                                          std::string_view contentType) {
    std::string head;
    head.reserve(64 + disposition.size() + contentType.size());
    head.append("\r\n--").append(kBoundary).append("\r\nContent-Disposition: form-data; ").append(disposition);
    head.append("Content-Type: ").append(contentType).append("\r\n\r\n");
    std::string tail;
    tail.append("\r\n--").append(kBoundary).append("--\r\n");

    kit::Data part;
    part.reserve(head.size() + value.size() + tail.size());
    append(part, head);
    append(part, value);
    append(part, tail);
    return part;
}

kit::Data UVConnectionNotification::createHTTPRequestString(std::string_view value, std::string_view name) {
    return createHTTPRequestData(kit::dataFromString(value), "name=\"" + std::string(name) + "\"\r\n",
                                 "text/plain;charset=utf8");
}

kit::Data UVConnectionNotification::createHTTPRequestImage(const kit::Image& image, std::string_view name) {
    const bool jpeg = name == "homeimage0" || name == "homeimage1" || name == "homeimage2";
    const std::string disposition =
        "name=\"" + std::string(name) + "\"; filename=\"" + (jpeg ? "tmpimage.jpg" : "tmpimage.png") + "\"\r\n";
    return createHTTPRequestData(jpeg ? image.jpegData(1.0) : image.pngData(), disposition,
                                 "application/octet-stream;");
}

kit::URLRequest UVConnectionNotification::createURLRequest(const kit::URL& url, const std::optional<kit::Dict>& param) {
    kit::Data body;
    const std::pair<const char*, std::string> common[] = {
        {"locale", firstPreferredLanguage()},
        {"version", kit::Bundle::main().infoValue("CFBundleVersion").stringValue()},
        {"os", osText()},
        {"terminal", getDeviceModel()},
        {"token", UVConnection::instance().getToken()},
        {"uuid", installIdentifier()},
    };
    for (const auto& [name, value] : common) append(body, createHTTPRequestString(value, name));

    kit::Dict plain;
    kit::Dict images;
    if (param) {
        for (const auto& [key, value] : *param) (value.isImage() ? images : plain).set(key, value);
    }
    const auto gdata = UVUtility::cryptPackage(gdataJSON(plain), AppSettings::shared().requestKey());
    append(body, createHTTPRequestString(gdata.value_or(""), "gdata"));
    for (const auto& [key, value] : images) {
        if (auto image = value.asImage()) append(body, createHTTPRequestImage(*image, key));
    }

    kit::URLRequest request;
    request.url = url;
    request.method = "POST";
    request.timeoutInterval = kTimeout;
    request.maximumBodyLength = AppSettings::shared().largestReplyBytes();
    request.setValue("multipart/form-data; boundary=" + std::string(kBoundary), "Content-Type");
    request.body = std::move(body);
    return request;
}

void UVConnectionNotification::start() {
    auto url = kit::URL::parse(url_);
    if (!url) {
        // An address that does not parse fails the way a connection does, on a later turn of the loop.
        kit::RunLoop::main().post([self = strongSelf<UVConnectionNotification>()] { self->postFailure(); });
        return;
    }
    connection_ = kit::URLConnection::start(createURLRequest(*url, param_), strongSelf<UVConnectionNotification>());
    kit::Application::shared().setNetworkActivityIndicatorVisible(true);
}

void UVConnectionNotification::setCancel() {
    auto self = strongSelf();  // cancelling releases the connection's hold on this request
    if (auto connection = connection_.lock()) connection->cancel();
    isCancel_ = true;
    kit::NotificationCenter::defaultCenter().post(cancalNotificationName_, self);
}

void UVConnectionNotification::connectionDidReceiveResponse(kit::URLConnection& connection,
                                                            const kit::URLResponse& response) {
    if (isCancel_) return connection.cancel();
    data_.clear();
    totalbytes_ = static_cast<float>(response.expectedContentLength);
    loadedbytes_ = 0;
    setProgress(0);
}

void UVConnectionNotification::connectionDidReceiveData(kit::URLConnection& connection, const kit::Data& chunk) {
    if (isCancel_) return connection.cancel();
    append(data_, chunk);
    loadedbytes_ += static_cast<float>(chunk.size());
    setProgress(loadedbytes_ / totalbytes_);
}

void UVConnectionNotification::connectionDidFinishLoading(kit::URLConnection& connection) {
    if (isCancel_) return connection.cancel();
    kit::Application::shared().setNetworkActivityIndicatorVisible(false);
    auto self = strongSelf();
    auto& center = kit::NotificationCenter::defaultCenter();
    center.post(kConnectionDidFinishNotification, self);
    center.post(finishNotificationName_, self);
    owner_.reset();
    setProgress(1.0);
    if (textLabel_) textLabel_->setText("データ解析中");
}

void UVConnectionNotification::connectionDidFailWithError(kit::URLConnection&, const kit::Error&) { postFailure(); }

void UVConnectionNotification::setProgress(double progress) {
    if (progressBar_) progressBar_->setProgress(progress);
}

void UVConnectionNotification::postFailure() {
    kit::Application::shared().setNetworkActivityIndicatorVisible(false);
    auto self = strongSelf();
    auto& center = kit::NotificationCenter::defaultCenter();
    center.post(kConnectionDidFailNotification, self);
    center.post(failNotificationName_, self);
    owner_.reset();
}

UVConnectionNotification::~UVConnectionNotification() {
    if (auto connection = connection_.lock()) connection->cancel();
}
