#pragma once
// One stamp as the service describes it. A plain record: see UVContentRecord for the shared fields
// and the filling rules. The converting setters store "" for a nil text. `thumbnail` is no reply
// key of a stamp; whoever has a small picture's address may keep it there.
#include <cstdint>

#include "core/UVContentRecord.h"
#include "core/UVRecordList.h"

class UVStamp final : public UVContentRecord {
public:
    // The fields of the keys of one source, or of the keys named.
    static std::shared_ptr<UVStamp> fromReply(const kit::Value& entry, UVReplySource source);
    static std::shared_ptr<UVStamp> fromReply(const kit::Value& entry, ReplyFields::Keys keys);

    std::int64_t st_id() const { return itemId_; }
    void setSt_id(std::int64_t v) { itemId_ = v; }
    const UVText& st_url() const { return url_; }
    void setSt_url(UVText v) { url_ = std::move(v); }
    const UVText& st_description() const { return description_; }
    void setSt_description(UVText v) { description_ = std::move(v); }
    const UVRecordList<UVStamp>& related_sts() const { return related_sts_; }
    void setRelated_sts(UVRecordList<UVStamp> v) { related_sts_ = std::move(v); }
    const UVReplyList& related_st_ids() const { return related_st_ids_; }
    void setRelated_st_ids(UVReplyList v) { related_st_ids_ = std::move(v); }
    const UVText& thumbnail() const { return thumbnail_; }
    void setThumbnail(UVText v) { thumbnail_ = std::move(v); }

    void setSTDescription(UVText v) { description_ = v.value_or(""); }
    void setSTCategoryName(UVText v) { setCategory_name(v.value_or("")); }
    void setSTColorName(UVText v) { setColor_name(v.value_or("")); }

private:
    bool fillOwn(std::string_view key, const kit::Value& entry) override;
    ReplyFields::Keys ownKeys(UVReplySource source) const override;

    UVRecordList<UVStamp> related_sts_;
    UVReplyList related_st_ids_;
    UVText thumbnail_;
};
