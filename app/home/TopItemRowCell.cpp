/*
 * Fills the icon, wallpaper and stamp item rows from a UVTopMenu by handing each menu item to the
 * slot type's own setter. SlotKind maps each slot view to the record type it shows and to pointers
 * to its two setters, one taking the row's id list and one not. recordOf casts a generic menu item
 * down to that record. Both public fills call wire first, then give fillSlots a lambda that calls
 * the chosen setter through its member pointer, so one template body serves all three row kinds.
 */
#include "home/TopItemRowCell.h"

#include "core/UVIcon.h"
#include "core/UVStamp.h"
#include "core/UVTopMenu.h"
#include "core/UVWallpaper.h"
#include "home/IconButtonView.h"
#include "home/StampButtonView.h"
#include "home/WallPaperButtonView.h"
#include "ui/Button.h"

namespace {

// The record a slot shows and its two setters.
template <class Slot>
struct SlotKind;

// Only these three specialisations exist, so instantiating TopItemRowCell for any other slot type
// fails to compile.
template <>
struct SlotKind<IconButtonView> {
    using Record = UVIcon;
    static constexpr auto withIds = &IconButtonView::setUVIconWithArray;
    static constexpr auto alone = &IconButtonView::setUVIcon;
};

template <>
struct SlotKind<WallPaperButtonView> {
    using Record = UVWallpaper;
    static constexpr auto withIds = &WallPaperButtonView::setUVWallpaperWithArray;
    static constexpr auto alone = &WallPaperButtonView::setUVWallpaper;
};

template <>
struct SlotKind<StampButtonView> {
    using Record = UVStamp;
    static constexpr auto withIds = &StampButtonView::setUVStampWithArray;
    static constexpr auto alone = &StampButtonView::setUVStamp;
};

template <class Slot>
std::shared_ptr<typename SlotKind<Slot>::Record> recordOf(const kit::ObjectRef& item) {
    // An item of another type gives a null pointer, and the setter receives it unchecked.
    return std::dynamic_pointer_cast<typename SlotKind<Slot>::Record>(item);
}

}  // namespace

template <class Slot>
void TopItemRowCell<Slot>::wire(const std::shared_ptr<HomeRowTarget>& mainView, HomeRowTarget::Action allButtonSelector,
                                int tag) {
    this->allButton()->setTag(tag);
    this->wireAllButton(mainView, allButtonSelector);
}

template <class Slot>
void TopItemRowCell<Slot>::setUVTopMenuWithArray(const std::shared_ptr<UVTopMenu>& menu,
                                                 const std::shared_ptr<ImageStore>& mainImageStore,
                                                 const std::shared_ptr<HomeRowTarget>& mainView,
                                                 HomeRowTarget::Action allButtonSelector, int tag,
                                                 const UVReplyList& ids) {
    // Wiring comes before the null check, so even a null menu leaves the all button tagged and
    // sending the new action.
    wire(mainView, allButtonSelector, tag);
    if (!menu) return;
    // The lambda captures by reference, which holds because fillSlots calls it only within this
    // call.
    this->fillSlots(menu->contents(), [&](Slot& slot, const kit::ObjectRef& item) {
        (slot.*SlotKind<Slot>::withIds)(recordOf<Slot>(item), mainImageStore, mainView, ids);
    });
}

template <class Slot>
void TopItemRowCell<Slot>::setUVTopMenu(const std::shared_ptr<UVTopMenu>& menu,
                                        const std::shared_ptr<ImageStore>& mainImageStore,
                                        const std::shared_ptr<HomeRowTarget>& mainView,
                                        HomeRowTarget::Action allButtonSelector, int tag) {
    wire(mainView, allButtonSelector, tag);
    if (!menu) return;
    this->fillSlots(menu->contents(), [&](Slot& slot, const kit::ObjectRef& item) {
        (slot.*SlotKind<Slot>::alone)(recordOf<Slot>(item), mainImageStore, mainView);
    });
}

// These match the extern declarations in the header; a new slot type needs both a SlotKind
// specialisation and a line here.
template class TopItemRowCell<IconButtonView>;
template class TopItemRowCell<StampButtonView>;
template class TopItemRowCell<WallPaperButtonView>;
