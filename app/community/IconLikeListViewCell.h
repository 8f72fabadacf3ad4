#pragma once
// The rows of the user list. IconLikeListViewCell: the user's picture (6, 6, 50 x 50), name and
// follow button ("Follow", selected "Following"). SNSFriendsCell adds the user's Facebook name
// under the name. A fill tags the follow button with the row and makes it send the screen's
// Push_FollowButton (the user list's, or another screen's that offers one); the button is disabled for a viewer who is not logged in and hidden on the
// viewer's own row.
#include <memory>

#include "ui/Button.h"
#include "ui/TableViewCell.h"

class IconLikeListViewController;
class ImageStore;
class UserIconButton;
class UVUser;

class IconLikeListViewCell : public kit::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "LikeListCell";

    static std::shared_ptr<IconLikeListViewCell> create();

    virtual void setUserIcon(const std::shared_ptr<UVUser>& user, bool isLogin, int row,
                             const std::shared_ptr<ImageStore>& mainImageStore,
                             const std::shared_ptr<IconLikeListViewController>& mainView);
    template <class Screen>
    void setUserIcon(const std::shared_ptr<UVUser>& user, bool isLogin, int row,
                     const std::shared_ptr<ImageStore>& mainImageStore, const std::shared_ptr<Screen>& mainView) {
        fill(user, isLogin, row, mainImageStore);
        follow_button_->addTarget(mainView, &Screen::Push_FollowButton, kit::ControlEventTouchUpInside);
    }

    const std::shared_ptr<kit::Label>& user_name_label() const { return user_name_label_; }
    const std::shared_ptr<kit::Button>& follow_button() const { return follow_button_; }
    const std::shared_ptr<UserIconButton>& iconButtonView() const { return iconButtonView_; }

protected:
    using TableViewCell::TableViewCell;
    void build();
    // Everything of a fill but the follow button's target.
    void fill(const std::shared_ptr<UVUser>& user, bool isLogin, int row,
              const std::shared_ptr<ImageStore>& mainImageStore);

private:
    std::shared_ptr<kit::Label> user_name_label_;
    std::shared_ptr<kit::Button> follow_button_;
    std::shared_ptr<UserIconButton> iconButtonView_;
};

class SNSFriendsCell final : public IconLikeListViewCell {
public:
    static std::shared_ptr<SNSFriendsCell> create();

    void setUserIcon(const std::shared_ptr<UVUser>& user, bool isLogin, int row,
                     const std::shared_ptr<ImageStore>& mainImageStore,
                     const std::shared_ptr<IconLikeListViewController>& mainView) override;

    const std::shared_ptr<kit::Label>& sns_user_name_label() const { return sns_user_name_label_; }

private:
    using IconLikeListViewCell::IconLikeListViewCell;

    std::shared_ptr<kit::Label> sns_user_name_label_;
};
