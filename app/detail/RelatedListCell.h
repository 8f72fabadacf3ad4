#pragma once
// A detail screen's row of up to four related items: four grid item views of one kind, tagged
// 4096 to 4099 from left to right, without the grid row's background. Slot i shows item i with the
// int value of index i as its button's tag (the item's place in the screen's related-id list), or
// in the fills without indices with the item's id; slots past the items are hidden, items past
// the fourth are not shown.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>

#include "core/UVRecordList.h"
#include "core/UVReplyList.h"
#include "ui/TableViewCell.h"

class GridItemTarget;
class ImageStore;

template <class ItemView, class Record>
class RelatedListCell : public kit::TableViewCell {
public:
    static constexpr int kFirstSlotTag = 4096;
    static constexpr int kSlots = 4;

    explicit RelatedListCell(std::string reuseIdentifier)
        : kit::TableViewCell(kit::TableViewCellStyle::Default, std::move(reuseIdentifier)) {}

    std::shared_ptr<ItemView> slot(int i) { return std::dynamic_pointer_cast<ItemView>(viewWithTag(kFirstSlotTag + i)); }

protected:
    // The four slots, from the first one's frame, `step` apart; once the cell is shared.
    void makeSlots(kit::Rect firstFrame, double step) {
        for (int i = 0; i < kSlots; ++i) {
            auto slot = ItemView::create(kit::Rect(firstFrame.x() + step * i, firstFrame.y(), firstFrame.width(),
                                                   firstFrame.height()));
            slot->setTag(kFirstSlotTag + i);
            addSubview(slot);
        }
    }

    // Calls fill(view, item, i) for every slot i with entry i of `items`, or nil past them.
    template <class Entry, class Fill>
    void forEachSlot(const UVRecordList<Entry>& items, Fill fill) {
        const std::size_t count = items ? items->size() : 0;
        for (int i = 0; i < kSlots; ++i) {
            const auto at = static_cast<std::size_t>(i);
            if (auto view = slot(i)) fill(*view, at < count ? (*items)[at] : nullptr, i);
        }
    }
    // Each slot's item through the item view's `show`, with the int value of its index (0 past them).
    template <class Show>
    void fillSlots(const UVRecordList<Record>& items, const std::shared_ptr<ImageStore>& mainImageStore,
                   const std::shared_ptr<GridItemTarget>& mainView, const UVReplyList& indices, Show show) {
        forEachSlot(items, [&](ItemView& view, const std::shared_ptr<Record>& item, int i) {
            const auto at = static_cast<std::size_t>(i);
            const int index = indices && at < indices->size() ? static_cast<int>((*indices)[at].integerValue()) : 0;
            (view.*show)(item, mainImageStore, mainView, index);
        });
    }
    // Each slot's item through the item view's `show`, which tags it with the item's id.
    template <class Show>
    void fillSlots(const UVRecordList<Record>& items, const std::shared_ptr<ImageStore>& mainImageStore,
                   const std::shared_ptr<GridItemTarget>& mainView, Show show) {
        forEachSlot(items, [&](ItemView& view, const std::shared_ptr<Record>& item, int) {
            (view.*show)(item, mainImageStore, mainView);
        });
    }
};
