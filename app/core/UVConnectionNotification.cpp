/*
 * Builds one multipart POST to the service, runs it on an asynchronous URL connection and reports
 * the outcome by notification. The three factories only store the address, parameters,
 * notification names and optional views; nothing is sent until start(). start() builds the body
 * with buildURLRequest and hands it to a URL connection with this object as its delegate. The
 * delegate callbacks collect the reply and move the progress view, then finish or failure posts
 * the generic name and the caller's name and releases owner_. setCancel() cancels the connection,
 * sets isCancel_ so any later callback only cancels again, and posts the cancel name.
 */
#include "core/UVConnectionNotification.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <span>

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

// The same boundary goes into the Content-Type header and every part's delimiters, so the two must
// stay equal.
constexpr std::string_view kBoundary = "UlvexPost";
// Timeout given to every request built here.
constexpr double kRequestTimeout = 8;
constexpr std::size_t kTypicalBodySize = 1536;  // seven text parts and a short gdata

// Copies the raw bytes of `text` to the end of `out`, with no terminator and no change of
// encoding.
void append(kit::Data& out, std::string_view text) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    out.insert(out.end(), bytes, bytes + text.size());
}

// The system version read as a 32-bit float and written with "%f": "6.1" gives "6.100000". The
// last one written is kept: the version seldom changes.
const std::string& osText() {
    thread_local std::string version;
    thread_local std::string text;
    const std::string& current = kit::Device::current().systemVersion;
    // Recomputed on this thread's first call, or when the system version string no longer matches
    // the one cached.
    if (text.empty() || current != version) {
        const auto number = static_cast<float>(kit::Value(current).doubleValue());
        char written[64];
        std::snprintf(written, sizeof written, "%f", static_cast<double>(number));
        version = current;
        text = written;
    }
    return text;
}

// One framed part, written straight into the body; its disposition is given in pieces.
void appendPart(kit::Data& out, std::span<const std::uint8_t> value,
                std::initializer_list<std::string_view> disposition, std::string_view contentType) {
    // Each part is opened by CRLF and "--boundary" and, after its value, followed by CRLF,
    // "--boundary--" and CRLF.
    append(out, "\r\n--");
    append(out, kBoundary);
    append(out, "\r\nContent-Disposition: form-data; ");
    // The pieces are joined as they are, so the caller supplies the header line's closing CRLF, as
    // in {"name=\"", name, "\"\r\n"}, which gives name="locale" and CRLF.
    for (std::string_view piece : disposition) append(out, piece);
    append(out, "Content-Type: ");
    append(out, contentType);
    append(out, "\r\n\r\n");
    out.insert(out.end(), value.begin(), value.end());
    append(out, "\r\n--");
    append(out, kBoundary);
    append(out, "--\r\n");
}

void appendTextPart(kit::Data& out, std::string_view value, std::string_view name) {
    appendPart(out, {reinterpret_cast<const std::uint8_t*>(value.data()), value.size()}, {"name=\"", name, "\"\r\n"},
               "text/plain;charset=utf8");
}

void appendImagePart(kit::Data& out, const kit::Image& image, std::string_view name) {
    // Only the names homeimage0, homeimage1 and homeimage2 are sent as JPEG at quality 1.0 with
    // the file name tmpimage.jpg; any other name is sent as PNG.
    const bool jpeg = name == "homeimage0" || name == "homeimage1" || name == "homeimage2";
    appendPart(out, jpeg ? image.jpegData(1.0) : image.pngData(),
               {"name=\"", name, "\"; filename=\"", jpeg ? "tmpimage.jpg" : "tmpimage.png", "\"\r\n"},
               "application/octet-stream;");
}

std::string firstPreferredLanguage() {
    const auto& languages = kit::Device::current().preferredLanguages;
    // An empty locale is sent when the device lists no preferred language.
    return languages.empty() ? std::string() : languages.front();
}

}  // namespace

