/*
 * Declares the row whose views exist only after create; constructing one directly leaves every
 * view pointer null. The accessors hand out the shared views so the page can set their text,
 * picture and visibility each time a cell is reused.
 */
#pragma once
// A target row of the start page: picture, title, description, and a "new" badge the page shows
// on the app-search row. 85 points high.
#include <memory>
#include <string>

#include "ui/TableViewCell.h"

namespace kit {
class ImageView;
class Label;
}  // namespace kit

class LinkIconToAdressCell final : public kit::TableViewCell {
public:
    // Public so make_shared in create can reach it; on its own it builds no views.
    explicit LinkIconToAdressCell(std::string reuseIdentifier)
        : kit::TableViewCell(kit::TableViewCellStyle::Default, std::move(reuseIdentifier)) {}
    static std::shared_ptr<LinkIconToAdressCell> create(std::string reuseIdentifier);

    const std::shared_ptr<kit::ImageView>& default_icon_image() const { return default_icon_image_; }
    const std::shared_ptr<kit::Label>& icon_title_label() const { return icon_title_label_; }
    const std::shared_ptr<kit::Label>& icon_description() const { return icon_description_; }
    const std::shared_ptr<kit::ImageView>& icon_shadow() const { return icon_shadow_; }
    const std::shared_ptr<kit::ImageView>& cell_line() const { return cell_line_; }
    const std::shared_ptr<kit::ImageView>& new_badge_forsearch() const { return new_badge_forsearch_; }

private:
    // Filled by create. The icon sits inside icon_shadow_, and new_badge_forsearch_ lies over its
    // corner.
    std::shared_ptr<kit::ImageView> default_icon_image_;
    std::shared_ptr<kit::Label> icon_title_label_;
    std::shared_ptr<kit::Label> icon_description_;
    std::shared_ptr<kit::ImageView> icon_shadow_;
    std::shared_ptr<kit::ImageView> cell_line_;
    std::shared_ptr<kit::ImageView> new_badge_forsearch_;
};
