/*
 * Writes only the fields that differ from their defaults, so an enabled, untagged, empty item adds
 * nothing.
 */
#include "ui/BarItem.h"

namespace kit {

void BarItem::describe(Dict& out) const {
    if (!title_.empty()) out.set("title", title_);
    if (image_) out.set("image", image_->displayName());
    if (!enabled_) out.set("enabled", false);
    if (tag_ != 0) out.set("tag", tag_);
    if (!accessibilityLabel_.empty()) out.set("accessibilityLabel", accessibilityLabel_);
}

}  // namespace kit
