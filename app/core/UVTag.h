#pragma once
// One tag, category or colour entry of the pickers and indexes. A plain record: a new one has id
// and count 0 and name nil.
#include <cstdint>
#include <memory>
#include <string>

#include "core/UVText.h"
#include "foundation/Object.h"
#include "foundation/Value.h"

class UVTag final : public kit::Object {
public:
    static std::shared_ptr<UVTag> fromReply(const kit::Value& entry);  // "id", "name", "count"

    std::int64_t tag_id() const { return tag_id_; }
    void setTag_id(std::int64_t v) { tag_id_ = v; }
    const UVText& name() const { return name_; }
    void setName(UVText v) { name_ = std::move(v); }
    std::int64_t count() const { return count_; }
    void setCount(std::int64_t v) { count_ = v; }

    // "id=3,name=cat,count=12"; a nil name prints as "(null)".
    std::string description() const;

private:
    std::int64_t tag_id_ = 0;
    UVText name_;
    std::int64_t count_ = 0;
};
