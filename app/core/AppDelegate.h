#pragma once
// The application delegate. At launch it makes the application-wide image store, prepares the
// picture cache, registers the user defaults and builds the screen tree once: five tabs in a
// UVNavigationController inside a root navigation controller whose bar is hidden, with the login
// toolbar laid over the tab bar and, on the first launch, the guide over everything. Afterwards it
// is the one object the screens ask to switch tabs, push the login and sign-up screens, show or
// hide the login toolbar, and put overlays over the whole window (maintenance view, error panel,
// download overlay, spinner), each found again on the window by its tag. Around the background it
// pauses and resumes the front screen's ads, analytics and the ad conversion task.
//
// Its code that makes each tab's first screen and routes links and pushes to screens lives in
// shell/, above the feature folders; this header stays in core/ for every screen to include.
// The application keeps it for the life of the process; shared() is the delegate the application
// was launched with, or none (in tests that never launch), which callers skip. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "foundation/NotificationCenter.h"
#include "foundation/Object.h"
#include "ui/Application.h"

namespace kit {
class BarButtonItem;
class Button;
class NavigationController;
class Toolbar;
class View;
class ViewController;
class Window;
}  // namespace kit

class DownloadOverlayHost;
class ErrorAlertHost;
enum class ErrorPanelMode : int;
class ImageStore;
class ImageStoreDelegate;
class MaintenanceView;
class PostIconTopViewController;
class UVNavigationController;

// Tags of the overlays on the window.
inline constexpr int kMaintenanceViewTag = 10;
inline constexpr int kDownloadDimViewTag = 176;
inline constexpr int kDownloadCloseButtonTag = 192;
inline constexpr int kWindowSpinnerTag = 208;
inline constexpr int kErrorDimViewTag = 225;
inline constexpr int kErrorPanelTag = 226;

class AppDelegate final : public kit::Object, public kit::ApplicationDelegate {
public:
    static std::shared_ptr<AppDelegate> create() { return std::make_shared<AppDelegate>(); }
    static std::shared_ptr<AppDelegate> shared();

    bool applicationDidFinishLaunchingWithOptions(kit::Application& app, const kit::Dict& launchOptions) override;
    void applicationDidEnterBackground(kit::Application& app) override;
    void applicationWillEnterForeground(kit::Application& app) override;
    void applicationWillTerminate(kit::Application& app) override;

    // Push and links. The device token is stored and registered with the service; a push payload
    // (at launch, or while inactive or in the background) opens the screen its "loc-key" names on
    // the Top tab; a tavelin link opens a detail, user or help screen by "id", or a stored
    // shortcut target by "key", and is always answered NO.
    void applicationDidRegisterForRemoteNotificationsWithDeviceToken(kit::Application& app,
                                                                     const kit::Data& token) override;
    void applicationDidReceiveRemoteNotification(kit::Application& app, const kit::Dict& userInfo) override;
    bool applicationOpenURL(kit::Application& app, const kit::URL& url, const std::string& sourceApplication,
                            const kit::Value& annotation) override;
    void routeRemoteNotification(const kit::Dict& userInfo);
    // The sign-in return link ("fb" + the "facebook_app_id" setting) is handed here and answered
    // with what it answers; without a handler it is answered NO. The launch sets it to the
    // Facebook manager.
    std::function<bool(const kit::URL& url)> onFacebookReturnLink;

    // Reachable by Wi-Fi or mobile data, asked afresh each time.
    bool isConnected() const;

    // Tabs, login toolbar, login and sign-up.
    void dispLoginMenu(bool show);        // YES shows the toolbar with every item enabled; NO hides it
    void NotConnectTabMenu(bool enable);  // every tab item and the centre button
    void dispLoginView();
    void dispRegistView();
    void toFirstView();
    void GoToMypage(bool isOpen, int contentMode);
    // The screen now in front (kept weakly); when it is an AdLoadingScreen its ads pause in the
    // background and resume in the foreground.
    void setMainView(const std::shared_ptr<kit::Object>& screen) { mainView_ = screen; }
    std::shared_ptr<kit::Object> mainView() const { return mainView_.lock(); }

