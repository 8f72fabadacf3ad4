/*
 * Lays out ten banner slots once. On each fill it resizes the strip, and its scroll view's
 * content, to the banner count, then hands each shown banner to its slot through the caller's
 * setter.
 */
#include "home/SpecialBannerStrip.h"

#include <algorithm>
#include <vector>

#include "core/TVLTopPageData.h"
#include "core/TVLTopSPData.h"
#include "home/TopSpecialBannerButton.h"
#include "ui/ScrollView.h"

namespace {

constexpr double kWidthPerBanner = 135;

}  // namespace

std::shared_ptr<SpecialBannerStrip> SpecialBannerStrip::create(kit::Rect frame) {
    std::shared_ptr<SpecialBannerStrip> strip(new SpecialBannerStrip(frame));
    for (std::size_t i = 0; i < kSlots; ++i) {
        auto& slot = strip->slots_[i];
        // Slots step 130 points but are 146 wide, so neighbours overlap by 16 points; slot 9
        // starts at x 1180.
        slot = TopSpecialBannerButton::create({10 + 130 * static_cast<double>(i), 10, 146, 60});
        slot->setTag(kFirstSlotTag + static_cast<int>(i));
        strip->addSubview(slot);
    }
    return strip;
}

void SpecialBannerStrip::fill(const TVLTopPageData* data, const std::shared_ptr<ImageStore>& mainImageStore,
                              const std::shared_ptr<HomeRowTarget>& mainView, SlotSetter setter,
                              kit::ScrollView& scrollView) {
    // A missing record or banner list acts as an empty list: the strip shrinks to zero width and
    // no slot is touched.
    static const std::vector<std::shared_ptr<TVLTopSPData>> kNone;
    const auto& banners = data && data->specialBannerDataArray() ? *data->specialBannerDataArray() : kNone;
    // Four banners, for example, make the strip 540 wide.
    setFrame({0, 0, kWidthPerBanner * static_cast<double>(banners.size()), frame().height()});
    scrollView.setContentSize(frame().size);
    const std::size_t shown = std::min(banners.size(), kSlots);
    for (std::size_t i = 0; i < shown; ++i) {
        // A null banner is still passed to its slot, with tag 0.
        const auto& banner = banners[i];
        ((*slots_[i]).*setter)(banner, mainImageStore, mainView, banner ? banner->index() : 0);
    }
}
