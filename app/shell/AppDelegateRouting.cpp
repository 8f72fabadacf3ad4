// The application delegate's ways in from outside: the push device token, push payloads and the
// application's own tavelin links.
#include <cstdio>
#include <set>

#include "account/SettingDetailViewController.h"
#include "community/UserPageOpening.h"
#include "core/AppDelegate.h"
#include "core/AppLink.h"
#include "core/AppSettings.h"
#include "core/ContactAddress.h"
#include "core/ReplyFields.h"
#include "core/ShortcutLaunch.h"
#include "core/UVConnection.h"
#include "core/UVUtility.h"
#include "core/WebAddress.h"
#include "core/ui/UVNavigationController.h"
#include "detail/AboutIconVIewController.h"
#include "detail/AboutStampViewController.h"
#include "detail/AboutWallPaperViewController.h"
#include "foundation/AsciiCase.h"
#include "foundation/Device.h"
#include "foundation/UserDefaults.h"
#include "home/LinkScreen.h"
#include "ui/NavigationController.h"

namespace {

constexpr int kTopTab = 0;
constexpr int kNewsTab = 3;
constexpr int kMypageTab = 4;
constexpr int kAllPushSwitches = 31;
constexpr int kGuidePage = 11;
constexpr int kQuestionsPage = 12;
// The screens the Top tab keeps, its root included: as many as a person goes back through. A push
// past them lets go of the oldest above the root.
constexpr std::size_t kTopTabScreens = 16;

// The platform's description of bytes: "<00010203 04050607>".
std::string describe(const kit::Data& bytes) {
    std::string text = "<";
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i > 0 && i % 4 == 0) text += ' ';
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02x", bytes[i]);
        text += hex;
    }
    return text + ">";
}

std::string tokenText(const kit::Data& token) {
    std::string text = describe(token);
    std::erase_if(text, [](char c) { return c == '<' || c == '>' || c == ' '; });
    return text;
}

// The screens a push or a link opens for an id; details come without paging buttons.
std::shared_ptr<kit::ViewController> iconDetail(std::int64_t id) {
    auto screen = AboutIconVIewController::create();
    screen->setIconID(id);
    screen->setIsShowPagingButton(false);
    return screen;
}

std::shared_ptr<kit::ViewController> wallpaperDetail(std::int64_t id) {
    auto screen = AboutWallPaperViewController::create();
    screen->setWallpaperID(id);
    screen->setIsShowPagingButton(false);
    return screen;
}

std::shared_ptr<kit::ViewController> stampDetail(std::int64_t id) {
    auto screen = AboutStampViewController::create();
    screen->setStampID(id);
    screen->setIsShowPagingButton(false);
    return screen;
}

std::shared_ptr<kit::ViewController> userPage(std::int64_t id) { return userPageFor(id, OwnPage::Never); }

}  // namespace

void AppDelegate::applicationDidRegisterForRemoteNotificationsWithDeviceToken(kit::Application& app,
                                                                             const kit::Data& token) {
    const std::string text = tokenText(token);
    const std::string types = std::to_string(app.enabledRemoteNotificationTypes());
    // Seeded only when absent: a stored "0" is the user's own choice (all switches off).
    if (kit::UserDefaults::standard().objectForKey("PushNortificationSetting").isNull()) {
        const bool alerts = app.enabledRemoteNotificationTypes() >= kit::RemoteNotificationTypeAlert;
        kit::UserDefaults::standard().setString(std::to_string(alerts ? kAllPushSwitches : 0), "PushNortificationSetting");
        kit::UserDefaults::standard().synchronize();
    }
    kit::UserDefaults::standard().setString(text, "TV_DEFAULTS_PUSH_TOKEN");
    kit::UserDefaults::standard().setString(types, "push_setting");
    kit::UserDefaults::standard().synchronize();

    UVConnection::instance().sendRequest(
        AppSettings::shared().apiURL("/device/apns"), kit::Dict{{"apns_token", text}, {"apns_allow", types}},
        strongSelf<AppDelegate>(), &AppDelegate::PushNortificationSettingDidReceivesData,
        "PushNortificationSettingDidReceivesData", &AppDelegate::uVConnectionDidFailReceive,
        "PushNortificationSettingDidReceivesError");
}

// Only the reply's side effects matter; a refused or unreadable registration is retried next launch.
void AppDelegate::PushNortificationSettingDidReceivesData(const kit::Notification& n) {
    UVConnection::instance().connectionAnalyzeWithNotification(n);
}

void AppDelegate::applicationDidReceiveRemoteNotification(kit::Application& app, const kit::Dict& userInfo) {
    app.cancelAllLocalNotifications();
    if (app.applicationState() == kit::ApplicationState::Active || userInfo.empty()) return;
    routeRemoteNotification(userInfo);
}

