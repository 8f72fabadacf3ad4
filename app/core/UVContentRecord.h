#pragma once
// The fields that icons, wallpapers and stamps share, and their filling from the reply keys. A new
// record has every number 0 and every text and list nil. The kinds name their id, picture address
// and description fields themselves (`icon_id`, `wp_url`, `st_description`...).
//
// Filling reads named keys of one reply element, in order, and skips keys the kind does not know:
// "image" fills the picture address, "downloads" `dl_count`, "count" `access_count`, "goods"
// `good_count`, "approved" `date`; "status" fills `open_status` only when "is_open" is 1 (else 0);
// "comments" is an object holding the newest comments (detail replies) or a count (feed replies),
// told apart by its type; "description", "category" and "color" store "" for a missing or null
// text. A source names the keys that one kind of reply carries.
#include <cstdint>
#include <span>
#include <string_view>

#include "core/ReplyFields.h"
#include "core/UVReplyList.h"
#include "core/UVText.h"
#include "foundation/Object.h"

enum class UVReplySource {
    List,     // item lists, home sections, liked and posted items, related items
    Ranking,  // download rankings
    Feed,
    Detail,
};

class UVContentRecord : public kit::Object {
public:
    const UVText& name() const { return name_; }
    void setName(UVText v) { name_ = std::move(v); }
    std::int64_t user_id() const { return user_id_; }
    void setUser_id(std::int64_t v) { user_id_ = v; }
    const UVText& user_name() const { return user_name_; }
    void setUser_name(UVText v) { user_name_ = std::move(v); }
    const UVText& user_image() const { return user_image_; }
    void setUser_image(UVText v) { user_image_ = std::move(v); }
    std::int64_t dl_count() const { return dl_count_; }
    void setDl_count(std::int64_t v) { dl_count_ = v; }
    std::int64_t access_count() const { return access_count_; }
    void setAccess_count(std::int64_t v) { access_count_ = v; }
    std::int64_t good_count() const { return good_count_; }
    void setGood_count(std::int64_t v) { good_count_ = v; }
    const UVText& category_name() const { return category_name_; }
    void setCategory_name(UVText v) { category_name_ = std::move(v); }
    std::int64_t category_id() const { return category_id_; }
    void setCategory_id(std::int64_t v) { category_id_ = v; }
    const UVText& color_name() const { return color_name_; }
    void setColor_name(UVText v) { color_name_ = std::move(v); }
    std::int64_t color_id() const { return color_id_; }
    void setColor_id(std::int64_t v) { color_id_ = v; }
    int is_good() const { return is_good_; }
    void setIs_good(int v) { is_good_ = v; }
    int is_open() const { return is_open_; }
    void setIs_open(int v) { is_open_ = v; }
    int open_status() const { return open_status_; }
    void setOpen_status(int v) { open_status_ = v; }
    const UVReplyList& tags() const { return tags_; }
    void setTags(UVReplyList v) { tags_ = std::move(v); }
    const UVReplyList& comments() const { return comments_; }
    void setComments(UVReplyList v) { comments_ = std::move(v); }
    std::int64_t comment_count() const { return comment_count_; }
    void setComment_count(std::int64_t v) { comment_count_ = v; }
    const UVText& date() const { return date_; }
    void setDate(UVText v) { date_ = std::move(v); }
    int array_index() const { return array_index_; }
    void setArray_index(int v) { array_index_ = v; }

protected:
    UVContentRecord() = default;

    template <class R, class How>
    static std::shared_ptr<R> make(const kit::Value& entry, How how) {
        auto record = std::make_shared<R>();
        record->fill(entry, how);
        return record;
    }

    void fill(const kit::Value& entry, ReplyFields::Keys keys);
    void fill(const kit::Value& entry, UVReplySource source);  // the shared keys, then the kind's
    // The kind's own keys: fills one and returns true, or returns false for a shared key.
    virtual bool fillOwn(std::string_view key, const kit::Value& entry) = 0;
    virtual ReplyFields::Keys ownKeys(UVReplySource source) const = 0;

    std::int64_t itemId_ = 0;
    UVText url_;
    UVText description_;

private:
    void fillShared(std::string_view key, const kit::Value& entry);

    UVText name_;
    std::int64_t user_id_ = 0;
    UVText user_name_;
    UVText user_image_;
    std::int64_t dl_count_ = 0;
    std::int64_t access_count_ = 0;
    std::int64_t good_count_ = 0;
    UVText category_name_;
    std::int64_t category_id_ = 0;
    UVText color_name_;
    std::int64_t color_id_ = 0;
    int is_good_ = 0;
    int is_open_ = 0;
    int open_status_ = 0;
    UVReplyList tags_;
    UVReplyList comments_;
    std::int64_t comment_count_ = 0;
    UVText date_;
    int array_index_ = 0;
};
