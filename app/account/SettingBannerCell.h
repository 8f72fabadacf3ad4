#pragma once
// The first row of the settings: two image buttons side by side, the service's pages on Twitter
// (left) and Facebook (right), reused under "BannerCell". The screen sets their pictures and actions.
#include <memory>

#include "ui/TableViewCell.h"

namespace kit {
class Button;
}

class SettingBannerCell final : public kit::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "BannerCell";

    static std::shared_ptr<SettingBannerCell> create();

    const std::shared_ptr<kit::Button>& mypage_setting_banner() const { return mypage_setting_banner_; }
    void setMypage_setting_banner(std::shared_ptr<kit::Button> button) { mypage_setting_banner_ = std::move(button); }
    const std::shared_ptr<kit::Button>& leftButton() const { return leftButton_; }
    void setLeftButton(std::shared_ptr<kit::Button> button) { leftButton_ = std::move(button); }
    const std::shared_ptr<kit::Button>& rightButton() const { return rightButton_; }
    void setRightButton(std::shared_ptr<kit::Button> button) { rightButton_ = std::move(button); }

private:
    using TableViewCell::TableViewCell;

    std::shared_ptr<kit::Button> mypage_setting_banner_;
    std::shared_ptr<kit::Button> leftButton_;
    std::shared_ptr<kit::Button> rightButton_;
};
