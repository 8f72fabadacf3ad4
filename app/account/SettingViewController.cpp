/*
 * Runs the settings screen as a grouped table of eight sections: banners, SNS accounts, the
 * Tavelin account, finding friends, push switches, blocking, about, and logout. Headers, row texts
 * and row counts are built in viewDidLoad, before the table asks for them. Each appearance sends
 * an account search unless a reload was waived. The reply sets the link state in networks_ and the
 * Tavelin status, then reloads the table. Selecting a row pushes another screen or opens a Yes/No
 * alert, and the alert's tag picks logout, deletion or a network action. The logout and deletion
 * replies end the social sessions and leave for the top screen.
 */
#include "account/SettingViewController.h"

#include "core/ActionRequest.h"
#include "account/LoginViewController.h"
#include "account/MailPassChengeViewController.h"
#include "account/SettingBannerCell.h"
#include "account/SettingDetailViewController.h"
#include "account/SettingSegmentedCell.h"
#include "account/TavelinAccountRegistViewController.h"
#include "community/BlockUserListViewController.h"
#include "community/IconLikeListViewController.h"
#include "community/UserSearchViewController.h"
#include "core/AppDelegate.h"
#include "core/AppSettings.h"
#include "core/ContactAddress.h"
#include "core/Localized.h"
#include "core/ReplyMessage.h"
#include "core/UVConnection.h"
#include "core/ui/ActivityView.h"
#include "core/ui/CenterButton.h"
#include "core/ui/LeaveNavigation.h"
#include "core/ui/LocalizedAlert.h"
#include "core/ui/UVNavigationController.h"
#include "foundation/Bundle.h"
#include "foundation/Device.h"
#include "foundation/URL.h"
#include "foundation/UserDefaults.h"
#include "services/Analytics.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/NavigationController.h"
#include "ui/Switch.h"

namespace {

// Indexed by table section, eight entries. The banner section 0 and the logout section 7 have no
// header text, and their empty entries stay empty rather than being localized.
constexpr const char* kSectionHeaders[] = {"",
                                           "SNS account",
                                           "Tavelin's account settings",
                                           "Find Friends",
                                           "Pushing notification",
                                           "The status of the block",
                                           "What is 'Tavelin'?",
                                           ""};

// The row texts of sections 1 to 7; those of section 1 are shown as they stand.
const std::vector<std::vector<std::string>> kRowKeys = {
    {"twitter", "Facebook", "Tencent Weibo"},
    {"Tavelin", "Change of email-address", "Change of password"},
    {"Friends on Facebook", "Search by user name"},
    {"Like notification", "Comment nontification", "When Followed", "News from Tavelin", "Examination results"},
    {"A list of the blocked users"},
    {"Terms of use", "About this App", "FAQs", "Operating company", "Tell your friends"},
    {"Logout", "Delete account"}};

// Help page numbers that the Twitter and Facebook banner buttons pass to
// SettingDetailViewController.
constexpr int kTwitterBannerPage = 9;
constexpr int kFacebookBannerPage = 10;
// About rows 0 to 3 open help pages numbered by their own row, and row 4 mails friends.
constexpr int kLastHelpRow = 3;
constexpr int kTellFriendsRow = 4;

// kRed marks the detail of an account the server holds. kGray marks one it does not, and also the
// disabled Facebook friends row.
const kit::Color kRed = kit::Color::rgba(1, 0, 0);
const kit::Color kGray = kit::Color::white(0.5, 1);

}  // namespace

// Each entry holds a network, its row title, its analytics name, its unlink and sign-in alert
// tags, and the in-use, unlink and sign-in messages. The order Twitter, Facebook, Tencent matches
// the SNS row texts in kRowKeys.
SettingViewController::SettingViewController()
    : networks_{
          {&SocialNetwork::twitter(), "twitter", "Twitter", kTwitterUnlinkAlert, kTwitterSignInAlert,
           "When in log in, the account of Twitter is in use, so you can't cancel this account.If you log in again "
           "with another account, you can cancel it.",
           "Do you want to log out from Twitter?",
           "Logging in to Twitter. If you want to cancel the conjunction of Twitter, click again this button after "
           "login."},
          {&SocialNetwork::facebook(), "Facebook", "Facebook", kFacebookUnlinkAlert, kFacebookSignInAlert,
           "When in log in, the account of Facebook is in use, so you can't cancel this account.If you log in again "
           "with another account, you can cancel it.",
           "Do you want to log out from Facebook?",
           "Logging in to Facebook. If you want to cancel the conjunction of Facebook, click again this button after "
           "login."},
          {&SocialNetwork::tencent(), "Tencent Weibo", "Tencent Weibo", kTencentUnlinkAlert, kTencentSignInAlert,
           "When in log in, the account of Tencent Weibo is in use, so you can't cancel this account.If you log in "
           "again with another account, you can cancel it.",
           "Do you want to log out from Tencent Weibo?",
           "Logging in to Tencent Weibo. If you want to cancel the conjunction of Tencent Weibo, click again this "
           "button after login."}} {}

