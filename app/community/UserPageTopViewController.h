#pragma once
// Another user's page: the profile, captures and newest posted items of `userID` (UserPageScreen),
// loaded when the view is set up, with `target_user_id` in every request of the page. The viewer
// follows or unfollows the user from the header row and opens a capture full size. The "Report"
// bar button (after the first successful load, enabled while the login is valid) offers blocking or
// unblocking the user, reporting the user after the service's rules page, and the help page 8.
// Alert tags: 1 the block confirmation, 2 the report reason, 3 the web address. Reload of the
// error panel: 1 the page load, 2 the report with the field's current text.
#include <cstdint>
#include <memory>
#include <string>

#include "community/UserPageScreen.h"
#include "core/ui/AttentionWebView.h"
#include "core/ui/ReportFlow.h"
#include "ui/ActionSheet.h"
#include "ui/TextField.h"

class UserPageTopViewController final : public UserPageScreen,
                                        public kit::ActionSheetDelegate,
                                        public kit::TextFieldDelegate,
                                        public AttentionWebViewHost {
public:
    static constexpr int kBlockAlertTag = 1;
    static constexpr int kReportAlertTag = 2;
    static constexpr int kURLAlertTag = 3;

    UserPageTopViewController();
    static std::shared_ptr<UserPageTopViewController> create() { return std::make_shared<UserPageTopViewController>(); }

    std::int64_t userID() const { return userID_; }
    void setUserID(std::int64_t id) { userID_ = id; }

    const std::shared_ptr<kit::TextField>& reportTextField() const { return report_.field(); }

    // Following.
    void Push_FollowButton(kit::Button& sender) override;
    void Push_HomeImage(kit::Button& sender) override;
    void Push_IconMoreButton(kit::Button& sender) override;
    void Push_WPMoreButton(kit::Button& sender) override;
    void Push_STMoreButton(kit::Button& sender) override;

    // Blocking and reporting.
    void showActionSheet();
    void actionSheetClickedButtonAtIndex(kit::ActionSheet& sheet, int buttonIndex) override;
    void hideAboutReportView(bool hide);
    void Push_AlertWebviewOKButton(kit::Object& sender) override;
    void Push_AlertWebviewCloseButton(kit::Object& sender) override;
    void showWithTitle(const std::string& title, const std::string& text);
    void pushSubmitButton();
    bool textFieldShouldReturn(kit::TextField& field) override;

protected:
    void viewDidLoad() override;
    void willAppear() override;
    kit::Dict pageLoadParams() const override;
    void pageShown() override;
    std::shared_ptr<kit::TableViewCell> headerCell(kit::TableView& tableView) override;
    std::int64_t listedUserID() const override { return userID_; }
    void resend(Request request) override;
    void pageAlertClicked(kit::AlertView& alert, int buttonIndex) override;

private:
    kit::Dict target() const;
    void openContents(int kind);
    void FollowConnectionDidReceivesData(const kit::Notification& n);
    void FollowConnectionDidFailReceive(const kit::Notification& n);
    void UserBlockDidReceivesData(const kit::Notification& n);
    void UserUnBlockDidReceivesData(const kit::Notification& n);
    void blockDidReceive(const kit::Notification& n, const char* doneText);
    void UserBlockDidFailReceive(const kit::Notification& n);
    void DoReportDidReceivesData(const kit::Notification& n);
    void reportDidFail(const kit::Notification& n);

    std::int64_t userID_ = 0;
    ReportFlow report_;
};
