#pragma once
// The profile editor's three capture slots, filled from slot 0 without gaps. Each filled slot has
// its picture, the service id of the stored capture it shows (0 for one picked here and not yet
// uploaded) and whether it was picked during the visit, kept together so that closing a gap moves
// an id and a pick with their picture.
#include <cstdint>
#include <memory>
#include <vector>

namespace kit {
class Image;
}

class CaptureSlots final {
public:
    static constexpr int kCount = 3;

    int count() const { return static_cast<int>(slots_.size()); }
    // The first empty slot, or kCount when all are filled.
    int firstEmpty() const { return count(); }
    // Of a filled slot.
    const std::shared_ptr<const kit::Image>& image(int slot) const { return at(slot).image; }
    // 0 for an empty slot.
    std::int64_t id(int slot) const { return slot < count() ? at(slot).id : 0; }
    bool isChanged(int slot) const { return slot < count() && at(slot).changed; }
    bool anyChanged() const;

    // Forgets every picture, id and pick.
    void clear();
    // A stored capture's picture and id in the next slot; nothing when all are filled.
    void appendStored(std::shared_ptr<const kit::Image> image, std::int64_t id);
    // A picture picked for a slot: it replaces the last one when the slot is the last filled one,
    // else it fills the next empty slot. The slot then counts as picked and has no id.
    void pick(int slot, std::shared_ptr<const kit::Image> image);
    // Empties the slot, moving the later ones up; the id the slot had. Nothing for an empty slot.
    std::int64_t remove(int slot);

    // The picked pictures to upload, by slot.
    struct Upload {
        int slot;
        std::shared_ptr<const kit::Image> image;
    };
    std::vector<Upload> uploads() const;
    // The uploaded pictures are at the service now: their slots no longer count as picked.
    void uploaded(const std::vector<Upload>& sent);

private:
    struct Slot {
        std::shared_ptr<const kit::Image> image;
        std::int64_t id = 0;
        bool changed = false;
    };
    const Slot& at(int slot) const { return slots_[static_cast<std::size_t>(slot)]; }

    std::vector<Slot> slots_;
};
