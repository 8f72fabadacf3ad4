/*
 * Runs the post tab's first screen. Each of four kind buttons opens a camera-or-library sheet
 * tagged with its mode; the choice stores that mode in _mode and presents the image picker. The
 * picked picture is resized to the kind's fixed size and pushed in a new post form of that kind. A
 * rules overlay with a web view covers the screen until the user agrees, and agreeing sets
 * "FirstPostIconPageRead" in user defaults. Login state hides the sign-in buttons, and the ad
 * holder's banner restarts and stops with each appearance.
 */
#include "posting/PostIconTopViewController.h"

#include "account/LoginViewController.h"
#include "account/MemberRegistrationFirstViewController.h"
#include "core/AppDelegate.h"
#include "core/AppSettings.h"
#include "core/LocaleHelpers.h"
#include "core/Localized.h"
#include "core/RulePage.h"
#include "core/ui/UVNavigationController.h"
#include "foundation/UserDefaults.h"
#include "posting/PostIconMainViewController.h"
#include "posting/PostStampMainViewController.h"
#include "posting/PostWallpaperMainViewController.h"
#include "services/AdMobBannerView.h"
#include "services/AMoAdView.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/AlertView.h"
#include "ui/Application.h"
#include "ui/Button.h"
#include "ui/NavigationController.h"
#include "ui/ScrollView.h"
#include "ui/TabBar.h"
#include "ui/TabBarItem.h"
#include "ui/WebView.h"
#include "ui/Window.h"

namespace {

// Frame of the rules web view; the Agree button, the scroll content height and the loading cover
// are placed from it.
const kit::Rect kWebViewFrame(26, 54, 268, 260);

std::shared_ptr<kit::Button> makeRoundedButton(kit::Rect frame, const std::string& title) {
    auto button = kit::Button::create(kit::ButtonType::RoundedRect, frame);
    button->setTitle(localized(title));
    return button;
}

}  // namespace

PostIconTopViewController::KindSize PostIconTopViewController::sizeOf(int mode) {
    switch (mode) {
        // Pixel size for each kind. Any other mode gives 0 by 0, which redrawn takes as no
        // picture.
        case Icon: return {144, 144};
        case Wallpaper: return {640, 960};
        case Stamp: return {160, 160};
        case TallWallpaper: return {640, 1136};
        default: return {0, 0};
    }
}

std::shared_ptr<const kit::Image> PostIconTopViewController::redrawn(const kit::Image& picture, int mode) {
    const KindSize size = sizeOf(mode);
    // A zero width marks an unknown mode; nothing is returned and no form opens.
    if (size.width == 0) return nullptr;
    // The picture is resized to the kind's width and height, for example 160 by 160 for a Stamp.
    return picture.resized(size.width, size.height);
}

void PostIconTopViewController::clearTabTitle() {
    if (auto app = AppDelegate::shared())
        if (auto tabs = app->tabBarController(); tabs && tabs->tabBar() && tabs->tabBar()->items().size() > 2)
            tabs->tabBar()->items()[2]->setTitle("");
}

