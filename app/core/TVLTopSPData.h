#pragma once
// One special banner of a home-screen page. `index` is the banner's place in the reply's "special"
// array (the tag of its button); `identifier`, `position` and `target_id` are kept for no reader.
#include <cstdint>

#include "core/UVText.h"
#include "foundation/Object.h"
#include "foundation/Value.h"

class TVLTopSPData final : public kit::Object {
public:
    // "id" and "position" by their integer values, "image", "url", and "target_id" unconverted
    // (null when absent or JSON null).
    void setData(const kit::Value& banner);

    std::int64_t identifier() const { return identifier_; }
    void setIdentifier(std::int64_t v) { identifier_ = v; }
    std::int64_t position() const { return position_; }
    void setPosition(std::int64_t v) { position_ = v; }
    const UVText& imageUrl() const { return imageUrl_; }
    void setImageUrl(UVText v) { imageUrl_ = std::move(v); }
    const UVText& url() const { return url_; }  // a tavelin:// link or a web page
    void setUrl(UVText v) { url_ = std::move(v); }
    const kit::Value& target_id() const { return target_id_; }
    void setTarget_id(kit::Value v) { target_id_ = std::move(v); }
    int index() const { return index_; }
    void setIndex(int v) { index_ = v; }

private:
    std::int64_t identifier_ = 0;
    std::int64_t position_ = 0;
    UVText imageUrl_;
    UVText url_;
    kit::Value target_id_;
    int index_ = 0;
};
