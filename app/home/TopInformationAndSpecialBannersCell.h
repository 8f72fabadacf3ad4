#pragma once
// The special-banner row of the home screen: a scroll view at (0, 0, 320, 80) on the cell itself
// (not in its content view) holding a strip with ten TopSpecialBannerButton slots at
// (10 + 130·i, 10, 146, 60), slot i tagged 32 + i. A fill with a page record of n banners makes the
// strip 135·n wide (what the scroll view scrolls) and, when n is not 0, fills slot i with banner i,
// tagged with the banner's `index`, through the page's slot setter. Banners past the tenth are not
// shown; slots past the n-th keep what they showed. The Tag argument of the fills has no effect.
#include <array>
#include <cstddef>
#include <memory>
#include <string>

#include "home/HomeRowTarget.h"
#include "ui/TableViewCell.h"

namespace kit {
class ScrollView;
}

class ImageStore;
class TopSpecialBannerButton;
class TVLTopData;
class TVLTopPageData;
class TVLTopSPData;
class TVLTopSTData;
class TVLTopWPData;

class TopInformationAndSpecialBannersCell final : public kit::TableViewCell {
public:
    static constexpr int kFirstSlotTag = 32;
    static constexpr std::size_t kSlots = 10;

    static std::shared_ptr<TopInformationAndSpecialBannersCell> create(std::string reuseIdentifier);

    void setTVLTopData(const std::shared_ptr<TVLTopData>& data, const std::shared_ptr<ImageStore>& mainImageStore,
                       const std::shared_ptr<HomeRowTarget>& mainView, int tag);
    void setTVLTopWallpaperData(const std::shared_ptr<TVLTopWPData>& data,
                                const std::shared_ptr<ImageStore>& mainImageStore,
                                const std::shared_ptr<HomeRowTarget>& mainView, int tag);
    void setTVLTopStampData(const std::shared_ptr<TVLTopSTData>& data, const std::shared_ptr<ImageStore>& mainImageStore,
                            const std::shared_ptr<HomeRowTarget>& mainView, int tag);

    const std::shared_ptr<kit::ScrollView>& scrollView() const { return scrollView_; }
    const std::shared_ptr<kit::View>& strip() const { return strip_; }
    const std::shared_ptr<TopSpecialBannerButton>& slot(std::size_t index) const { return slots_.at(index); }

private:
    using SlotSetter = void (TopSpecialBannerButton::*)(const std::shared_ptr<TVLTopSPData>&,
                                                        const std::shared_ptr<ImageStore>&,
                                                        const std::shared_ptr<HomeRowTarget>&, int);
    explicit TopInformationAndSpecialBannersCell(std::string reuseIdentifier);
    void fill(const TVLTopPageData* data, const std::shared_ptr<ImageStore>& mainImageStore,
              const std::shared_ptr<HomeRowTarget>& mainView, SlotSetter setter);

    std::shared_ptr<kit::ScrollView> scrollView_;
    std::shared_ptr<kit::View> strip_;
    std::array<std::shared_ptr<TopSpecialBannerButton>, kSlots> slots_;
};
