// What the post forms and their pickers ask:
// - "/category/lists", "/wp_category/lists", "/st_category/lists": the kind's categories, and
//   "/color/lists", "/tag/lists" with `mode` "icon", "wp" or "st": the colours and tags, each entry
//   {id, name, count} with the count of the kind's items under it; tags most used first.
// - "/user/show_status": the signed-in user's review status.
// - "/icon/create", "/st/create", "/wp/create" (with the picture as a PNG file part "image": an
//   icon of at most 512 pixels a side, a stamp of 160 x 160, a wallpaper of 640 x 960 or 640 x 1136)
//   and "/icon/modify", "/st/modify", "/wp/modify" (the owner's items only, `target_icon_id`,
//   `target_st_id`, `target_wp_id`): name (1 to 20 characters), is_open and, for icons, is_gross as
//   "0" or "1", and, when sent, description (at most 100 characters), the kind's category
//   (category_id, st_category_id, wp_category_id) and color_id (decimal text of existing entries)
//   and tags (tag ids as decimal text joined with ","). A value left out of a modify is cleared.
//   The picture is checked without the write lock and kept under a postedPictureName(). A new
//   item is in no review: is_open alone says whether it is public. An item in review (only the
//   sample data's, as this service has no reviewer) stays in it whatever its owner's is_open,
//   which is kept for after it (ItemAccess.h).
// - "/tag/add" (`name`, 1 to 30 characters; a name that exists is refused) and "/tag/search"
//   (`keyword`, `page`): the tags whose names hold the keyword, the exact name first.
#include <algorithm>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "Params.h"
#include "Pictures.h"
#include "Route.h"
#include "Store.h"

