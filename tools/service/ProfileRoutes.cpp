// The signed-in user's profile and captures: "/my/detail" (the profile with the stored captures),
// "/homeimage/create" (JPEG file parts `homeimage0` to `homeimage2`, each taking its slot: a stored
// capture there is replaced, a slot past the last one is appended; each keeps a PNG thumbnail),
// "/homeimage/delete" (by `target_homeimage_id`, the later captures moving up), and the profile's
// part of "/user/modify" (a replaced or removed profile picture is deleted). A user has at most
// three captures. A guest is refused. Pictures are decoded, drawn and encoded without the write
// lock.
#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Captures.h"
#include "Params.h"
#include "Pictures.h"
#include "ProfileFields.h"
#include "Removal.h"
#include "Route.h"
#include "ServiceWire.h"
#include "Store.h"
#include "ui/Image.h"

namespace service {
namespace {

// Caps the captures a user keeps and, at the route table, the body size of a create.
constexpr int kMostCaptures = 3;
constexpr int kCaptureWidth = 640;
constexpr int kTallestCapture = 1136;
constexpr int kThumbnailWidth = 160;
// 4 MiB per capture file part, checked before any decoding.
constexpr std::size_t kLargestCaptureBytes = 4 << 20;
constexpr int kLargestIconSide = 512;
constexpr std::size_t kLongestIntroduction = 1024;
constexpr std::size_t kLongestURL = 1024;
constexpr const char* kGuestRefusal = "Please log in again.";

// Named after its bytes: a replaced picture's address changes with it.
std::string profilePictureName(long long user, const UploadedPicture& picture) {
    // The user id and a hash of the PNG bytes make the name, so a different picture gets a
    // different name and the same bytes get the same one.
    return "user_icon_" + std::to_string(user) + "_" +
           std::to_string(std::hash<std::string>{}(std::string(picture.png.begin(), picture.png.end()))) + ".png";
}

// Both names come from the home_images row id, so a replacing capture, which gets a new row, gets
// new names.
std::string captureName(long long id) { return "capture_" + std::to_string(id) + ".jpg"; }
std::string captureThumbnailName(long long id) { return "capture_" + std::to_string(id) + "_thumb.png"; }

// Slots 0, 1, 2 in the order the captures had.
void renumberCaptures(Store& store, long long user) {
    // Rewrites the positions as 0, 1, 2 in their current order, with ties broken by the older id,
    // closing any gap a removal or an append left.
    int position = 0;
    for (const auto& row : store.query("SELECT id FROM home_images WHERE user_id = ? ORDER BY position, id", {user}))
        store.execute("UPDATE home_images SET position = ? WHERE id = ?", {position++, row["id"]});
}

Reply myDetail(const WireRequest&, Session& session) {
    // The profile row may be missing, so the query falls back to gender 0, country "0" and empty
    // description and url; follow_num counts whom the user follows and follower_num who follows
    // them.
    if (!session.account) return Reply::failure(kGuestRefusal);
    const long long user = session.account->id;
    const kit::Dict row = session.store.queryRow(
        "SELECT users.name, users.image, COALESCE(profiles.gender_status, 0) AS gender_status,"
        " COALESCE(profiles.country, '0') AS country, COALESCE(profiles.description, '') AS description,"
        " COALESCE(profiles.url, '') AS url,"
        " (SELECT COUNT(*) FROM follows WHERE user_id = users.id) AS follow_num,"
        " (SELECT COUNT(*) FROM follows WHERE follow_id = users.id) AS follower_num"
        " FROM users LEFT JOIN profiles ON profiles.user_id = users.id WHERE users.id = ?",
        {user});
    // A user without a picture gets "" instead of a URL.
    const std::string image = row["image"].stringValue();
    return Reply::success(kit::Dict{{"name", row["name"]},
                                    {"gender_status", row["gender_status"]},
                                    {"country", row["country"]},
                                    {"description", row["description"]},
                                    {"url", row["url"]},
                                    {"image", image.empty() ? "" : session.pictureURL(image)},
                                    {"follow_num", row["follow_num"]},
                                    {"follower_num", row["follower_num"]},
                                    {"is_follow", 0},
                                    {"is_block", 0},
                                    {"homeimages", captureObjects(session, user)}});
}

// A JPEG capture of 640 points' width, at most 1136 high, that decodes.
std::shared_ptr<const kit::Image> checkedCapture(const kit::Data& bytes) {
    // The size cap, then the JPEG start-of-image marker followed by another marker, are checked
    // before the costlier decode.
    if (bytes.size() > kLargestCaptureBytes || bytes.size() < 3 || bytes[0] != 0xFF || bytes[1] != 0xD8 ||
        bytes[2] != 0xFF)
        return nullptr;
    auto image = kit::Image::imageWithData(bytes);
    // The width must be exactly 640; the height may be anything up to 1136.
    if (!image || image->width() != kCaptureWidth || image->height() > kTallestCapture) return nullptr;
    return image;
}

// A capture as it is stored: its pixels alone as JPEG, and its thumbnail.
struct Capture {
    int slot = 0;
    kit::Data jpeg;
    int width = 0;
    int height = 0;
    UploadedPicture thumbnail;
};

// The capture of a file part, made without the store; nothing when it is no capture.
std::optional<Capture> madeCapture(int slot, const kit::Data& bytes) {
    const auto image = checkedCapture(bytes);
    if (!image) return std::nullopt;
    // The height scales by 160/640 with integer division: a 640 x 1136 capture gives 160 x 284.
    // max keeps heights under 4 from giving 0.
    const int thumbnailHeight = std::max(1, image->height() * kThumbnailWidth / kCaptureWidth);
    const auto thumbnail = image->resized(kThumbnailWidth, thumbnailHeight);
    return Capture{slot, pixelsOnly(*image, PictureEncoding::JPEG), image->width(), image->height(),
                   {thumbnail->pngData(), thumbnail->width(), thumbnail->height()}};
}

Reply homeImageCreate(const WireRequest& request, Session& session) {
    if (!session.account) return Reply::failure(kGuestRefusal);
    const long long user = session.account->id;
    // Only parts named homeimage0 to homeimage2 are taken, each paired with the slot its digit
    // names; other parts are ignored.
    std::vector<std::pair<int, const Part*>> parts;
    for (const Part& part : request.files)
        for (int slot = 0; slot < kMostCaptures; ++slot)
            if (part.name == "homeimage" + std::to_string(slot)) parts.emplace_back(slot, &part);
    // With no such part this is a failure reply, not a parameter error.
    if (parts.empty()) return Reply::failure("There is no capture to register.");
    std::vector<Capture> captures;
    const Part* refused = nullptr;
    // Decoding and the thumbnail run without the write lock, and the first part that is no capture
    // stops the loop.
    session.unlocked([&] {
        for (const auto& [slot, part] : parts) {
            auto capture = madeCapture(slot, part->value);
            if (!capture) {
                refused = part;
                return;
            }
            captures.push_back(std::move(*capture));
        }
    });
    // The refused part's name leads the message, as in "homeimage1 is no JPEG capture 640 pixels
    // wide".
    if (refused) throw BadParameter(refused->name + " is no JPEG capture 640 pixels wide");
    // The lock was let go while decoding, so sign-in is checked again before writing.
    if (!session.stillSignedIn()) return Reply::failure(kGuestRefusal);
    // Lower slots go first. With nothing stored, homeimage2 and homeimage0 in that order end at
    // positions 1 and 0: homeimage0 takes slot 0, then homeimage2 finds no capture at offset 2 and
    // is appended. Unsorted, homeimage0 would replace homeimage2.
    std::sort(captures.begin(), captures.end(), [](const Capture& a, const Capture& b) { return a.slot < b.slot; });
    session.store.transaction([&] {
        for (const Capture& capture : captures) {
            // A slot past the stored ones appends: the slots stay filled from 0, three at most.
            const kit::Dict replaced = session.store.queryRow(
                "SELECT id FROM home_images WHERE user_id = ? ORDER BY position, id LIMIT 1 OFFSET ?", {user, capture.slot});
            // The capture now at this offset, if any, is removed before the new one takes its
            // place.
            if (!replaced.empty()) removeCapture(session.store, replaced["id"].integerValue());
            // The row goes in with an empty image first because both picture names are built from
            // the id returned here.
            const auto id = session.store.execute("INSERT INTO home_images (user_id, image, position) VALUES (?, '', ?)",
                                                  {user, capture.slot});
            const std::string name = captureName(id);
            // The JPEG is stored directly with color 0, while the thumbnail goes through
            // addStoredPicture.
            session.store.execute("INSERT OR REPLACE INTO pictures (name, width, height, color, data) VALUES (?, ?, ?, 0, ?)",
                                  {name, capture.width, capture.height, capture.jpeg});
            addStoredPicture(session.store, captureThumbnailName(id), capture.thumbnail);
            session.store.execute("UPDATE home_images SET image = ? WHERE id = ?", {name, id});
            // Renumbering after each capture keeps the OFFSET lookup of the next one counting from
            // a slot 0 that is filled.
            renumberCaptures(session.store, user);
        }
    });
    return Reply::success(kit::Dict{{"homeimages", captureObjects(session, user)}});
}

Reply homeImageDelete(const WireRequest& request, Session& session) {
    if (!session.account) return Reply::failure(kGuestRefusal);
    const long long user = session.account->id;
    // An id that is not this user's gets the same "already deleted" failure as one that is gone.
    const auto id = decimalText(request.params, "target_homeimage_id", kIdRange);
    if (session.store.queryRow("SELECT id FROM home_images WHERE id = ? AND user_id = ?", {id, user}).empty())
        return Reply::failure("This capture has already been deleted.");
    session.store.transaction([&] {
        // Removal and renumbering share one transaction, so deleting slot 0 of three leaves the
        // other two at 0 and 1.
        removeCapture(session.store, id);
        renumberCaptures(session.store, user);
    });
    return Reply::success(kit::Dict{{"homeimages", captureObjects(session, user)}});
}

}  // namespace

// Only "0" or exactly two ASCII capitals pass: "jp", "J" and "00" are refused.
bool isCountry(const std::string& country) {
    return country == "0" ||
           (country.size() == 2 && std::all_of(country.begin(), country.end(), [](char c) { return c >= 'A' && c <= 'Z'; }));
}

Reply modifyProfile(const WireRequest& request, Session& session) {
    if (!session.account) return Reply::failure(kGuestRefusal);
    const long long user = session.account->id;
    // Gender and url are written on every call, unlike name, country and description, which change
    // only when sent.
    const auto gender = decimalText(request.params, "gender_status", kGenders);
    const std::string url = text(request.params, "url", kLongestURL);
    std::optional<std::string> name;
    if (request.params.contains("name")) {
        name = text(request.params, "name", kLongestUserName);
        // A name of only spaces or control bytes is refused, and so is an empty name, since all_of
        // is true on an empty range.
        if (std::all_of(name->begin(), name->end(), [](unsigned char c) { return c <= ' '; }))
            return Reply::failure("Please enter your user name.");
    }
    std::optional<std::string> country;
    if (request.params.contains("country")) {
        country = text(request.params, "country", 2);
        if (!isCountry(*country)) return Reply::failure("Please indicate your country of residence.");
    }
    std::optional<std::string> description;
    if (request.params.contains("description")) description = text(request.params, "description", kLongestIntroduction);
    const auto iconPart = std::find_if(request.files.begin(), request.files.end(),
                                       [](const Part& file) { return file.name == "image"; });
    std::optional<UploadedPicture> icon;
    std::string iconName;
    // The icon is checked and named without the write lock, and sign-in is checked again
    // afterwards.
    if (iconPart != request.files.end()) {
        session.unlocked([&] {
            icon = checkedUpload(iconPart->value, kLargestIconSide, kLargestIconBytes);
            if (icon) iconName = profilePictureName(user, *icon);
        });
        if (!icon) throw BadParameter("image is no PNG picture");
        if (!session.stillSignedIn()) return Reply::failure(kGuestRefusal);
    }
    // image_delete counts only when no new icon came, so a new icon wins over a delete.
    const bool deleteIcon = !icon && flagText(request.params, "image_delete", false);
    session.store.transaction([&] {
        // Makes sure a profile row exists with defaults, so the UPDATEs below have a row to
        // change.
        session.store.execute("INSERT OR IGNORE INTO profiles (user_id, gender_status, country) VALUES (?, 0, '0')", {user});
        session.store.execute("UPDATE profiles SET gender_status = ?, url = ? WHERE user_id = ?", {gender, url, user});
        if (country) session.store.execute("UPDATE profiles SET country = ? WHERE user_id = ?", {*country, user});
        if (description)
            session.store.execute("UPDATE profiles SET description = ? WHERE user_id = ?", {*description, user});
        if (name) session.store.execute("UPDATE users SET name = ? WHERE id = ?", {*name, user});
        // The old picture is removed both when it is replaced and when it is deleted, and before
        // the new one is stored.
        if (icon || deleteIcon) removeProfilePicture(session.store, user);
        if (icon) {
            addStoredPicture(session.store, iconName, *icon);
            session.store.execute("UPDATE users SET image = ? WHERE id = ?", {iconName, user});
        }
    });
    return Reply::success(kit::Dict());
}

void addProfileRoutes(RouteTable& routes) {
    routes["/my/detail"] = myDetail;
    // The body may hold the text fields plus three captures of the largest size.
    routes["/homeimage/create"] = {homeImageCreate, kTextBodyBytes + kMostCaptures * kLargestCaptureBytes};
    routes["/homeimage/delete"] = homeImageDelete;
}

}  // namespace service
