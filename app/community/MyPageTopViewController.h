#pragma once
// The signed-in user's own page (UserPageScreen), root of the Mypage tab; after a post a second one
// is pushed with where it came from, which the page keeps and does not read. "/user/detail" names
// no user. The view set-up marks the page stale ("isNeedMypageReload"); each appearance loads only
// when the flag is raised, then lowers it. A reply whose login is no longer valid shows the login
// alert (tag 2) over what the reply held; a valid one keeps which accounts are linked. A capture
// opens its sheet, whose first entry is the capture viewer. The "Settings" bar button opens the
// settings, Edit the profile editor, a row's "more" button the own posted items of its kind.
// Alert tags: 1 the web address, 2 the login.
#include <memory>

#include "community/UserPageScreen.h"
#include "ui/ActionSheet.h"

class MyPageTopViewController final : public UserPageScreen, public kit::ActionSheetDelegate {
public:
    static constexpr int kURLAlertTag = 1;
    static constexpr int kLoginAlertTag = 2;
    static constexpr int kCaptureSheetTag = 1;

    MyPageTopViewController();
    static std::shared_ptr<MyPageTopViewController> create() { return std::make_shared<MyPageTopViewController>(); }

    void setIsFromPostPage(bool fromPost) { isFromPostPage_ = fromPost; }
    bool isFromPostPage() const { return isFromPostPage_; }
    void setIsOpen(bool open) { isOpen_ = open; }
    bool isOpen() const { return isOpen_; }
    void setPostedContentsCheck(int kind) { postedContentsCheck_ = kind; }
    int postedContentsCheck() const { return postedContentsCheck_; }

    bool isFBLogin() const { return isFBLogin_; }
    bool isTWLogin() const { return isTWLogin_; }
    int home_index() const { return home_index_; }

    void pushSettingButton();
    void Push_HomeImage(kit::Button& sender) override;
    void Push_Edit_Button(kit::Button& sender) override;
    void Push_IconMoreButton(kit::Button& sender) override;
    void Push_WPMoreButton(kit::Button& sender) override;
    void Push_STMoreButton(kit::Button& sender) override;
    void actionSheetClickedButtonAtIndex(kit::ActionSheet& sheet, int buttonIndex) override;

protected:
    void viewDidLoad() override;
    void willAppear() override;
    kit::Dict pageLoadParams() const override { return {}; }
    void pageReplied(const kit::Dict& reply, const kit::Value& result) override;
    std::shared_ptr<kit::TableViewCell> headerCell(kit::TableView& tableView) override;
    int listedUserID() const override;
    void pageAlertClicked(kit::AlertView& alert, int buttonIndex) override;

private:
    void openContents(int kind);  // the own posted items of kind 0 icons, 1 wallpapers, 2 stamps

    bool isFromPostPage_ = false;
    bool isOpen_ = false;
    int postedContentsCheck_ = 0;
    bool isFBLogin_ = false;
    bool isTWLogin_ = false;
    int home_index_ = 0;
};
