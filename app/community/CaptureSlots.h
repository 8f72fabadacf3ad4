#pragma once
// The profile editor's three capture slots, filled from slot 0 without gaps, each at the stored
// position of its capture. Each filled slot has its picture, the service id of the stored capture
// it stands for (0 for one picked here into a free slot) and whether it was picked during the
// visit, kept together so that closing a gap moves an id and a pick with their picture. A stored
// capture keeps its slot whatever its thumbnail does: the slot waits for it under a key of its own,
// so that a picture arriving late lands on the slot that carries it wherever that is, and a slot
// whose thumbnail cannot be had stays without a picture, to be deleted or picked over.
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
    // Of a filled slot; none while its thumbnail is awaited or when it could not be had.
    const std::shared_ptr<const kit::Image>& image(int slot) const { return at(slot).image; }
    bool isAwaited(int slot) const { return slot < count() && at(slot).key != 0; }
    // A stored capture whose thumbnail could not be had.
    bool lacksPicture(int slot) const { return slot < count() && at(slot).key == 0 && !at(slot).image; }
    // 0 for an empty slot.
    std::int64_t id(int slot) const { return slot < count() ? at(slot).id : 0; }
    bool isChanged(int slot) const { return slot < count() && at(slot).changed; }
    bool anyChanged() const;

    // Forgets every picture, id and pick.
    void clear();
    // A stored capture's id in the next slot, awaiting its thumbnail; the key it awaits it under, or
    // 0 when all slots are filled.
    std::uint64_t appendStored(std::int64_t id);
    // The slot awaiting under `key`, or -1 when none does (it was emptied or picked over).
    int slotAwaiting(std::uint64_t key) const;
    // The awaited thumbnail of a slot, or none when it cannot be had: the slot keeps its capture.
    void arrived(int slot, std::shared_ptr<const kit::Image> image);
    // A picture picked for a filled slot takes its place there, the slot still standing for the
    // stored capture it replaces; one for the first empty slot fills it. The slot then counts as
    // picked.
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
        std::uint64_t key = 0;  // while the thumbnail is awaited
    };
    const Slot& at(int slot) const { return slots_[static_cast<std::size_t>(slot)]; }

    std::vector<Slot> slots_;
    std::uint64_t lastKey_ = 0;
};
