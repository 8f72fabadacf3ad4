/*
 * Builds UVStamp records through the shared UVContentRecord filling and adds the stamp's own keys:
 * ownKeys chooses which extra keys a source brings, and fillOwn fills each of them from its table.
 */
#include "core/UVStamp.h"

#include "core/UVItemList.h"

std::shared_ptr<UVStamp> UVStamp::fromReply(const kit::Value& entry, UVReplySource source) {
    return make<UVStamp>(entry, source);
}

std::shared_ptr<UVStamp> UVStamp::fromReply(const kit::Value& entry, ReplyFields::Keys keys) {
    return make<UVStamp>(entry, keys);
}

ReplyFields::Keys UVStamp::ownKeys(UVReplySource source) const {
    static constexpr std::string_view kDetailKeys[] = {"st_category_id", "related_sts"};
    // Only detail replies add keys here; any other source fills just the shared fields.
    return source == UVReplySource::Detail ? ReplyFields::Keys(kDetailKeys) : ReplyFields::Keys();
}

bool UVStamp::fillOwn(std::string_view key, const kit::Value& entry) {
    using namespace ReplyFields;
    using R = UVStamp;
    static constexpr Key<R> table[] = {
        {"st_category_id", asId<&R::setCategory_id, R>},
        {"related_sts",
         [](R& r, const kit::Value& e, std::string_view k) {
             // Each related stamp is read as a list item, and both the records and the reply ids
             // are kept.
             auto related = UVParseItems<std::shared_ptr<UVStamp>>(
                 e[k]["sts"], [](const kit::Value& item) { return UVStamp::fromReply(item, UVReplySource::List); });
             r.related_sts_ = std::move(related.records);
             r.related_st_ids_ = std::move(related.ids);
         }},
    };
    return ReplyFields::fill(table, key, *this, entry);
}
