#pragma once
// An item of a tab bar: a title, an image (and one for the selected state), a tag, a badge
// (a short text on the item, or none) and enabled.
#include <memory>
#include <optional>
#include <string>

#include "ui/BarItem.h"

namespace kit {

class TabBarItem : public BarItem {
public:
    TabBarItem() = default;
    static std::shared_ptr<TabBarItem> create(std::string title, std::shared_ptr<const Image> image = nullptr,
                                              int tag = 0);

    const std::optional<std::string>& badgeValue() const { return badgeValue_; }
    void setBadgeValue(std::optional<std::string> badge) { badgeValue_ = std::move(badge); }
    const std::shared_ptr<const Image>& selectedImage() const { return selectedImage_; }
    void setSelectedImage(std::shared_ptr<const Image> image) { selectedImage_ = std::move(image); }

    void describe(Dict& out) const override;  // adds "badge"

private:
    std::optional<std::string> badgeValue_;
    std::shared_ptr<const Image> selectedImage_;
};

}  // namespace kit
