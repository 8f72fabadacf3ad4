/*
 * Builds the wallpaper top row and offers a second set of frames for tall pictures. create lays
 * out the default frames, and useTallFrames later moves the picture, its button, its back and the
 * badge.
 */
#include "detail/WallPaperTopCell.h"

#include "core/ui/WPButton.h"
#include "core/ui/WPImage.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/ProgressView.h"

std::shared_ptr<WallPaperTopCell> WallPaperTopCell::create(std::string reuseIdentifier) {
    auto cell = std::make_shared<WallPaperTopCell>(std::move(reuseIdentifier));
    auto content = cell->contentView();
    // The back frames the picture with a 4-point margin at the sides (32 to 130 against 36 to 126)
    // and 3 points above and below (7 to 148 against 10 to 145).
    cell->wp_image_back_ = kit::ImageView::create(kit::Rect(32, 7, 98, 141));
    cell->wp_image_back_->setImage(kit::Image::imageNamed("wp_image_back.png"));
    cell->WallPaperImage_ = WPImage::create(kit::Rect(36, 10, 90, 135));
    // The button has exactly the picture's frame, so a tap on the picture lands on the button.
    cell->WallpaperImage_Button_ = WPButton::create(kit::Rect(36, 10, 90, 135));
    cell->WallpaperImage_Button_->setTag(kPictureTag);
    cell->ExpansionButton_ = kit::Button::create(kit::ButtonType::Custom, kit::Rect(100, 125, 26, 20));
    cell->ExpansionButton_->setImage(kit::Image::imageNamed("wp_expansion.png"));
    cell->ImageLoadProgressBar_ = kit::ProgressView::create();
    cell->ImageLoadProgressBar_->setFrame(kit::Rect(36, 140, 90, 9));
    cell->is_match_badge_ = kit::ImageView::create(kit::Rect(96, 5, 39, 28));
    cell->is_match_badge_->setImage(kit::Image::imageNamed("is_match_badge.png"));
    cell->WallPaperName_ = kit::Label::create(kit::Rect(134, 10, 176, 21));
    cell->WallPaperName_->setFont(kit::Font::boldSystemFont(15));
    // The order of adding is the stacking order: the back is at the bottom, the button above the
    // picture, and the badge and name on top.
    for (const auto& view :
         {std::static_pointer_cast<kit::View>(cell->wp_image_back_), std::static_pointer_cast<kit::View>(cell->WallPaperImage_),
          std::static_pointer_cast<kit::View>(cell->WallpaperImage_Button_),
          std::static_pointer_cast<kit::View>(cell->ExpansionButton_),
          std::static_pointer_cast<kit::View>(cell->ImageLoadProgressBar_),
          std::static_pointer_cast<kit::View>(cell->is_match_badge_), std::static_pointer_cast<kit::View>(cell->WallPaperName_)})
        content->addSubview(view);
    cell->build("Save to camera Roll");
    cell->setFrame(kit::Rect(0, 0, 320, kHeight));
    // The not-open view covers the top 150 points of the 320-wide row.
    cell->not_open_view()->setFrame(kit::Rect(0, 0, 320, 150));
    // The button spans y = 195 to 245, ending 10 points above the row's height of 255.
    cell->ok_button()->setFrame(kit::Rect(10, 195, 300, 50));
    return cell;
}

// The picture shrinks to 70 x 125 and moves down by 20, and the back keeps its 4-point left margin
// (52 against 56). The badge moves down by the same 20, while the expansion button and the
// progress bar keep their frames.
void WallPaperTopCell::useTallFrames() {
    WallpaperImage_Button_->setFrame(kit::Rect(56, 30, 70, 125));
    WallPaperImage_->setFrame(kit::Rect(56, 30, 70, 125));
    wp_image_back_->setFrame(kit::Rect(52, 27, 79, 134));
    is_match_badge_->setFrame(kit::Rect(96, 25, 39, 28));
}
