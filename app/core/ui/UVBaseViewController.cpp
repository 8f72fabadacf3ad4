#include "core/ui/UVBaseViewController.h"

#include <unicode/regex.h>
#include <unicode/unistr.h>

#include <cstdint>
#include <limits>

#include "core/AppDelegate.h"
#include "core/ui/ErrorAlertHost.h"
#include "foundation/UserDefaults.h"
#include "ui/Image.h"
#include "ui/NavigationBar.h"
#include "ui/NavigationController.h"
#include "ui/TabBarController.h"
#include "ui/Toolbar.h"

namespace {

// A pattern that must match the whole text. ICU matches without recursion, so a very long text
// cannot exhaust the stack; a byte that is not UTF-8 reads as U+FFFD, which the patterns refuse.
class WholeMatch {
public:
    explicit WholeMatch(const char* pattern) {
        UErrorCode status = U_ZERO_ERROR;
        pattern_.reset(icu::RegexPattern::compile(icu::UnicodeString::fromUTF8(pattern), 0, status));
        if (U_FAILURE(status)) pattern_.reset();
    }

    bool operator()(std::string_view text) const {
        if (!pattern_ || text.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
            return false;
        const icu::UnicodeString input =
            icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())));
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::RegexMatcher> matcher(pattern_->matcher(input, status));
        if (U_FAILURE(status)) return false;
        const bool whole = matcher->matches(status);
        return U_SUCCESS(status) && whole;
    }

private:
    std::unique_ptr<icu::RegexPattern> pattern_;
};

}  // namespace

void UVBaseViewController::loadView() {
    kit::ViewController::loadView();
    view()->setBackgroundColor(kit::Color::white());
}

void UVBaseViewController::viewDidLoad() {
    kit::ViewController::viewDidLoad();
    CustomNavigationBar();
    // A screen shows its navigation bar, and with it the way back, unless it hides the bar itself.
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(false);
}

void UVBaseViewController::CustomNavigationBar() {
    auto navigation = navigationController();
    if (!navigation) return;
    auto bar = navigation->navigationBar();
    bar->setBackgroundImage(kit::Image::imageNamed("nav_bar.png"));
    bar->setTintColor(kit::Color::rgba(0.4, 0.1, 0.1, 1.0));
}

void UVBaseViewController::viewWillAppear(bool animated) {
    if (nadView_) nadView_->resume();
    if (amoadView_) amoadView_->startRotation();
    if (amoadBigView_) amoadBigView_->startRotation();

    auto app = AppDelegate::shared();  // none before the launch
    auto toolbar = app ? app->loginToolbar() : nullptr;
    kit::UserDefaults& defaults = kit::UserDefaults::standard();
    if (hidesLoginToolbar() || defaults.boolForKey("Login_Status")) {
        if (toolbar) toolbar->setHidden(true);
    } else {
        defaults.setBool(false, "Login_Status");
        defaults.synchronize();
        if (toolbar) toolbar->setHidden(false);
    }
    if (app && !keepsRootNavigationBar()) {
        if (auto root = app->navigationController()) root->setNavigationBarHidden(true, false);
    }
    if (auto tabs = tabBarController()) tabs->tabBar()->setHidden(false);
    // A failure told while the screen was away shows now.
    if (const auto* host = dynamic_cast<const ErrorAlertHost*>(this); host && app) app->showKeptErrorPanelOf(*host);

    kit::ViewController::viewWillAppear(animated);
}

void UVBaseViewController::viewWillDisappear(bool animated) {
    if (auto app = AppDelegate::shared()) {
        if (auto toolbar = app->loginToolbar()) toolbar->setHidden(true);
        // Its error panel would otherwise stay over the next screen, its Reload asking for this one.
        if (const auto* host = dynamic_cast<const ErrorAlertHost*>(this)) app->hideErrorPanelOf(*host);
    }
    if (nadView_) nadView_->pause();
    if (amoadView_) amoadView_->stopRotation();
    if (amoadBigView_) amoadBigView_->stopRotation();
    kit::ViewController::viewWillDisappear(animated);
}

bool UVBaseViewController::shouldAutorotateToInterfaceOrientation(kit::InterfaceOrientation orientation) const {
    return orientation == kit::InterfaceOrientation::Portrait;
}

bool UVBaseViewController::NSStringIsValidEmail(std::string_view text) {
    static const WholeMatch email("[A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,4}");
    return email(text);
}

bool UVBaseViewController::NSStringIsValidPassWord(std::string_view text) {
    static const WholeMatch password("[A-Z0-9a-z]{4,8}");
    return password(text);
}
