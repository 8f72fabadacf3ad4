#pragma once
// One request to the service: a multipart POST on an asynchronous URL connection. It collects the
// reply body and announces the end by notification with itself as the object:
// "connectionDidFinishNotification" then the caller's finish name when the body is complete
// (whatever the HTTP status: the reply analysis judges it with the response),
// "connectionDidFailWithError" then the caller's fail name when the connection fails, times out or
// brings a body longer than the largest reply the settings allow, the cancel name at once on
// setCancel(), after which nothing more.
// It lives as long as its running connection; observers copy what they need during the post.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/Object.h"
#include "foundation/URLConnection.h"
#include "foundation/Value.h"

namespace kit {
class Image;
class Label;
class ProgressView;
}

inline constexpr const char* kConnectionDidFinishNotification = "connectionDidFinishNotification";
inline constexpr const char* kConnectionDidFailNotification = "connectionDidFailWithError";

class UVConnectionNotification final : public kit::Object, public kit::URLConnectionDelegate {
public:
    static std::shared_ptr<UVConnectionNotification> initWithURL(std::string url, kit::Dict param,
                                                                 std::string finishNotificationName,
                                                                 std::string failNotificationName);
    // The progress form: the view follows the body (received / expected), and when the body is
    // complete the view shows 1.0 and the label "データ解析中".
    static std::shared_ptr<UVConnectionNotification> initWithURL_Progressbar(
        std::string url, kit::Dict param, std::string finishNotificationName, std::string failNotificationName,
        std::string cancelNotificationName, std::shared_ptr<kit::ProgressView> progressBar,
        std::shared_ptr<kit::Label> textLabel);
    static std::shared_ptr<UVConnectionNotification> initWithURL_Cancel(std::string url, kit::Dict param,
                                                                        std::string cancelNotificationName);

    // The wire format.
    static kit::URLRequest createURLRequest(const kit::URL& url, const std::optional<kit::Dict>& param);
    static kit::Data createHTTPRequestString(std::string_view value, std::string_view name);
    static kit::Data createHTTPRequestImage(const kit::Image& image, std::string_view name);
    static kit::Data createHTTPRequestData(const kit::Data& value, std::string_view disposition,
                                           std::string_view contentType);

    void start();
    // Keeps `owner` alive as long as this request.
    void keepUntilEnd(std::shared_ptr<kit::Object> owner) { owner_ = std::move(owner); }
    void setCancel();

    const std::string& url() const { return url_; }
    const kit::Dict& param() const { return param_; }
    const kit::Data& data() const { return data_; }
    // The reply's response; status 0 until one arrived.
    const kit::URLResponse& response() const { return response_; }
    const std::optional<kit::Error>& error() const { return error_; }  // never set
    const std::string& finishNotificationName() const { return finishNotificationName_; }
    const std::string& failNotificationName() const { return failNotificationName_; }
    const std::string& cancalNotificationName() const { return cancalNotificationName_; }
    bool isCancel() const { return isCancel_; }
    float totalbytes() const { return totalbytes_; }
    float loadedbytes() const { return loadedbytes_; }

    ~UVConnectionNotification() override;

private:
    UVConnectionNotification() = default;
    void connectionDidReceiveResponse(kit::URLConnection&, const kit::URLResponse& response) override;
    void connectionDidReceiveData(kit::URLConnection&, kit::Data chunk) override;
    void connectionDidFinishLoading(kit::URLConnection&) override;
    void connectionDidFailWithError(kit::URLConnection&, const kit::Error&) override;
    void postFailure();
    void setProgress(double progress);

    std::weak_ptr<kit::URLConnection> connection_;  // the loop keeps it alive while it runs
    std::string url_;
    kit::Dict param_;
    kit::Data data_;
    kit::URLResponse response_;
    std::optional<kit::Error> error_;
    std::string finishNotificationName_;
    std::string failNotificationName_;
    std::string cancalNotificationName_;
    std::shared_ptr<kit::ProgressView> progressBar_;
    std::shared_ptr<kit::Label> textLabel_;
    std::shared_ptr<kit::Object> owner_;
    bool isCancel_ = false;
    float totalbytes_ = 0;
    float loadedbytes_ = 0;
};