void PostIconTopViewController::loadView() {
    UVBaseViewController::loadView();
    const auto root = view();
    const kit::Rect bounds = root->bounds();
    const auto self = strongSelf<PostIconTopViewController>();
    using Action = void (PostIconTopViewController::*)(kit::Button&);
    // Four kind buttons in two columns, 135 wide at x 20 and 165, in rows at y 20 and 120.
    const struct {
        const char* title;
        Action action;
        kit::Rect frame;
    } kinds[] = {{"Icon", &PostIconTopViewController::PushIconPostButton, kit::Rect(20, 20, 135, 90)},
                 {"Wallpaper", &PostIconTopViewController::pushWallpaperPostButton, kit::Rect(165, 20, 135, 90)},
                 {"Stamp", &PostIconTopViewController::pushStampPostButton, kit::Rect(20, 120, 135, 90)},
                 {"Wallpaper (tall screen)", &PostIconTopViewController::pushWallpaper_iphone5PostButton,
                  kit::Rect(165, 120, 135, 90)}};
    for (const auto& kind : kinds) {
        auto button = makeRoundedButton(kind.frame, kind.title);
        button->addTarget(self, kind.action, kit::ControlEventTouchUpInside);
        root->addSubview(button);
    }
    loginButton_ = makeRoundedButton(kit::Rect(20, 230, 135, 40), "Login");
    loginButton_->addTarget(self, &PostIconTopViewController::pushLoginButton, kit::ControlEventTouchUpInside);
    root->addSubview(loginButton_);
    registrationButton_ = makeRoundedButton(kit::Rect(165, 230, 135, 40), "Sign up");
    registrationButton_->addTarget(self, &PostIconTopViewController::pushRegistrationButton,
                                   kit::ControlEventTouchUpInside);
    root->addSubview(registrationButton_);
    // The ad holder keeps a flexible top margin, so it stays on the bottom edge when the view's
    // height changes.
    Ad_View_ = kit::View::create(kit::Rect(0, bounds.height() - AbroadAdBanner::kHolderHeight, bounds.width(), AbroadAdBanner::kHolderHeight));
    Ad_View_->setAutoresizingMask(kit::AutoresizingFlexibleTopMargin);
    root->addSubview(Ad_View_);

    // The overlay covers the whole view and is added last, so it lies above the buttons and the ad
    // holder.
    AboutPostIconRuleView_ = kit::View::create(bounds);
    AboutPostIconRuleView_->setBackgroundColor(kit::Color::white(0, 0.6));
    AboutPostIconRuleView_->setAutoresizingMask(kit::AutoresizingFlexibleSize);
    AboutPostIconRuleScrollView_ = kit::ScrollView::create(bounds);
    AboutPostIconRuleScrollView_->setAutoresizingMask(kit::AutoresizingFlexibleSize);
    AboutPostIconRuleView_->addSubview(AboutPostIconRuleScrollView_);
    // Height is the web view's bottom plus 70, which leaves room for the 40-high Agree button
    // placed 15 below it. viewDidLoad uses this size as the scroll content size.
    AboutPostIconRuleBackView_ = kit::View::create(kit::Rect(0, 0, bounds.width(), kWebViewFrame.maxY() + 70));
    AboutPostIconRuleScrollView_->addSubview(AboutPostIconRuleBackView_);
    _webView = kit::WebView::create(kWebViewFrame);
    AboutPostIconRuleBackView_->addSubview(_webView);
    auto agree = makeRoundedButton(kit::Rect(60, kWebViewFrame.maxY() + 15, 200, 40), "Agree");
    agree->addTarget(self, &PostIconTopViewController::pushAgreeButton, kit::ControlEventTouchUpInside);
    AboutPostIconRuleBackView_->addSubview(agree);
    root->addSubview(AboutPostIconRuleView_);
}

void PostIconTopViewController::viewDidLoad() {
    UVBaseViewController::viewDidLoad();
    setTitle(localized("select the material"));
    // The region-specific ad view goes into the holder before the banner is set up.
    if (getLocaleRegion() == kRegionJapan)
        Ad_View_->addSubview(returnAmoad(AppSettings::shared().value("post_amoad_site_id")));
    banner_.makeAtLoad(*this, *Ad_View_);
    clearTabTitle();
    // The overlay starts hidden and is shown only while "FirstPostIconPageRead" is false.
    AboutPostIconRuleView_->setHidden(true);
    AboutPostIconRuleScrollView_->setContentSize(AboutPostIconRuleBackView_->frame().size);
    AboutPostIconRuleScrollView_->flashScrollIndicators();
    // The cover has the web view's position and size. indicatorHidden adds it to the root view,
    // not to the scroll content.
    _indicatorView = kit::View::create(
        kit::Rect(kWebViewFrame.x(), kWebViewFrame.y(), _webView->frame().width(), _webView->frame().height()));
    _indicatorView->setBackgroundColor(kit::Color::white(0, 0.4));
    _indicator = kit::ActivityIndicatorView::create(kit::ActivityIndicatorStyle::WhiteLarge);
    _indicator->setCenter({_indicatorView->bounds().width() / 2, _indicatorView->bounds().height() / 2});
    _indicatorView->addSubview(_indicator);
    _webView->setDelegate(weakSelf<PostIconTopViewController>());
    if (!kit::UserDefaults::standard().boolForKey("FirstPostIconPageRead")) {
        AboutPostIconRuleView_->setHidden(false);
        showRuleWebview();
    }
}

