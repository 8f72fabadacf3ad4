/*
 * Keeps the slots in a vector that grows only at its end and closes gaps on removal, so the filled
 * slots are always 0..count()-1. A stored capture enters through appendStored with a fresh key
 * taken from lastKey_, which arrived clears. pick marks a slot as changed, uploads lists the
 * changed slots, and uploaded clears them by matching images.
 */
#include "community/CaptureSlots.h"

#include <algorithm>

#include "ui/Image.h"

bool CaptureSlots::anyChanged() const {
    return std::any_of(slots_.begin(), slots_.end(), [](const Slot& slot) { return slot.changed; });
}

void CaptureSlots::clear() { slots_.clear(); }

std::uint64_t CaptureSlots::appendStored(std::int64_t id) {
    // Keys start at 1 and only grow, so 0 never names a waiting slot.
    if (count() == kCount) return 0;
    slots_.push_back({nullptr, id, false, ++lastKey_});
    return lastKey_;
}

int CaptureSlots::slotAwaiting(std::uint64_t key) const {
    // Key 0 means nothing is awaited, never a slot.
    if (key == 0) return -1;
    const auto found = std::find_if(slots_.begin(), slots_.end(), [key](const Slot& slot) { return slot.key == key; });
    return found == slots_.end() ? -1 : static_cast<int>(found - slots_.begin());
}

void CaptureSlots::arrived(int slot, std::shared_ptr<const kit::Image> image) {
    if (slot < 0 || slot >= count()) return;
    slots_[static_cast<std::size_t>(slot)].image = std::move(image);
    slots_[static_cast<std::size_t>(slot)].key = 0;
}

void CaptureSlots::pick(int slot, std::shared_ptr<const kit::Image> image) {
    // With one slot filled, a pick for slot 2 is ignored: only filled slots or the first empty one
    // accept a pick.
    if (slot < 0 || slot >= kCount) return;
    if (slot < count()) {
        Slot& replaced = slots_[static_cast<std::size_t>(slot)];
        replaced = {std::move(image), replaced.id, true, 0};
    } else if (slot == count()) {
        slots_.push_back({std::move(image), 0, true, 0});
    }
}

std::int64_t CaptureSlots::remove(int slot) {
    if (slot < 0 || slot >= count()) return 0;
    const std::int64_t id = at(slot).id;
    slots_.erase(slots_.begin() + slot);
    return id;
}

std::vector<CaptureSlots::Upload> CaptureSlots::uploads() const {
    std::vector<Upload> due;
    for (int slot = 0; slot < count(); ++slot)
        if (at(slot).changed) due.push_back({slot, at(slot).image});
    return due;
}

void CaptureSlots::uploaded(const std::vector<Upload>& sent) {
    for (Slot& slot : slots_) {
        // Slots are matched by image pointer, so a slot that moved after uploads() still clears.
        const bool wasSent = std::any_of(sent.begin(), sent.end(), [&](const Upload& u) { return u.image == slot.image; });
        if (wasSent) slot.changed = false;
    }
}
