#pragma once
// The application object, one per process (Application::shared()). It owns the application
// delegate (for the life of the process, as the platform does) and calls it at the platform's
// moments: launch, incoming URLs, the push token, push payloads, and the moves between the active,
// inactive and background states. What the application asks of the system is recorded, so tests
// and the driver can see it: URLs opened in the browser, the store or other applications, the
// status bar, the network activity indicator, background tasks and the exit status.
//
// openURL routing: a URL of one of the application's own schemes goes back to the delegate's
// applicationOpenURL on a later turn of the run loop; http and https go to the browser (a store
// page on itunes.apple.com is also marked as a store link); itms-apps and itms go to the store;
// any other scheme opens only when canOpenURL says so: http, https, tel, mailto, sms and the store
// always, the own schemes, and the schemes of the installed applications (a settable list).
//
// exit(status) records the status and calls onExit; without onExit it stops the main run loop
// (the process then ends the way its main() ends it), so a test can never be killed by it.
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "foundation/URL.h"
#include "foundation/Value.h"

namespace kit {

class Application;

enum class ApplicationState { Active, Inactive, Background };
enum class StatusBarStyle { Default, BlackTranslucent, BlackOpaque };

enum RemoteNotificationType : std::uint32_t {
    RemoteNotificationTypeNone = 0,
    RemoteNotificationTypeBadge = 1 << 0,
    RemoteNotificationTypeSound = 1 << 1,
    RemoteNotificationTypeAlert = 1 << 2,
};

using BackgroundTaskIdentifier = std::uint64_t;
inline constexpr BackgroundTaskIdentifier kInvalidBackgroundTask = 0;

// Launch option key of a push payload that launched the application.
inline constexpr const char* kLaunchOptionsRemoteNotificationKey = "UIApplicationLaunchOptionsRemoteNotificationKey";

inline constexpr const char* kApplicationWillResignActiveNotification = "UIApplicationWillResignActiveNotification";
inline constexpr const char* kApplicationDidEnterBackgroundNotification = "UIApplicationDidEnterBackgroundNotification";
inline constexpr const char* kApplicationWillEnterForegroundNotification =
    "UIApplicationWillEnterForegroundNotification";
inline constexpr const char* kApplicationDidBecomeActiveNotification = "UIApplicationDidBecomeActiveNotification";
inline constexpr const char* kApplicationWillTerminateNotification = "UIApplicationWillTerminateNotification";
inline constexpr const char* kApplicationDidReceiveMemoryWarningNotification =
    "UIApplicationDidReceiveMemoryWarningNotification";

class ApplicationDelegate {
public:
    virtual ~ApplicationDelegate() = default;
    virtual bool applicationDidFinishLaunchingWithOptions(Application& /*app*/, const Dict& /*launchOptions*/) {
        return true;
    }
    virtual bool applicationOpenURL(Application& /*app*/, const URL& /*url*/, const std::string& /*sourceApplication*/,
                                    const Value& /*annotation*/) {
        return false;
    }
    virtual void applicationDidRegisterForRemoteNotificationsWithDeviceToken(Application& /*app*/,
                                                                             const Data& /*token*/) {}
    virtual void applicationDidFailToRegisterForRemoteNotificationsWithError(Application& /*app*/,
                                                                             const Error& /*error*/) {}
    virtual void applicationDidReceiveRemoteNotification(Application& /*app*/, const Dict& /*userInfo*/) {}
    virtual void applicationWillResignActive(Application& /*app*/) {}
    virtual void applicationDidEnterBackground(Application& /*app*/) {}
    virtual void applicationWillEnterForeground(Application& /*app*/) {}
    virtual void applicationDidBecomeActive(Application& /*app*/) {}
    virtual void applicationWillTerminate(Application& /*app*/) {}
};

class Application {
public:
    static Application& shared();
    void reset();  // for tests: no delegate, inactive, every setting and record back to its default

    // Launch: didFinishLaunchingWithOptions while inactive, then active and didBecomeActive.
    // Returns what didFinishLaunchingWithOptions answered.
    bool launch(std::shared_ptr<ApplicationDelegate> delegate, const Dict& launchOptions = {});
    std::shared_ptr<ApplicationDelegate> delegate() const { return delegate_; }
    ApplicationState applicationState() const { return state_; }

    // The platform's moments. enterBackground: willResignActive, then background and
    // didEnterBackground. enterForeground: willEnterForeground, then active and didBecomeActive.
    // terminate: willTerminate, then exit(0). Each posts the matching notification after the
    // delegate's call; a move to the state the application is in does nothing.
    void enterBackground();
    void enterForeground();
    void terminate();
    // Every view controller of the key window's tree (children and presented ones) hears
    // didReceiveMemoryWarning, then the notification is posted. Views stay loaded.
    void simulateMemoryWarning();

