#pragma once
// The start page's first row: the icon being set up and a caption. 83 points high.
#include <memory>
#include <string>

#include "ui/TableViewCell.h"

class IconImage;

namespace kit {
class Label;
}

class LinkIconTopCell final : public kit::TableViewCell {
public:
    explicit LinkIconTopCell(std::string reuseIdentifier)
        : kit::TableViewCell(kit::TableViewCellStyle::Default, std::move(reuseIdentifier)) {}
    static std::shared_ptr<LinkIconTopCell> create(std::string reuseIdentifier);

    const std::shared_ptr<IconImage>& icon_image() const { return icon_image_; }
    const std::shared_ptr<kit::Label>& top_label() const { return top_label_; }

private:
    std::shared_ptr<IconImage> icon_image_;
    std::shared_ptr<kit::Label> top_label_;
};
