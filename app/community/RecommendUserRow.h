#pragma once
// What the three rows of the recommended users share: the user's picture, name and follow button
// over a line of at most five item pictures of one kind. A row is as its layout makes it; the
// screen fills it.
#include <memory>
#include <vector>

#include "ui/TableViewCell.h"

class IconImage;

namespace kit {
class Button;
class Label;
}  // namespace kit

class RecommendUserRow : public kit::TableViewCell {
public:
    static constexpr int kItemsShown = 5;

    const std::shared_ptr<IconImage>& UserImage() const { return UserImage_; }
    const std::shared_ptr<kit::Label>& UserNameLabel() const { return UserNameLabel_; }
    const std::shared_ptr<kit::Button>& FollowButton() const { return FollowButton_; }

protected:
    RecommendUserRow(std::string reuseIdentifier, double height);

    // Once shared: the user's line at the top of the row.
    void addUserLine();
    // Once shared: the row's item pictures, `size` each, side by side under the user's line.
    template <class Item>
    std::vector<std::shared_ptr<Item>> makeItems(kit::Size size) {
        std::vector<std::shared_ptr<Item>> items;
        for (int i = 0; i < kItemsShown; ++i) {
            items.push_back(Item::create(kit::Rect(kItemsLeft + i * (size.width + kItemGap), kItemsTop, size.width,
                                                   size.height)));
            addSubview(items.back());
        }
        return items;
    }

private:
    static constexpr double kItemsLeft = 10;
    static constexpr double kItemsTop = 52;
    static constexpr double kItemGap = 6;

    std::shared_ptr<IconImage> UserImage_;
    std::shared_ptr<kit::Label> UserNameLabel_;
    std::shared_ptr<kit::Button> FollowButton_;
};
