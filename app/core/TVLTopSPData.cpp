/*
 * Copies one "special" entry's fields into the banner; the page sets its index afterwards.
 */
#include "core/TVLTopSPData.h"

#include "core/ReplyFields.h"

void TVLTopSPData::setData(const kit::Value& banner) {
    identifier_ = ReplyFields::id(banner, "id");
    position_ = banner["position"].integerValue();
    imageUrl_ = ReplyFields::text(banner, "image");
    url_ = ReplyFields::text(banner, "url");
    target_id_ = banner["target_id"];
}
