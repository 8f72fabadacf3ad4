/*
 * loadView builds the table with a footer of two buttons and lays the help overlay and the
 * first-visit guide over it. viewDidLoad then fills the section titles and the target list, which
 * is chosen by versionCheck_, and shows the guide if it is unread. Section 0 is one row showing
 * the icon being set up, and section 1 lists the targets. A tap on a target goes through
 * openTarget, which pushes the matching page with IconID_ and, except for app search, icon_. The
 * message target first asks with an alert, which alertViewClickedButtonAtIndex answers.
 */
#include "shortcut/LinkIconTopViewController.h"

#include "core/AppDelegate.h"
#include "core/ImageStore.h"
#include "core/Localized.h"
#include "core/UVIcon.h"
#include "core/ui/CenterButton.h"
#include "core/ui/IconImage.h"
#include "foundation/UserDefaults.h"
#include "shortcut/RecommendedAppsList.h"
#include "services/Analytics.h"
#include "shortcut/LinkIconAppSearchViewController.h"
#include "shortcut/ShortcutHelp.h"
#include "shortcut/LinkIconFromAdressViewController.h"
#include "shortcut/LinkIconToAdressCell.h"
#include "shortcut/LinkIconToURLViewController.h"
#include "shortcut/LinkIconTopCell.h"
#include "ui/BarButtonItem.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/NavigationController.h"
#include "ui/NavigationItem.h"

namespace {

// The tag of the single alert this page answers; alerts with other tags are ignored.
constexpr int kChoiceAlertTag = 0;
// The page number presentShortcutHelp is opened at.
constexpr int kTopManualPage = 1;
constexpr double kTopWidth = 320;

using Row = LinkIconTopViewController::Row;
using Target = LinkIconTopViewController::Target;

// Each row holds title and description keys that are localized when the cell is filled, its
// picture, its target, and the value sent with the selection event.
constexpr Row kAppSearchRow{"URL Search", "shortcut to the App you use oftenly", "link_icon_app.png", Target::AppSearch,
                            "URLスキーム検索"};
constexpr Row kPhoneRow{"Phone number", "It is possible to call by one tapping to the number you registered ",
                        "link_icon_Phone.png", Target::Phone, "電話番号"};
constexpr Row kMailRow{"Mail", "It is possible to launch a mailer to enter address", "link_icon_mail.png", Target::Mail,
                       "メールアドレス"};
// Shares its text and picture with the SMS row but leads to a choice between two address pages;
// only the versionCheck_ 1 list uses it.
constexpr Row kMessageRow{"Message", "It is possible to create short cut (speed dial) of SMS", "link_icon_sms.png",
                          Target::MessageChoice, "SMS"};
constexpr Row kSMSRow{"SMS", "It is possible to create short cut (speed dial) of SMS", "link_icon_sms.png", Target::SMS,
                      "SMS"};
constexpr Row kURLRow{"URL", "shortcut to the URL you use oftenly", "link_icon_URL.png", Target::URL, "URL"};

// The address page kinds: 0 mail, 1 phone number, 2 SMS to a number, 3 message to an address.
constexpr int kMailKind = 0;
constexpr int kPhoneKind = 1;
constexpr int kSMSKind = 2;
constexpr int kMessageKind = 3;

std::shared_ptr<kit::Button> makeButton(kit::Rect frame, const std::string& title) {
    auto button = kit::Button::create(kit::ButtonType::RoundedRect, frame);
    button->setTitle(title);
    return button;
}

}  // namespace

void LinkIconTopViewController::loadView() {
    UVBaseViewController::loadView();
    const auto root = view();
    const kit::Rect bounds = root->bounds();
    // The list and the two guides follow the height the navigation gives the screen.
    link_icon_table_field_ = kit::TableView::create(bounds);
    link_icon_table_field_->setAutoresizingMask(kit::AutoresizingFlexibleSize);
    // The footer: the help and the recommended apps buttons.
    auto footer = kit::View::create(kit::Rect(0, 0, kTopWidth, 170));
    helpOverlayButton_ = makeButton(kit::Rect(10, 10, 300, 40), localized("How to make a shortcut"));
    helpOverlayButton_->addTarget(strongSelf<LinkIconTopViewController>(), &LinkIconTopViewController::pushHelpButton,
                                  kit::ControlEventTouchUpInside);
    footer->addSubview(helpOverlayButton_);
    // A custom button, so its banner image serves as the background.
    recommendedAppsButton_ = kit::Button::create(kit::ButtonType::Custom, kit::Rect(10, 60, 300, 44));
    recommendedAppsButton_->setBackgroundImage(kit::Image::imageNamed("link_icon_ad_banner.png"));
    recommendedAppsButton_->setTitle(localized("Recommended apps"));
    recommendedAppsButton_->addTarget(strongSelf<LinkIconTopViewController>(), &LinkIconTopViewController::ToAd,
                                      kit::ControlEventTouchUpInside);
    footer->addSubview(recommendedAppsButton_);
    link_icon_table_field_->setTableFooterView(footer);
    root->addSubview(link_icon_table_field_);

    const auto self = strongSelf<LinkIconTopViewController>();
    // Added after the table, so the help overlay and the guide draw over it. help_ is shown by
    // pushHelpButton and closed by push_closebutton_; the guide is shown by showIfUnread and
    // closed by pushNavigationCloseButton.
    root->addSubview(help_.make(bounds, "",
                                localized("Choose a target, check the name and the gloss, then add the shortcut to "
                                          "the home screen from the page Safari opens."),
                                self, &LinkIconTopViewController::push_closebutton_, FirstVisitGuide::Readers::Everyone));
    root->addSubview(guide_.make(bounds, "FirstLinkIconRead", localized("Choose where the shortcut of this icon leads."),
                                 self, &LinkIconTopViewController::pushNavigationCloseButton,
                                 FirstVisitGuide::Readers::Everyone));
}

