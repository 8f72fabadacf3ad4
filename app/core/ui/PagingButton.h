#pragma once
// The previous / next button of the detail screens, shown at alpha 0.8. fadeIn() animates to 0.8
// and shows the button 0.5 s later (a hidden button stays invisible until then); fadeOut()
// animates to 0 and hides it 0.5 s later with alpha 0.8 again.
#include <memory>

#include "ui/Button.h"

class PagingButton final : public kit::Button {
public:
    explicit PagingButton(kit::Rect frame) : kit::Button(kit::ButtonType::Custom, frame) {}
    static std::shared_ptr<PagingButton> create(kit::Rect frame) { return std::make_shared<PagingButton>(frame); }

    void fadeIn();
    void fadeOut();
    void goAppear();
    void goHidden();
};
