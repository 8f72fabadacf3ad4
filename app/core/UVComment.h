#pragma once
// One comment on an item. A plain record: a new one has every number 0 and every text nil.
// fromReply reads the keys of a comment-list entry; an item's own "comments" entries carry only
// "id", "user_id", "user_name", "description" and "date", and the others stay unset. `date` holds
// the reply's text; the screen that shows it rewrites it.
#include <cstdint>
#include <memory>

#include "core/UVText.h"
#include "foundation/Object.h"
#include "foundation/Value.h"

class UVComment final : public kit::Object {
public:
    static std::shared_ptr<UVComment> fromReply(const kit::Value& entry);

    std::int64_t comment_id() const { return comment_id_; }
    void setComment_id(std::int64_t v) { comment_id_ = v; }
    std::int64_t comment_num() const { return comment_num_; }
    void setComment_num(std::int64_t v) { comment_num_ = v; }
    std::int64_t user_id() const { return user_id_; }
    void setUser_id(std::int64_t v) { user_id_ = v; }
    const UVText& user_name() const { return user_name_; }
    void setUser_name(UVText v) { user_name_ = std::move(v); }
    const UVText& user_image() const { return user_image_; }
    void setUser_image(UVText v) { user_image_ = std::move(v); }
    const UVText& date() const { return date_; }
    void setDate(UVText v) { date_ = std::move(v); }
    const UVText& description() const { return description_; }
    void setDescription(UVText v) { description_ = std::move(v); }
    int is_reply() const { return is_reply_; }  // 1 when the entry's "reply" object has members
    void setIs_reply(int v) { is_reply_ = v; }
    const UVText& rep_user_name() const { return rep_user_name_; }
    void setRep_user_name(UVText v) { rep_user_name_ = std::move(v); }
    std::int64_t rep_user_id() const { return rep_user_id_; }
    void setRep_user_id(std::int64_t v) { rep_user_id_ = v; }

private:
    std::int64_t comment_id_ = 0;
    std::int64_t comment_num_ = 0;
    std::int64_t user_id_ = 0;
    UVText user_name_;
    UVText user_image_;
    UVText date_;
    UVText description_;
    int is_reply_ = 0;
    UVText rep_user_name_;
    std::int64_t rep_user_id_ = 0;
};
