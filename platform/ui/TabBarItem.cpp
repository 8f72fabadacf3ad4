/*
 * Builds a tab bar item from title, image and tag through the setters, and describes the badge
 * only when one is set.
 */
#include "ui/TabBarItem.h"

namespace kit {

std::shared_ptr<TabBarItem> TabBarItem::create(std::string title, std::shared_ptr<const Image> image, int tag) {
    auto item = std::make_shared<TabBarItem>();
    item->setTitle(std::move(title));
    item->setImage(std::move(image));
    item->setTag(tag);
    return item;
}

void TabBarItem::describe(Dict& out) const {
    BarItem::describe(out);
    if (badgeValue_) out.set("badge", *badgeValue_);
}

}  // namespace kit
