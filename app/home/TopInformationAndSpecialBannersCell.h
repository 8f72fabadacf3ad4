#pragma once
// The special-banner row of the home screen: a scroll view at (0, 0, 320, 80) on the cell itself
// (not in its content view) holding a 690 × 70 SpecialBannerStrip of ten slots, filled from the
// page record's banners by the page's slot setter. The Tag argument of the fills has no effect.
#include <cstddef>
#include <memory>
#include <string>

#include "home/HomeRowTarget.h"
#include "home/SpecialBannerStrip.h"
#include "ui/TableViewCell.h"

namespace kit {
class ScrollView;
}

class ImageStore;
class TopSpecialBannerButton;
class TVLTopData;
class TVLTopSTData;
class TVLTopWPData;

class TopInformationAndSpecialBannersCell final : public kit::TableViewCell {
public:
    static constexpr int kFirstSlotTag = SpecialBannerStrip::kFirstSlotTag;
    static constexpr std::size_t kSlots = SpecialBannerStrip::kSlots;

    static std::shared_ptr<TopInformationAndSpecialBannersCell> create(std::string reuseIdentifier);

    void setTVLTopData(const std::shared_ptr<TVLTopData>& data, const std::shared_ptr<ImageStore>& mainImageStore,
                       const std::shared_ptr<HomeRowTarget>& mainView, int tag);
    void setTVLTopWallpaperData(const std::shared_ptr<TVLTopWPData>& data,
                                const std::shared_ptr<ImageStore>& mainImageStore,
                                const std::shared_ptr<HomeRowTarget>& mainView, int tag);
    void setTVLTopStampData(const std::shared_ptr<TVLTopSTData>& data, const std::shared_ptr<ImageStore>& mainImageStore,
                            const std::shared_ptr<HomeRowTarget>& mainView, int tag);

    const std::shared_ptr<kit::ScrollView>& scrollView() const { return scrollView_; }
    const std::shared_ptr<SpecialBannerStrip>& strip() const { return strip_; }
    const std::shared_ptr<TopSpecialBannerButton>& slot(std::size_t index) const { return strip_->slots().at(index); }

private:
    explicit TopInformationAndSpecialBannersCell(std::string reuseIdentifier);

    std::shared_ptr<kit::ScrollView> scrollView_;
    std::shared_ptr<SpecialBannerStrip> strip_;
};
