#pragma once
// The commenter's picture in a comment row: a frame image "user_back.png" (0, 0, 50, 50, tag 16)
// under an IconButton (5, 5, 40, 40) that shows "noimage_icon.png" until the picture comes. The
// picture is taken from the screen's store when it holds it; otherwise it downloads through the
// button's own store (the disk cache is never read nor written) while a gray spinner (tag 4983745)
// turns centred on the button, and then goes into the screen's store too. An empty address shows
// "noimage_icon.png" and downloads nothing; a failed download leaves it. The button carries the
// row as its tag and sends Push_IconImage to the screen. A row fills its picture once.
#include <memory>

#include "ui/View.h"

class ImageStore;

namespace kit {
class ImageView;
}

class CommentRowTarget;
class IconButton;
class UVComment;

class CommentPageIconButtonView final : public kit::View {
public:
    static constexpr int kFrameImageTag = 16;

    using View::View;
    static std::shared_ptr<CommentPageIconButtonView> initWithFrame(kit::Rect frame);

    // No comment hides the frame and the button.
    void setUVIcon(const std::shared_ptr<UVComment>& comment, const std::shared_ptr<ImageStore>& mainImageStore,
                   const std::shared_ptr<CommentRowTarget>& mainView, int row);
    void setLoadingImage();
    void hideIndicatorView();

    const std::shared_ptr<IconButton>& iconImage() const { return iconImage_; }
    const std::shared_ptr<kit::ImageView>& frameImage() const { return frameImage_; }
    const std::shared_ptr<ImageStore>& imageStore() const;  // the button's own
    std::shared_ptr<ImageStore> mainImageStore() const;

private:
    void build();

    std::shared_ptr<kit::ImageView> frameImage_;
    std::shared_ptr<IconButton> iconImage_;
};
