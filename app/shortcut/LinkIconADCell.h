#pragma once
// A promoted-app row whose views a layout lays out: the icon and the title, caption and value
// labels. It holds them and does nothing of its own; no screen builds it.
#include <memory>
#include <string>

#include "core/ui/IconImage.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

class LinkIconADCell final : public kit::TableViewCell {
public:
    static std::shared_ptr<LinkIconADCell> create(kit::TableViewCellStyle style, std::string reuseIdentifier) {
        return std::shared_ptr<LinkIconADCell>(new LinkIconADCell(style, std::move(reuseIdentifier)));
    }

    std::shared_ptr<IconImage> icon_image;
    std::shared_ptr<kit::Label> icon_title_label;
    std::shared_ptr<kit::Label> icon_caption_label;
    std::shared_ptr<kit::Label> icon_value_label;

private:
    using TableViewCell::TableViewCell;
};