SettingViewController::~SettingViewController() = default;

// Building and showing.

void SettingViewController::loadView() {
    // The base class builds the root view first, so view() and its bounds exist below.
    UVBaseViewController::loadView();
    const auto root = view();
    // A strong reference to this controller is the target of the guide's buttons.
    const auto self = strongSelf<SettingViewController>();
    setting_table_ = kit::TableView::create(root->bounds(), kit::TableViewStyle::Grouped);
    setting_table_->setAutoresizingMask(kit::AutoresizingFlexibleSize);
    setting_table_->setDataSource(weakSelf<kit::TableViewDataSource>());
    setting_table_->setDelegate(weakSelf<kit::TableViewDelegate>());
    root->addSubview(setting_table_);

    // The first-visit guide: what the settings hold, closed for good by its button; a guest can
    // log in from it.
    root->addSubview(guide_.make(root->bounds(), "FirstSettingRead",
                                 localized("Link your SNS accounts, set the push notifications and find friends here."),
                                 self, &SettingViewController::pushNavigationCloseButton,
                                 FirstVisitGuide::Readers::Everyone));
    // The Login button is kept so that viewWillAppear can show it only while the user is not
    // logged in.
    guideLoginButton_ = guide_.addButton(localized("Login"), self, &SettingViewController::pushLoginButton);

    // The busy overlay is added last, so it covers the table and the guide. viewDidLoad hides it
    // until a request starts.
    _LoadView = MainActivityView::create(root->bounds());
    root->addSubview(_LoadView);
}

void SettingViewController::viewDidLoad() {
    UVBaseViewController::viewDidLoad();
    setTitle(localized("Settings"));
    _LoadView->setHidden(true);
    // These start false, and only applyAccountSearch sets them, and then only to true.
    for (auto& net : networks_) net.isGet = false;
    tavelin_status_.clear();
    _moreIndicator = kit::ActivityIndicatorView::create(kit::ActivityIndicatorStyle::Gray);

    guide_.showIfUnread();
    setting_table_->setBackgroundColor(kit::Color::withPattern(kit::Image::imageNamed("border_back_pattern.png")));

    setting_items_.clear();
    // Produces one header string per section, indexed like the table's sections.
    for (const char* header : kSectionHeaders) setting_items_.push_back(header[0] ? localized(header) : "");
    rowTexts_.clear();
    for (std::size_t section = 0; section < kRowKeys.size(); ++section) {
        std::vector<std::string> texts;
        // Loop index 0 here is table section 1 (SNS), whose network names are shown unlocalized.
        for (const auto& key : kRowKeys[section]) texts.push_back(section == 0 ? key : localized(key));
        rowTexts_.push_back(std::move(texts));
    }
    // Section 0 holds the single banner row, and each kRowKeys list follows it, so count index N
    // is table section N. For example, index 4 gets the five push rows.
    setting_items_count_ = {1};
    for (const auto& texts : rowTexts_) setting_items_count_.push_back(static_cast<int>(texts.size()));

    // The footer shows the bundle version under the last section.
    auto footer = kit::Label::create(kit::Rect(0, 0, 320, 60),
                                     "version : " + kit::Bundle::main().infoValue("CFBundleVersion").stringValue());
    footer->setBackgroundColor(kit::Color::clear());
    footer->setFont(kit::Font::systemFont(13));
    footer->setTextColor(kit::Color::white());
    footer->setTextAlignment(kit::TextAlignment::Center);
    footer->setNumberOfLines(0);
    // With unlimited lines, sizeToFit lets the label take the height its text needs.
    footer->sizeToFit();
    setting_table_->setTableFooterView(footer);

    // Push switch states are read before the table first loads.
    readPushSettings();
}

