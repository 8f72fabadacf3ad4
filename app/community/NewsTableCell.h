/*
 * Keeps views that callers set through its setters. It neither creates them nor adds any of them
 * as a subview, so whoever sets them must also place them. Until then each getter returns a null
 * pointer.
 */
#pragma once
// A news row made of outlets only, for a layout that places them; the News tab does not make it.
#include <memory>
#include <string>

#include "ui/TableViewCell.h"

namespace kit {
class ImageView;
class Label;
}  // namespace kit

class IconButton;

class NewsTableCell final : public kit::TableViewCell {
public:
    using TableViewCell::TableViewCell;
    // Unlike the other news rows, this one is made with make_shared through the inherited public
    // constructor, in the Default style.
    static std::shared_ptr<NewsTableCell> initWithStyle(std::string reuseIdentifier) {
        return std::make_shared<NewsTableCell>(kit::TableViewCellStyle::Default, std::move(reuseIdentifier));
    }

    // The getters return references to the members, so a later setter call changes what an earlier
    // caller's reference sees.
    const std::shared_ptr<IconButton>& user_icon() const { return user_icon_; }
    void setUser_icon(std::shared_ptr<IconButton> v) { user_icon_ = std::move(v); }
    const std::shared_ptr<IconButton>& icon_image() const { return icon_image_; }
    void setIcon_image(std::shared_ptr<IconButton> v) { icon_image_ = std::move(v); }
    const std::shared_ptr<kit::ImageView>& icon_image_back() const { return icon_image_back_; }
    void setIcon_image_back(std::shared_ptr<kit::ImageView> v) { icon_image_back_ = std::move(v); }
    const std::shared_ptr<kit::Label>& description_label() const { return description_label_; }
    void setDescription_label(std::shared_ptr<kit::Label> v) { description_label_ = std::move(v); }
    const std::shared_ptr<kit::Label>& date_label() const { return date_label_; }
    void setDate_label(std::shared_ptr<kit::Label> v) { date_label_ = std::move(v); }

private:
    std::shared_ptr<IconButton> user_icon_;
    std::shared_ptr<IconButton> icon_image_;
    std::shared_ptr<kit::ImageView> icon_image_back_;
    std::shared_ptr<kit::Label> description_label_;
    std::shared_ptr<kit::Label> date_label_;
};
