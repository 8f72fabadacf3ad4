#pragma once
// A row of one recommended app, declared beside the recommended-apps list: outlets for the app's
// title, description and price and its icon, set by whoever lays the row out. The list itself shows
// its apps in LinkIconAdPageCell rows, and nothing builds this one.
#include <memory>
#include <string>

#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

class AppListCell final : public kit::TableViewCell {
public:
    static std::shared_ptr<AppListCell> create(kit::TableViewCellStyle style, std::string reuseIdentifier) {
        return std::shared_ptr<AppListCell>(new AppListCell(style, std::move(reuseIdentifier)));
    }

    const std::shared_ptr<kit::Label>& titleLabel() const { return titleLabel_; }
    void setTitleLabel(std::shared_ptr<kit::Label> label) { titleLabel_ = std::move(label); }
    const std::shared_ptr<kit::Label>& descriptionLabel() const { return descriptionLabel_; }
    void setDescriptionLabel(std::shared_ptr<kit::Label> label) { descriptionLabel_ = std::move(label); }
    const std::shared_ptr<kit::Label>& priceLabel() const { return priceLabel_; }
    void setPriceLabel(std::shared_ptr<kit::Label> label) { priceLabel_ = std::move(label); }
    const std::shared_ptr<kit::ImageView>& iconView() const { return iconView_; }
    void setIconView(std::shared_ptr<kit::ImageView> view) { iconView_ = std::move(view); }

private:
    AppListCell(kit::TableViewCellStyle style, std::string reuseIdentifier)
        : TableViewCell(style, std::move(reuseIdentifier)) {}

    std::shared_ptr<kit::Label> titleLabel_;
    std::shared_ptr<kit::Label> descriptionLabel_;
    std::shared_ptr<kit::Label> priceLabel_;
    std::shared_ptr<kit::ImageView> iconView_;
};