void SettingViewController::viewWillAppear(bool animated) {
    UVBaseViewController::viewWillAppear(animated);
    appearOffPostTab();
    // The guide's Login button shows only while the stored Login_Status is not true.
    guide_.setButtonShown(*guideLoginButton_, !kit::UserDefaults::standard().boolForKey("Login_Status"));
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(false);
    // Clears the highlight left on the row that led to a pushed screen.
    if (auto selected = setting_table_->indexPathForSelectedRow())
        setting_table_->deselectRowAtIndexPath(*selected, animated);
    // A search runs on each appearance. isNotNeedReload_ skips only one, because it is cleared
    // right after.
    if (!isNotNeedReload_) getDataFromServer();
    isNotNeedReload_ = false;
}

void SettingViewController::viewWillDisappear(bool animated) {
    // Every notification observer registered for this controller is removed as it leaves the
    // screen.
    kit::NotificationCenter::defaultCenter().removeObserver(this);
    UVBaseViewController::viewWillDisappear(animated);
}

void SettingViewController::pushNavigationCloseButton(kit::Button& /*sender*/) { guide_.close(); }

void SettingViewController::pushLoginButton(kit::Button& /*sender*/) {
    auto login = LoginViewController::create();
    login->setBackClass(screenClass<SettingViewController>());
    push(login);
}

// The left banner opens help page 9, and the right banner (goToFacebookPage) opens page 10.
void SettingViewController::goToTwitterPage(kit::Button& /*sender*/) { pushHelpPage(kTwitterBannerPage); }

void SettingViewController::goToFacebookPage(kit::Button& /*sender*/) { pushHelpPage(kFacebookBannerPage); }

void SettingViewController::push(const std::shared_ptr<kit::ViewController>& screen) {
    if (auto navigation = navigationController()) navigation->pushViewController(screen, true);
}

// Help pages are pushed with the bottom bar hidden. Without a navigation controller, push does
// nothing.
void SettingViewController::pushHelpPage(int pageID) {
    auto page = SettingDetailViewController::create();
    page->setPageID(pageID);
    page->setHidesBottomBarWhenPushed(true);
    push(page);
}

// Requests.

// An action's reply reaches the screen also while another screen covers it.
void SettingViewController::send(const char* path, kit::Dict params, Handler finish, std::string finishName,
                                 Handler fail, std::string failName) {
    // The strong reference goes into each handler through ActionRequest::toScreen, together with
    // the reply notification names.
    const auto self = strongSelf<SettingViewController>();
    ActionRequest::send(path, std::move(params), std::move(finishName), ActionRequest::toScreen(self, finish),
                        std::move(failName), ActionRequest::toScreen(self, fail));
}

// The busy overlay is shown only with a search, whose reply hides it.
void SettingViewController::getDataFromServer() {
    // The overlay is shown before sending. Success, a refusal and a failed connection each fade it
    // in their own handler.
    _LoadView->setHidden(false);
    // The search has no parameters. Its reply goes to AccountCheckDidReceivesData and a connection
    // failure to uVConnectionDidFailReceive.
    UVConnection::instance().sendRequest<SettingViewController>(
        AppSettings::shared().apiURL("/account/search"), std::nullopt, strongSelf<SettingViewController>(),
        &SettingViewController::AccountCheckDidReceivesData, "AccountCheckDidReceivesData",
        &SettingViewController::uVConnectionDidFailReceive, "AccountCheckDidReceivesError");
}

// A reply with status 1; otherwise the "Error" or "Connection failed." alert and the overlay fades.
const kit::Dict* SettingViewController::accepted(const kit::Notification& n) {
    // The analysed reply is kept in analyzed_ before successfulReply inspects it.
    analyzed_ = UVConnection::instance().connectionAnalyzeWithNotification(n);
    // The first callback handles a reply that could not be analysed and the second a refusal with
    // the server's message. In both cases the caller gets no reply and stops.
    return successfulReply(
        analyzed_, [this] { uVConnectionDidReceivesError(); },
        [this](const std::string& message) {
            showRefused(message);
            fadeOutLoadView();
        });
}

