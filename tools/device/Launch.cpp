#include "Launch.h"

#include <charconv>
#include <cstdio>

#include "CertificateBundle.h"
#include "FacebookStandIn.h"
#include "SampleApplications.h"
#include "Server.h"
#include "TencentWeiboService.h"
#include "TwitterStandIn.h"
#include "core/AppDelegate.h"
#include "core/AppSettings.h"
#include "driver/Reset.h"
#include "driver/Waiting.h"
#include "foundation/Date.h"
#include "foundation/Device.h"
#include "foundation/FileIO.h"
#include "foundation/RunLoop.h"
#include "foundation/Sandbox.h"
#include "foundation/URL.h"
#include "foundation/URLConnection.h"
#include "ui/AddressBook.h"
#include "ui/Application.h"

namespace device {
namespace {

constexpr const char* kPortFile = "port";  // in the service's data folder
// Real seconds that picture downloads may hold up a screen before they go on in the background.
constexpr double kPictureGrace = 1;

void setDeviceFacts(const LaunchOptions& options) {
    kit::Device& device = kit::Device::current();
    if (!options.country.empty()) device.localeCountry = options.country;
    if (!options.language.empty()) {
        device.localeLanguage = options.language;
        device.preferredLanguages = {options.language};
    }
    if (!options.model.empty()) device.machine = options.model;
    // People for the address book's picker.
    kit::AddressBook::shared().setPeople({
        {"Ann", "Lee", kit::MultiValue{{"mobile", "090-1234-5678"}, {"home", "03-1234-5678"}},
         kit::MultiValue{{"home", "ann@example.com"}}},
        {"Ken", "Sato", kit::MultiValue{{"mobile", "080-8765-4321"}}, kit::MultiValue{{"work", "ken@example.com"}}},
        {"Mika", "Ito", kit::MultiValue{{"mobile", "070-2222-3333"}}, std::nullopt},  // no mail address at all
    });
}

// The port the local service of this home listened on last time, if it is written down.
int lastPort(const std::filesystem::path& dataFolder) {
    const auto bytes = kit::files::read(dataFolder / kPortFile);
    if (!bytes) return 0;
    const std::string text(bytes->begin(), bytes->end());
    int port = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
    return error == std::errc() && end == text.data() + text.size() && port > 0 && port < 65536 ? port : 0;
}

// The local service on this home's last port when it is free (so the replies cached under its
// address stay useful), else on any free port, which is written down for the next launch.
std::unique_ptr<service::Server> startLocalService(service::Options options, std::string* whyNot) {
    options.port = lastPort(options.dataFolder);
    std::unique_ptr<service::Server> server;
    if (options.port != 0) server = service::Server::start(options);
    if (!server) {
        options.port = 0;
        server = service::Server::start(options, whyNot);
        if (!server) return nullptr;
    }
    const std::string port = std::to_string(server->port());
    kit::files::writeAtomically(options.dataFolder / kPortFile, kit::Data(port.begin(), port.end()), true);
    return server;
}

// The base address as the settings hold it: "%@/top/contents" adds the slash.
std::string withoutTrailingSlash(std::string url) {
    while (url.ends_with('/')) url.pop_back();
    return url;
}

std::unique_ptr<Launch> failure(std::string* whyNot, std::string reason) {
    if (whyNot) *whyNot = std::move(reason);
    return nullptr;
}

}  // namespace

std::unique_ptr<Launch> Launch::start(const LaunchOptions& options, std::string* whyNot) {
    if (!options.apiURL.empty()) {
        const auto url = kit::URL::parse(options.apiURL);
        if (!url || !kit::isWebURL(*url)) {
            return failure(whyNot, "not an http or https address: " + options.apiURL);
        }
    }
    std::error_code error;
    std::filesystem::create_directories(options.home, error);
    if (error) {
        return failure(whyNot, "cannot make the home folder " + options.home.string() + ": " + error.message());
    }

    kit::Sandbox::setRoot(options.home);
    setDeviceFacts(options);
    setSampleApplications();
    kit::Clock::freeze(kit::Clock::now());
    AppSettings& settings = AppSettings::shared();
    settings.load();  // this home's settings file

    std::unique_ptr<Launch> launch(new Launch());
    launch->apiURL_ = withoutTrailingSlash(options.apiURL);
    if (launch->apiURL_.empty()) {
        service::Options serviceOptions;
        serviceOptions.dataFolder = kit::Sandbox::current().root() / "service-data";
        serviceOptions.requestKey = settings.requestKey();
        if (options.serviceClock) serviceOptions.clock = options.serviceClock;
        std::string why;
        launch->service_ = startLocalService(serviceOptions, &why);
        if (!launch->service_) {
            return failure(whyNot, "the local service did not start: " + why);
        }
        launch->apiURL_ = launch->service_->baseURL();
        settings.set("translate_url", launch->apiURL_ + service::kTranslatePagePath);
        // Twitter's stand-in signs in the sample data's Twitter account (demo_tw).
        launch->twitter_ = std::make_unique<twitter_standin::TwitterStandIn>(
            settings.value("twitter_consumer_key"), settings.value("twitter_consumer_secret"),
            twitter_standin::Account{"1001", "demo_tw", "4817263"});
        settings.set("twitter_api_host", launch->twitter_->host());
        launch->tencent_ = std::make_unique<TencentWeiboService>();
        // Facebook's stand-in signs in an account no sample user has linked yet.
        launch->facebook_ =
            std::make_unique<facebook_standin::FacebookStandIn>(facebook_standin::Account{"9801", "Gina"});
        settings.set("facebook_dialog_base", launch->facebook_->baseURL());
        settings.set("facebook_graph_base", launch->facebook_->baseURL());
        // The service checks the social sign-ins with the same stand-ins, as the application's consumer.
        service::SocialNetworks networks;
        networks.twitterAPIHost = launch->twitter_->host();
        networks.twitterConsumerKey = settings.value("twitter_consumer_key");
        networks.twitterConsumerSecret = settings.value("twitter_consumer_secret");
        networks.facebookGraphBase = launch->facebook_->baseURL();
        networks.facebookAppID = settings.value("facebook_app_id");
        launch->facebook_->registerAppToken(networks.facebookAppToken);
        networks.tencentOpenURL = settings.tencentOpenURL();
        networks.tencentAppKey = settings.tencentAppKey();
        launch->service_->setSocialNetworks(std::move(networks));
        launch->certificates_ = std::make_unique<loopback::CertificateBundle>(
            std::vector<std::string>{launch->twitter_->certificateFile(), launch->tencent_->certificateFile(),
                                     launch->facebook_->certificateFile()});
        kit::URLConnection::setCAFile(launch->certificates_->file());
    }
    settings.set("api_base_url", launch->apiURL_);

    kit::driver::setBackgroundGrace(kPictureGrace);
    kit::Application& app = kit::Application::shared();
    app.setURLSchemes({"tavelin"});
    app.onExit = [](int /*status*/) {};  // recorded by the application; the shell stops on it
    if (!app.launch(AppDelegate::create(), {})) {
        return failure(whyNot, "the application did not finish launching");
    }
    if (auto idle = kit::driver::runUntilIdle(); !idle) {
        return failure(whyNot, idle.error);
    }
    return launch;
}

Launch::~Launch() {
    kit::driver::resetPlatform();
    kit::RunLoop& loop = kit::RunLoop::main();
    if (!loop.reset()) std::fprintf(stderr, "tavelin: gave up waiting for %s\n", loop.pendingWork().c_str());
}

}  // namespace device