namespace service {
namespace {

constexpr std::size_t kLongestItemName = 20;         // characters, as the application counts them
constexpr std::size_t kLongestDescription = 100;
constexpr std::size_t kMostTags = 10;             // an edited item may carry more than the form's three
constexpr std::size_t kLongestTagName = 30;
constexpr std::size_t kTagsPerPage = 30;

// What the create and modify of one kind read and check.
struct PostKind {
    const char* kind;         // of the items table
    const char* targetKey;    // the edited item's id in a modify
    const char* categoryKey;
    const char* refusedEdit;  // the message for an item that is not the user's
    bool hasGloss;
    int largestSide;          // of the picture, read from its header before decoding
    std::size_t largestBytes;
    bool (*fits)(int width, int height);
    const char* sizeText;
};

const PostKind kIconKind{"icon", "target_icon_id", "category_id", "This icon cannot be edited.", true, 512,
                         2 * 1024 * 1024, [](int, int) { return true; }, "of at most 512 x 512 pixels"};
const PostKind kStampKind{"st", "target_st_id", "st_category_id", "This stamp cannot be edited.", false, 160,
                          2 * 1024 * 1024, [](int width, int height) { return width == 160 && height == 160; },
                          "of 160 x 160 pixels"};
const PostKind kWallpaperKind{
    "wp", "target_wp_id", "wp_category_id", "This wallpaper cannot be edited.", false, 1136, 4 * 1024 * 1024,
    [](int width, int height) { return width == 640 && (height == 960 || height == 1136); },
    "of 640 x 960 or 640 x 1136 pixels"};

// The column of colours and tags that counts the items of `mode`'s kind.
const char* modeCount(const WireRequest& request) {
    const std::string mode = text(request.params, "mode", 4);
    if (mode == "icon") return "icon_count";
    if (mode == "wp") return "wp_count";
    if (mode == "st") return "st_count";
    throw BadParameter("mode must be icon, wp or st");
}

Reply listReply(std::vector<kit::Dict> rows) {
    kit::Array lists;
    for (const auto& row : rows) lists.push_back(kit::Dict{{"id", row["id"]}, {"name", row["name"]}, {"count", row["count"]}});
    const auto count = static_cast<long long>(lists.size());
    return Reply::success(kit::Dict{{"lists", std::move(lists)}, {"count", count}, {"page", 1}});
}

// The counts are kept as items change (StoreMigration.cpp): a list costs what it lists.
Route categoryList(const char* kind) {
    return [kind](const WireRequest&, Session& session) {
        return listReply(session.store.query(
            "SELECT id, name, item_count AS count FROM categories WHERE kind = ? ORDER BY position, id", {kind}));
    };
}

Reply colorList(const WireRequest& request, Session& session) {
    return listReply(session.store.query(std::string("SELECT id, name, ") + modeCount(request) +
                                         " AS count FROM colors ORDER BY position, id"));
}

Reply tagList(const WireRequest& request, Session& session) {
    return listReply(session.store.query(std::string("SELECT id, name, ") + modeCount(request) +
                                         " AS count FROM tags ORDER BY count DESC, id"));
}

Reply userStatus(const WireRequest&, Session& session) {
    if (!session.account) return Reply::failure("Please log in again.");
    return Reply::success(kit::Dict{{"user_status", session.account->status}});
}

// The fields of a create or modify, checked.
struct ItemFields {
    std::string name;
    bool isGross = false;
    bool isOpen = false;
    std::string description;
    kit::Value categoryID;  // null when not sent
    kit::Value colorID;
    std::vector<std::int64_t> tags;
};

kit::Value existingID(Session& session, const kit::Dict& params, std::string_view key, std::string_view sql,
                      const kit::Array& extra = {}) {
    if (params[key].isNull()) return kit::Value();
    const std::int64_t id = decimalText(params, key, kIdRange);
    kit::Array bound{id};
    bound.insert(bound.end(), extra.begin(), extra.end());
    if (session.store.queryRow(sql, bound).empty()) throw BadParameter(std::string(key) + " names no entry");
    return id;
}

std::vector<std::int64_t> tagIDs(Session& session, const kit::Dict& params) {
    std::vector<std::int64_t> ids;
    if (params["tags"].isNull()) return ids;
    const std::string list = text(params, "tags", kMostTags * 11);
    std::size_t start = 0;
    while (start <= list.size()) {
        const std::size_t comma = std::min(list.find(',', start), list.size());
        const kit::Dict one{{"tag", list.substr(start, comma - start)}};
        const std::int64_t id = decimalText(one, "tag", kIdRange);
        if (session.store.queryRow("SELECT id FROM tags WHERE id = ?", {id}).empty())
            throw BadParameter("tags names no tag " + std::to_string(id));
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
        start = comma + 1;
    }
    if (ids.size() > kMostTags) throw BadParameter("too many tags");
    return ids;
}

ItemFields itemFields(const PostKind& kind, const WireRequest& request, Session& session) {
    const kit::Dict& params = request.params;
    ItemFields fields;
    fields.name = text(params, "name", kLongestItemName);
    if (fields.name.empty()) throw BadParameter("name is empty");
    fields.isGross = kind.hasGloss && flagText(params, "is_gross");
    fields.isOpen = flagText(params, "is_open");
    fields.description = text(params, "description", kLongestDescription, "");
    fields.categoryID = existingID(session, params, kind.categoryKey,
                                   "SELECT id FROM categories WHERE id = ? AND kind = ?", {kind.kind});
    fields.colorID = existingID(session, params, "color_id", "SELECT id FROM colors WHERE id = ?");
    fields.tags = tagIDs(session, params);
    return fields;
}

std::string now() {
    const std::time_t when = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&when, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts);
    return text;
}

void writeDetails(Session& session, std::int64_t id, const ItemFields& fields) {
    session.store.execute(
        "INSERT INTO item_details (item_id, description) VALUES (?, ?)"
        " ON CONFLICT (item_id) DO UPDATE SET description = excluded.description",
        {id, fields.description});
    session.store.execute("DELETE FROM item_tags WHERE item_id = ?", {id});
    for (const std::int64_t tag : fields.tags)
        session.store.execute("INSERT INTO item_tags (item_id, tag_id) VALUES (?, ?)", {id, tag});
}

Route createItem(const PostKind& kind) {
    return [&kind](const WireRequest& request, Session& session) {
        if (!session.account) return Reply::failure("Please log in again.");
        const ItemFields fields = itemFields(kind, request, session);
        const auto part = std::find_if(request.files.begin(), request.files.end(),
                                       [](const Part& file) { return file.name == "image"; });
        if (part == request.files.end()) throw BadParameter("image is missing");
        std::optional<UploadedPicture> picture;
        session.unlocked([&] { picture = checkedUpload(part->value, kind.largestSide, kind.largestBytes); });
        if (!picture || !kind.fits(picture->width, picture->height))
            throw BadParameter(std::string("image is no PNG picture ") + kind.sizeText);
        // The choices checked above stay (categories, colours and tags are never removed).
        if (!session.stillSignedIn()) return Reply::failure("Please log in again.");
        session.store.transaction([&] {
            const std::string image = postedPictureName(kind.kind);
            addStoredPicture(session.store, image, *picture);
            const std::int64_t id = session.store.execute(
                "INSERT INTO items (kind, user_id, name, image, full_image, category_id, color_id, is_gross, height,"
                " is_open, created) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                {kind.kind, session.account->id, fields.name, image, image, fields.categoryID, fields.colorID,
                 fields.isGross, picture->height, fields.isOpen, now()});
            writeDetails(session, id, fields);
        });
        return Reply::success(kit::Dict());
    };
}

