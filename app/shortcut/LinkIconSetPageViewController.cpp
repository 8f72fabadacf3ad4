// Building the confirmation page and reading its link data.
#include "shortcut/LinkIconSetPageViewController.h"

#include <array>

#include "core/AppDelegate.h"
#include "core/ImageStore.h"
#include "core/Localized.h"
#include "core/UVIcon.h"
#include "core/ui/ActivityView.h"
#include "core/ui/CenterButton.h"
#include "core/ui/IconImage.h"
#include "foundation/Device.h"
#include "foundation/NotificationCenter.h"
#include "foundation/UserDefaults.h"
#include "services/Analytics.h"
#include "shortcut/InstalledAppScan.h"
#include "ui/Application.h"
#include "ui/BarButtonItem.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/NavigationController.h"
#include "ui/NavigationItem.h"
#include "ui/Switch.h"

namespace {

// The width of the clear bar above the name field's keyboard.
constexpr double kSetPageWidth = 320;
constexpr double kIconSide = 114;

// The default target pictures by `appli_num`.
constexpr std::array<const char*, 10> kDefaultTargetImages{
    "link_icon_Phone.png", "link_icon_mail.png",   "link_icon_sms.png",       "link_icon_URL.png",
    "link_icon_pref.png",  "link_icon_itunes.png", "link_icon_app-store.png", "link_icon_map.png",
    "link_icon_youtube.png", "link_icon_iPod.png"};

std::shared_ptr<kit::Label> makeLabel(kit::Rect frame, double size) {
    auto label = kit::Label::create(frame);
    label->setFont(kit::Font::named("Helvetica-Bold", size));
    label->setBackgroundColor(kit::Color::clear());
    return label;
}

}  // namespace

void LinkIconSetPageViewController::loadView() {
    UVBaseViewController::loadView();
    const auto root = view();
    root->setBackgroundColor(kit::Color::white());  // the page the dark captions lie on
    // The gloss picture gets this same frame and is added after the icon, so it lies over the icon
    // when shown.
    const kit::Rect iconFrame(30, 20, kIconSide, kIconSide);
    icon_image_ = IconImage::create(iconFrame);
    root->addSubview(icon_image_);
    gross_image_field_ = kit::ImageView::create(iconFrame);
    gross_image_field_->setImage(kit::Image::imageNamed("post_icon_gross.png"));
    root->addSubview(gross_image_field_);
    linked_icon_image_field_ = IconImage::create(kit::Rect(176, 20, kIconSide, kIconSide));
    root->addSubview(linked_icon_image_field_);
    link_label_field_ = makeLabel(kit::Rect(176, 138, kIconSide, 21), 12);
    root->addSubview(link_label_field_);
    // 139 points high, from the target icon's top at 20 to the label's bottom at 138 + 21 = 159,
    // so a tap on either reaches pushLinkButton.
    icon_link_button_field_ = kit::Button::create(kit::ButtonType::Custom, kit::Rect(176, 20, kIconSide, 139));
    icon_link_button_field_->setAccessibilityLabel(localized("Link"));
    icon_link_button_field_->addTarget(strongSelf<LinkIconSetPageViewController>(),
                                       &LinkIconSetPageViewController::pushLinkButton, kit::ControlEventTouchUpInside);
    root->addSubview(icon_link_button_field_);

    icon_title_field_field_ = kit::TextField::create(kit::Rect(20, 170, 280, 31));
    icon_title_field_field_->setBorderStyle(kit::TextBorderStyle::RoundedRect);
    icon_title_field_field_->setPlaceholder(localized("Name of the icon"));
    icon_title_field_field_->setReturnKeyType(kit::ReturnKeyType::Done);
    root->addSubview(icon_title_field_field_);
    auto glossLabel = makeLabel(kit::Rect(20, 215, 180, 27), 14);
    glossLabel->setText(localized("Gloss"));
    root->addSubview(glossLabel);
    gross_switch_field_ = kit::Switch::create(kit::Rect(206, 215, 94, 27));
    root->addSubview(gross_switch_field_);
    // Hidden again in viewDidLoad; only the web-view path shows it.
    _coutionLabel = makeLabel(kit::Rect(20, 250, 280, 40), 11);
    _coutionLabel->setNumberOfLines(0);
    _coutionLabel->setText(localized("Some applications cannot be started from a shortcut."));
    root->addSubview(_coutionLabel);
    ok_buton_field_ = kit::Button::create(kit::ButtonType::RoundedRect, kit::Rect(60, 300, 200, 44));
    ok_buton_field_->setTitle("OK");
    ok_buton_field_->addTarget(strongSelf<LinkIconSetPageViewController>(),
                               &LinkIconSetPageViewController::pushDLButton, kit::ControlEventTouchUpInside);
    root->addSubview(ok_buton_field_);

    // The guide and the busy cover follow the height the navigation gives the screen.
    root->addSubview(guide_.make(root->bounds(), "FirstLinkIconCheckRead",
                                 localized("Check the name and the gloss, then press OK to make the shortcut in Safari."),
                                 strongSelf<LinkIconSetPageViewController>(),
                                 &LinkIconSetPageViewController::pushNavigationCloseButton,
                                 FirstVisitGuide::Readers::Everyone));
    // Added last, so it covers every other view when shown; viewDidLoad hides it at first.
    _mainActivity = MainActivityView::create(root->bounds());
    _mainActivity->setAutoresizingMask(kit::AutoresizingFlexibleSize);
    root->addSubview(_mainActivity);
}

