/*
 * Builds the user-list rows in code and fills them one user at a time. create builds the shared
 * parts. SNSFriendsCell::create moves the name up and adds the Facebook name below it. Every fill
 * goes through the templated setUserIcon, so any screen with a Push_FollowButton can receive the
 * follow taps. The virtual setUserIcon ties that template to the user list, and SNSFriendsCell's
 * override adds its own label after the shared fill.
 */
#include "community/IconLikeListViewCell.h"

#include "community/IconLikeListViewController.h"
#include "community/UserIconButton.h"
#include "core/UVConnection.h"
#include "core/UVUser.h"
#include "foundation/Bundle.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Label.h"

std::shared_ptr<IconLikeListViewCell> IconLikeListViewCell::create() {
    auto cell = std::shared_ptr<IconLikeListViewCell>(
        new IconLikeListViewCell(kit::TableViewCellStyle::Default, kReuseIdentifier));
    cell->build();
    return cell;
}

void IconLikeListViewCell::build() {
    setFrame(kit::Rect(0, 0, 320, 62));
    const auto content = contentView();
    iconButtonView_ = UserIconButton::create(kit::Rect(6, 6, 50, 50));
    content->addSubview(iconButtonView_);
    user_name_label_ = kit::Label::create(kit::Rect(65, 18, 127, 22));
    user_name_label_->setBackgroundColor(kit::Color::clear());
    user_name_label_->setFont(kit::Font::named("Helvetica-Bold", 16));
    user_name_label_->setTextColor(kit::Color::rgb255(113, 23, 86));
    content->addSubview(user_name_label_);
    // The follow button's two titles come from the main bundle's localized strings.
    const auto& bundle = kit::Bundle::main();
    follow_button_ = kit::Button::create(kit::ButtonType::Custom, kit::Rect(195, 15, 104, 32));
    follow_button_->titleLabel()->setFont(kit::Font::named("Helvetica-Bold", 10));
    follow_button_->setBackgroundImage(kit::Image::imageNamed("mypage_follow_button.png"), kit::ControlStateNormal);
    // Selected means already followed: fill selects the button when is_follow is 1, which also
    // shows the "Following" title.
    follow_button_->setBackgroundImage(kit::Image::imageNamed("mypage_notfollow_button.png"), kit::ControlStateSelected);
    follow_button_->setTitle(bundle.localizedString("Follow"), kit::ControlStateNormal);
    follow_button_->setTitle(bundle.localizedString("Following"), kit::ControlStateSelected);
    follow_button_->setTitleEdgeInsets(kit::EdgeInsets{0, 14, 0, 0});
    content->addSubview(follow_button_);
}

void IconLikeListViewCell::setUserIcon(const std::shared_ptr<UVUser>& user, bool isLogin, int row,
                                       const std::shared_ptr<ImageStore>& mainImageStore,
                                       const std::shared_ptr<IconLikeListViewController>& mainView) {
    // The explicit template argument is needed here. Without it, overload resolution prefers this
    // non-template function and the call would recurse into itself.
    setUserIcon<IconLikeListViewController>(user, isLogin, row, mainImageStore, mainView);
}

void IconLikeListViewCell::fill(const std::shared_ptr<UVUser>& user, bool isLogin, int row,
                                const std::shared_ptr<ImageStore>& mainImageStore) {
    // The follow button is only ever disabled here, never re-enabled. The user list builds a new
    // cell for every row, so no disabled state carries over between rows.
    if (!isLogin) follow_button_->setEnabled(false);
    // The row of the signed-in user, matched by ID with UVConnection, gets no follow button.
    if (user->user_id() == UVConnection::instance().getUserID()) follow_button_->setHidden(true);
    user_name_label_->setText(user->user_name().value_or(""));
    iconButtonView_->setUVIcon(user, mainImageStore);
    // The follow button is tagged with the row so the follow action can find its user in the
    // screen's records.
    follow_button_->setTag(row);
    follow_button_->setSelected(user->is_follow() == 1);
}

std::shared_ptr<SNSFriendsCell> SNSFriendsCell::create() {
    auto cell = std::shared_ptr<SNSFriendsCell>(new SNSFriendsCell(kit::TableViewCellStyle::Default, kReuseIdentifier));
    cell->build();
    // The name moves up from y 18 to y 5, and the Facebook name goes at y 22 beneath it.
    cell->user_name_label()->setFrame(kit::Rect(65, 5, 127, 22));
    cell->sns_user_name_label_ = kit::Label::create(kit::Rect(65, 22, 127, 22));
    cell->sns_user_name_label_->setBackgroundColor(kit::Color::clear());
    cell->sns_user_name_label_->setFont(kit::Font::named("Helvetica-Bold", 12));
    cell->sns_user_name_label_->setTextColor(kit::Color::white(0.5, 1));
    cell->contentView()->addSubview(cell->sns_user_name_label_);
    return cell;
}

void SNSFriendsCell::setUserIcon(const std::shared_ptr<UVUser>& user, bool isLogin, int row,
                                 const std::shared_ptr<ImageStore>& mainImageStore,
                                 const std::shared_ptr<IconLikeListViewController>& mainView) {
    // Runs the shared fill and follow target first, then writes the Facebook name. A user with no
    // Facebook name gets an empty label.
    IconLikeListViewCell::setUserIcon(user, isLogin, row, mainImageStore, mainView);
    sns_user_name_label_->setText(user->sns_user_name().value_or(""));
}