void PostIconTopViewController::viewWillAppear(bool animated) {
    restartLoadAdView();
    if (auto app = AppDelegate::shared()) app->setMainView(nullptr);
    // Login state is read on every appearance, so the buttons follow a sign-in made on a pushed
    // screen.
    const bool loggedIn = kit::UserDefaults::standard().boolForKey("Login_Status");
    loginButton_->setHidden(loggedIn);
    registrationButton_->setHidden(loggedIn);
    UVBaseViewController::viewWillAppear(animated);
}

void PostIconTopViewController::viewWillDisappear(bool animated) {
    stopLoadAdView();
    UVBaseViewController::viewWillDisappear(animated);
}

void PostIconTopViewController::didReceiveMemoryWarning() {
    // Under memory pressure the picker's delegate is cleared and the picker released. The next
    // source choice creates a new one.
    if (_cameraController) _cameraController->setDelegate({});
    _cameraController.reset();
    UVBaseViewController::didReceiveMemoryWarning();
}

// Choosing the kind and the source.

void PostIconTopViewController::PushIconPostButton(kit::Button& /*sender*/) { showSourceSheet(Icon); }
void PostIconTopViewController::pushWallpaperPostButton(kit::Button& /*sender*/) { showSourceSheet(Wallpaper); }
void PostIconTopViewController::pushStampPostButton(kit::Button& /*sender*/) { showSourceSheet(Stamp); }
void PostIconTopViewController::pushWallpaper_iphone5PostButton(kit::Button& /*sender*/) {
    showSourceSheet(TallWallpaper);
}

void PostIconTopViewController::showSourceSheet(Mode mode) {
    auto sheet = kit::ActionSheet::create("", weakSelf<kit::ActionSheetDelegate>(), localized("Cancel"), std::nullopt,
                                          {localized("Take a picture"), localized("Choose from library")});
    sheet->setTag(mode);
    if (auto window = view()->window())
        sheet->showInView(window);
    else
        sheet->showInView(view());
}

void PostIconTopViewController::actionSheetClickedButtonAtIndex(kit::ActionSheet& sheet, int buttonIndex) {
    // Index 0 is the camera and 1 the library; any other index does nothing.
    if (buttonIndex > 1 || buttonIndex < 0) return;
    kit::ImagePickerSourceType source = kit::ImagePickerSourceType::PhotoLibrary;
    if (buttonIndex == 0) {
        if (!kit::ImagePickerController::isSourceTypeAvailable(kit::ImagePickerSourceType::Camera)) {
            kit::AlertView::create(localized("Confirmation"), localized("Camera function is not available."), {},
                                   localized("Error"))
                ->show();
            return;
        }
        source = kit::ImagePickerSourceType::Camera;
    }
    // The mode comes from the sheet's tag set in showSourceSheet. It is stored only once a source
    // is chosen, and it stays missing when no camera is available.
    _mode = sheet.tag();
    if (!_cameraController) _cameraController = kit::ImagePickerController::create();
    _cameraController->setSourceType(source);
    // Editing is allowed only for the square kinds, Icon and Stamp.
    _cameraController->setAllowsEditing(_mode == Icon || _mode == Stamp);
    _cameraController->setDelegate(weakSelf<kit::ImagePickerControllerDelegate>());
    presentViewController(_cameraController, true);
}

// Picking.

void PostIconTopViewController::imagePickerControllerDidFinishPickingMediaWithInfo(kit::ImagePickerController& /*picker*/,
                                                                                   const kit::Dict& info) {
    dismissViewController(true);
    // The edited picture is preferred, with the original used when there is none.
    auto picture = info[kit::kImagePickerEditedImage].asImage();
    if (!picture) picture = info[kit::kImagePickerOriginalImage].asImage();
    if (!picture) return;
    if (auto drawn = redrawn(*picture, _mode)) openForm(std::move(drawn));
}

