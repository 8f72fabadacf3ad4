#pragma once
// The keyword row at the end of the home screen's search section (77 points high, reuse identifier
// "SEARCH_FIELD"): the caption `SearchText` above the field `search_field`. The screen sets the
// caption, becomes the field's delegate and gives it the keyboard's close button.
#include <memory>

#include "ui/TableViewCell.h"

namespace kit {
class Label;
class TextField;
}  // namespace kit

class TopSearchCell final : public kit::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "SEARCH_FIELD";

    static std::shared_ptr<TopSearchCell> create();

    const std::shared_ptr<kit::Label>& SearchText() const { return SearchText_; }
    const std::shared_ptr<kit::TextField>& search_field() const { return search_field_; }

private:
    TopSearchCell();

    std::shared_ptr<kit::Label> SearchText_;
    std::shared_ptr<kit::TextField> search_field_;
};
