#pragma once
// A banner row whose picture a layout lays out. It holds it and does nothing of its own; no
// screen builds it.
#include <memory>
#include <string>

#include "ui/ImageView.h"
#include "ui/TableViewCell.h"

class LinkIconADtopCell final : public kit::TableViewCell {
public:
    static std::shared_ptr<LinkIconADtopCell> create(kit::TableViewCellStyle style, std::string reuseIdentifier) {
        return std::shared_ptr<LinkIconADtopCell>(new LinkIconADtopCell(style, std::move(reuseIdentifier)));
    }

    std::shared_ptr<kit::ImageView> banner_image;

private:
    using TableViewCell::TableViewCell;
};
