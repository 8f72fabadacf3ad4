#pragma once
// One entry of the news list. A plain record: a new one has every number 0 and every text nil.
// The target item is read from "wp" for the wallpaper types, from "st" for the stamp types and from
// "icon" for every other type; a missing "from" or target object gives 0 and "" (the converting
// setters store "" for a nil text). `to_option` is the gloss flag of an icon target, else 0.
#include <cstdint>
#include <memory>
#include <string_view>

#include "core/UVText.h"
#include "foundation/Object.h"
#include "foundation/Value.h"

class UVNews final : public kit::Object {
public:
    static std::shared_ptr<UVNews> fromReply(const kit::Value& entry);
    // Where an entry of `type` holds its target: "wp", "st" or "icon".
    static std::string_view targetKeyOf(const UVText& type);

    const UVText& type() const { return type_; }
    void setType(UVText v) { type_ = std::move(v); }
    std::int64_t news_id() const { return news_id_; }
    void setNews_id(std::int64_t v) { news_id_ = v; }
    std::int64_t from_id() const { return from_id_; }
    void setFrom_id(std::int64_t v) { from_id_ = v; }
    const UVText& from_name() const { return from_name_; }
    void setFrom_name(UVText v) { from_name_ = std::move(v); }
    const UVText& from_image() const { return from_image_; }
    void setFrom_image(UVText v) { from_image_ = std::move(v); }
    int status() const { return status_; }  // "*_info": 2 made public, 3 made non-public
    void setStatus(int v) { status_ = v; }
    std::int64_t to_id() const { return to_id_; }
    void setTo_id(std::int64_t v) { to_id_ = v; }
    const UVText& to_name() const { return to_name_; }
    void setTo_name(UVText v) { to_name_ = std::move(v); }
    const UVText& to_image() const { return to_image_; }
    void setTo_image(UVText v) { to_image_ = std::move(v); }
    int to_option() const { return to_option_; }
    void setTo_option(int v) { to_option_ = v; }
    const UVText& date() const { return date_; }
    void setDate(UVText v) { date_ = std::move(v); }
    const UVText& description() const { return description_; }
    void setDescription(UVText v) { description_ = std::move(v); }
    const UVText& url() const { return url_; }
    void setUrl(UVText v) { url_ = std::move(v); }
    int is_read() const { return is_read_; }
    void setIs_read(int v) { is_read_ = v; }

    void setNewsFromName(UVText v) { from_name_ = v.value_or(""); }
    void setNewsFromImage(UVText v) { from_image_ = v.value_or(""); }
    void setNewsToName(UVText v) { to_name_ = v.value_or(""); }
    void setNewsToImage(UVText v) { to_image_ = v.value_or(""); }

private:
    UVText type_;
    std::int64_t news_id_ = 0;
    std::int64_t from_id_ = 0;
    UVText from_name_;
    UVText from_image_;
    int status_ = 0;
    std::int64_t to_id_ = 0;
    UVText to_name_;
    UVText to_image_;
    int to_option_ = 0;
    UVText date_;
    UVText description_;
    UVText url_;
    int is_read_ = 0;
};
