#pragma once
// The web-address row of both user pages: one button titled with the address.
#include <memory>

#include "ui/TableViewCell.h"

namespace kit {
class Button;
}

class ProfileURLCell final : public kit::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "ProfileURLCell";

    static std::shared_ptr<ProfileURLCell> create();

    const std::shared_ptr<kit::Button>& url_button() const { return url_button_; }

private:
    ProfileURLCell();

    std::shared_ptr<kit::Button> url_button_;
};
