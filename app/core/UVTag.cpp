/*
 * Reads a tag from a reply entry and formats it as text.
 */
#include "core/UVTag.h"

#include "core/ReplyFields.h"

std::shared_ptr<UVTag> UVTag::fromReply(const kit::Value& entry) {
    auto tag = std::make_shared<UVTag>();
    tag->setTag_id(ReplyFields::id(entry, "id"));
    tag->setName(ReplyFields::text(entry, "name"));
    // The count is stored as the 64-bit integer read, with no narrowing.
    tag->setCount(ReplyFields::integer(entry, "count"));
    return tag;
}

std::string UVTag::description() const {
    return "id=" + std::to_string(tag_id_) + ",name=" + name_.value_or("(null)") + ",count=" + std::to_string(count_);
}