std::shared_ptr<UVConnectionNotification> UVConnectionNotification::initWithURL(std::string url, kit::Dict param,
                                                                                std::string finishNotificationName,
                                                                                std::string failNotificationName) {
    // The constructor is private, so make_shared cannot reach it.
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
    // Without a progress view setProgress() does nothing, and without a label the text is never
    // set.
    request->cancalNotificationName_ = std::move(cancelNotificationName);
    request->progressBar_ = std::move(progressBar);
    request->textLabel_ = std::move(textLabel);
    return request;
}

std::shared_ptr<UVConnectionNotification> UVConnectionNotification::initWithURL_Cancel(
    std::string url, kit::Dict param, std::string cancelNotificationName) {
    // The finish and fail names stay empty here, and those empty names are still what finish and
    // failure post.
    std::shared_ptr<UVConnectionNotification> request(new UVConnectionNotification());
    request->url_ = std::move(url);
    request->param_ = std::move(param);
    request->cancalNotificationName_ = std::move(cancelNotificationName);
    return request;
}

kit::Data UVConnectionNotification::createHTTPRequestData(const kit::Data& value, std::string_view disposition,
                                                          std::string_view contentType) {
    // Each builder returns one part as separate data, framed exactly as the parts of a request
    // body.
    kit::Data part;
    appendPart(part, value, {disposition}, contentType);
    return part;
}

kit::Data UVConnectionNotification::createHTTPRequestString(std::string_view value, std::string_view name) {
    kit::Data part;
    appendTextPart(part, value, name);
    return part;
}

kit::Data UVConnectionNotification::createHTTPRequestImage(const kit::Image& image, std::string_view name) {
    kit::Data part;
    appendImagePart(part, image, name);
    return part;
}

namespace {

// The request for `given` parameters (createURLRequest without an optional to unwrap).
kit::URLRequest buildURLRequest(kit::URL url, const kit::Dict& given) {
    kit::Data body;
    body.reserve(kTypicalBodySize);
    // The body always begins with these six text parts in this order, then gdata, then one part
    // for each image parameter.
    const std::pair<const char*, std::string> common[] = {
        {"locale", firstPreferredLanguage()},
        {"version", kit::Bundle::main().infoValue("CFBundleVersion").stringValue()},
        {"os", osText()},
        {"terminal", getDeviceModel()},
        {"token", UVConnection::instance().getToken()},
        {"uuid", installIdentifier()},
    };
    for (const auto& [name, value] : common) appendTextPart(body, value, name);

    // Images leave the JSON for parts of their own; without any, the parameters are the JSON as they are.
    const bool hasImages = std::any_of(given.begin(), given.end(), [](const auto& entry) { return entry.second.isImage(); });
    kit::Dict plain;
    if (hasImages) {
        for (const auto& [key, value] : given)
            if (!value.isImage()) plain.set(key, value);
    }
    // gdata holds the JSON of the parameters that are not images, encrypted with the request key;
    // if encryption gives no value, an empty gdata part is still sent. Example: {a: 1, pic: image}
    // gives gdata from {a: 1}, then an image part named "pic".
    const auto gdata = UVUtility::cryptPackage(gdataJSON(hasImages ? plain : given), AppSettings::shared().requestKey());
    appendTextPart(body, gdata.value_or(""), "gdata");
    for (const auto& [key, value] : given) {
        // Image parts follow the dictionary's iteration order, each named by its own key.
        if (auto image = value.isImage() ? value.asImage() : nullptr) appendImagePart(body, *image, key);
    }

    kit::URLRequest request;
    request.url = std::move(url);
    request.method = "POST";
    request.timeoutInterval = kRequestTimeout;
    request.maximumBodyLength = AppSettings::shared().largestReplyBytes();
    request.setValue("multipart/form-data; boundary=" + std::string(kBoundary), "Content-Type");
    request.body = std::move(body);
    return request;
}

}  // namespace

