#pragma once
// The self-introduction row of both user pages: one label of several lines, sized to its text by
// the page's fill (UserPageCellFill.h).
#include <memory>

#include "ui/TableViewCell.h"

namespace kit {
class Label;
}

class ProfileCell final : public kit::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "ProfileCell";

    static std::shared_ptr<ProfileCell> create();

    const std::shared_ptr<kit::Label>& profile_label() const { return profile_label_; }

private:
    ProfileCell();

    std::shared_ptr<kit::Label> profile_label_;
};
