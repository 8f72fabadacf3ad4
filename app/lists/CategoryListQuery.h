#pragma once
// What a category or colour list is told before it is shown: the list kind it came from
// (0 categories, 1 tags, 2 colours), the id searched, the opener's name of the id's type (part of
// the cache names only, never sent), the name shown as title (nil: the reply's title), and a
// keyword and scope that are stored and never read.
#include <cstdint>
#include <string>

#include "core/UVText.h"

class CategoryListQuery {
public:
    virtual ~CategoryListQuery() = default;

    int category_menu_check() const { return category_menu_check_; }
    void setCategory_menu_check(int check) { category_menu_check_ = check; }
    std::int64_t search_ID() const { return search_ID_; }
    void setSearch_ID(std::int64_t id) { search_ID_ = id; }
    const std::string& keyword_type() const { return keyword_type_; }
    void setKeyword_type(std::string type) { keyword_type_ = std::move(type); }
    const UVText& category_name() const { return category_name_; }
    void setCategory_name(UVText name) { category_name_ = std::move(name); }
    const UVText& keyword() const { return keyword_; }
    void setKeyword(UVText keyword) { keyword_ = std::move(keyword); }
    const UVText& scope() const { return scope_; }
    void setScope(UVText scope) { scope_ = std::move(scope); }

private:
    int category_menu_check_ = 0;
    std::int64_t search_ID_ = 0;
    std::string keyword_type_;
    UVText category_name_;
    UVText keyword_;
    UVText scope_;
};
