#pragma once
// An installed-app row whose views a layout lays out: title, description and icon. It holds them
// and does nothing of its own; no screen builds it.
#include <memory>
#include <string>

#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

class LinkIconToUserAppCell final : public kit::TableViewCell {
public:
    static std::shared_ptr<LinkIconToUserAppCell> create(kit::TableViewCellStyle style, std::string reuseIdentifier) {
        return std::shared_ptr<LinkIconToUserAppCell>(new LinkIconToUserAppCell(style, std::move(reuseIdentifier)));
    }

    std::shared_ptr<kit::Label> title_label;
    std::shared_ptr<kit::Label> description_label;
    std::shared_ptr<kit::ImageView> icon_image;

private:
    using TableViewCell::TableViewCell;
};