void LinkIconTopViewController::viewDidLoad() {
    UVBaseViewController::viewDidLoad();
    // Makes viewDidAppear reload the table once more, on the first appearance only.
    isFirstBoot_ = true;
    imageStore_ = ImageStore::initWithDelegate();
    setTitle(localized("Set up short-cut links"));
    // Two entries give two sections; the first title is empty and its header is zero high.
    table_items_ = {"", localized("Setting up the destination")};
    link_icon_table_field_->setDataSource(weakSelf<kit::TableViewDataSource>());
    link_icon_table_field_->setDelegate(weakSelf<kit::TableViewDelegate>());
    guide_.showIfUnread();
    // versionCheck_ is read here once, so it must be set before the view loads. A value of 1 gives
    // five rows starting with app search; any other value gives four rows with SMS in place of the
    // message choice. The badge reads versionCheck_ again each time a cell is filled.
    if (versionCheck_ == 1)
        listofToAdressApps_ = {kAppSearchRow, kPhoneRow, kMailRow, kMessageRow, kURLRow};
    else
        listofToAdressApps_ = {kPhoneRow, kMailRow, kSMSRow, kURLRow};
    // Opens the help pages, whereas the footer button shows the overlay instead.
    navigationItem().setRightBarButtonItem(kit::BarButtonItem::create(localized("Help"), kit::BarButtonItemStyle::Plain,
                                                                      strongSelf<LinkIconTopViewController>(),
                                                                      &LinkIconTopViewController::PushHelpButton));
}

void LinkIconTopViewController::viewWillAppear(bool animated) {
    // Every appearance clears the old selection and reloads, so the icon row shows the current
    // icon_.
    if (auto selected = link_icon_table_field_->indexPathForSelectedRow())
        link_icon_table_field_->deselectRowAtIndexPath(*selected, animated);
    link_icon_table_field_->reloadData();
    deselectCenterButton();
    if (auto app = AppDelegate::shared()) app->setMainView(nullptr);
    UVBaseViewController::viewWillAppear(animated);
}

void LinkIconTopViewController::viewDidAppear(bool animated) {
    kit::Analytics::tagScreen("リンク先設定TOP");
    UVBaseViewController::viewDidAppear(animated);
    if (isFirstBoot_) {
        link_icon_table_field_->reloadData();
        isFirstBoot_ = false;
    }
}

void LinkIconTopViewController::didReceiveMemoryWarning() {
    // Dropped images are fetched again when the icon row is next filled.
    if (imageStore_) imageStore_->clearAllImages();
    UVBaseViewController::didReceiveMemoryWarning();
}

int LinkIconTopViewController::numberOfSectionsInTableView(kit::TableView& /*tableView*/) {
    return static_cast<int>(table_items_.size());
}

int LinkIconTopViewController::tableViewNumberOfRowsInSection(kit::TableView& /*tableView*/, int section) {
    // Section 0 always has the single icon row.
    return section == 0 ? 1 : static_cast<int>(listofToAdressApps_.size());
}

double LinkIconTopViewController::tableViewHeightForRowAtIndexPath(kit::TableView& /*tableView*/,
                                                                   kit::IndexPath indexPath) {
    // These match the heights the two cell types are built with.
    return indexPath.section == 0 ? 83 : 85;
}

double LinkIconTopViewController::tableViewHeightForHeaderInSection(kit::TableView& /*tableView*/, int section) {
    return section == 0 ? 0 : 40;
}

std::shared_ptr<kit::View> LinkIconTopViewController::tableViewViewForHeaderInSection(kit::TableView& /*tableView*/,
                                                                                       int section) {
    auto header = kit::ImageView::create(kit::Rect(0, 0, kTopWidth, 40));
    header->setImage(kit::Image::imageNamed("top_menu_bar.png"));
    auto label = kit::Label::create(kit::Rect(5, 0, 300, 40));
    label->setBackgroundColor(kit::Color::clear());
    label->setTextColor(kit::Color::white());
    // A section without a title gets an empty label.
    label->setText(section < static_cast<int>(table_items_.size()) ? table_items_[static_cast<std::size_t>(section)] : "");
    header->addSubview(label);
    return header;
}

