/*
 * Keeps the service's pictures in the pictures table: one row per name, holding width, height,
 * colour and a data blob that stays NULL until a generated picture is drawn, plus an optional
 * picture_deliveries row that says how it is sent. Uploads are checked from their PNG header
 * before decoding and are stored encoded again. Generated pictures are read as a sketch, drawn
 * away from the store, and kept only if they are still undrawn. pictureRecord() reads a row and
 * its size without the bytes, and readStoredPicture() then reads pieces of the blob while checking
 * that the same row still holds that name.
 */
#include "Pictures.h"

#include <algorithm>
#include <cctype>
#include <iterator>

#include "RandomText.h"
#include "Store.h"
#include "ui/Image.h"

namespace service {

bool isPictureName(std::string_view name) {
    // A leading '.' is refused, so no name is "." or ".."; with the character set below, no name
    // can hold '/'.
    if (name.empty() || name.size() > 128 || name.front() == '.') return false;
    return std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '_' || c == '-' || c == '.';
    });
}

void addGeneratedPicture(Store& store, std::string_view name, int width, int height, std::uint32_t rgba) {
    // A NULL data marks the picture as not drawn yet; pictureRecord() reports it undrawn, and
    // keepDrawnPicture() fills it in later.
    store.execute("INSERT OR REPLACE INTO pictures (name, width, height, color, data) VALUES (?, ?, ?, ?, NULL)",
                  {name, width, height, static_cast<long long>(rgba)});
}

namespace {

constexpr unsigned char kPNGSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

std::uint32_t bigEndian(const kit::Data& bytes, std::size_t at) {
    // Positions at through at + 3 must lie within bytes; checkedUpload's 24-byte minimum covers
    // the reads at 16 and 20.
    return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 | std::uint32_t{bytes[at + 2]} << 8 |
           std::uint32_t{bytes[at + 3]};
}

}  // namespace

kit::Data pixelsOnly(const kit::Image& image, PictureEncoding encoding) {
    constexpr double kJPEGQuality = 0.92;  // no visible loss on a screen's capture
    return encoding == PictureEncoding::JPEG ? image.jpegData(kJPEGQuality) : image.pngData();
}

std::optional<UploadedPicture> checkedUpload(const kit::Data& bytes, int maxSide, std::size_t maxBytes) {
    // The size is read from the header first, so an oversized picture is never decoded.
    if (bytes.size() > maxBytes || bytes.size() < 24 || !std::equal(std::begin(kPNGSignature), std::end(kPNGSignature),
                                                                     bytes.begin()))
        return std::nullopt;
    // A PNG opens with its 8-byte signature and then the IHDR chunk's length and type, so the
    // width sits at bytes 16–19 and the height at bytes 20–23.
    const std::uint32_t width = bigEndian(bytes, 16);
    const std::uint32_t height = bigEndian(bytes, 20);
    const auto side = static_cast<std::uint32_t>(maxSide);
    if (width == 0 || height == 0 || width > side || height > side) return std::nullopt;
    auto image = kit::Image::imageWithData(bytes);
    // The decoded size must match the header, so a file whose header understates its pixels is
    // refused.
    if (!image || image->width() != static_cast<int>(width) || image->height() != static_cast<int>(height))
        return std::nullopt;
    return UploadedPicture{pixelsOnly(*image, PictureEncoding::PNG), static_cast<int>(width), static_cast<int>(height)};
}

void addStoredPicture(Store& store, std::string_view name, const UploadedPicture& picture) {
    store.execute("INSERT OR REPLACE INTO pictures (name, width, height, color, data) VALUES (?, ?, ?, 0, ?)",
                  {name, picture.width, picture.height, picture.png});
}

std::string postedPictureName(std::string_view kind) {
    return std::string(kind) + "_posted_" + randomHex(16) + ".png";
}

void renameSequentialPostedPictures(Store& store) {
    for (const auto& item : store.query(
             "SELECT id, kind, image FROM items WHERE image = kind || '_posted_' || id || '.png'")) {
        const kit::Value old = item["image"];
        const std::string name = postedPictureName(item["kind"].stringValue());
        store.execute("UPDATE pictures SET name = ? WHERE name = ?", {name, old});
        store.execute("UPDATE picture_deliveries SET name = ? WHERE name = ?", {name, old});
        // The same old name may stand in image, full_image or both; iif replaces only the column
        // that holds it.
        store.execute("UPDATE items SET image = iif(image = ?1, ?2, image), full_image = iif(full_image = ?1, ?2, full_image)"
                      " WHERE image = ?1 OR full_image = ?1",
                      {old, name});
    }
}

