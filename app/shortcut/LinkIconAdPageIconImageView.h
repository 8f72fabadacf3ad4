#pragma once
// The icon of a promoted app in its row: a 70 x 70 frame ("icon_back.png", tag 4096) holding the
// 57 x 57 picture with rounded corners and the download mark at the top right. The picture comes
// from the screen's store when it holds it, else one download through the view's own store (no
// disk cache), which also fills the screen's store; a gray spinner (tag 4983745) turns meanwhile.
// A failed download, or data that is no picture, leaves the placeholder and stops the spinner.
#include <memory>

#include "core/ui/LoadingSpinner.h"
#include "foundation/Object.h"
#include "ui/View.h"

class IconImage;
class ImageStore;
class ThumbnailLoader;
class UVAppli;

namespace kit {
class ImageView;
}

class LinkIconAdPageIconImageView final : public kit::View {
public:
    static constexpr int kBackgroundTag = 4096;
    static constexpr int kSpinnerTag = 4983745;

    static std::shared_ptr<LinkIconAdPageIconImageView> create(kit::Rect frame);

    // Shows the app's icon; nil hides the frame and the picture. The third argument is not read.
    void setAddApp(const std::shared_ptr<UVAppli>& app, const std::shared_ptr<ImageStore>& mainImageStore,
                   const std::shared_ptr<kit::Object>& mainView);
    void setDLMark(int isDL);  // 1 shows the mark, anything else hides it
    void setLoadingImage();
    void hideIndicatorView();

    const std::shared_ptr<IconImage>& iconImage() const { return _iconImage; }
    const std::shared_ptr<kit::ImageView>& dlMark() const { return _DLMark; }
    const std::shared_ptr<ImageStore>& imageStore() const;  // the view's own

private:
    using View::View;
    void showPlaceholder();

    std::shared_ptr<IconImage> _iconImage;
    std::shared_ptr<ThumbnailLoader> loader_;  // holds the view's own store
    std::shared_ptr<kit::ImageView> _DLMark;
    std::shared_ptr<kit::ImageView> background_;
    LoadingSpinner spinner_{kSpinnerTag};
};
