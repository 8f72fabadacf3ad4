#include "PictureServing.h"

#include <utility>

#include "PictureBodies.h"
#include "Store.h"
#include "StoreAccess.h"

namespace service {

PictureServing::PictureServing(StoreAccess& data, std::map<std::string, std::filesystem::path> files,
                               std::function<void(const std::string& name)> loadingCopy)
    : data_(data), files_(std::move(files)), loadingCopy_(std::move(loadingCopy)) {}

std::optional<PictureServing::Picture> PictureServing::find(const std::string& name) {
    if (const auto file = files_.find(name); file != files_.end()) {
        auto body = pictureFileBody(file->second);
        if (!body) return std::nullopt;
        return Picture{std::move(body), PictureDelivery::WithLength};
    }
    if (auto picture = stored(name)) return picture;
    // None stored: a generated picture not drawn yet, or no such picture. It is drawn holding
    // nothing, so that no write waits on the drawing.
    std::optional<PictureSketch> sketch;
    {
        const auto reading = data_.read();
        sketch = pictureSketch(reading.store(), name);
    }
    if (!sketch) return std::nullopt;
    const kit::Data drawn = drawnPicture(*sketch, name);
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
    if (record->bytes > kLargestCopied) return Picture{storedPictureBody(data_, name, *record), record->delivery};
    // A picture stored again under its name is another copy.
    const std::string key = name + '\n' + std::to_string(record->row) + '\n' + std::to_string(record->bytes);
    auto copy = copies_.find(key);
    if (!copy) {
        if (loadingCopy_) loadingCopy_(name);
        kit::Data bytes(record->bytes);
        // Under the data held shared, nothing the service writes comes between the record and its bytes.
        if (!readStoredPicture(reading.store(), name, *record, 0, bytes)) return std::nullopt;
        copy = copies_.keep(key, std::move(bytes));
    }
    const BodyPiece bytes(copy->data(), copy->size());
    return Picture{heldBody(bytes, std::move(copy)), record->delivery};
}

}  // namespace service
