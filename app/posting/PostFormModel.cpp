/*
 * Holds the form's rules apart from its views. It checks input limits in UTF-16 units, takes chip
 * widths and tag-area heights from fixed tables, and keeps the chosen-tag list with duplicate and
 * count guards. Create and modify both start from commonParameters; create adds the picture and
 * modify adds the target id, each under the kind's key. kind_ is a reference, so the PostFormKind
 * must outlive the model.
 */
#include "posting/PostFormModel.h"

#include <algorithm>

#include "core/UVTag.h"
#include "ui/Image.h"

// Builds the text as it would be after the edit and counts UTF-16 units, so a character outside
// the Basic Multilingual Plane counts as two. For example, 19 units plus a two-unit insertion
// comes to 21 and is refused.
bool PostFormModel::acceptsEdit(std::string_view text, kit::TextRange range, std::string_view replacement,
                                std::size_t limit) {
    return kit::utf16Length(kit::replacingRange(text, range, replacement)) <= limit;
}

// Examples: a 6-character category name in another language gives 11*6+87 = 153, and in English
// 120. A 12-character English tag gives 8*12+30 = 126. Past 15 characters, category and colour
// chips are always 245 wide.
double PostFormModel::chipWidth(std::size_t length, bool english, bool tagChip) {
    const double n = static_cast<double>(length);
    const double narrowest = tagChip ? 110 : 120;
    const double base = tagChip ? 77 : 87;  // of 11 n + base, other languages, 4 to 10 characters
    if (length <= 3) return narrowest;
    if (length <= 10) return english ? narrowest : 11 * n + base;
    if (length <= 15) return english ? 8 * n + (tagChip ? 30 : 40) : (tagChip ? 230 : 245);
    if (tagChip) return english ? 8 * n + 30 : 230;
    return 245;
}

// Any count above two gets 122, the height for kMostTags. One tag gets 42, which is less than the
// 44 for none.
double PostFormModel::tagAreaHeight(std::size_t tags) {
    switch (tags) {
    case 0: return 44;
    case 1: return 42;
    case 2: return 80;
    default: return 122;
    }
}

void PostFormModel::setListOfSelectedTags(std::shared_ptr<UVTagList> tags) {
    // A null list is replaced by a new empty one, so tags_ is never null and the other methods
    // dereference it without checking.
    tags_ = tags ? std::move(tags) : std::make_shared<UVTagList>();
}

bool PostFormModel::addTag(const std::shared_ptr<UVTag>& tag) {
    // A null tag or an already chosen tag_id returns true with no change; only the three-tag cap
    // returns false.
    if (!tag) return true;
    if (std::any_of(tags_->begin(), tags_->end(), [&](const auto& chosen) { return chosen->tag_id() == tag->tag_id(); }))
        return true;
    if (tags_->size() >= kMostTags) return false;
    tags_->push_back(tag);
    return true;
}

void PostFormModel::removeTag(std::size_t index) {
    if (index < tags_->size()) tags_->erase(tags_->begin() + static_cast<std::ptrdiff_t>(index));
}

// is_open is always sent, is_gross only for kinds with gloss, and the rest only when set. Category
// and colour are sent as the stored text under the kind's category key and under color_id.
kit::Dict PostFormModel::commonParameters(const std::string& name, const std::string& explanation) const {
    kit::Dict params{{"name", name}, {"is_open", is_open}};
    if (kind_.hasGloss) params.set("is_gross", is_gross);
    if (!explanation.empty()) params.set("description", explanation);
    if (const kit::Value& category = selectedCategory_Color["category"]; !category.isNull())
        params.set(kind_.categoryKey, category.stringValue());
    if (const kit::Value& color = selectedCategory_Color["color"]; !color.isNull())
        params.set("color_id", color.stringValue());
    if (!tags_->empty()) {
        std::string ids;
        // Tag ids are joined with commas and no spaces, so ids 5, 12 and 40 give "5,12,40".
        for (const auto& tag : *tags_) ids += (ids.empty() ? "" : ",") + std::to_string(tag->tag_id());
        params.set("tags", ids);
    }
    return params;
}

kit::Dict PostFormModel::createParameters(const std::string& name, const std::string& explanation,
                                          std::shared_ptr<const kit::Image> picture) const {
    kit::Dict params = commonParameters(name, explanation);
    // A null picture leaves the image part out of the create.
    if (picture) params.set(kind_.imageKey, kit::Value(std::move(picture)));
    return params;
}

kit::Dict PostFormModel::modifyParameters(std::int64_t targetID, const std::string& name, const std::string& explanation) const {
    kit::Dict params = commonParameters(name, explanation);
    // The target id is sent as decimal text under the kind's key, for example target_wp_id for
    // wallpapers.
    params.set(kind_.targetIDKey, std::to_string(targetID));
    return params;
}
