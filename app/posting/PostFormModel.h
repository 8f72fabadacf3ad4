#pragma once
// The values of a post form, apart from its views: public or private, gloss, the chosen category
// and colour ids (decimal text, absent while none), the chosen tags (one list object the tag picker
// edits in place), the input limits, the chip and tag-area measures, and the parameters of the
// create and modify requests. One model for every kind (PostFormKind).
#include <cstdint>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/Value.h"
#include "posting/PostFormKind.h"
#include "posting/PostIconTagDelegate.h"
#include "ui/TextUnits.h"

namespace kit {
class Image;
}

class PostFormModel {
public:
    static constexpr std::size_t kLongestName = 20;         // UTF-16 units
    static constexpr std::size_t kLongestExplanation = 100;
    static constexpr std::size_t kMostTags = 3;
    static constexpr double kChipHeight = 29;

    explicit PostFormModel(const PostFormKind& kind) : kind_(kind) {}
    const PostFormKind& kind() const { return kind_; }

    // Whether `text` with `range` replaced by `replacement` keeps within the limit; an edit that
    // would exceed it is refused whole.
    static bool acceptsEdit(std::string_view text, kit::TextRange range, std::string_view replacement,
                            std::size_t limit);
    // The width of a chip showing a name of `length` characters, when the first preferred
    // language is "en" or another; category and colour chips, or tag chips.
    static double chipWidth(std::size_t length, bool english, bool tagChip);
    // The tag area's height for a number of tags: 44 with none, then 42, 80 and 122.
    static double tagAreaHeight(std::size_t tags);
    // How much higher than laid out (for three tags) the views under the tag area sit.
    static double shiftForTags(std::size_t tags) { return tagAreaHeight(kMostTags) - tagAreaHeight(tags); }

    std::string is_open = "0";
    std::string is_gross = "0";
    kit::Dict selectedCategory_Color;  // "category", "color"
    const std::shared_ptr<UVTagList>& listOfSelectedTags() const { return tags_; }
    void setListOfSelectedTags(std::shared_ptr<UVTagList> tags);

    // Adds a tag unless one with its tag_id is chosen; false, changing nothing, when three are chosen.
    bool addTag(const std::shared_ptr<UVTag>& tag);
    void removeTag(std::size_t index);  // nothing for an index past the list

    // The parameters of a create (with the picture) or of a modify of the item `targetID`;
    // description, category_id, color_id and tags only when not empty.
    kit::Dict createParameters(const std::string& name, const std::string& explanation,
                               std::shared_ptr<const kit::Image> picture) const;
    kit::Dict modifyParameters(std::int64_t targetID, const std::string& name, const std::string& explanation) const;

private:
    kit::Dict commonParameters(const std::string& name, const std::string& explanation) const;

    const PostFormKind& kind_;
    std::shared_ptr<UVTagList> tags_ = std::make_shared<UVTagList>();
};
