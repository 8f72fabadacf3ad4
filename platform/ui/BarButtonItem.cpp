/*
 * Factory functions build bar button items, each starting from create() or a bare item, and
 * press() sends the item's one registered action. A system item gets a fixed title from titleOf
 * and an accessibility label from pictureNameOf, so an item shown as a picture still has a label.
 * Each lookup returns an empty string for items it does not name.
 */
#include "ui/BarButtonItem.h"

namespace kit {
namespace {

const char* titleOf(BarButtonSystemItem item) {
    switch (item) {
    case BarButtonSystemItem::Done: return "Done";
    case BarButtonSystemItem::Cancel: return "Cancel";
    case BarButtonSystemItem::Edit: return "Edit";
    case BarButtonSystemItem::Save: return "Save";
    // FlexibleSpace, FixedSpace and the picture items have no title.
    default: return "";
    }
}

// The name of a system item that shows a picture in place of a title.
const char* pictureNameOf(BarButtonSystemItem item) {
    switch (item) {
    case BarButtonSystemItem::Add: return "Add";
    case BarButtonSystemItem::Refresh: return "Refresh";
    case BarButtonSystemItem::Action: return "Action";
    case BarButtonSystemItem::Camera: return "Camera";
    case BarButtonSystemItem::Trash: return "Trash";
    default: return "";
    }
}

}  // namespace

std::shared_ptr<BarButtonItem> BarButtonItem::create(std::string title, BarButtonItemStyle style) {
    auto item = std::make_shared<BarButtonItem>();
    item->setTitle(std::move(title));
    item->style_ = style;
    return item;
}

std::shared_ptr<BarButtonItem> BarButtonItem::withImage(std::shared_ptr<const Image> image, BarButtonItemStyle style) {
    auto item = create({}, style);
    item->setImage(std::move(image));
    return item;
}

std::shared_ptr<BarButtonItem> BarButtonItem::withSystemItem(BarButtonSystemItem systemItem) {
    // Done and Save get the Done style; every other system item gets Bordered.
    const bool done = systemItem == BarButtonSystemItem::Done || systemItem == BarButtonSystemItem::Save;
    auto item = create(titleOf(systemItem), done ? BarButtonItemStyle::Done : BarButtonItemStyle::Bordered);
    item->systemItem_ = systemItem;
    item->setAccessibilityLabel(pictureNameOf(systemItem));
    return item;
}

std::shared_ptr<BarButtonItem> BarButtonItem::withCustomView(std::shared_ptr<View> view) {
    auto item = std::make_shared<BarButtonItem>();
    // No title, image or style is set, so the style stays Plain and the custom view shows the
    // item.
    item->customView_ = std::move(view);
    return item;
}

bool BarButtonItem::press() {
    // A custom view handles its own touches, so press() sends nothing for such an item.
    if (!isEnabled() || customView_ || !actions_.hasActions(kPressed)) return false;
    auto self = strongSelf<BarButtonItem>();
    // The item itself is passed as the sender, through a shared reference to it.
    actions_.send(*self, kPressed);
    return true;
}

void BarButtonItem::describe(Dict& out) const {
    BarItem::describe(out);
    if (style_ == BarButtonItemStyle::Bordered) out.set("style", "bordered");
    if (style_ == BarButtonItemStyle::Done) out.set("style", "done");
}

}  // namespace kit