void PostIconTopViewController::imagePickerControllerDidCancel(kit::ImagePickerController& /*picker*/) {
    dismissViewController(true);
}

void PostIconTopViewController::openForm(std::shared_ptr<const kit::Image> picture) {
    std::shared_ptr<kit::ViewController> form;
    // Wallpaper and TallWallpaper both open the wallpaper form. Its height check comes from
    // sizeOf: 960 or 1136.
    if (_mode == Icon) {
        auto icon = PostIconMainViewController::create();
        icon->setGetIconImage(std::move(picture));
        icon->setCheck_New_Post(1);
        form = icon;
    } else if (_mode == Stamp) {
        auto stamp = PostStampMainViewController::create();
        stamp->setGetStampImage(std::move(picture));
        stamp->setCheck_New_Post(1);
        form = stamp;
    } else {
        auto wallpaper = PostWallpaperMainViewController::create();
        wallpaper->setGetWallpaperImage(std::move(picture));
        wallpaper->setCheck_New_Post(1);
        wallpaper->setPostHeightCheck(sizeOf(_mode).height);
        form = wallpaper;
    }
    if (auto navigation = navigationController()) navigation->pushViewController(form, true);
}

// The posting rules.

void PostIconTopViewController::showRuleWebview() {
    // The cover and spinner stay until the page finishes or fails to load.
    indicatorHidden(false);
    loadRulePage(*_webView, AppSettings::shared().webBaseURL() + "/illustration_rule");
}

void PostIconTopViewController::indicatorHidden(bool hidden) {
    if (hidden) {
        _indicator->stopAnimating();
        _indicatorView->removeFromSuperview();
    } else {
        view()->addSubview(_indicatorView);
        _indicator->startAnimating();
    }
}

void PostIconTopViewController::agree() {
    AboutPostIconRuleView_->setHidden(true);
    auto& defaults = kit::UserDefaults::standard();
    // The flag is written and synchronized at once, so the overlay is not shown on later loads.
    defaults.setBool(true, "FirstPostIconPageRead");
    defaults.synchronize();
}

void PostIconTopViewController::pushAgreeButton(kit::Button& /*sender*/) { agree(); }

bool PostIconTopViewController::webViewShouldStartLoadWithRequest(kit::WebView& webView, const kit::URLRequest& request,
                                                                  kit::WebViewNavigationType /*type*/) {
    // Links without a rule page command load normally. "rule_agree" agrees, and any other command
    // is swallowed without loading.
    const auto command = rulePageCommand(webView, request.url);
    if (!command) return true;
    if (*command == "rule_agree") agree();
    return false;
}

void PostIconTopViewController::webViewDidFinishLoad(kit::WebView& /*webView*/) {
    indicatorHidden(true);
    // A finished load also turns off the network activity indicator; a failed load does not.
    kit::Application::shared().setNetworkActivityIndicatorVisible(false);
}

void PostIconTopViewController::webViewDidFailLoadWithError(kit::WebView& /*webView*/, const kit::Error& /*error*/) {
    indicatorHidden(true);
}

// Sign-in.

void PostIconTopViewController::pushLoginButton(kit::Button& /*sender*/) {
    auto login = LoginViewController::create();
    // The login screen is given this screen's class through setBackClass.
    login->setBackClass(screenClass<PostIconTopViewController>());
    if (auto navigation = navigationController()) navigation->pushViewController(login, true);
}

void PostIconTopViewController::pushRegistrationButton(kit::Button& /*sender*/) {
    if (auto navigation = navigationController())
        navigation->pushViewController(MemberRegistrationFirstViewController::create(), true);
}

// Ads.

void PostIconTopViewController::stopLoadAdView() { banner_.stop(*this); }

// The banner restarts on every appearance and stops on every disappearance.
void PostIconTopViewController::restartLoadAdView() { banner_.restart(*this, *Ad_View_); }
