#include "PictureServing.h"

#include <iterator>
#include <utility>

#include "Store.h"
#include "StoreAccess.h"
#include "foundation/FileIO.h"

namespace service {

std::shared_ptr<const kit::Data> PictureServing::SharedCopies::get(
    const std::string& key, const std::function<std::optional<kit::Data>()>& load) {
    std::lock_guard lock(mutex_);  // one load at a time: two asking at once share it
    if (auto held = copies_[key].lock()) return held;
    // Keys of copies no longer held go as others come.
    std::erase_if(copies_, [](const auto& entry) { return entry.second.expired(); });
    auto loaded = load();
    if (!loaded) return nullptr;
    auto copy = std::make_shared<const kit::Data>(std::move(*loaded));
    copies_[key] = copy;
    return copy;
}

PictureServing::PictureServing(StoreAccess& data, std::map<std::string, std::filesystem::path> files)
    : data_(data), files_(std::move(files)) {}

std::optional<PictureServing::Picture> PictureServing::find(const std::string& name) {
    if (const auto file = files_.find(name); file != files_.end()) {
        auto bytes = fileCopies_.get(name, [&] { return kit::files::read(file->second); });
        if (!bytes) return std::nullopt;
        return Picture{std::move(bytes), PictureDelivery::WithLength};
    }
    if (auto picture = stored(name)) return picture;
    // None stored: a generated picture not drawn yet, or no such picture.
    kit::Data drawn;
    {
        const auto reading = data_.read();
        drawn = drawnPicture(reading.store(), name);
    }
    if (drawn.empty()) return std::nullopt;
    {
        const auto writing = data_.write();
        keepDrawnPicture(writing.store(), name, drawn);  // unless drawn meanwhile
    }
    return stored(name);
}

// A picture with its bytes in the store; none when it has none (yet).
std::optional<PictureServing::Picture> PictureServing::stored(const std::string& name) {
    const auto reading = data_.read();
    const auto record = pictureRecord(reading.store(), name);
    if (!record || !record->drawn) return std::nullopt;
    // A picture stored again under its name is another copy.
    const std::string key = name + '\n' + std::to_string(record->row) + '\n' + std::to_string(record->bytes);
    auto bytes = storedCopies_.get(key, [&] { return std::optional(storedPictureBytes(reading.store(), name)); });
    return Picture{std::move(bytes), record->delivery};
}

}  // namespace service
