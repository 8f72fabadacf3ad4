#pragma once
// The service's pictures, served at "/img/<name>". Names are made of letters, digits, '_', '-'
// and '.', never start with '.', and are looked up in the store only, never as files. A generated
// picture (one colour at a size) is drawn the first time it is asked for and kept: as JPEG when
// its name ends in ".jpg", else as PNG. A picture is sent whole with its length unless its
// delivery says otherwise.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "foundation/Value.h"

namespace kit {
class Image;
}  // namespace kit

namespace service {

class Store;

inline constexpr std::string_view kPicturePath = "/img/";

bool isPictureName(std::string_view name);
void addGeneratedPicture(Store& store, std::string_view name, int width, int height, std::uint32_t rgba);
// A picture sent by a user is kept as its pixels alone, encoded again: nothing else the file
// carried (EXIF with a GPS position, text, comments) is stored or served.
enum class PictureEncoding { PNG, JPEG };
kit::Data pixelsOnly(const kit::Image& image, PictureEncoding encoding);

// A picture sent by a user: a PNG of at most `maxSide` pixels a side and `maxBytes` bytes that
// decodes, or nothing (a picture that does not qualify is never stored); `png` is its pixelsOnly().
struct UploadedPicture {
    kit::Data png;
    int width = 0;
    int height = 0;
};
std::optional<UploadedPicture> checkedUpload(const kit::Data& bytes, int maxSide, std::size_t maxBytes);
void addStoredPicture(Store& store, std::string_view name, const UploadedPicture& picture);
// The name of the picture a user posts with an item of `kind` ("icon", "wp", "st"): 128 random
// bits, so that it follows from nothing (not the item's id) and is not guessed; only replies that
// may show the item carry it, as pictures are fetched without a token.
std::string postedPictureName(std::string_view kind);
// Gives each posted picture still stored under the name its item's id made ("<kind>_posted_<id>.png")
// a postedPictureName(), in the pictures, their deliveries and the items that show them.
void renameSequentialPostedPictures(Store& store);
// Stored bytes served under the name as they are (which need not be a picture).
void addRawPicture(Store& store, std::string_view name, const kit::Data& bytes);
// Deletes the picture with the way it is delivered: its address answers 404 from then on.
void removePicture(Store& store, std::string_view name);
// "image/jpeg" for a name ending in ".jpg", else "image/png".
const char* pictureType(std::string_view name);

enum class PictureDelivery { WithLength, Chunked, Slow };
void setPictureDelivery(Store& store, std::string_view name, PictureDelivery delivery);
PictureDelivery pictureDelivery(Store& store, std::string_view name);

// What the store holds of a picture, without its bytes.
struct PictureRecord {
    std::int64_t row = 0;     // changes when the picture is stored again
    std::size_t bytes = 0;    // of its stored or drawn bytes
    bool drawn = false;       // its bytes are stored (a generated one: drawn and kept)
    PictureDelivery delivery = PictureDelivery::WithLength;
};
// The record of the picture of that name; nothing for a bad or unknown name.
std::optional<PictureRecord> pictureRecord(Store& store, std::string_view name);
// Reads `into.size()` bytes from `offset` of the stored bytes of the picture of that name, whose
// record said drawn, in one short read of the store, none of the rest: false, nothing read, when
// it is no longer the picture of that record (removed, stored again, another in its row).
bool readStoredPicture(Store& store, std::string_view name, const PictureRecord& record, std::size_t offset,
                       std::span<std::uint8_t> into);
// What a generated picture is drawn from: its size and colour.
struct PictureSketch {
    int width = 0;
    int height = 0;
    std::uint32_t color = 0;
};
// The sketch of the picture of that name; nothing when there is no such picture.
std::optional<PictureSketch> pictureSketch(Store& store, std::string_view name);
// The bytes of the picture of that name drawn from its sketch, needing no store; empty when it
// cannot be drawn.
kit::Data drawnPicture(const PictureSketch& sketch, std::string_view name);
// Keeps the bytes drawn of a generated picture, unless it was drawn meanwhile.
void keepDrawnPicture(Store& store, std::string_view name, const kit::Data& bytes);

}  // namespace service
