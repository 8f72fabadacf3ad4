/*
 * Drives the process-wide application. Launch and state moves call the delegate first and then
 * post the matching notification. A URL either returns to the delegate on a later run-loop turn or
 * is recorded as handed out. Push registration answers on a later turn, and background tasks stay
 * in a map keyed by identifier until ended or expired.
 */
#include "ui/Application.h"

#include <algorithm>
#include <numeric>

#include "foundation/AsciiCase.h"
#include "foundation/Bundle.h"
#include "foundation/Device.h"
#include "foundation/NotificationCenter.h"
#include "foundation/RunLoop.h"
#include "ui/ViewController.h"
#include "ui/Window.h"

namespace kit {
namespace {

bool hasScheme(const std::vector<std::string>& schemes, const std::string& scheme) {
    // Each listed entry is lowered here, so the match ignores case only if the caller has already
    // lowered `scheme`.
    return std::any_of(schemes.begin(), schemes.end(),
                       [&](const std::string& s) { return asciiLowercase(s) == scheme; });
}

bool isStore(const URL& url, const std::string& scheme) {
    // The store schemes match outright; otherwise only a web URL whose host is exactly the store
    // host, or ends in a dot followed by it, counts.
    if (scheme == "itms-apps" || scheme == "itms") return true;
    const std::string host = asciiLowercase(url.host());
    return isWebURL(url) && (host == "itunes.apple.com" || host.ends_with(".itunes.apple.com"));
}

Data defaultDeviceToken() {
    Data token(32);
    std::iota(token.begin(), token.end(), std::uint8_t{0});
    return token;
}

void deliverMemoryWarning(ViewController& controller) {
    controller.didReceiveMemoryWarning();
    for (const auto& child : controller.childViewControllers()) deliverMemoryWarning(*child);
    // A child does not forward to what it presents; only a controller with no parent does, so a
    // presentation is reached once, from its tree's root.
    if (controller.parentViewController()) return;  // a presentation hangs off the root of a tree
    if (auto presented = controller.presentedViewController()) deliverMemoryWarning(*presented);
}

}  // namespace

Application& Application::shared() {
    static Application application;
    return application;
}

Application::Application() : deviceToken_(defaultDeviceToken()) {}

// Assigns a fresh application over the shared one, restoring every record and setting;
// SchemesLock's move assignment leaves the mutex untouched.
void Application::reset() { *this = Application(); }

void Application::callDelegate(const std::function<void(ApplicationDelegate&)>& call) {
    if (auto delegate = delegate_) call(*delegate);  // a copy: the delegate may reset the application
}

bool Application::launch(std::shared_ptr<ApplicationDelegate> delegate, const Dict& launchOptions) {
    delegate_ = std::move(delegate);
    state_ = ApplicationState::Inactive;
    bool launched = true;
    callDelegate(
        [&](ApplicationDelegate& d) { launched = d.applicationDidFinishLaunchingWithOptions(*this, launchOptions); });
    state_ = ApplicationState::Active;
    callDelegate([this](ApplicationDelegate& d) { d.applicationDidBecomeActive(*this); });
    NotificationCenter::defaultCenter().post(kApplicationDidBecomeActiveNotification);
    return launched;
}

void Application::enterBackground() {
    if (state_ == ApplicationState::Background) return;
    callDelegate([this](ApplicationDelegate& d) { d.applicationWillResignActive(*this); });
    NotificationCenter::defaultCenter().post(kApplicationWillResignActiveNotification);
    state_ = ApplicationState::Background;
    callDelegate([this](ApplicationDelegate& d) { d.applicationDidEnterBackground(*this); });
    NotificationCenter::defaultCenter().post(kApplicationDidEnterBackgroundNotification);
}

void Application::enterForeground() {
    if (state_ != ApplicationState::Background) return;
    state_ = ApplicationState::Inactive;
    callDelegate([this](ApplicationDelegate& d) { d.applicationWillEnterForeground(*this); });
    NotificationCenter::defaultCenter().post(kApplicationWillEnterForegroundNotification);
    state_ = ApplicationState::Active;
    callDelegate([this](ApplicationDelegate& d) { d.applicationDidBecomeActive(*this); });
    NotificationCenter::defaultCenter().post(kApplicationDidBecomeActiveNotification);
}

void Application::terminate() {
    callDelegate([this](ApplicationDelegate& d) { d.applicationWillTerminate(*this); });
    NotificationCenter::defaultCenter().post(kApplicationWillTerminateNotification);
    // exit(0) runs onExit or stops the main run loop; it does not end the process itself.
    exit(0);
}

void Application::simulateMemoryWarning() {
    // With no key window or root controller, no controller hears the warning, but the notification
    // is still posted.
    if (auto window = Window::keyWindow())
        if (auto root = window->rootViewController()) deliverMemoryWarning(*root);
    NotificationCenter::defaultCenter().post(kApplicationDidReceiveMemoryWarningNotification);
}

bool Application::hasOwnScheme(const URL& url) const {
    const std::string scheme = asciiLowercase(url.scheme());
    return !scheme.empty() && hasScheme(ownSchemes_, scheme);
}

bool Application::openURL(const URL& url) {
    const std::string scheme = asciiLowercase(url.scheme());
    if (scheme.empty()) return false;
    // Own schemes win over every other rule; the posted block fetches the shared application again
    // when it runs rather than capturing this one.
    if (hasOwnScheme(url)) {
        const std::string source = Bundle::main().infoValue("CFBundleIdentifier").stringValue();
        RunLoop::main().post([url, source] {
            auto& app = shared();
            if (auto delegate = app.delegate_) delegate->applicationOpenURL(app, url, source, Value());
        });
        return true;
    }
    // Only URLs that canOpenURL accepts are recorded, and a web store page lands in all three
    // lists.
    if (!canOpenURL(url)) return false;
    openedURLs_.push_back(url.absoluteString());
    if (isWebURL(url)) browserURLs_.push_back(url.absoluteString());
    if (isStore(url, scheme)) storeURLs_.push_back(url.absoluteString());
    return true;
}

bool Application::canOpenURL(const URL& url) const {
    static const std::vector<std::string> kAlwaysOpen{"http", "https", "tel", "mailto", "sms", "itms-apps", "itms"};
    const std::string scheme = asciiLowercase(url.scheme());
    if (scheme.empty()) return false;
    if (hasScheme(kAlwaysOpen, scheme) || hasOwnScheme(url)) return true;
    // Only the installed-scheme set is locked; the fixed list and the own schemes are read without
    // it.
    std::lock_guard lock(installedSchemesLock_.mutex);
    return installedSchemes_.contains(scheme);
}

void Application::setInstalledSchemes(std::vector<std::string> schemes) {
    std::unordered_set<std::string> lowered;
    for (const std::string& scheme : schemes) lowered.insert(asciiLowercase(scheme));
    std::lock_guard lock(installedSchemesLock_.mutex);
    installedSchemes_ = std::move(lowered);
}

bool Application::deliverURL(const URL& url, const std::string& sourceApplication, const Value& annotation) {
    bool handled = false;
    callDelegate(
        [&](ApplicationDelegate& d) { handled = d.applicationOpenURL(*this, url, sourceApplication, annotation); });
    return handled;
}

void Application::registerForRemoteNotificationTypes(std::uint32_t types) {
    requestedTypes_ = types;
    // Requesting badge and alert with only alert permitted enables alert alone.
    enabledTypes_ = types & permittedTypes_;
    // The token and error are captured now, so later setters do not change this answer.
    RunLoop::main().post([token = deviceToken_, error = registrationError_] {
        auto& app = shared();
        if (error)
            app.callDelegate([&](ApplicationDelegate& d) {
                d.applicationDidFailToRegisterForRemoteNotificationsWithError(app, *error);
            });
        else
            app.callDelegate([&](ApplicationDelegate& d) {
                d.applicationDidRegisterForRemoteNotificationsWithDeviceToken(app, token);
            });
    });
}

void Application::deliverRemoteNotification(const Dict& userInfo) {
    callDelegate([&](ApplicationDelegate& d) { d.applicationDidReceiveRemoteNotification(*this, userInfo); });
}

BackgroundTaskIdentifier Application::beginBackgroundTask(std::function<void()> expirationHandler) {
    // Without multitasking, the invalid identifier 0 comes back and nothing is recorded; real
    // identifiers start at 1.
    if (!Device::current().multitaskingSupported) return kInvalidBackgroundTask;
    const BackgroundTaskIdentifier task = nextBackgroundTask_++;
    backgroundTasks_.emplace(task, std::move(expirationHandler));
    return task;
}

void Application::endBackgroundTask(BackgroundTaskIdentifier task) { backgroundTasks_.erase(task); }

void Application::expireBackgroundTasks() {
    std::vector<BackgroundTaskIdentifier> running;
    // Identifiers are copied first because a handler may end or begin tasks while the map is
    // walked; tasks begun during the loop are not expired in this pass.
    for (const auto& [task, handler] : backgroundTasks_) running.push_back(task);
    for (BackgroundTaskIdentifier task : running) {
        auto it = backgroundTasks_.find(task);
        if (it == backgroundTasks_.end()) continue;  // ended by an earlier handler
        // The handler is copied out so that erasing its entry, by the handler itself or after it,
        // cannot destroy the function while it runs.
        auto handler = it->second;
        if (handler) handler();
        backgroundTasks_.erase(task);
    }
}

void Application::exit(int status) {
    exitStatus_ = status;
    if (onExit)
        onExit(status);
    else
        RunLoop::main().stop();
}

}  // namespace kit
