#pragma once
// The application started as a person starts it on a device: the sandbox at the home folder, the
// device's facts, the clock frozen at the real time (only "wait" moves it), the settings read and
// pointed at the service, then the launch, run until idle (pictures get a second, then load in
// the background). Without an API address it starts the local service on loopback, its data in
// "<home>/service-data", for as long as it lives: on the port this home used last when that is
// free, so the replies the application cached under the service's address stay valid. Twitter's
// and Tencent Weibo's stand-ins run beside it. The
// address book holds two sample people. There is one application per process, so one Launch at
// a time.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace service {
class Server;
}
namespace twitter_standin {
class TwitterStandIn;
}
namespace facebook_standin {
class FacebookStandIn;
}
namespace loopback {
class CertificateBundle;
}

namespace device {

class TencentWeiboService;

struct LaunchOptions {
    std::filesystem::path home;  // the sandbox's root
    std::string apiURL;          // the service's base address; empty: the local service
    std::string country;         // the device's facts; empty: the defaults
    std::string language;
    std::string model;
    std::function<double()> serviceClock;  // the local service's (sessions, sign-in back-off); none: the system's
};

class Launch {
public:
    // The launched application, or nothing with the reason in `whyNot`.
    static std::unique_ptr<Launch> start(const LaunchOptions& options, std::string* whyNot = nullptr);
    // Drops the application's screens and pending work before the local service stops.
    ~Launch();
    Launch(const Launch&) = delete;
    Launch& operator=(const Launch&) = delete;

    const std::string& apiURL() const { return apiURL_; }
    bool runsLocalService() const { return service_ != nullptr; }

private:
    Launch() = default;
    std::unique_ptr<service::Server> service_;
    std::unique_ptr<twitter_standin::TwitterStandIn> twitter_;  // with the local service
    std::unique_ptr<TencentWeiboService> tencent_;                // with the local service
    std::unique_ptr<facebook_standin::FacebookStandIn> facebook_;
    std::unique_ptr<loopback::CertificateBundle> certificates_;  // of the three stand-ins
    std::string apiURL_;
};

}  // namespace device
