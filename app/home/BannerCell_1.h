#pragma once
// The ticker row of the home screen's icons page (30 points high, reuse identifier "TOP"): the
// information ticker across the whole row. The screen sets its text and starts it.
//
// The row can also carry a strip of special banners, which the home screen does not use:
// initScrollView puts the scroll view under the ticker, at (0, 30, 320, 94), holding a 690 × 94
// SpecialBannerStrip whose ten slots become `specialBanners`; setTVLTopData then sets and starts
// the ticker and fills those slots as the banner row does (the ticker alone before initScrollView).
#include <memory>
#include <vector>

#include "home/HomeRowTarget.h"
#include "ui/TableViewCell.h"

namespace kit {
class ScrollView;
}

class ImageStore;
class InformationScrollView;
class SpecialBannerStrip;
class TopSpecialBannerButton;
class TVLTopData;

class BannerCell_1 final : public kit::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "TOP";

    static std::shared_ptr<BannerCell_1> create();

    const std::shared_ptr<InformationScrollView>& infoScrollView() const { return infoScrollView_; }
    const std::shared_ptr<kit::ScrollView>& scrollView() const { return scrollView_; }
    const std::vector<std::shared_ptr<TopSpecialBannerButton>>& specialBanners() const { return specialBanners_; }

    void initScrollView();
    void setTVLTopData(const std::shared_ptr<TVLTopData>& data, const std::shared_ptr<ImageStore>& mainImageStore,
                       const std::shared_ptr<HomeRowTarget>& mainView, int tag);

private:
    BannerCell_1();

    std::shared_ptr<InformationScrollView> infoScrollView_;
    std::shared_ptr<kit::ScrollView> scrollView_;
    std::shared_ptr<SpecialBannerStrip> strip_;
    std::vector<std::shared_ptr<TopSpecialBannerButton>> specialBanners_;
};
