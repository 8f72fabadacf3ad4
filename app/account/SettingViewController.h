#pragma once
// The settings: one grouped table of eight sections (the service's banners, the linked social
// network accounts, the mail account, finding friends, the five push switches, the blocked users,
// help and legal pages with a recommending mail, logout and deletion). Every appearance asks the
// service which accounts are linked ("/account/search") and redraws the table from the answer,
// ending a device session whose account is not linked; a Twitter or Tencent Weibo sign-in skips the
// search once, so that it cannot end the fresh session before its link has landed.
//
// Linking signs in through the network's manager, which calls the screen back, then registers the
// account ("/account/create"); unlinking removes it ("/account/stop") and ends the device session.
// The push switches are one mask (PushSwitchMask.h): a change is sent as `push_list` and stored
// once the service confirms it; otherwise the switches return to the last confirmed mask. One change
// is in flight at a time. Every action with an effect at the service (logout, deletion, linking,
// unlinking, a switch) is answered also while another screen covers this one.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "account/SettingNetwork.h"
#include "core/ui/FirstVisitGuide.h"
#include "core/ui/UVBaseViewController.h"
#include "foundation/NotificationCenter.h"
#include "social/SA_OAuthTwitterController.h"
#include "social/SNSAccountCallbacks.h"
#include "ui/AlertView.h"
#include "ui/TableView.h"

class MainActivityView;

namespace kit {
class ActivityIndicatorView;
class Button;
class Switch;
}  // namespace kit

