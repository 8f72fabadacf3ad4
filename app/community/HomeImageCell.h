#pragma once
// The captures row of both user pages: three capture slots side by side (icon thumbnail buttons,
// slots 0 to 2 left to right), each with a like heart (selected = liked) and the like count under
// it, and the row's title. The page fills it (UserPageCellFill.h).
#include <memory>
#include <vector>

#include "ui/TableViewCell.h"

class IconButton;

namespace kit {
class Button;
class Label;
}  // namespace kit

class HomeImageCell final : public kit::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "HomeImageCell";
    static constexpr int kSlots = 3;

    static std::shared_ptr<HomeImageCell> create();

    const std::vector<std::shared_ptr<IconButton>>& home_images() const { return home_images_; }
    const std::vector<std::shared_ptr<kit::Button>>& good_heart_buttons() const { return good_heart_buttons_; }
    const std::vector<std::shared_ptr<kit::Label>>& good_count_labels() const { return good_count_labels_; }
    const std::shared_ptr<kit::Label>& title_label() const { return title_label_; }

private:
    HomeImageCell();

    std::vector<std::shared_ptr<IconButton>> home_images_;
    std::vector<std::shared_ptr<kit::Button>> good_heart_buttons_;
    std::vector<std::shared_ptr<kit::Label>> good_count_labels_;
    std::shared_ptr<kit::Label> title_label_;
};