kit::URLRequest UVConnectionNotification::createURLRequest(const kit::URL& url, const std::optional<kit::Dict>& param) {
    // A missing parameter dictionary builds the same body as an empty one: the common parts and a
    // gdata from empty JSON.
    static const kit::Dict kNoParameters;
    return buildURLRequest(url, param ? *param : kNoParameters);
}

void UVConnectionNotification::start() {
    auto url = kit::URL::parse(url_);
    if (!url) {
        // An address that does not parse fails the way a connection does, on a later turn of the loop.
        kit::RunLoop::main().post([self = strongSelf<UVConnectionNotification>()] { self->postFailure(); });
        return;
    }
    // Only a weak pointer is kept; the delegate is passed as a strong pointer, and that is what
    // keeps the request alive while the connection runs.
    connection_ = kit::URLConnection::start(buildURLRequest(std::move(*url), param_), strongSelf<UVConnectionNotification>());
    kit::Application::shared().setNetworkActivityIndicatorVisible(true);
}

void UVConnectionNotification::setCancel() {
    auto self = strongSelf();  // cancelling releases the connection's hold on this request
    if (auto connection = connection_.lock()) connection->cancel();
    // From here on every delegate callback cancels the connection and returns before touching the
    // reply.
    isCancel_ = true;
    kit::NotificationCenter::defaultCenter().post(cancalNotificationName_, self);
}

void UVConnectionNotification::connectionDidReceiveResponse(kit::URLConnection& connection,
                                                            const kit::URLResponse& response) {
    if (isCancel_) return connection.cancel();
    response_ = response;
    // The body is restarted on each response, so only data after the last response is kept.
    data_.clear();
    // An expected length of 2048 bytes with 512 received gives a progress of 512 / 2048 = 0.25.
    totalbytes_ = static_cast<float>(response.expectedContentLength);
    loadedbytes_ = 0;
    setProgress(0);
}

void UVConnectionNotification::connectionDidReceiveData(kit::URLConnection& connection, kit::Data chunk) {
    if (isCancel_) return connection.cancel();
    loadedbytes_ += static_cast<float>(chunk.size());
    // The first chunk is moved in rather than copied.
    if (data_.empty())
        data_ = std::move(chunk);
    else
        data_.insert(data_.end(), chunk.begin(), chunk.end());
    setProgress(loadedbytes_ / totalbytes_);
}

void UVConnectionNotification::connectionDidFinishLoading(kit::URLConnection& connection) {
    if (isCancel_) return connection.cancel();
    kit::Application::shared().setNetworkActivityIndicatorVisible(false);
    // Held so the request outlives the posts even if an observer drops its last reference.
    auto self = strongSelf();
    auto& center = kit::NotificationCenter::defaultCenter();
    center.post(kConnectionDidFinishNotification, self);
    center.post(finishNotificationName_, self);
    // The owner is released only after both posts have been delivered to their observers.
    owner_.reset();
    // The view and label are set after the notifications have been posted.
    setProgress(1.0);
    if (textLabel_) textLabel_->setText("データ解析中");
}

// The error is dropped; observers see only the request itself.
void UVConnectionNotification::connectionDidFailWithError(kit::URLConnection&, const kit::Error&) { postFailure(); }

void UVConnectionNotification::setProgress(double progress) {
    if (progressBar_) progressBar_->setProgress(progress);
}

// Shared by an address that does not parse and a connection that fails.
void UVConnectionNotification::postFailure() {
    kit::Application::shared().setNetworkActivityIndicatorVisible(false);
    auto self = strongSelf();
    auto& center = kit::NotificationCenter::defaultCenter();
    center.post(kConnectionDidFailNotification, self);
    center.post(failNotificationName_, self);
    owner_.reset();
}

UVConnectionNotification::~UVConnectionNotification() {
    // A connection still running when the request dies is cancelled.
    if (auto connection = connection_.lock()) connection->cancel();
}
