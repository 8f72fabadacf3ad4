#pragma once
// One slot of the special-banner row (see HomeSlotView): the frame "icon_back_image.png" at
// (0, 0, 120, 60), tagged 16, and over it a BannerButton at (1, 1, 120, 60). A fill with a banner
// tags the button with the given tag (the banner's index), shows the banner's `imageUrl`
// (placeholder "tokusyuu_no_image.png", the disk read and written), makes the button send the
// page's banner action (ToSpecialPage, ToWPSpecialPage or ToSTSpecialPage) to the screen and rounds
// it by 10. A fill without a banner hides the frame and the button; a later banner shows them again.
#include <memory>

#include "home/HomeSlotView.h"

class BannerButton;
class TVLTopSPData;

class TopSpecialBannerButton final : public HomeSlotView {
public:
    static constexpr int kFrameTag = 16;

    static std::shared_ptr<TopSpecialBannerButton> create(kit::Rect frame = {});

    void setTVLTopSPData(const std::shared_ptr<TVLTopSPData>& banner, const std::shared_ptr<ImageStore>& mainImageStore,
                         const std::shared_ptr<HomeRowTarget>& mainView, int tag);  // icons page
    void setTVLWallpaperTopSPData(const std::shared_ptr<TVLTopSPData>& banner,
                                  const std::shared_ptr<ImageStore>& mainImageStore,
                                  const std::shared_ptr<HomeRowTarget>& mainView, int tag);
    void setTVLStampTopSPData(const std::shared_ptr<TVLTopSPData>& banner,
                              const std::shared_ptr<ImageStore>& mainImageStore,
                              const std::shared_ptr<HomeRowTarget>& mainView, int tag);

    const std::shared_ptr<BannerButton>& bannerButton() const { return bannerButton_; }

private:
    using HomeSlotView::HomeSlotView;
    void fill(const std::shared_ptr<TVLTopSPData>& banner, const std::shared_ptr<ImageStore>& mainImageStore,
              const std::shared_ptr<HomeRowTarget>& mainView, int tag, HomeRowTarget::Action action);

    std::shared_ptr<kit::ImageView> frameImage_;
    std::shared_ptr<BannerButton> bannerButton_;
};
