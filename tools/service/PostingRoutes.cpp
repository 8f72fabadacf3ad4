// What the post forms and their pickers ask:
// - "/category/lists", "/wp_category/lists", "/st_category/lists": the kind's categories, and
//   "/color/lists", "/tag/lists" with `mode` "icon", "wp" or "st": the colours and tags, each entry
//   {id, name, count} with the count of the kind's items under it; tags most used first.
// - "/user/show_status": the signed-in user's review status.
// - "/icon/create" (with the picture as a PNG file part "image") and "/icon/modify" (the owner's
//   icons only, `target_icon_id`): name (1 to 20 characters), is_gross and is_open as "0" or "1",
//   and, when sent, description (at most 100 characters), category_id and color_id (decimal text
//   of existing entries) and tags (tag ids as decimal text joined with ","). A value left out of
//   a modify is cleared.
#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

#include "Params.h"
#include "Pictures.h"
#include "Route.h"
#include "Store.h"
#include "ui/TextUnits.h"

namespace service {
namespace {

constexpr Range kIds{1, 2'147'483'647};
constexpr std::size_t kLongestName = 20;         // characters, as the application counts them
constexpr std::size_t kLongestDescription = 100;
constexpr std::size_t kMostTags = 10;             // an edited item may carry more than the form's three
constexpr int kLargestIconSide = 512;
constexpr std::size_t kLargestIconBytes = 2 * 1024 * 1024;

// The content kind of `mode`.
std::string modeKind(const WireRequest& request) {
    std::string mode = text(request.params, "mode", 4);
    if (mode != "icon" && mode != "wp" && mode != "st") throw BadParameter("mode must be icon, wp or st");
    return mode;
}

Reply listReply(std::vector<kit::Dict> rows) {
    kit::Array lists;
    for (const auto& row : rows) lists.push_back(kit::Dict{{"id", row["id"]}, {"name", row["name"]}, {"count", row["count"]}});
    const auto count = static_cast<long long>(lists.size());
    return Reply::success(kit::Dict{{"lists", std::move(lists)}, {"count", count}, {"page", 1}});
}

Route categoryList(const char* kind) {
    return [kind](const WireRequest&, Session& session) {
        return listReply(session.store.query(
            "SELECT c.id, c.name, (SELECT COUNT(*) FROM items i WHERE i.category_id = c.id AND i.kind = c.kind) AS count"
            " FROM categories c WHERE c.kind = ? ORDER BY c.position, c.id",
            {kind}));
    };
}

Reply colorList(const WireRequest& request, Session& session) {
    return listReply(session.store.query(
        "SELECT c.id, c.name, (SELECT COUNT(*) FROM items i WHERE i.color_id = c.id AND i.kind = ?) AS count"
        " FROM colors c ORDER BY c.position, c.id",
        {modeKind(request)}));
}

Reply tagList(const WireRequest& request, Session& session) {
    return listReply(session.store.query(
        "SELECT t.id, t.name, (SELECT COUNT(*) FROM item_tags it JOIN items i ON i.id = it.item_id"
        " WHERE it.tag_id = t.id AND i.kind = ?) AS count FROM tags t ORDER BY count DESC, t.id",
        {modeKind(request)}));
}

Reply userStatus(const WireRequest&, Session& session) {
    if (!session.account) return Reply::failure("Please log in again.");
    return Reply::success(kit::Dict{{"user_status", session.account->status}});
}

// The fields of a create or modify, checked.
struct IconFields {
    std::string name;
    bool isGross = false;
    bool isOpen = false;
    std::string description;
    kit::Value categoryID;  // null when not sent
    kit::Value colorID;
    std::vector<std::int64_t> tags;
};

std::string limitedText(const kit::Dict& params, std::string_view key, std::size_t characters,
                        std::optional<std::string> fallback) {
    std::string value = text(params, key, characters * 4, std::move(fallback));
    if (kit::utf16Length(value) > characters)
        throw BadParameter(std::string(key) + " is longer than " + std::to_string(characters) + " characters");
    return value;
}

kit::Value existingID(Session& session, const kit::Dict& params, std::string_view key, std::string_view sql,
                      const kit::Array& extra = {}) {
    if (params[key].isNull()) return kit::Value();
    const std::int64_t id = decimalText(params, key, kIds);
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
        const std::int64_t id = decimalText(one, "tag", kIds);
        if (session.store.queryRow("SELECT id FROM tags WHERE id = ?", {id}).empty())
            throw BadParameter("tags names no tag " + std::to_string(id));
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
        start = comma + 1;
    }
    if (ids.size() > kMostTags) throw BadParameter("too many tags");
    return ids;
}

IconFields iconFields(const WireRequest& request, Session& session) {
    const kit::Dict& params = request.params;
    IconFields fields;
    fields.name = limitedText(params, "name", kLongestName, std::nullopt);
    if (fields.name.empty()) throw BadParameter("name is empty");
    fields.isGross = flagText(params, "is_gross");
    fields.isOpen = flagText(params, "is_open");
    fields.description = limitedText(params, "description", kLongestDescription, "");
    fields.categoryID = existingID(session, params, "category_id", "SELECT id FROM categories WHERE id = ? AND kind = ?",
                                   {"icon"});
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

void writeDetails(Session& session, std::int64_t id, const IconFields& fields) {
    session.store.execute(
        "INSERT INTO item_details (item_id, description) VALUES (?, ?)"
        " ON CONFLICT (item_id) DO UPDATE SET description = excluded.description",
        {id, fields.description});
    session.store.execute("DELETE FROM item_tags WHERE item_id = ?", {id});
    for (const std::int64_t tag : fields.tags)
        session.store.execute("INSERT INTO item_tags (item_id, tag_id) VALUES (?, ?)", {id, tag});
}

Reply createIcon(const WireRequest& request, Session& session) {
    if (!session.account) return Reply::failure("Please log in again.");
    const IconFields fields = iconFields(request, session);
    const auto part = std::find_if(request.files.begin(), request.files.end(),
                                   [](const Part& file) { return file.name == "image"; });
    if (part == request.files.end()) throw BadParameter("image is missing");
    const auto picture = checkedUpload(part->value, kLargestIconSide, kLargestIconBytes);
    if (!picture) throw BadParameter("image is no PNG picture of at most 512 x 512 pixels");
    session.store.transaction([&] {
        const std::int64_t id = session.store.execute(
            "INSERT INTO items (kind, user_id, name, image, category_id, color_id, is_gross, is_open, created)"
            " VALUES ('icon', ?, ?, '', ?, ?, ?, ?, ?)",
            {session.account->id, fields.name, fields.categoryID, fields.colorID, fields.isGross, fields.isOpen,
             now()});
        const std::string image = "icon_posted_" + std::to_string(id) + ".png";
        addStoredPicture(session.store, image, *picture);
        session.store.execute("UPDATE items SET image = ? WHERE id = ?", {image, id});
        writeDetails(session, id, fields);
    });
    return Reply::success(kit::Dict());
}

Reply modifyIcon(const WireRequest& request, Session& session) {
    if (!session.account) return Reply::failure("Please log in again.");
    const std::int64_t id = decimalText(request.params, "target_icon_id", kIds);
    if (session.store.queryRow("SELECT id FROM items WHERE id = ? AND kind = 'icon' AND user_id = ?",
                               {id, session.account->id})
            .empty())
        return Reply::failure("This icon cannot be edited.");
    const IconFields fields = iconFields(request, session);
    session.store.transaction([&] {
        session.store.execute(
            "UPDATE items SET name = ?, category_id = ?, color_id = ?, is_gross = ?, is_open = ? WHERE id = ?",
            {fields.name, fields.categoryID, fields.colorID, fields.isGross, fields.isOpen, id});
        writeDetails(session, id, fields);
    });
    return Reply::success(kit::Dict());
}

}  // namespace

void addPostingRoutes(RouteTable& routes) {
    routes["/category/lists"] = categoryList("icon");
    routes["/wp_category/lists"] = categoryList("wp");
    routes["/st_category/lists"] = categoryList("st");
    routes["/color/lists"] = colorList;
    routes["/tag/lists"] = tagList;
    routes["/user/show_status"] = userStatus;
    routes["/icon/create"] = createIcon;
    routes["/icon/modify"] = modifyIcon;
}

}  // namespace service