void LinkIconSetPageViewController::viewDidLoad() {
    UVBaseViewController::viewDidLoad();
    _coutionLabel->setHidden(true);
    if (auto app = AppDelegate::shared()) app->setMainView(nullptr);
    // A new image store for each load. viewWillDisappear and memory warnings cancel its
    // connections.
    imageStore_ = ImageStore::initWithDelegate();
    setTitle(localized("Confirmation page"));
    _mainActivity->setHidden(true);
    guide_.showIfUnread();
    // Reset before readLinkData; setData then sets it again through setGross, so after load it
    // matches the switch.
    is_gross_ = "1";
    icon_url_.clear();
    // Must run after loadView, since it writes the name field and the target label. It must also
    // run before setData, which needs the icon and picture link it reads.
    readLinkData();

    for (kit::View* picture : {static_cast<kit::View*>(icon_image_.get()),
                               static_cast<kit::View*>(linked_icon_image_field_.get()),
                               static_cast<kit::View*>(gross_image_field_.get())}) {
        // Rounds the corners at radius 10 and clips the contents to them, so the gloss picture
        // follows the icon's shape.
        picture->layer().cornerRadius = 10;
        picture->layer().masksToBounds = true;
    }
    gross_switch_field_->addTarget(strongSelf<LinkIconSetPageViewController>(),
                                   &LinkIconSetPageViewController::grossOnOff, kit::ControlEventValueChanged);
    icon_title_field_field_->setDelegate(weakSelf<kit::TextFieldDelegate>());
    auto bar = kit::View::create(kit::Rect(0, 0, kSetPageWidth, 40));
    bar->setBackgroundColor(kit::Color::clear());
    auto closeKeyboardButton = kit::Button::create(kit::ButtonType::Custom, kit::Rect(250, 5, 60, 35));
    closeKeyboardButton->setImage(kit::Image::imageNamed("keyboard_closebutton.png"));
    closeKeyboardButton->addTarget(strongSelf<LinkIconSetPageViewController>(),
                                   &LinkIconSetPageViewController::closeKeyboard, kit::ControlEventTouchUpInside);
    bar->addSubview(closeKeyboardButton);
    // The name field's keyboard carries a clear bar with a close button at its right end.
    icon_title_field_field_->setInputAccessoryView(bar);

    if (isFromWebView_) {
        const auto& languages = kit::Device::current().preferredLanguages;
        // The caution shows unless the first preferred language is "ko"; with no preferred
        // languages at all it shows too.
        if (languages.empty() || languages.front() != "ko") _coutionLabel->setHidden(false);
        navigationItem().setLeftBarButtonItem(kit::BarButtonItem::create(
            localized("back"), kit::BarButtonItemStyle::Plain, strongSelf<LinkIconSetPageViewController>(),
            &LinkIconSetPageViewController::pushbackButton));
        // A page opened from the web view takes its icon picture from "icon_image_url", starts
        // with the gloss off, and then picks the URL scheme. chooseScheme may put up its alert as
        // the page opens.
        icon_url_ = link_icon_data_.values["icon_image_url"].stringValue();
        isGross_ = 0;
        setData();
        chooseScheme();
    } else {
        // Without an icon there is no icon picture and the gloss is off. An icon without a URL
        // gives an empty text, which setData skips.
        icon_url_ = icon_ ? icon_->icon_url().value_or("") : "";
        isGross_ = icon_ ? icon_->is_gross() : 0;
        setData();
    }
}

// Copies the link data's texts into the page's members; a missing or null "appli_num" counts as 0.
void LinkIconSetPageViewController::readLinkData() {
    const kit::Dict& data = link_icon_data_.values;
    icon_ = link_icon_data_.icon;
    _iconID = data["iconID"].integerValue();
    store_id_ = data["store_id"].stringValue();
    iTunes_link_ = data["iTunes_link"].stringValue();
    link_image_url_ = data["link_image_url"].stringValue();
    url_scheme_ = data["url_scheme"].stringValue();
    const kit::Value appliNum = data["appli_num"];
    appli_num_ = appliNum.isNull() ? 0 : static_cast<int>(appliNum.integerValue());
    const std::string name = data["icon_name"].stringValue();
    // An empty name leaves the field as loadView left it, so its placeholder shows.
    if (!name.empty()) icon_title_field_field_->setText(name);
    link_label_field_->setText(data["icon_link"].stringValue());
    // A kind outside the table of pictures (or no number at all) shows no default picture.
    const bool numbered = appliNum.isNull() || appliNum.asString() == nullptr ||
                          *appliNum.asString() == std::to_string(appli_num_);
    // A default picture is used only when the data brings no picture link. It also needs appli_num
    // to be null, not text, or text that reads back as the same number. So null gives 0 and the
    // first picture, a number from 0 to 9 picks its entry, and 10 or -1 picks none.
    if (link_image_url_.empty() && numbered && appli_num_ >= 0 &&
        appli_num_ < static_cast<int>(kDefaultTargetImages.size()))
        linked_icon_image_field_->setImage(kit::Image::imageNamed(kDefaultTargetImages[static_cast<std::size_t>(appli_num_)]));
}