void SettingViewController::AccountCheckDidReceivesData(const kit::Notification& n) {
    const kit::Dict* reply = accepted(n);
    // On failure the error handlers have already alerted and faded the overlay.
    if (!reply) return;
    applyAccountSearch(*reply);
    fadeOutLoadView();
    // The table reloads after the state changes, so every cell reads the new details.
    setting_table_->reloadData();
}

void SettingViewController::applyAccountSearch(const kit::Dict& reply) {
    // login_account_type tells how the user logged in. "tavelin" checkmarks the Tavelin row, and a
    // network's account type checkmarks that network's row.
    const std::string loginType = reply["login_account_type"].stringValue();
    // These main-login flags are only ever set here, never cleared, so a later reply cannot remove
    // a checkmark.
    if (loginType == "tavelin") isTVMainLogin_ = true;
    for (auto& net : networks_)
        if (loginType == net.network->accountType()) net.isMainLogin = true;
    // Without a result list, no isGet flag or Tavelin status is set by this reply.
    if (const kit::Array* lists = reply["result"]["lists"].asArray()) {
        for (const kit::Value& entry : *lists) {
            const std::string type = entry["account_type"].stringValue();
            // The Tavelin entry's mail address becomes the status text shown in the Tavelin row.
            if (type == "tavelin") {
                tavelin_status_ = entry["mailaddress"].stringValue();
                isGetTavelinAccount_ = true;
            }
            for (auto& net : networks_)
                if (type == net.network->accountType()) net.isGet = true;
        }
    }
    // A device session for a network the server holds no link for is ended here. refreshNetworkRow
    // then finds no session, and the row reads "Not registered".
    for (const auto& net : networks_)
        if (!net.isGet && net.network->sessionValid()) net.network->endSession();
    for (auto& net : networks_) refreshNetworkRow(net);
    // The Tavelin status reads "Not registered" only when no reply so far held a Tavelin entry,
    // because isGetTavelinAccount_ is never reset here.
    if (!isGetTavelinAccount_) tavelin_status_ = localized("Not registered");
}

void SettingViewController::refreshNetworkRow(SettingNetwork& net) {
    // A device session gives the network's own linked text. Without one, the row reads "Not logged
    // in" if the server holds the link and "Not registered" if it does not.
    net.isLink = net.network->sessionValid();
    net.detail = net.isLink ? net.network->linkedDetail() : localized(net.isGet ? "Not logged in" : "Not registered");
}

void SettingViewController::showRefused(const std::string& message) { showLocalizedAlert("Error", message, "OK"); }

// A failed connection is handled like a reply that could not be analysed.
void SettingViewController::uVConnectionDidFailReceive(const kit::Notification& /*n*/) { uVConnectionDidReceivesError(); }

void SettingViewController::uVConnectionDidReceivesError() {
    // Shows the connection-failed alert with an empty message and fades the overlay.
    showConnectionFailedAlert("");
    fadeOutLoadView();
}

// Hides the overlay at once, unlike fadeOutLoadView.
void SettingViewController::hideLoadView() { _LoadView->setHidden(true); }

void SettingViewController::fadeOutLoadView() { _LoadView->fadeOut(); }

// The table.

int SettingViewController::numberOfSectionsInTableView(kit::TableView& /*tableView*/) { return kSectionCount; }

int SettingViewController::tableViewNumberOfRowsInSection(kit::TableView& /*tableView*/, int section) {
    // Sections outside the counts get no rows instead of indexing past the vector.
    if (section < 0 || section >= static_cast<int>(setting_items_count_.size())) return 0;
    // Without a Tavelin account only the registration row shows. The mail and password rows appear
    // once a search finds the account.
    if (section == kTavelin && !isGetTavelinAccount_) return 1;
    return setting_items_count_[static_cast<std::size_t>(section)];
}

std::shared_ptr<kit::View> SettingViewController::tableViewViewForHeaderInSection(kit::TableView& tableView,
                                                                                  int section) {
    // The header takes the table's current width, with its label inset 10 points.
    const double width = tableView.bounds().width();
    auto header = kit::View::create(kit::Rect(0, 0, width, kHeaderHeight));
    header->setBackgroundColor(kit::Color::clear());
    auto label = kit::Label::create(kit::Rect(10, 3, width - 10, 18),
                                    section < static_cast<int>(setting_items_.size())
                                        ? setting_items_[static_cast<std::size_t>(section)]
                                        : "");
    label->setBackgroundColor(kit::Color::clear());
    label->setTextColor(kit::Color::white());
    header->addSubview(label);
    return header;
}

