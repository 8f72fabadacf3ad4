#pragma once
// A row of the index of categories or colours: the entry's name and, right of it, its count.
// Reused under "CELL".
#include <memory>

#include "ui/TableViewCell.h"

class CategoryNameCell final : public kit::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "CELL";
    static std::shared_ptr<CategoryNameCell> create();

    const std::shared_ptr<kit::Label>& category_name() const { return category_name_; }
    const std::shared_ptr<kit::Label>& category_count() const { return category_count_; }

private:
    using TableViewCell::TableViewCell;

    std::shared_ptr<kit::Label> category_name_;
    std::shared_ptr<kit::Label> category_count_;
};
