#include "community/CaptureSlots.h"

#include <algorithm>

#include "ui/Image.h"

bool CaptureSlots::anyChanged() const {
    return std::any_of(slots_.begin(), slots_.end(), [](const Slot& slot) { return slot.changed; });
}

void CaptureSlots::clear() { slots_.clear(); }

void CaptureSlots::appendStored(std::shared_ptr<const kit::Image> image, std::int64_t id) {
    if (count() == kCount) return;
    slots_.push_back({std::move(image), id, false});
}

void CaptureSlots::pick(int slot, std::shared_ptr<const kit::Image> image) {
    if (slot < 0 || slot >= kCount) return;
    if (slot >= count())
        slots_.push_back({std::move(image), 0, true});
    else if (slot == count() - 1)
        slots_.back() = {std::move(image), 0, true};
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
        const bool wasSent = std::any_of(sent.begin(), sent.end(), [&](const Upload& u) { return u.image == slot.image; });
        if (wasSent) slot.changed = false;
    }
}