class SettingViewController final : public UVBaseViewController,
                                    public kit::TableViewDataSource,
                                    public kit::TableViewDelegate,
                                    public kit::AlertViewDelegate,
                                    public SNSAccountCallbacks,
                                    public SA_OAuthTwitterControllerDelegate {
public:
    // The sections of the table.
    enum Section { kBanners, kSNS, kTavelin, kFriends, kPush, kBlock, kAbout, kLogout, kSectionCount };
    // The tags of the confirmation alerts.
    enum AlertTag {
        kLogoutAlert = 1,
        kWithdrawAlert,
        kTwitterUnlinkAlert,
        kFacebookUnlinkAlert,
        kTwitterSignInAlert,
        kFacebookSignInAlert,
        kTencentUnlinkAlert,
        kTencentSignInAlert
    };
    static constexpr double kBannerRowHeight = 95;
    static constexpr double kRowHeight = 44;
    static constexpr double kHeaderHeight = 20;

    static std::shared_ptr<SettingViewController> create() { return std::make_shared<SettingViewController>(); }
    SettingViewController();
    ~SettingViewController() override;

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // Layout and banner actions.
    void pushNavigationCloseButton(kit::Button& sender);
    void pushLoginButton(kit::Button& sender);
    void goToTwitterPage(kit::Button& sender);
    void goToFacebookPage(kit::Button& sender);

    void getDataFromServer();
    void gotoTop();
    void leaveForTop();
    void withdraw();

    // The table.
    int numberOfSectionsInTableView(kit::TableView& tableView) override;
    int tableViewNumberOfRowsInSection(kit::TableView& tableView, int section) override;
    std::shared_ptr<kit::TableViewCell> tableViewCellForRowAtIndexPath(kit::TableView& tableView,
                                                                       kit::IndexPath indexPath) override;
    std::shared_ptr<kit::View> tableViewViewForHeaderInSection(kit::TableView& tableView, int section) override;
    double tableViewHeightForHeaderInSection(kit::TableView& tableView, int section) override;
    double tableViewHeightForRowAtIndexPath(kit::TableView& tableView, kit::IndexPath indexPath) override;
    void tableViewDidSelectRowAtIndexPath(kit::TableView& tableView, kit::IndexPath indexPath) override;

    void alertViewClickedButtonAtIndex(kit::AlertView& alert, int buttonIndex) override;

    // Replies of the account search, logout and deletion.
    void AccountCheckDidReceivesData(const kit::Notification& n);
    void LogoutDidReceivesData(const kit::Notification& n);
    void WithDrawDidReceivesData(const kit::Notification& n);
    void uVConnectionDidFailReceive(const kit::Notification& n);
    void uVConnectionDidReceivesError();

    // Linking and unlinking.
    void showTwitterOAuthView();
    void OAuthTwitterControllerAuthenticatedWithUsername(SA_OAuthTwitterController& controller,
                                                         const std::string& username) override;
    void OAuthTwitterControllerFailed(SA_OAuthTwitterController& controller) override;
    void OAuthTwitterControllerCanceled(SA_OAuthTwitterController& controller) override;
    void SucusessAddTwitterAccount() override;
    void SucusessAddFacebookAccount() override;
    void SucusessAddTencentAccount() override;
    void TwitterLoginFailed() override;
    void FacebookLoginFailed() override;
    void TencentLoginFailed() override;
    void TwitterRegistDidReceivesData(const kit::Notification& n);
    void FacebookRegistDidReceivesData(const kit::Notification& n);
    void TencentRegistDidReceivesData(const kit::Notification& n);
    void TwitterRegistDidReceivesError(const kit::Notification& n);
    void FacebookRegistDidReceivesError(const kit::Notification& n);
    void TencentRegistDidReceivesError(const kit::Notification& n);
    void TwitterStopAccountDidReceivesData(const kit::Notification& n);
    void FacebookStopAccountDidReceivesData(const kit::Notification& n);
    void TencentStopAccountDidReceivesData(const kit::Notification& n);

    // The push switches.
    void Choise_Switch_Nortification(kit::Switch& sender);
    void setSwitchON();
    void sendPushNortificationSettingToAPI(int mask);
    // The reply to the change to `mask`, or its failure, with the screen when it still exists.
    static void PushNortificationSettingDidReceivesData(const std::shared_ptr<SettingViewController>& screen,
                                                        const kit::Notification& n, int mask);
    static void PushNortificationSettingDidFailReceive(const std::shared_ptr<SettingViewController>& screen);

    const std::shared_ptr<kit::TableView>& setting_table() const { return setting_table_; }
    const std::shared_ptr<kit::View>& Navigation_View() const { return guide_.view(); }
    // The guide's way to the login screen, shown to a guest only.
    const std::shared_ptr<kit::Button>& guideLoginButton() const { return guideLoginButton_; }
    const std::shared_ptr<MainActivityView>& LoadView() const { return _LoadView; }
    const std::shared_ptr<kit::ActivityIndicatorView>& moreIndicator() const { return _moreIndicator; }
    const std::vector<std::string>& PushNortificationSettings() const { return PushNortificationSettings_; }
    const std::string& tavelin_status() const { return tavelin_status_; }
    bool isNotNeedReload() const { return isNotNeedReload_; }
    const SettingNetwork& networkState(int row) const { return networks_[static_cast<std::size_t>(row)]; }

private:
    SettingNetwork& network(int row) { return networks_[static_cast<std::size_t>(row)]; }

    void readPushSettings();
    void applyAccountSearch(const kit::Dict& reply);
    void refreshNetworkRow(SettingNetwork& net);
    void endSocialSessions();
    const kit::Dict* accepted(const kit::Notification& n);
    void showRefused(const std::string& message);
    void hideLoadView();
    void fadeOutLoadView();
    void push(const std::shared_ptr<kit::ViewController>& screen);
    void pushHelpPage(int pageID);
    void tellFriends();
    void selectNetworkRow(int row);
    void confirm(const std::string& title, const std::string& message, int tag);
    void answerNetworkAlert(int tag);
    void sendLink(SettingNetwork& net);
    void linkReply(SettingNetwork& net, const kit::Notification& n);
    void sendUnlink(SettingNetwork& net);
    void unlinkReply(SettingNetwork& net, const kit::Notification& n);
    void notRegistered(SettingNetwork& net);
    void signedIn(SettingNetwork& net);
    void signInFailed(SettingNetwork& net);
    void pushChangeEnded(std::optional<int> confirmed);
    void setPushChangeInFlight(bool inFlight);
    void removeMoreIndicator();
    using Handler = void (SettingViewController::*)(const kit::Notification&);
    void send(const char* path, kit::Dict params, Handler finish, std::string finishName, Handler fail,
              std::string failName);

    std::shared_ptr<kit::TableView> setting_table_;
    FirstVisitGuide guide_;
    std::shared_ptr<kit::Button> guideLoginButton_;
    std::shared_ptr<MainActivityView> _LoadView;
    std::shared_ptr<kit::ActivityIndicatorView> _moreIndicator;
    std::vector<std::string> setting_items_;
    std::vector<int> setting_items_count_;
    std::vector<std::vector<std::string>> rowTexts_;  // of sections 1 to 7, in order
    std::vector<std::string> PushNortificationSettings_;
    std::string tavelin_status_;
    bool isGetTavelinAccount_ = false;
    bool isTVMainLogin_ = false;
    std::vector<SettingNetwork> networks_;  // the rows of section 1: Twitter, Facebook, Tencent Weibo
    bool isNotNeedReload_ = false;
    int confirmedMask_ = 0;            // the mask last confirmed (or read at load)
    bool pushChangeInFlight_ = false;  // the switches are disabled until its reply
    kit::Value analyzed_;            // the reply last read by accepted(), which its result points into
};
