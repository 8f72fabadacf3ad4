/*
 * Builds the user-ranking rows in a fixed 320 by 63 frame: rank, icon, name and follower count,
 * all as bold labels in one colour except the icon. create constructs the cell, then build adds
 * the views; fill then sets the texts and icon for a place. The weekly subclass adds the "UP"
 * label after build. Its fill first runs the base fill, then narrows the follower label to its
 * text and moves "UP" right after it.
 */
#include "lists/UserRankCell.h"

#include "core/ImageStore.h"
#include "core/UVUser.h"
#include "core/ui/IconImage.h"
#include "foundation/Bundle.h"
#include "ui/Font.h"
#include "ui/Image.h"
#include "ui/Label.h"

namespace {

// The follower label's base frame. The weekly "UP" label reuses its y so the two sit on one line.
constexpr kit::Rect kFollowerFrame{200, 38, 60, 16};
constexpr double kCharacterWidth = 8;
constexpr double kWidestCount = 50;
constexpr std::size_t kCharactersBeforeWidest = 5;

// Shared label style for every text in both cells.
std::shared_ptr<kit::Label> userRankLabel(kit::Rect frame, double size) {
    auto made = kit::Label::create(frame);
    made->setFont(kit::Font::named("Helvetica-Bold", size));
    made->setTextColor(kit::Color::rgb255(113, 23, 86));
    made->setBackgroundColor(kit::Color::clear());
    return made;
}

}  // namespace

std::shared_ptr<UserRankCell> UserRankCell::create() {
    // Built with new rather than make_shared because the constructor is protected. build must run
    // before fill, which uses the labels.
    auto cell = std::shared_ptr<UserRankCell>(new UserRankCell(kit::TableViewCellStyle::Default, "CELL"));
    cell->build();
    return cell;
}

void UserRankCell::build() {
    setFrame(kit::Rect(0, 0, 320, 63));
    rank_count_label_ = userRankLabel(kit::Rect(5, 20, 40, 25), 18);
    icon_image_ = IconImage::create(kit::Rect(45, 5, 53, 53));
    user_name_label_ = userRankLabel(kit::Rect(110, 10, 200, 22), 15);
    follower_count_label_ = userRankLabel(kFollowerFrame, 13);
    for (const std::shared_ptr<kit::View>& view : std::initializer_list<std::shared_ptr<kit::View>>{
             rank_count_label_, icon_image_, user_name_label_, follower_count_label_})
        contentView()->addSubview(view);
}

void UserRankCell::fill(const UVUser& user, const std::shared_ptr<ImageStore>& mainImageStore, int row) {
    user_name_label_->setText(user.user_name().value_or(""));
    follower_count_label_->setText(std::to_string(user.follower_num()));
    // Row 0 shows "1.", row 9 shows "10.".
    rank_count_label_->setText(std::to_string(row + 1) + ".");
    // A missing or empty image name falls back to the bundled placeholder instead of asking the
    // store.
    if (user.image() && !user.image()->empty())
        icon_image_->setUVIcon(user.image(), mainImageStore);
    else
        icon_image_->setImage(kit::Image::imageNamed("noimage_icon.png"));
}

std::shared_ptr<UserWeeklyRankCell> UserWeeklyRankCell::create() {
    auto cell = std::shared_ptr<UserWeeklyRankCell>(new UserWeeklyRankCell(kit::TableViewCellStyle::Default, "weekly_cell"));
    cell->build();
    // Added after build(), so it lies above the base labels in the content view.
    cell->up_label_ = userRankLabel(kit::Rect(0, kFollowerFrame.y(), 27, 16), 13);
    cell->up_label_->setText(kit::Bundle::main().localizedString("UP"));
    cell->contentView()->addSubview(cell->up_label_);
    return cell;
}

void UserWeeklyRankCell::fill(const UVUser& user, const std::shared_ptr<ImageStore>& mainImageStore, int row) {
    UserRankCell::fill(user, mainImageStore, row);
    const std::size_t characters = follower_count_label()->text().size();
    // Four characters, as in "1234", give 32 points and put "UP" at x 200 + 32 + 5 = 237. Six
    // characters, as in "123456", pass the five-character limit and get 50, putting "UP" at 255.
    const double width = characters > kCharactersBeforeWidest ? kWidestCount : kCharacterWidth * static_cast<double>(characters);
    const kit::Rect at = follower_count_label()->frame();
    // Only the width changes and x stays at the frame's own value, so filling the same cell again
    // does not move it.
    follower_count_label()->setFrame(kit::Rect(at.x(), at.y(), width, 16));
    up_label_->setFrame(kit::Rect(at.x() + width + 5, up_label_->frame().y(), 27, 16));
}
