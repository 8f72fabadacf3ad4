#pragma once
// The ticker row of the home screen's icons page (30 points high, reuse identifier "TOP"): the
// information ticker across the whole row. The screen sets its text and starts it.
#include <memory>

#include "ui/TableViewCell.h"

class InformationScrollView;

class BannerCell_1 final : public kit::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "TOP";

    static std::shared_ptr<BannerCell_1> create();

    const std::shared_ptr<InformationScrollView>& infoScrollView() const { return infoScrollView_; }

private:
    BannerCell_1();

    std::shared_ptr<InformationScrollView> infoScrollView_;
};
