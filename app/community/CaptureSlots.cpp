#include "community/CaptureSlots.h"

#include <algorithm>

#include "ui/Image.h"

bool CaptureSlots::anyChanged() const {
    return std::any_of(changed_.begin(), changed_.begin() + count(), [](bool changed) { return changed; });
}

void CaptureSlots::clear() {
    images_.clear();
    ids_.fill(0);
    changed_.fill(false);
}

void CaptureSlots::appendStored(std::shared_ptr<const kit::Image> image, std::int64_t id) {
    if (count() == kCount) return;
    ids_[count()] = id;
    changed_[count()] = false;
    images_.push_back(std::move(image));
}

void CaptureSlots::pick(int slot, std::shared_ptr<const kit::Image> image) {
    if (slot < 0 || slot >= kCount) return;
    if (slot < count()) {
        if (slot != count() - 1) return;
        images_[slot] = std::move(image);
    } else {
        slot = count();
        images_.push_back(std::move(image));
    }
    ids_[slot] = 0;
    changed_[slot] = true;
}

std::int64_t CaptureSlots::remove(int slot) {
    if (slot < 0 || slot >= count()) return 0;
    const std::int64_t id = ids_[slot];
    images_.erase(images_.begin() + slot);
    std::move(ids_.begin() + slot + 1, ids_.end(), ids_.begin() + slot);
    std::move(changed_.begin() + slot + 1, changed_.end(), changed_.begin() + slot);
    ids_.back() = 0;
    changed_.back() = false;
    return id;
}

std::vector<CaptureSlots::Upload> CaptureSlots::uploads() const {
    std::vector<Upload> due;
    for (int slot = 0; slot < count(); ++slot)
        if (changed_[slot]) due.push_back({slot, images_[slot]});
    return due;
}

void CaptureSlots::uploaded(const std::vector<Upload>& sent) {
    for (int slot = 0; slot < count(); ++slot) {
        const bool wasSent = std::any_of(sent.begin(), sent.end(), [&](const Upload& u) { return u.image == images_[slot]; });
        if (wasSent) changed_[slot] = false;
    }
}