void AppDelegate::routeRemoteNotification(const kit::Dict& userInfo) {
    kit::Application::shared().cancelAllLocalNotifications();
    const kit::Dict* alert = userInfo["aps"]["alert"].asDict();
    if (!alert || !(*alert)["loc-key"].isString()) return;
    const std::string key = (*alert)["loc-key"].stringValue();
    const kit::Value argument = (*alert)["loc-args"][1];
    // An item or a user is opened by a push as by a link: only for an id that names a record.
    const std::optional<std::int64_t> id = ReplyFields::recordId(argument);

    static const std::set<std::string> iconKeys{"DO_LIKE_FORMAT", "DO_COMMENT_FORMAT", "DO_REPLY_FORMAT"};
    static const std::set<std::string> wallpaperKeys{"WP_DO_LIKE_FORMAT", "WP_DO_COMMENT_FORMAT",
                                                     "WP_DO_REPLY_FORMAT"};
    static const std::set<std::string> stampKeys{"ST_DO_LIKE_FORMAT", "ST_DO_COMMENT_FORMAT", "ST_DO_REPLY_FORMAT"};
    static const std::set<std::string> newsKeys{"EXAMINATION_RESULT_FORMAT", "TAVELIN_NEWS_FORMAT",
                                                "WP_EXAMINATION_RESULT_FORMAT", "ST_EXAMINATION_RESULT_FORMAT"};

    if (key == "DO_FOLLOW_FORMAT") {
        if (id) pushOnTopTab(userPage(*id));
    } else if (iconKeys.contains(key)) {
        if (id) pushOnTopTab(iconDetail(*id));
    } else if (wallpaperKeys.contains(key)) {
        if (id) pushOnTopTab(wallpaperDetail(*id));
    } else if (stampKeys.contains(key)) {
        if (id) pushOnTopTab(stampDetail(*id));
    } else if (newsKeys.contains(key)) {
        newsNavigation_->popToRootViewController(true);
        tabBarController_->setSelectedIndex(kNewsTab);
    } else if (key == "TAVELIN_SPECIAL_FORMAT") {
        // Taken as a banner of the icons page, the Top tab's first page.
        if (auto screen = followBannerLink(argument.stringValue(), LinkPlace::IconPage, 0)) pushOnTopTab(screen);
    } else {
        firstNavigation_->popToRootViewController(true);
        tabBarController_->setSelectedIndex(kTopTab);
    }
}

bool AppDelegate::applicationOpenURL(kit::Application& app, const kit::URL& url,
                                     const std::string& /*sourceApplication*/, const kit::Value& /*annotation*/) {
    if (url.isEmpty()) return false;
    const std::string scheme = kit::asciiLowercase(url.scheme());
    const std::string facebookAppID = AppSettings::shared().value("facebook_app_id");
    if (!facebookAppID.empty() && scheme == "fb" + kit::asciiLowercase(facebookAppID))
        return onFacebookReturnLink ? onFacebookReturnLink(url) : false;
    if (kit::isWebURL(url)) return true;
    if (!isAppLink(url)) return false;

    const kit::Dict query = UVUtility::URLQueryForDictionary(url.query());
    std::optional<std::int64_t> id;
    std::string key;
    if (query.contains("id"))
        id = ReplyFields::recordId(query["id"]);
    else if (query.contains("key"))
        key = query["key"].stringValue();
    const auto components = url.pathComponents();
    const std::string command = components.size() > 1 ? components[1] : "";

    if (id && !command.empty())
        runDetailLink(command, *id);
    else if (command == "starting" && !key.empty())
        openShortcutTarget(app, key);
    return false;
}

// The link commands that open a screen for an id; the user's own id shows the Mypage tab.
void AppDelegate::runDetailLink(const std::string& command, std::int64_t id) {
    if (command == "icon_detail") {
        pushOnTopTab(iconDetail(id));
    } else if (command == "wp_detail") {
        pushOnTopTab(wallpaperDetail(id));
    } else if (command == "st_detail") {
        pushOnTopTab(stampDetail(id));
    } else if (command == "user_detail" && id == kit::UserDefaults::standard().integerForKey("User_ID")) {
        myPageNavigation_->popToRootViewController(true);
        tabBarController_->setSelectedIndex(kMypageTab);
    } else if (command == "user_detail") {
        pushOnTopTab(userPage(id));
    } else if (command == "to_guide" || command == "to_faq") {
        auto screen = SettingDetailViewController::create();
        screen->setPageID(command == "to_guide" ? kGuidePage : kQuestionsPage);
        screen->setManualIndex(ReplyFields::fitted<int>(id));
        screen->setHidesBottomBarWhenPushed(true);
        pushOnTopTab(screen);
    }
}

// Only a shortcut key may be opened, and only to a call, mail, message or web address: a link
// from any page must not open any other stored setting.
void AppDelegate::openShortcutTarget(kit::Application& app, const std::string& key) {
    if (!isShortcutKey(key)) return;
    const kit::Value stored = kit::UserDefaults::standard().objectForKey(key);
    if (!stored.isString()) return;
    const auto target = kit::URL::parse(stored.stringValue());
    if (!target || !(openContactAddress(*target) || openWebAddress(*target))) return;
    if (kit::asciiLowercase(target->scheme()) == "tel" && kit::Device::current().systemMajorVersion() >= 6.0)
        app.exit(0);
}

// The pushed screen shows over the one before it, as any push; the root stays at the foot.
void AppDelegate::pushOnTopTab(const std::shared_ptr<kit::ViewController>& screen) {
    if (auto stack = firstNavigation_->viewControllers(); stack.size() >= kTopTabScreens) {
        stack.erase(stack.begin() + 1, stack.end() - static_cast<std::ptrdiff_t>(kTopTabScreens - 2));
        firstNavigation_->setViewControllers(std::move(stack), false);  // the top stays: nothing shows
    }
    firstNavigation_->pushViewController(screen, true);
    tabBarController_->setSelectedIndex(kTopTab);
}
