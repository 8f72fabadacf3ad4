#include "Launch.h"

#include "Server.h"
#include "core/AppDelegate.h"
#include "core/AppSettings.h"
#include "driver/Reset.h"
#include "driver/Waiting.h"
#include "foundation/Date.h"
#include "foundation/Device.h"
#include "foundation/RunLoop.h"
#include "foundation/Sandbox.h"
#include "foundation/URL.h"
#include "ui/Application.h"

namespace device {
namespace {

void setDeviceFacts(const LaunchOptions& options) {
    kit::Device& device = kit::Device::current();
    if (!options.country.empty()) device.localeCountry = options.country;
    if (!options.language.empty()) {
        device.localeLanguage = options.language;
        device.preferredLanguages = {options.language};
    }
    if (!options.model.empty()) device.machine = options.model;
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
        if (!url || (url->scheme() != "http" && url->scheme() != "https") || url->host().empty()) {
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
    kit::Clock::freeze(kit::Clock::now());
    AppSettings& settings = AppSettings::shared();
    settings.load();  // this home's settings file

    std::unique_ptr<Launch> launch(new Launch());
    launch->apiURL_ = withoutTrailingSlash(options.apiURL);
    if (launch->apiURL_.empty()) {
        service::Options serviceOptions;
        serviceOptions.dataFolder = kit::Sandbox::current().root() / "service-data";
        serviceOptions.requestKey = settings.requestKey();
        std::string why;
        launch->service_ = service::Server::start(serviceOptions, &why);
        if (!launch->service_) {
            return failure(whyNot, "the local service did not start: " + why);
        }
        launch->apiURL_ = launch->service_->baseURL();
    }
    settings.set("api_base_url", launch->apiURL_);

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
    kit::RunLoop::main().reset();
}

}  // namespace device
