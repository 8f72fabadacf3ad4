#pragma once
// The top row of the wallpaper detail table, 255 points high: the wallpaper's picture (a button
// that opens the preview, over its back and under the match badge) and name over the shared
// top-row outlets (see DetailTopCell), the save button below. Taken under "TOP".
#include <memory>
#include <string>

#include "detail/DetailTopCell.h"

namespace kit {
class ImageView;
class ProgressView;
}  // namespace kit

class WPButton;
class WPImage;

class WallPaperTopCell final : public DetailTopCell {
public:
    static constexpr int kPictureTag = 207;  // the picture button, for a person at the shell
    static constexpr double kHeight = 255;

    explicit WallPaperTopCell(std::string reuseIdentifier) : DetailTopCell(std::move(reuseIdentifier)) {}
    static std::shared_ptr<WallPaperTopCell> create(std::string reuseIdentifier = "TOP");

    const std::shared_ptr<kit::Label>& WallPaperName() const { return WallPaperName_; }
    const std::shared_ptr<WPImage>& WallPaperImage() const { return WallPaperImage_; }
    const std::shared_ptr<WPButton>& WallpaperImage_Button() const { return WallpaperImage_Button_; }
    const std::shared_ptr<kit::Button>& ExpansionButton() const { return ExpansionButton_; }
    const std::shared_ptr<kit::ProgressView>& ImageLoadProgressBar() const { return ImageLoadProgressBar_; }
    const std::shared_ptr<kit::ImageView>& wp_image_back() const { return wp_image_back_; }
    const std::shared_ptr<kit::ImageView>& is_match_badge() const { return is_match_badge_; }

    // The frames of a picture taller than 960 pixels.
    void useTallFrames();

private:
    std::shared_ptr<kit::Label> WallPaperName_;
    std::shared_ptr<WPImage> WallPaperImage_;
    std::shared_ptr<WPButton> WallpaperImage_Button_;
    std::shared_ptr<kit::Button> ExpansionButton_;
    std::shared_ptr<kit::ProgressView> ImageLoadProgressBar_;
    std::shared_ptr<kit::ImageView> wp_image_back_;
    std::shared_ptr<kit::ImageView> is_match_badge_;
};
