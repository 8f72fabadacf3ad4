#pragma once
// One icon as the service describes it. A plain record: see UVContentRecord for the shared fields
// and the filling rules. The converting setters store "" for a nil text.
#include <cstdint>

#include "core/UVContentRecord.h"
#include "core/UVRecordList.h"

class UVWallpaper;

class UVIcon final : public UVContentRecord {
public:
    // The fields of the keys of one source, or of the keys named.
    static std::shared_ptr<UVIcon> fromReply(const kit::Value& entry, UVReplySource source);
    static std::shared_ptr<UVIcon> fromReply(const kit::Value& entry, ReplyFields::Keys keys);

    std::int64_t icon_id() const { return itemId_; }
    void setIcon_id(std::int64_t v) { itemId_ = v; }
    const UVText& icon_url() const { return url_; }
    void setIcon_url(UVText v) { url_ = std::move(v); }
    const UVText& icon_description() const { return description_; }
    void setIcon_description(UVText v) { description_ = std::move(v); }
    int is_gross() const { return is_gross_; }
    void setIs_gross(int v) { is_gross_ = v; }
    const UVRecordList<UVWallpaper>& related_wps() const { return related_wps_; }
    void setRelated_wps(UVRecordList<UVWallpaper> v) { related_wps_ = std::move(v); }
    const UVReplyList& related_wp_ids() const { return related_wp_ids_; }
    void setRelated_wp_ids(UVReplyList v) { related_wp_ids_ = std::move(v); }

    void setIconDescription(UVText v) { description_ = v.value_or(""); }
    void setIconCategoryName(UVText v) { setCategory_name(v.value_or("")); }
    void setIconColorName(UVText v) { setColor_name(v.value_or("")); }

private:
    bool fillOwn(std::string_view key, const kit::Value& entry) override;
    ReplyFields::Keys ownKeys(UVReplySource source) const override;

    int is_gross_ = 0;
    UVRecordList<UVWallpaper> related_wps_;
    UVReplyList related_wp_ids_;
};
