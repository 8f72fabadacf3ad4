#pragma once
// The strip of special banners that the banner rows carry in their scroll view: ten
// TopSpecialBannerButton slots at (10 + 130·i, 10, 146, 60), slot i tagged 32 + i. A fill with a
// page record of n banners makes the strip 135·n wide (its height kept) and the scroll view's
// content that size, and, when n is not 0, fills slot i with banner i, tagged with the banner's
// `index`, through the page's slot setter. Banners past the tenth are not shown; slots past the
// n-th keep what they showed.
#include <array>
#include <cstddef>
#include <memory>

#include "home/HomeRowTarget.h"
#include "ui/View.h"

namespace kit {
class ScrollView;
}

class ImageStore;
class TopSpecialBannerButton;
class TVLTopPageData;
class TVLTopSPData;

class SpecialBannerStrip final : public kit::View {
public:
    static constexpr int kFirstSlotTag = 32;
    static constexpr std::size_t kSlots = 10;
    using SlotSetter = void (TopSpecialBannerButton::*)(const std::shared_ptr<TVLTopSPData>&,
                                                        const std::shared_ptr<ImageStore>&,
                                                        const std::shared_ptr<HomeRowTarget>&, int);

    static std::shared_ptr<SpecialBannerStrip> create(kit::Rect frame);

    void fill(const TVLTopPageData* data, const std::shared_ptr<ImageStore>& mainImageStore,
              const std::shared_ptr<HomeRowTarget>& mainView, SlotSetter setter, kit::ScrollView& scrollView);

    const std::array<std::shared_ptr<TopSpecialBannerButton>, kSlots>& slots() const { return slots_; }

private:
    using kit::View::View;

    std::array<std::shared_ptr<TopSpecialBannerButton>, kSlots> slots_;
};
