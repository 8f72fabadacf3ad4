#pragma once
// One user. A plain record: a new one has every number 0 and every text and list nil. The
// converting setters (setUserDescription, setURL, setUserMode) store "" for a nil text.
//
// fromReply fills the fields of the named reply keys, in order; each list names its own keys.
// "id" or "user_id" fills `user_id`, "name" or "user_name" `user_name`, "image" or "user_image"
// `image`, "gender_status" `gender_id` and with it `gender_name` (the gender text at that place,
// nil outside the list), "homeimages" `homeImages`, "mailaddress" `mail_adress`; "description",
// "url" and "mode" go through the converting setters; "icon", "wp" and "st" become the recommended
// user's newest items (their "id", "image" and, for icons, "is_gross"); the other keys fill the
// field of their own name. `sns_user_name` is set by the friend lists.
#include <cstdint>
#include <memory>

#include "core/ReplyFields.h"
#include "core/UVRecordList.h"
#include "core/UVReplyList.h"
#include "core/UVText.h"
#include "foundation/Object.h"

class UVIcon;
class UVWallpaper;
class UVStamp;

class UVUser final : public kit::Object {
public:
    static std::shared_ptr<UVUser> fromReply(const kit::Value& entry, ReplyFields::Keys keys);

    std::int64_t user_id() const { return user_id_; }
    void setUser_id(std::int64_t v) { user_id_ = v; }
    const UVText& user_name() const { return user_name_; }
    void setUser_name(UVText v) { user_name_ = std::move(v); }
    const UVText& image() const { return image_; }
    void setImage(UVText v) { image_ = std::move(v); }
    const UVText& country() const { return country_; }
    void setCountry(UVText v) { country_ = std::move(v); }
    std::int64_t follower_num() const { return follower_num_; }
    void setFollower_num(std::int64_t v) { follower_num_ = v; }
    std::int64_t follow_num() const { return follow_num_; }
    void setFollow_num(std::int64_t v) { follow_num_ = v; }
    int gender_id() const { return gender_id_; }  // 0 not told, 1 male, 2 female
    void setGender_id(int v) { gender_id_ = v; }
    const UVText& gender_name() const { return gender_name_; }
    void setGender_name(UVText v) { gender_name_ = std::move(v); }
    const UVText& description() const { return description_; }
    void setDescription(UVText v) { description_ = std::move(v); }
    const UVReplyList& homeImages() const { return homeImages_; }
    void setHomeImages(UVReplyList v) { homeImages_ = std::move(v); }
    const UVText& homepage_url() const { return homepage_url_; }
    void setHomepage_url(UVText v) { homepage_url_ = std::move(v); }
    std::int64_t icon_count() const { return icon_count_; }
    void setIcon_count(std::int64_t v) { icon_count_ = v; }
    std::int64_t wp_count() const { return wp_count_; }
    void setWp_count(std::int64_t v) { wp_count_ = v; }
    std::int64_t st_count() const { return st_count_; }
    void setSt_count(std::int64_t v) { st_count_ = v; }
    int is_follow() const { return is_follow_; }
    void setIs_follow(int v) { is_follow_ = v; }
    int is_block() const { return is_block_; }
    void setIs_block(int v) { is_block_ = v; }
    const UVText& mail_adress() const { return mail_adress_; }
    void setMail_adress(UVText v) { mail_adress_ = std::move(v); }
    std::int64_t good_num() const { return good_num_; }
    void setGood_num(std::int64_t v) { good_num_ = v; }
    const UVRecordList<UVIcon>& recommend_new_icons() const { return recommend_new_icons_; }
    void setRecommend_new_icons(UVRecordList<UVIcon> v) { recommend_new_icons_ = std::move(v); }
    const UVRecordList<UVWallpaper>& recommend_new_wps() const { return recommend_new_wps_; }
    void setRecommend_new_wps(UVRecordList<UVWallpaper> v) { recommend_new_wps_ = std::move(v); }
    const UVRecordList<UVStamp>& recommend_new_sts() const { return recommend_new_sts_; }
    void setRecommend_new_sts(UVRecordList<UVStamp> v) { recommend_new_sts_ = std::move(v); }
    const UVText& mode() const { return mode_; }  // "icon", "wp" or "st"
    void setMode(UVText v) { mode_ = std::move(v); }
    const UVText& sns_user_name() const { return sns_user_name_; }
    void setSns_user_name(UVText v) { sns_user_name_ = std::move(v); }

    void setUserDescription(UVText v) { description_ = v.value_or(""); }
    void setURL(UVText v) { homepage_url_ = v.value_or(""); }
    void setUserMode(UVText v) { mode_ = v.value_or(""); }
    void setNewIconsArray(UVRecordList<UVIcon> v) { recommend_new_icons_ = std::move(v); }
    void setNewWPsArray(UVRecordList<UVWallpaper> v) { recommend_new_wps_ = std::move(v); }
    void setNewSTsArray(UVRecordList<UVStamp> v) { recommend_new_sts_ = std::move(v); }

private:
    std::int64_t user_id_ = 0;
    UVText user_name_;
    UVText image_;
    UVText country_;
    std::int64_t follower_num_ = 0;
    std::int64_t follow_num_ = 0;
    int gender_id_ = 0;
    UVText gender_name_;
    UVText description_;
    UVReplyList homeImages_;
    UVText homepage_url_;
    std::int64_t icon_count_ = 0;
    std::int64_t wp_count_ = 0;
    std::int64_t st_count_ = 0;
    int is_follow_ = 0;
    int is_block_ = 0;
    UVText mail_adress_;
    std::int64_t good_num_ = 0;
    UVRecordList<UVIcon> recommend_new_icons_;
    UVRecordList<UVWallpaper> recommend_new_wps_;
    UVRecordList<UVStamp> recommend_new_sts_;
    UVText mode_;
    UVText sns_user_name_;
};
