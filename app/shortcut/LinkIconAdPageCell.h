#pragma once
// The row of one promoted app: its 70 x 70 icon (rounded, with a download mark when the app counts
// as downloaded), its name, its description and its price text, with an accessory picture.
#include <memory>
#include <string>

#include "ui/TableViewCell.h"

class CPI_IconButton;
class ImageStore;
class UVAppli;

namespace kit {
class ImageView;
class Label;
}  // namespace kit

class LinkIconAdPageCell final : public kit::TableViewCell {
public:
    static std::shared_ptr<LinkIconAdPageCell> create(std::string reuseIdentifier);

    // Shows the app; nil hides the icon. The icon comes from the screen's store when it holds it,
    // else it is downloaded by the icon's own store.
    void setAddApp(const std::shared_ptr<UVAppli>& app, const std::shared_ptr<ImageStore>& mainImageStore,
                   const std::shared_ptr<kit::Object>& mainView);

    const std::shared_ptr<kit::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<kit::Label>& descriptionLabel() const { return descriptionLabel_; }
    const std::shared_ptr<kit::Label>& priceLabel() const { return priceLabel_; }
    const std::shared_ptr<CPI_IconButton>& iconView() const { return iconView_; }
    const std::shared_ptr<kit::ImageView>& downloadMark() const { return downloadMark_; }

private:
    using TableViewCell::TableViewCell;

    std::shared_ptr<kit::Label> titleLabel_;
    std::shared_ptr<kit::Label> descriptionLabel_;
    std::shared_ptr<kit::Label> priceLabel_;
    std::shared_ptr<CPI_IconButton> iconView_;
    std::shared_ptr<kit::ImageView> downloadMark_;
};
