#pragma once
// What bar button items and tab bar items share: a title, an image, enabled, a tag and the label
// that names the item to a person when it shows no title.
#include <memory>
#include <string>
#include <vector>

#include "foundation/Object.h"
#include "foundation/Value.h"
#include "ui/Image.h"

namespace kit {

class BarItem : public Object {
public:
    const std::string& title() const { return title_; }
    void setTitle(std::string title) { title_ = std::move(title); }
    const std::shared_ptr<const Image>& image() const { return image_; }
    void setImage(std::shared_ptr<const Image> image) { image_ = std::move(image); }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    const std::string& accessibilityLabel() const { return accessibilityLabel_; }
    void setAccessibilityLabel(std::string label) { accessibilityLabel_ = std::move(label); }

    // "title", "image", "enabled" (when false), "tag" (when not 0), "accessibilityLabel" (when set).
    virtual void describe(Dict& out) const;

protected:
    BarItem() = default;

private:
    std::string title_;
    std::shared_ptr<const Image> image_;
    bool enabled_ = true;
    int tag_ = 0;
    std::string accessibilityLabel_;
};

// Each item's describe(), for a bar's dump.
template <class Item>
Array describeItems(const std::vector<std::shared_ptr<Item>>& items) {
    Array out;
    for (const auto& item : items) {
        if (!item) continue;
        Dict entry;
        item->describe(entry);
        out.emplace_back(std::move(entry));
    }
    return out;
}

}  // namespace kit
