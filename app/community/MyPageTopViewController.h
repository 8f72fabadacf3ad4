#pragma once
// The signed-in user's own page (UserPageScreen), root of the Mypage tab; after a post a second one
// is pushed with where it came from, which the page keeps and does not read. "/user/detail" names
// no user. The view set-up marks the page stale ("isNeedMypageReload"); each appearance loads only
// when the flag is raised, then lowers it. A reply whose login is no longer valid shows the login
// alert (tag 2) over what the reply held; a valid one keeps which accounts are linked. A capture
// opens its sheet, whose first entry is the capture viewer. The "Settings" bar button opens the
// settings, Edit the profile editor, a row's "more" button the own posted items of its kind.
// The sheet's other entries share the capture; a network not signed in is signed in first, then
// linked at the service ("/account/create", unless the page load listed it), then shared. The
// error panel's Reload repeats a link request (`_nowSendAPI` FacebookLink or TwitterLink) from the
// values stored then; with any of them gone it sends nothing.
// Alert tags: 1 the web address, 2 the login.
#include <cstdint>
#include <memory>

#include "account/SocialNetwork.h"
#include "community/UserPageScreen.h"
#include "core/ui/DownloadOverlayHost.h"
#include "foundation/NotificationCenter.h"
#include "social/SA_OAuthTwitterController.h"
#include "social/SNSAccountCallbacks.h"
#include "ui/ActionSheet.h"
#include "ui/DocumentInteractionController.h"

class PictureDownload;


class MyPageTopViewController final : public UserPageScreen,
                                      public kit::ActionSheetDelegate,
                                      public SNSAccountCallbacks,
                                      public SA_OAuthTwitterControllerDelegate,
                                      public DownloadOverlayHost,
                                      public kit::DocumentInteractionControllerDelegate {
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

    // Shares the capture at `home_index`: 1 Facebook, 2 Twitter; other values do nothing.
    void postSNSTimeLine(SocialNetwork::Kind network);
    void SucusessAddFacebookAccount() override;
    void FacebookLoginFailed() override;
    void FacebookRegistDidReceivesData(const kit::Notification& n);
    void showTwitterOAuthView();
    void OAuthTwitterControllerAuthenticatedWithUsername(SA_OAuthTwitterController& controller,
                                                         const std::string& username) override;
    void OAuthTwitterControllerFailed(SA_OAuthTwitterController& controller) override;
    void OAuthTwitterControllerCanceled(SA_OAuthTwitterController& controller) override;
    void SucusessAddTwitterAccount() override;
    void TwitterRegistDidReceivesData(const kit::Notification& n);
    // Instagram: the capture downloaded under the download overlay and the busy overlay, written to
    // "Documents/image.igo" and offered in the open-in menu; a failed, cancelled or undecodable
    // download only closes the overlays.
    void loadImageFromImageURL(const std::string& address);
    void pushWPDownLoadViewCloseButton(kit::Button& sender) override;
    const std::shared_ptr<kit::DocumentInteractionController>& interactionController() const {
        return interactionController_;
    }
    void RegistDidReceivesError(const kit::Notification& n);

protected:
    void viewDidLoad() override;
    void willAppear() override;
    kit::Dict pageLoadParams() const override { return {}; }
    void pageReplied(const kit::Dict& reply, const kit::Value& result) override;
    std::shared_ptr<kit::TableViewCell> headerCell(kit::TableView& tableView) override;
    std::int64_t listedUserID() const override;
    void pageAlertClicked(kit::AlertView& alert, int buttonIndex) override;
    void resend(Request request) override;

private:
    void openContents(int kind);  // the own posted items of kind 0 icons, 1 wallpapers, 2 stamps
    void shareOnFacebook();
    void shareOnTwitter();
    // The link request of `net`, whose reply `finish` hears; nothing is sent when a stored value
    // it needs is gone.
    void sendLink(const SocialNetwork& net, void (MyPageTopViewController::*finish)(const kit::Notification&));
    // A link reply: the linked network shares on `status` 1; a refusal or an unreadable reply
    // opens the error panel and may sign that network out.
    void linkReplied(const SocialNetwork& net, const kit::Notification& n, void (MyPageTopViewController::*shared)());
    void facebookLinked();
    void shareOnInstagram();
    void captureDidArrive(const kit::Data& bytes);
    void endDownload();
    void twitterLinked();

    bool isFromPostPage_ = false;
    bool isOpen_ = false;
    int postedContentsCheck_ = 0;
    bool isFBLogin_ = false;
    bool isTWLogin_ = false;
    int home_index_ = 0;
    std::shared_ptr<PictureDownload> connection_;
    std::shared_ptr<kit::DocumentInteractionController> interactionController_;
};