double SettingViewController::tableViewHeightForHeaderInSection(kit::TableView& /*tableView*/, int /*section*/) {
    return kHeaderHeight;
}

double SettingViewController::tableViewHeightForRowAtIndexPath(kit::TableView& /*tableView*/, kit::IndexPath indexPath) {
    // Only the banner section uses the taller row height.
    return indexPath.section == kBanners ? kBannerRowHeight : kRowHeight;
}

namespace {

std::shared_ptr<kit::TableViewCell> valueCell(kit::TableView& tableView, const std::string& identifier,
                                              const std::string& title, const std::string& detail) {
    // Every shown property is set on each call, because a reused cell keeps what its last row set.
    // Callers then change colours, selection or accessory after this.
    auto cell = tableView.dequeueReusableCellWithIdentifier(identifier);
    if (!cell) cell = kit::TableViewCell::create(kit::TableViewCellStyle::Value1, identifier);
    cell->setAccessoryType(kit::TableViewCellAccessoryType::DisclosureIndicator);
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::Blue);
    cell->textLabel()->setText(title);
    cell->textLabel()->setTextColor(kit::Color::black());
    cell->detailTextLabel()->setText(detail);
    cell->detailTextLabel()->setTextColor(kGray);
    return cell;
}

}  // namespace

std::shared_ptr<kit::TableViewCell> SettingViewController::tableViewCellForRowAtIndexPath(kit::TableView& tableView,
                                                                                          kit::IndexPath indexPath) {
    const int row = indexPath.row;
    const auto self = strongSelf<SettingViewController>();
    // rowTexts_ has no entry for the banner section, so table section N reads rowTexts_[N-1]. For
    // example, section 2 row 1 gives rowTexts_[1][1], "Change of email-address". A row past the
    // list gives an empty title.
    const auto rowText = [this, &indexPath] {
        const auto& texts = rowTexts_[static_cast<std::size_t>(indexPath.section - 1)];
        return indexPath.row < static_cast<int>(texts.size()) ? texts[static_cast<std::size_t>(indexPath.row)] : "";
    };
    switch (indexPath.section) {
    case kBanners: {
        auto cell = std::dynamic_pointer_cast<SettingBannerCell>(
            tableView.dequeueReusableCellWithIdentifier(SettingBannerCell::kReuseIdentifier));
        if (!cell) cell = SettingBannerCell::create();
        cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
        const auto& languages = kit::Device::current().preferredLanguages;
        // The Japanese banner images are used only when the first preferred language is exactly
        // "ja". An empty language list gives the English images.
        const bool japanese = !languages.empty() && languages.front() == "ja";
        for (const auto& button : {cell->leftButton(), cell->rightButton()}) {
            button->layer().cornerRadius = 10;
            button->setClipsToBounds(true);
        }
        cell->leftButton()->setBackgroundImage(
            kit::Image::imageNamed(japanese ? "setting_twitter_banner.png" : "setting_twitter_banner_en.png"));
        cell->rightButton()->setBackgroundImage(
            kit::Image::imageNamed(japanese ? "setting_facebook_banner.png" : "setting_facebook_banner_en.png"));
        // Targets are cleared before they are added, so a reused cell's buttons fire only once per
        // tap.
        cell->leftButton()->removeAllTargets();
        cell->rightButton()->removeAllTargets();
        cell->leftButton()->addTarget(self, &SettingViewController::goToTwitterPage, kit::ControlEventTouchUpInside);
        cell->rightButton()->addTarget(self, &SettingViewController::goToFacebookPage, kit::ControlEventTouchUpInside);
        return cell;
    }
    case kSNS: {
        // Rows beyond the network list fall back to entry 2.
        const SettingNetwork& net = network(row < static_cast<int>(networks_.size()) ? row : 2);
        auto cell = valueCell(tableView, "Cell_SNS", rowText(), net.detail);
        cell->detailTextLabel()->setTextColor(net.isGet ? kRed : kGray);
        // The checkmark replaces the disclosure indicator that valueCell set.
        if (net.isMainLogin) cell->setAccessoryType(kit::TableViewCellAccessoryType::Checkmark);
        return cell;
    }
    case kTavelin: {
        // Rows 1 and 2 are plain value rows with no detail.
        if (row != 0) return valueCell(tableView, "Cell_Tavelin", rowText(), "");
        auto cell = valueCell(tableView, "Cell_Tavelin", "Tavelin", tavelin_status_);
        // A registered account makes row 0 unselectable. It shows a checkmark when the user logged
        // in with it and no accessory otherwise.
        if (isGetTavelinAccount_) {
            cell->detailTextLabel()->setTextColor(kRed);
            cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
            cell->setAccessoryType(isTVMainLogin_ ? kit::TableViewCellAccessoryType::Checkmark
                                                  : kit::TableViewCellAccessoryType::None);
        }
        return cell;
    }
    case kFriends: {
        auto cell = valueCell(tableView, "Cell", rowText(), "");
        // The Facebook friends row is grayed and unselectable unless network(1) has a device
        // session. tableViewDidSelectRowAtIndexPath checks the same flag.
        if (row == 0 && !network(1).isLink) {
            cell->textLabel()->setTextColor(kGray);
            cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
        }
        return cell;
    }
    case kPush: {
        auto cell = std::dynamic_pointer_cast<SettingSegmentedCell>(
            tableView.dequeueReusableCellWithIdentifier(SettingSegmentedCell::kReuseIdentifier));
        if (!cell) cell = SettingSegmentedCell::create();
        cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
        cell->cell_label_()->setText(rowText());
        const auto& control = cell->cell_segmented_controller_();
        // Every switch is disabled while a push setting change is in flight.
        control->setEnabled(!pushChangeInFlight_);
        // A switch is on only when its row's stored setting is exactly "1". A missing entry shows
        // off.
        control->setOn(row < static_cast<int>(PushNortificationSettings_.size()) &&
                       PushNortificationSettings_[static_cast<std::size_t>(row)] == "1");
        // The tag carries the row so that Choise_Switch_Nortification knows which setting changed.
        control->setTag(row);
        control->removeAllTargets();
        control->addTarget(self, &SettingViewController::Choise_Switch_Nortification, kit::ControlEventValueChanged);
        return cell;
    }
    default:
        // Block, about and logout rows are plain value rows.
        return valueCell(tableView, "Cell", rowText(), "");
    }
}