    std::shared_ptr<kit::Window> window() const { return window_; }
    std::shared_ptr<kit::Toolbar> loginToolbar() const { return loginToolbar_; }
    std::shared_ptr<UVNavigationController> tabBarController() const { return tabBarController_; }
    std::shared_ptr<kit::NavigationController> navigationController() const { return navigationController_; }
    std::shared_ptr<ImageStore> imageStore() const { return imageStore_; }
    std::shared_ptr<kit::View> debugModeView() const { return debugModeView_; }

    // Maintenance view (tag 10): shown with the end of maintenance, removed by any other reply.
    void showMaintenanceView(const std::string& endText);
    void removeMaintenanceView();
    std::optional<std::string> maintenanceText() const;  // the time shown, while the view is up
    void pushGotTopButton(kit::Button& sender);          // asks for the top contents again

    // Error panel (tags 225 and 226) in a mode of ErrorAlertHost.h.
    // One at a time; hiding fades it out and then removes it. A screen of the application that is
    // away (its view in no window) gets its panel when it is back, never over another screen.
    void errorAlertViewHidden(bool hidden, ErrorPanelMode mode, const std::shared_ptr<ErrorAlertHost>& host,
                              const std::string& message);
    // Hides the panel when `host` is what its buttons call: a screen that leaves takes its panel along.
    void hideErrorPanelOf(const ErrorAlertHost& host);
    // Shows the panel kept for `host` while it was away, if any.
    void showKeptErrorPanelOf(const ErrorAlertHost& host);

    // Download overlay (tags 176 and 192) and the window's spinner (tag 208).
    void showWallpaperDownloadView(bool show, const std::shared_ptr<DownloadOverlayHost>& host);
    void hideCloseButton();
    void showIndicator();

private:
    void initView();
    std::shared_ptr<PostIconTopViewController> buildTabs();  // the post screen, for the picker
    void loginButtonPushed(kit::BarButtonItem& sender);
    void registButtonPushed(kit::BarButtonItem& sender);
    void TopContentsDidReceive(const kit::Notification& n);
    void uVConnectionDidFailReceive(const kit::Notification& n);
    void sendToAdScreen(bool restart);
    void returnFromShortcutPage();
    void PushNortificationSettingDidReceivesData(const kit::Notification& n);
    void pushOnTopTab(const std::shared_ptr<kit::ViewController>& screen);
    void runDetailLink(const std::string& command, std::int64_t id);
    void openShortcutTarget(kit::Application& app, const std::string& key);

    kit::BackgroundTaskIdentifier backgroundTask_ = kit::kInvalidBackgroundTask;
    std::shared_ptr<kit::Window> window_;
    std::shared_ptr<kit::Toolbar> loginToolbar_;
    std::shared_ptr<kit::BarButtonItem> signup_button_;
    std::shared_ptr<kit::BarButtonItem> login_button_;
    std::shared_ptr<UVNavigationController> tabBarController_;
    std::shared_ptr<kit::NavigationController> navigationController_;
    std::shared_ptr<kit::NavigationController> firstNavigation_;
    std::shared_ptr<kit::NavigationController> myPageNavigation_;
    std::shared_ptr<kit::NavigationController> newsNavigation_;
    std::shared_ptr<kit::View> debugModeView_;
    std::shared_ptr<MaintenanceView> maintenanceView_;
    std::shared_ptr<ImageStore> imageStore_;
    std::shared_ptr<ImageStoreDelegate> imageStoreDelegate_;  // the store's delegate, which answers nothing
    std::weak_ptr<kit::Object> mainView_;
    struct KeptPanel {
        std::weak_ptr<ErrorAlertHost> host;
        ErrorPanelMode mode{};  // None
        std::string message;
    };
    KeptPanel keptPanel_;  // asked for by a screen that was away
};
