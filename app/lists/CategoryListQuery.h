#pragma once
// What a category or colour list is told before it is shown: the menu it came from
// (0 categories, 2 colours), the id searched, the query key the id is sent under, the list's name
// (its title) and the id as text.
#include <string>

class CategoryListQuery {
public:
    virtual ~CategoryListQuery() = default;

    int category_menu_check() const { return category_menu_check_; }
    void setCategory_menu_check(int check) { category_menu_check_ = check; }
    int search_ID() const { return search_ID_; }
    void setSearch_ID(int id) { search_ID_ = id; }
    const std::string& keyword_type() const { return keyword_type_; }
    void setKeyword_type(std::string type) { keyword_type_ = std::move(type); }
    const std::string& category_name() const { return category_name_; }
    void setCategory_name(std::string name) { category_name_ = std::move(name); }
    const std::string& keyword() const { return keyword_; }
    void setKeyword(std::string keyword) { keyword_ = std::move(keyword); }

private:
    int category_menu_check_ = 0;
    int search_ID_ = 0;
    std::string keyword_type_;
    std::string category_name_;
    std::string keyword_;
};
