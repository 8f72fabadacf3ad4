#pragma once
// The button of one special banner (see TopSpecialBannerButton, which shows the banner's picture on
// it, tags it with the banner's index and wires it to the home screen). A plain custom button.
#include <memory>

#include "ui/Button.h"

class BannerButton final : public kit::Button {
public:
    static std::shared_ptr<BannerButton> create(kit::Rect frame = {}) {
        return std::shared_ptr<BannerButton>(new BannerButton(frame));
    }

private:
    explicit BannerButton(kit::Rect frame) : Button(kit::ButtonType::Custom, frame) {}
};
