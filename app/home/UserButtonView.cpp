/*
 * Builds a user slot (backdrop, icon button and name label) and fills it from a UVUser, showing
 * the user's picture and name and sending ToUserPage on tap.
 */
#include "home/UserButtonView.h"

#include "core/UVUser.h"
#include "core/ui/IconButton.h"
#include "ui/Label.h"

std::shared_ptr<UserButtonView> UserButtonView::create(kit::Rect frame) {
    std::shared_ptr<UserButtonView> view(new UserButtonView(frame));
    view->addImage("user_back.png", {0, 0, 58, 58});
    view->iconButton_ = IconButton::create({5, 5, 48, 48});
    view->addSubview(view->iconButton_);
    view->setUp(view->iconButton_);
    view->iconLabels_ = view->addLabel({2, 53, 55, 25}, kit::Color::black());
    return view;
}

void UserButtonView::setUVUser(const std::shared_ptr<UVUser>& user, const std::shared_ptr<HomeRowTarget>& mainView,
                               const std::shared_ptr<ImageStore>& mainImageStore) {
    // A null user leaves the slot showing its previous user, tag and action.
    if (!user) return;
    iconButton_->setTag(user->user_id());
    showPicture(user->image(), "noimage_icon.png", mainImageStore, ThumbnailDisk::ReadWrite);
    // A missing name shows as empty text rather than leaving the previous user's name.
    iconLabels_->setText(user->user_name().value_or(""));
    sendOnTap(mainView, &HomeRowTarget::ToUserPage);
}
