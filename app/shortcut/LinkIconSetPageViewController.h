#pragma once
// The shortcut confirmation page: the icon, its target and the shortcut's name, with the gloss
// switch. OK asks "Safari will start up", then sends "%@/icon/download" and opens the shortcut
// page of the reply in the browser, going back to the icon detail page it came from (or to a new
// home screen). Address targets are stored in the user defaults under a launch key, and the
// shortcut carries the application's starting link instead. App targets use the first of their
// URL schemes that an installed application opens; with none the page offers the App Store.
//
// A request goes out only with a target and an icon id of 1 or more: an app without a scheme
// shows the not-installed alert again, any other page without a target the re-select alert.
// Opened with setLink_icon_data and, where they apply, setIsSetToAdress or setIsFromWebView,
// all before its view loads.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/ui/FirstVisitGuide.h"
#include "core/ui/UVBaseViewController.h"
#include "foundation/NotificationCenter.h"
#include "foundation/Value.h"
#include "home/AdcropsAnswerTarget.h"
#include "shortcut/LinkIconData.h"
#include "ui/AlertView.h"
#include "ui/TextField.h"

class ImageStore;

class IconImage;
class MainActivityView;
class UVIcon;

namespace kit {
class BarButtonItem;
class Button;
class ImageView;
class Label;
class Switch;
class View;
}  // namespace kit

class LinkIconSetPageViewController final : public UVBaseViewController,
                                            public kit::AlertViewDelegate,
                                            public kit::TextFieldDelegate,
                                            public AdcropsAnswerTarget {
public:
    static std::shared_ptr<LinkIconSetPageViewController> create() {
        return std::make_shared<LinkIconSetPageViewController>();
    }

    // Alert tags.
    static constexpr int kReselectAlert = 0;
    static constexpr int kSafariAlert = 1;
    static constexpr int kNotInstalledAlert = 2;

    const LinkIconData& link_icon_data() const { return link_icon_data_; }
    void setLink_icon_data(LinkIconData data) { link_icon_data_ = std::move(data); }
    bool isSetToAdress() const { return isSetToAdress_; }
    void setIsSetToAdress(bool value) { isSetToAdress_ = value; }
    bool isFromWebView() const { return isFromWebView_; }
    void setIsFromWebView(bool value) { isFromWebView_ = value; }

    // Actions.
    void pushDLButton(kit::Button& sender);
    void pushLinkButton(kit::Button& sender);
    void grossOnOff(kit::Switch& sender);
    void closeKeyboard(kit::Button& sender);
    void pushNavigationCloseButton(kit::Button& sender);
    void pushbackButton(kit::BarButtonItem& sender);

    // What the page chose and shows.
    const std::string& url_scheme() const { return url_scheme_; }
    const std::string& is_gross() const { return is_gross_; }
    const std::string& iTunes_link() const { return iTunes_link_; }
    const std::shared_ptr<kit::TextField>& icon_title_field_() const { return icon_title_field_field_; }
    const std::shared_ptr<kit::Label>& link_label_() const { return link_label_field_; }
    const std::shared_ptr<IconImage>& icon_image() const { return icon_image_; }
    const std::shared_ptr<IconImage>& linked_icon_image_() const { return linked_icon_image_field_; }
    const std::shared_ptr<kit::Switch>& gross_switch_() const { return gross_switch_field_; }
    const std::shared_ptr<kit::ImageView>& gross_image_() const { return gross_image_field_; }
    const std::shared_ptr<kit::Label>& coutionLabel() const { return _coutionLabel; }
    const std::shared_ptr<kit::View>& Navigation_View_() const { return guide_.view(); }
    const std::shared_ptr<MainActivityView>& mainActivity() const { return _mainActivity; }
    const std::shared_ptr<kit::Button>& ok_buton_() const { return ok_buton_field_; }
    const std::shared_ptr<kit::Button>& icon_link_button_() const { return icon_link_button_field_; }

    // AdcropsAnswerTarget: the store link found for the app ("" when none), or a failed list.
    void DataLoadSuccess(const std::string& link) override;
    void DataLoadFailed() override;

private:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void didReceiveMemoryWarning() override;

    void readLinkData();
    void chooseScheme();
    void showNotInstalledAlert();
    void setData();
    void setGross(bool on);
    void sendShortcutRequest();
    void uVConnectionDidReceivesData(const kit::Notification& n);
    void uVConnectionDidFailReceive(const kit::Notification& n);
    void uVConnectionDidReceivesError(const std::string& description);
    void leaveForIconDetail();

    void alertViewClickedButtonAtIndex(kit::AlertView& alert, int buttonIndex) override;
    bool textFieldShouldReturn(kit::TextField& field) override;

    LinkIconData link_icon_data_;
    bool isSetToAdress_ = false;
    bool isFromWebView_ = false;

    std::shared_ptr<UVIcon> icon_;
    std::int64_t _iconID = 0;
    std::string store_id_;
    std::string iTunes_link_;
    std::string link_image_url_;
    std::string url_scheme_;
    int appli_num_ = 0;
    std::string icon_url_;
    int isGross_ = 0;
    std::string is_gross_ = "1";
    kit::Dict details_;
    std::shared_ptr<ImageStore> imageStore_;

    std::shared_ptr<kit::TextField> icon_title_field_field_;
    std::shared_ptr<kit::Label> link_label_field_;
    std::shared_ptr<IconImage> icon_image_;
    std::shared_ptr<IconImage> linked_icon_image_field_;
    std::shared_ptr<kit::Switch> gross_switch_field_;
    std::shared_ptr<kit::ImageView> gross_image_field_;
    std::shared_ptr<kit::Label> _coutionLabel;
    FirstVisitGuide guide_;
    std::shared_ptr<MainActivityView> _mainActivity;
    std::shared_ptr<kit::Button> ok_buton_field_;
    std::shared_ptr<kit::Button> icon_link_button_field_;
};
