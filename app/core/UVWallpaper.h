#pragma once
// One wallpaper as the service describes it. A plain record: see UVContentRecord for the shared
// fields and the filling rules. The converting setters store "" for a nil text.
#include <cstdint>

#include "core/UVContentRecord.h"
#include "core/UVRecordList.h"

class UVIcon;

class UVWallpaper final : public UVContentRecord {
public:
    // The fields of the keys of one source, or of the keys named.
    static std::shared_ptr<UVWallpaper> fromReply(const kit::Value& entry, UVReplySource source);
    static std::shared_ptr<UVWallpaper> fromReply(const kit::Value& entry, ReplyFields::Keys keys);

    std::int64_t wp_id() const { return itemId_; }
    void setWp_id(std::int64_t v) { itemId_ = v; }
    const UVText& wp_url() const { return url_; }
    void setWp_url(UVText v) { url_ = std::move(v); }
    const UVText& wp_description() const { return description_; }
    void setWp_description(UVText v) { description_ = std::move(v); }
    const UVRecordList<UVIcon>& related_icons() const { return related_icons_; }
    void setRelated_icons(UVRecordList<UVIcon> v) { related_icons_ = std::move(v); }
    const UVReplyList& related_icon_ids() const { return related_icon_ids_; }
    void setRelated_icon_ids(UVReplyList v) { related_icon_ids_ = std::move(v); }
    const UVText& thumbnail() const { return thumbnail_; }
    void setThumbnail(UVText v) { thumbnail_ = std::move(v); }
    int height() const { return height_; }  // more than 960: a tall picture
    void setHeight(int v) { height_ = v; }
    int is_match() const { return is_match_; }
    void setIs_match(int v) { is_match_ = v; }

    void setWPDescription(UVText v) { description_ = v.value_or(""); }
    void setWPCategoryName(UVText v) { setCategory_name(v.value_or("")); }
    void setWPColorName(UVText v) { setColor_name(v.value_or("")); }

private:
    bool fillOwn(std::string_view key, const kit::Value& entry) override;
    ReplyFields::Keys ownKeys(UVReplySource source) const override;

    UVRecordList<UVIcon> related_icons_;
    UVReplyList related_icon_ids_;
    UVText thumbnail_;
    int height_ = 0;
    int is_match_ = 0;
};