Route modifyItem(const PostKind& kind) {
    return [&kind](const WireRequest& request, Session& session) {
        if (!session.account) return Reply::failure("Please log in again.");
        const std::int64_t id = decimalText(request.params, kind.targetKey, kIdRange);
        if (session.store.queryRow("SELECT id FROM items WHERE id = ? AND kind = ? AND user_id = ?",
                                   {id, kind.kind, session.account->id})
                .empty())
            return Reply::failure(kind.refusedEdit);
        const ItemFields fields = itemFields(kind, request, session);
        session.store.transaction([&] {
            session.store.execute(
                "UPDATE items SET name = ?, category_id = ?, color_id = ?, is_gross = ?, is_open = ? WHERE id = ?",
                {fields.name, fields.categoryID, fields.colorID, fields.isGross, fields.isOpen, id});
            writeDetails(session, id, fields);
        });
        return Reply::success(kit::Dict());
    };
}

Reply addTag(const WireRequest& request, Session& session) {
    if (!session.account) return Reply::failure("Please log in again.");
    const std::string name = text(request.params, "name", kLongestTagName);
    if (name.empty()) throw BadParameter("name is empty");
    if (!session.store.queryRow("SELECT id FROM tags WHERE name = ?", {name}).empty())
        return Reply::failure("This tag already exists.");
    const std::int64_t id = session.store.execute("INSERT INTO tags (name) VALUES (?)", {name});
    return Reply::success(kit::Dict{{"id", id}, {"name", name}});
}

// Tags whose names hold the keyword (compared exactly, no wildcards), the exact name first.
Reply searchTags(const WireRequest& request, Session& session) {
    const std::string keyword = text(request.params, "keyword", kLongestTagName);
    const std::int64_t page = decimalText(request.params, "page", Range{1, 100'000});
    kit::Array tags;
    for (const auto& row : session.store.query(
             "SELECT id, name FROM tags WHERE instr(name, ?) > 0 ORDER BY name <> ?, id LIMIT ? OFFSET ?",
             {keyword, keyword, static_cast<std::int64_t>(kTagsPerPage), (page - 1) * kTagsPerPage}))
        tags.push_back(kit::Dict{{"id", row["id"]}, {"name", row["name"]}});
    return Reply::success(kit::Dict{{"tags", std::move(tags)}, {"page", page}});
}

}  // namespace

void addPostingRoutes(RouteTable& routes) {
    routes["/category/lists"] = categoryList("icon");
    routes["/wp_category/lists"] = categoryList("wp");
    routes["/st_category/lists"] = categoryList("st");
    routes["/color/lists"] = colorList;
    routes["/tag/lists"] = tagList;
    routes["/user/show_status"] = userStatus;
    routes["/icon/create"] = {createItem(kIconKind), kTextBodyBytes + kIconKind.largestBytes};
    routes["/icon/modify"] = modifyItem(kIconKind);
    routes["/st/create"] = {createItem(kStampKind), kTextBodyBytes + kStampKind.largestBytes};
    routes["/st/modify"] = modifyItem(kStampKind);
    routes["/wp/create"] = {createItem(kWallpaperKind), kTextBodyBytes + kWallpaperKind.largestBytes};
    routes["/wp/modify"] = modifyItem(kWallpaperKind);
    routes["/tag/add"] = addTag;
    routes["/tag/search"] = searchTags;
}

}  // namespace service