void SettingViewController::tableViewDidSelectRowAtIndexPath(kit::TableView& tableView, kit::IndexPath indexPath) {
    const int row = indexPath.row;
    switch (indexPath.section) {
    case kSNS:
        selectNetworkRow(row);
        break;
    case kTavelin:
        // Without an account, the only row shown opens registration of type "add". With one, row 0
        // does nothing and rows 1 and 2 open the change screen.
        if (!isGetTavelinAccount_) {
            auto regist = TavelinAccountRegistViewController::create();
            regist->setType("add");
            push(regist);
        } else if (row == 1 || row == 2) {
            auto change = MailPassChengeViewController::create();
            // Flag 1 changes the mail address, prefilled with tavelin_status_. Flag 0 changes the
            // password.
            change->setCheck_changeitem_flag_(row == 1 ? 1 : 0);
            if (row == 1) change->setMail_address(tavelin_status_);
            push(change);
        }
        break;
    case kFriends:
        // Row 1 searches by user name. Row 0 opens the Facebook friends list only while network(1)
        // has a device session.
        if (row == 1) {
            push(UserSearchViewController::create());
        } else if (network(1).isLink) {
            auto friends = IconLikeListViewController::create();
            friends->setType("facebook");
            push(friends);
        }
        break;
    case kBlock:
        push(BlockUserListViewController::create());
        break;
    case kAbout:
        // For example, the FAQs row 2 opens help page 2. The Tell your friends row 4 opens mail.
        if (row <= kLastHelpRow)
            pushHelpPage(row);
        else if (row == kTellFriendsRow)
            tellFriends();
        break;
    case kLogout:
        // Both rows only open a Yes/No alert, and its tag decides in
        // alertViewClickedButtonAtIndex.
        if (row == 0)
            confirm(localized("Confirmation"),
                    localized("Logging out means you will log out from all active SNS sessions. *However, registered "
                              "SNS ID will be remembered."),
                    kLogoutAlert);
        else
            confirm(localized("Do you really wish to delate your account?"),
                    localized("*All of your information will be deleted"), kWithdrawAlert);
        break;
    default:
        break;
    }
    // The row is deselected after handling, also when nothing was pushed.
    if (auto selected = tableView.indexPathForSelectedRow()) tableView.deselectRowAtIndexPath(*selected, true);
}