    // Opening URLs (see the top of this file).
    bool openURL(const URL& url);
    bool canOpenURL(const URL& url) const;  // may be asked from any thread
    void setURLSchemes(std::vector<std::string> schemes) { ownSchemes_ = std::move(schemes); }
    bool hasOwnScheme(const URL& url) const;  // one of the schemes set above, in any case
    void setInstalledSchemes(std::vector<std::string> schemes);
    const std::vector<std::string>& browserURLs() const { return browserURLs_; }
    const std::vector<std::string>& storeURLs() const { return storeURLs_; }
    const std::vector<std::string>& openedURLs() const { return openedURLs_; }  // everything handed out, in order
    // Another application opens `url` in this one: the delegate's applicationOpenURL, now.
    bool deliverURL(const URL& url, const std::string& sourceApplication = "com.apple.mobilesafari",
                    const Value& annotation = {});

    // Remote notifications. Registration answers on a later turn of the run loop with the device
    // token (by default the 32 bytes 0x00 to 0x1f), or with the registration error when one is
    // set. The enabled types are the requested ones the user permits (all by default); a change
    // of what the user permits applies at once, as the device's settings do.
    void registerForRemoteNotificationTypes(std::uint32_t types);
    std::uint32_t enabledRemoteNotificationTypes() const { return enabledTypes_; }
    std::uint32_t permittedRemoteNotificationTypes() const { return permittedTypes_; }
    void setPermittedRemoteNotificationTypes(std::uint32_t types) {
        permittedTypes_ = types;
        enabledTypes_ = requestedTypes_ & types;
    }
    void setDeviceToken(Data token) { deviceToken_ = std::move(token); }
    void setRemoteNotificationRegistrationError(std::optional<Error> error) { registrationError_ = std::move(error); }
    void deliverRemoteNotification(const Dict& userInfo);  // didReceiveRemoteNotification in the current state
    void cancelAllLocalNotifications() { ++localNotificationCancellations_; }
    int localNotificationCancellations() const { return localNotificationCancellations_; }

    // Status bar.
    bool isNetworkActivityIndicatorVisible() const { return networkActivityIndicatorVisible_; }
    void setNetworkActivityIndicatorVisible(bool visible) { networkActivityIndicatorVisible_ = visible; }
    bool isStatusBarHidden() const { return statusBarHidden_; }
    void setStatusBarHidden(bool hidden, bool /*animated*/ = false) { statusBarHidden_ = hidden; }
    StatusBarStyle statusBarStyle() const { return statusBarStyle_; }
    void setStatusBarStyle(StatusBarStyle style, bool /*animated*/ = false) { statusBarStyle_ = style; }

    // Background tasks. expireBackgroundTasks() runs the expiry handler of every running task, as
    // the system does when its time runs out; a task its handler does not end is ended after it.
    BackgroundTaskIdentifier beginBackgroundTask(std::function<void()> expirationHandler);
    void endBackgroundTask(BackgroundTaskIdentifier task);
    std::size_t backgroundTaskCount() const { return backgroundTasks_.size(); }
    void expireBackgroundTasks();

    // Process exit (see the top of this file).
    void exit(int status);
    std::optional<int> exitStatus() const { return exitStatus_; }
    std::function<void(int status)> onExit;

private:
    Application();
    void callDelegate(const std::function<void(ApplicationDelegate&)>& call);

    std::shared_ptr<ApplicationDelegate> delegate_;
    ApplicationState state_ = ApplicationState::Inactive;
    std::vector<std::string> ownSchemes_;
    // The list may change while a worker asks canOpenURL. reset() assigns a new application; the
    // lock stays as it is.
    struct SchemesLock {
        std::mutex mutex;
        SchemesLock() = default;
        SchemesLock(SchemesLock&&) noexcept {}
        SchemesLock& operator=(SchemesLock&&) noexcept { return *this; }
    };
    mutable SchemesLock installedSchemesLock_;
    std::unordered_set<std::string> installedSchemes_;  // lower case
    std::vector<std::string> browserURLs_;
    std::vector<std::string> storeURLs_;
    std::vector<std::string> openedURLs_;
    std::uint32_t requestedTypes_ = RemoteNotificationTypeNone;
    std::uint32_t enabledTypes_ = RemoteNotificationTypeNone;
    std::uint32_t permittedTypes_ =
        RemoteNotificationTypeBadge | RemoteNotificationTypeSound | RemoteNotificationTypeAlert;
    Data deviceToken_;
    std::optional<Error> registrationError_;
    int localNotificationCancellations_ = 0;
    bool networkActivityIndicatorVisible_ = false;
    bool statusBarHidden_ = false;
    StatusBarStyle statusBarStyle_ = StatusBarStyle::Default;
    std::map<BackgroundTaskIdentifier, std::function<void()>> backgroundTasks_;
    BackgroundTaskIdentifier nextBackgroundTask_ = 1;
    std::optional<int> exitStatus_;
};

}  // namespace kit