std::shared_ptr<kit::TableViewCell> LinkIconTopViewController::tableViewCellForRowAtIndexPath(kit::TableView& tableView,
                                                                                              kit::IndexPath indexPath) {
    if (indexPath.section == 0) {
        auto cell = std::dynamic_pointer_cast<LinkIconTopCell>(tableView.dequeueReusableCellWithIdentifier("TOP"));
        if (!cell) cell = LinkIconTopCell::create("TOP");
        cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
        // Without an icon, a reused cell keeps whatever picture it had.
        if (icon_) {
            cell->icon_image()->setUVIcon(icon_->icon_url(), imageStore_);
            cell->icon_image()->setGross(icon_->is_gross());
        }
        cell->icon_image()->layer().cornerRadius = 10;
        cell->icon_image()->layer().masksToBounds = true;
        return cell;
    }
    auto cell =
        std::dynamic_pointer_cast<LinkIconToAdressCell>(tableView.dequeueReusableCellWithIdentifier("ToAdressAppCell"));
    if (!cell) cell = LinkIconToAdressCell::create("ToAdressAppCell");
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::Blue);
    const auto row = static_cast<std::size_t>(indexPath.row);
    // A row past the end of the list keeps the contents of the cell's last use.
    if (row < listofToAdressApps_.size()) {
        const Row& item = listofToAdressApps_[row];
        cell->icon_title_label()->setText(localized(item.to_adress));
        cell->default_icon_image()->setImage(kit::Image::imageNamed(item.adress_icon));
        cell->icon_description()->setText(localized(item.to_adress_description));
    }
    // Set for every cell, because a reused cell may still show the badge. Only row 0 with
    // versionCheck_ 1, the app search row, shows it.
    cell->new_badge_forsearch()->setHidden(!(indexPath.row == 0 && versionCheck_ == 1));
    return cell;
}

void LinkIconTopViewController::tableViewDidSelectRowAtIndexPath(kit::TableView& /*tableView*/,
                                                                 kit::IndexPath indexPath) {
    // A tap on the icon row opens nothing but still sends the event, with an empty value.
    std::string eventValue;
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (indexPath.section == 1 && row < listofToAdressApps_.size()) {
        eventValue = listofToAdressApps_[row].eventValue;
        openTarget(listofToAdressApps_[row].target);
    }
    kit::Analytics::tagEvent("起動先選択_起動先設定P", kit::Dict{{"選択項目", eventValue}});
}

void LinkIconTopViewController::openTarget(Target target) {
    auto navigation = navigationController();
    switch (target) {
    case Target::AppSearch: {
        auto page = LinkIconAppSearchViewController::create();
        // App search gets only the icon id, not the icon.
        page->setIconID(IconID_);
        if (navigation) navigation->pushViewController(page, true);
        return;
    }
    case Target::Phone: openAddressPage(kPhoneKind); return;
    case Target::Mail: openAddressPage(kMailKind); return;
    case Target::SMS: openAddressPage(kSMSKind); return;
    // The alert has no cancel button. "Phone number" at index 0 opens the SMS-to-number kind, and
    // "Mail" at index 1 opens the message-to-address kind.
    case Target::MessageChoice: {
        auto alert = kit::AlertView::create(localized("Confirmation"),
                                            localized("Where do you want to set the shortcut to?"),
                                            weakSelf<kit::AlertViewDelegate>(), std::nullopt,
                                            {localized("Phone number"), localized("Mail")});
        alert->setTag(kChoiceAlertTag);
        alert->show();
        return;
    }
    case Target::URL: {
        auto page = LinkIconToURLViewController::create();
        page->setIconID(IconID_);
        page->setIcon(icon_);
        if (navigation) navigation->pushViewController(page, true);
        return;
    }
    }
}

// The kind decides what the address page asks for; every kind gets the same id and icon.
void LinkIconTopViewController::openAddressPage(int kind) {
    auto page = LinkIconFromAdressViewController::create();
    page->setCategory_check(kind);
    page->setIconID(IconID_);
    page->setIcon(icon_);
    if (auto navigation = navigationController()) navigation->pushViewController(page, true);
}

void LinkIconTopViewController::alertViewClickedButtonAtIndex(kit::AlertView& alert, int buttonIndex) {
    // Any other index does nothing.
    if (alert.tag() != kChoiceAlertTag) return;
    if (buttonIndex == 0) openAddressPage(kSMSKind);
    if (buttonIndex == 1) openAddressPage(kMessageKind);
}

// The bar item opens the help pages at kTopManualPage; the footer button below shows the overlay.
void LinkIconTopViewController::PushHelpButton(kit::BarButtonItem& /*sender*/) {
    presentShortcutHelp(*this, kTopManualPage);
}

void LinkIconTopViewController::pushHelpButton(kit::Button& /*sender*/) { help_.show(); }

void LinkIconTopViewController::push_closebutton_(kit::Button& /*sender*/) { help_.close(); }

void LinkIconTopViewController::pushNavigationCloseButton(kit::Button& /*sender*/) { guide_.close(); }

void LinkIconTopViewController::ToAd(kit::Button& /*sender*/) {
    // The event is tagged even when there is no navigation controller to push on.
    kit::Analytics::tagEvent("特集枠_TOP");
    if (auto navigation = navigationController()) navigation->pushViewController(makeRecommendedAppsList(), true);
}