void SettingViewController::confirm(const std::string& title, const std::string& message, int tag) {
    // "No" is passed as the cancel title and "Yes" as the one other button.
    // alertViewClickedButtonAtIndex acts only on index 1.
    auto alert = kit::AlertView::create(title, message, weakSelf<kit::AlertViewDelegate>(), localized("No"),
                                        {localized("Yes")});
    alert->setTag(tag);
    alert->show();
}

// Subject and body are escaped as query values, so that no translation can cut the address.
void SettingViewController::tellFriends() {
    // The analytics event is logged even if no mail opens afterwards.
    kit::Analytics::tagEvent("友達に教えるボタン_設定P");
    const std::string subject = localized("I found a good iPhone applications which I really recommend.");
    const std::string body = localized(
        "I found the iPhone applications which we can make cute short-cut icons.You can download it from the URL "
        "below.");
    // If the URL does not parse, nothing opens.
    if (const auto url =
            kit::URL::parse("mailto://?subject=" + kit::percentEscape(subject) + "&body=" + kit::percentEscape(body)))
        openContactAddress(*url);
}

void SettingViewController::alertViewClickedButtonAtIndex(kit::AlertView& alert, int buttonIndex) {
    // Any answer other than index 1 only clears the row selection.
    if (buttonIndex != 1) {
        if (auto selected = setting_table_->indexPathForSelectedRow())
            setting_table_->deselectRowAtIndexPath(*selected, true);
        return;
    }
    switch (alert.tag()) {
    case kLogoutAlert:
        kit::Analytics::tagEvent("ログアウトボタン_設定P");
        // The overlay is shown before the logout request. Its reply or failure fades it.
        _LoadView->setHidden(false);
        send("/login/out", {}, &SettingViewController::LogoutDidReceivesData, "LogoutDidReceivesData",
             &SettingViewController::uVConnectionDidFailReceive, "LogoutDidReceivesError");
        break;
    case kWithdrawAlert:
        withdraw();
        break;
    default:
        // Any other tag is one of the networks' unlink or sign-in alert tags.
        answerNetworkAlert(alert.tag());
        break;
    }
}

// Logout and deletion.

void SettingViewController::LogoutDidReceivesData(const kit::Notification& n) {
    // Only an accepted reply logs out. A refusal or failure leaves the user logged in.
    if (!accepted(n)) return;
    // The connection is logged out first, then the screen leaves for the top and the social
    // sessions end.
    UVConnection::instance().logout();
    leaveForTop();
    endSocialSessions();
    fadeOutLoadView();
}

void SettingViewController::withdraw() {
    _LoadView->setHidden(false);
    send("/entry/draw", {}, &SettingViewController::WithDrawDidReceivesData, "WithdrawDidReceivesData",
         &SettingViewController::uVConnectionDidFailReceive, "WithdrawDidReceivesError");
}

void SettingViewController::WithDrawDidReceivesData(const kit::Notification& n) {
    if (!accepted(n)) return;
    // The completion alert is shown before the social sessions end and the screen leaves.
    showLocalizedAlert("Completed the resignation.", "Please come to see us again☆彡", "OK");
    UVConnection::instance().logout();
    endSocialSessions();
    leaveForTop();
    fadeOutLoadView();
}

void SettingViewController::endSocialSessions() {
    // Only sessions that are still valid are ended.
    for (const auto& net : networks_)
        if (net.network->sessionValid()) net.network->endSession();
}

// The settings leave their stack first: the new Top screen may be pushed on that same stack.
void SettingViewController::leaveForTop() {
    leaveNavigation(strongSelf<kit::ViewController>());
    gotoTop();
}

void SettingViewController::gotoTop() {
    // Without an app delegate nothing happens. Otherwise the login menu is shown and the first
    // view is selected.
    if (auto app = AppDelegate::shared()) {
        app->dispLoginMenu(true);
        app->toFirstView();
    }
}