void addRawPicture(Store& store, std::string_view name, const kit::Data& bytes) {
    store.execute("INSERT OR REPLACE INTO pictures (name, width, height, color, data) VALUES (?, 0, 0, 0, ?)",
                  {name, bytes});
}

void removePicture(Store& store, std::string_view name) {
    store.execute("DELETE FROM pictures WHERE name = ?", {name});
    store.execute("DELETE FROM picture_deliveries WHERE name = ?", {name});
}

const char* pictureType(std::string_view name) { return name.ends_with(".jpg") ? "image/jpeg" : "image/png"; }

void setPictureDelivery(Store& store, std::string_view name, PictureDelivery delivery) {
    store.execute("INSERT OR REPLACE INTO picture_deliveries (name, delivery) VALUES (?, ?)",
                  {name, delivery == PictureDelivery::Chunked ? "chunked" : delivery == PictureDelivery::Slow ? "slow"
                                                                                                                : "length"});
}

namespace {

PictureDelivery deliveryNamed(const std::string& delivery) {
    if (delivery == "chunked") return PictureDelivery::Chunked;
    if (delivery == "slow") return PictureDelivery::Slow;
    // Any other text falls back to WithLength.
    return PictureDelivery::WithLength;
}

}  // namespace

PictureDelivery pictureDelivery(Store& store, std::string_view name) {
    return deliveryNamed(
        store.queryRow("SELECT delivery FROM picture_deliveries WHERE name = ?", {name})["delivery"].stringValue());
}

std::optional<PictureRecord> pictureRecord(Store& store, std::string_view name) {
    if (!isPictureName(name)) return std::nullopt;
    // length() reads no more of a blob than its size (null for none); any other use of the column
    // would read the blob whole.
    const kit::Dict row = store.queryRow(
        "SELECT pictures.rowid AS row, length(data) AS bytes, delivery"
        " FROM pictures LEFT JOIN picture_deliveries USING (name) WHERE name = ?",
        {name});
    // The LEFT JOIN keeps a picture that has no delivery row; no row here means the name is
    // unknown.
    if (row.empty()) return std::nullopt;
    // drawn follows whether the length is NULL, that is, whether the blob has been drawn or stored
    // yet.
    return PictureRecord{row["row"].integerValue(), static_cast<std::size_t>(row["bytes"].integerValue()),
                         !row["bytes"].isNull(), deliveryNamed(row["delivery"].stringValue())};
}

bool readStoredPicture(Store& store, std::string_view name, const PictureRecord& record, std::size_t offset,
                       std::span<std::uint8_t> into) {
    bool same = false;
    store.readTogether([&] {
        // The check that this rowid still holds this name and the blob read run in one
        // readTogether() call, so a picture replaced or renamed between records yields false
        // instead of bytes from another row.
        same = !store.queryRow("SELECT 1 AS kept FROM pictures WHERE rowid = ? AND name = ?", {record.row, name}).empty() &&
               store.readBlob("pictures", "data", record.row, record.bytes, offset, into);
    });
    return same;
}

std::optional<PictureSketch> pictureSketch(Store& store, std::string_view name) {
    const kit::Dict row = store.queryRow("SELECT width, height, color FROM pictures WHERE name = ?", {name});
    if (row.empty()) return std::nullopt;
    return PictureSketch{row["width"].intValue(), row["height"].intValue(),
                         static_cast<std::uint32_t>(row["color"].integerValue())};
}

kit::Data drawnPicture(const PictureSketch& sketch, std::string_view name) {
    // A sketch with a size that cannot be drawn gives no image and then empty bytes, which
    // PictureServing::find() treats as no picture.
    auto image = kit::Image::filled(sketch.width, sketch.height, sketch.color);
    if (!image) return {};
    // This uses the same ".jpg" test as pictureType(), so the stored bytes agree with the type
    // they are served under.
    return name.ends_with(".jpg") ? image->jpegData(0.9) : image->pngData(kit::Image::PNGEncoding::Fast);
}

void keepDrawnPicture(Store& store, std::string_view name, const kit::Data& bytes) {
    // data IS NULL makes a second drawing do nothing, so the first one kept stays, and a picture
    // removed meanwhile is not brought back.
    store.execute("UPDATE pictures SET data = ? WHERE name = ? AND data IS NULL", {bytes, name});
}

}  // namespace service