// The first candidate that names an application and that an installed application opens.
void LinkIconSetPageViewController::chooseScheme() {
    // The scheme read from the data is dropped first, so a page whose candidates all fail keeps an
    // empty scheme.
    url_scheme_.clear();
    if (const kit::Array* candidates = link_icon_data_.values["url_schemes_array"].asArray()) {
        for (const kit::Value& candidate : *candidates) {
            const std::string scheme = candidate.stringValue();
            // Entries are passed over, in list order, when they are empty, when isSkippedScheme
            // picks them out, when they do not parse as a URL, or when no installed application
            // opens them.
            if (scheme.empty() || isSkippedScheme(scheme)) continue;
            const auto url = kit::URL::parse(scheme);
            if (url && kit::Application::shared().canOpenURL(*url)) {
                url_scheme_ = scheme;
                return;
            }
        }
    }
    // Reached when "url_schemes_array" is missing, is not a list, or has no usable entry.
    showNotInstalledAlert();
}

void LinkIconSetPageViewController::showNotInstalledAlert() {
    auto alert = kit::AlertView::create(localized("You can't create an icon because this application is not installed."),
                                        localized("Would you like to install the application?"),
                                        weakSelf<kit::AlertViewDelegate>(), std::nullopt,
                                        {localized("Back"), localized("Go to App Store.")});
    // The tag lets alertViewClickedButtonAtIndex tell this alert from the other two tagged alerts.
    alert->setTag(kNotInstalledAlert);
    alert->show();
}

void LinkIconSetPageViewController::setData() {
    // Each picture loads only when its link is set. Otherwise the icon stays empty, and the target
    // keeps any default picture readLinkData gave it.
    if (!icon_url_.empty()) icon_image_->setUVIcon(icon_url_, imageStore_);
    if (!link_image_url_.empty()) linked_icon_image_field_->setAppIcon(link_image_url_, imageStore_);
    // Only a stored value of exactly 1 turns the gloss on; 0, 2 or any other number turns it off.
    setGross(isGross_ == 1);
}

// Keeps the gloss picture, the switch and the "1"/"0" text in step, so is_gross() reports what the
// page shows.
void LinkIconSetPageViewController::setGross(bool on) {
    gross_image_field_->setHidden(!on);
    gross_switch_field_->setOn(on);
    is_gross_ = on ? "1" : "0";
}

// Follows the switch on each change, so the text and the picture track the user's choice.
void LinkIconSetPageViewController::grossOnOff(kit::Switch& sender) { setGross(sender.isOn()); }

void LinkIconSetPageViewController::closeKeyboard(kit::Button& /*sender*/) {
    icon_title_field_field_->resignFirstResponder();
}

// Return only closes the keyboard; it does not press OK.
bool LinkIconSetPageViewController::textFieldShouldReturn(kit::TextField& field) {
    field.resignFirstResponder();
    return true;
}

void LinkIconSetPageViewController::pushNavigationCloseButton(kit::Button& /*sender*/) { guide_.close(); }

void LinkIconSetPageViewController::pushbackButton(kit::BarButtonItem& /*sender*/) {
    // This back button is installed only on the web-view path, and it pops just this page.
    if (auto navigation = navigationController()) navigation->popViewController(true);
}

void LinkIconSetPageViewController::viewWillAppear(bool animated) {
    // Clears the main view on each appearance, as viewDidLoad does once.
    if (auto app = AppDelegate::shared()) app->setMainView(nullptr);
    UVBaseViewController::viewWillAppear(animated);
}

void LinkIconSetPageViewController::viewDidAppear(bool animated) {
    UVBaseViewController::viewDidAppear(animated);
    kit::Analytics::tagScreen("リンク先設定_確認");
}

void LinkIconSetPageViewController::viewWillDisappear(bool animated) {
    // Cancels the image store's connections when the page leaves and removes this page from the
    // notification center.
    if (imageStore_) imageStore_->cancelAllConnections();
    kit::NotificationCenter::defaultCenter().removeObserver(this);
    deselectCenterButton();
    UVBaseViewController::viewWillDisappear(animated);
}

void LinkIconSetPageViewController::didReceiveMemoryWarning() {
    // Cancels the connections but keeps the store and the views.
    if (imageStore_) imageStore_->cancelAllConnections();
    UVBaseViewController::didReceiveMemoryWarning();
}
