#pragma once
// A row of app icons whose views a layout lays out: the pictures, their labels and their shadows.
// It holds them and does nothing of its own; no screen uses it.
#include <memory>
#include <string>
#include <vector>

#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

class LinkIconCell final : public kit::TableViewCell {
public:
    static std::shared_ptr<LinkIconCell> create(kit::TableViewCellStyle style, std::string reuseIdentifier) {
        return std::shared_ptr<LinkIconCell>(new LinkIconCell(style, std::move(reuseIdentifier)));
    }

    std::vector<std::shared_ptr<kit::ImageView>> icon_images;
    std::vector<std::shared_ptr<kit::Label>> icon_labels;
    std::vector<std::shared_ptr<kit::ImageView>> icon_shadows;

private:
    using TableViewCell::TableViewCell;
};
