#pragma once
// The post screen at the root of the centre tab. Each kind button (icon, wallpaper, tall-screen
// wallpaper, stamp) shows a source sheet ("Take a picture", "Choose from library", "Cancel")
// tagged with its kind; the tab's one image picker (editing on for icons and stamps) gives a
// picture, the edited one else the original, drawn stretched at scale 1 to the kind's size, and
// the kind's form opens in new mode. Without a camera "Take a picture" only alerts. On the first
// visit the posting rules page ("%@/illustration_rule" of the web base, POST "locale=…") lies over
// the screen until the user agrees ("rule_agree" or the agree button stores
// "FirstPostIconPageRead"). The login and sign-up buttons show while "Login_Status" is NO. Banner:
// AMoAd in Japan, AdMob elsewhere, stopped while away. A memory warning drops the picker; the next
// choice makes a new one.
#include <array>
#include <memory>

#include "core/ui/AbroadAdBanner.h"
#include "core/ui/UVBaseViewController.h"
#include "ui/ActionSheet.h"
#include "ui/ImagePickerController.h"

namespace kit {
class ActivityIndicatorView;
class AdMobBannerView;
class Button;
class ScrollView;
}  // namespace kit

class PostIconTopViewController final : public UVBaseViewController,
                                        public kit::ActionSheetDelegate,
                                        public kit::ImagePickerControllerDelegate {
public:
    // A kind of post: the value of `_mode`, the source sheet's tag.
    enum Mode { Icon = 0, Wallpaper = 1, Stamp = 2, TallWallpaper = 3 };
    struct KindSize {
        int width, height;
    };
    static KindSize sizeOf(int mode);  // in points at scale 1; 0 x 0 outside the four kinds
    // The picture drawn stretched into the kind's size; nothing for another mode or no picture.
    static std::shared_ptr<const kit::Image> redrawn(const kit::Image& picture, int mode);

    // The centre tab's item shows no title (the tab and the forms clear it).
    static void clearTabTitle();

    static std::shared_ptr<PostIconTopViewController> create() { return std::make_shared<PostIconTopViewController>(); }

    void setCameraController(std::shared_ptr<kit::ImagePickerController> picker) { _cameraController = std::move(picker); }
    const std::shared_ptr<kit::ImagePickerController>& cameraController() const { return _cameraController; }
    const std::shared_ptr<kit::AdMobBannerView>& cellAdView() const { return banner_.banner(); }
    int mode() const { return _mode; }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void didReceiveMemoryWarning() override;

    // Layout actions.
    void PushIconPostButton(kit::Button& sender);
    void pushWallpaperPostButton(kit::Button& sender);
    void pushStampPostButton(kit::Button& sender);
    void pushWallpaper_iphone5PostButton(kit::Button& sender);
    void pushAgreeButton(kit::Button& sender);
    void pushLoginButton(kit::Button& sender);
    void pushRegistrationButton(kit::Button& sender);

    void actionSheetClickedButtonAtIndex(kit::ActionSheet& sheet, int buttonIndex) override;
    void imagePickerControllerDidFinishPickingMediaWithInfo(kit::ImagePickerController& picker,
                                                            const kit::Dict& info) override;
    void imagePickerControllerDidCancel(kit::ImagePickerController& picker) override;

    bool webViewShouldStartLoadWithRequest(kit::WebView& webView, const kit::URLRequest& request,
                                           kit::WebViewNavigationType type) override;
    void webViewDidFinishLoad(kit::WebView& webView) override;
    void webViewDidFailLoadWithError(kit::WebView& webView, const kit::Error& error) override;

    void stopLoadAdView();
    void restartLoadAdView();

    // Views, for the tests and the shell.
    const std::shared_ptr<kit::View>& ruleView() const { return AboutPostIconRuleView_; }
    const std::shared_ptr<kit::WebView>& webView() const { return _webView; }
    const std::shared_ptr<kit::View>& adView() const { return Ad_View_; }
    const std::shared_ptr<kit::Button>& loginButton() const { return loginButton_; }
    const std::shared_ptr<kit::Button>& registrationButton() const { return registrationButton_; }

private:
    void showSourceSheet(Mode mode);
    void showRuleWebview();
    void indicatorHidden(bool hidden);
    void agree();
    void openForm(std::shared_ptr<const kit::Image> picture);

    std::shared_ptr<kit::View> _indicatorView;
    std::shared_ptr<kit::ActivityIndicatorView> _indicator;
    std::shared_ptr<kit::View> Ad_View_;
    std::shared_ptr<kit::View> AboutPostIconRuleView_;
    std::shared_ptr<kit::ScrollView> AboutPostIconRuleScrollView_;
    std::shared_ptr<kit::View> AboutPostIconRuleBackView_;
    std::shared_ptr<kit::WebView> _webView;
    std::shared_ptr<kit::ImagePickerController> _cameraController;
    int _mode = Icon;
    AbroadAdBanner banner_;
    std::shared_ptr<kit::Button> loginButton_, registrationButton_;
};
