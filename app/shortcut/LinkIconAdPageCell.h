#pragma once
// The row of one promoted app, 80 points of content: its icon (LinkIconAdPageIconImageView at
// 5, 5), its name, a description on as many lines as fit in 50 points, its price text and an
// arrow at the right. Built for one app; the row keeps no reference to it.
#include <memory>
#include <string>

#include "ui/TableViewCell.h"

class ImageStore;
class LinkIconAdPageIconImageView;
class UVAppli;

namespace kit {
class Label;
}

class LinkIconAdPageCell final : public kit::TableViewCell {
public:
    static std::shared_ptr<LinkIconAdPageCell> create(std::string reuseIdentifier);

    // Shows the app: its icon through the screen's store, the download mark when `is_dl` is 1,
    // its name, description and price text.
    void setAddApp(const std::shared_ptr<UVAppli>& app, const std::shared_ptr<ImageStore>& mainImageStore,
                   const std::shared_ptr<kit::Object>& mainView);

    const std::shared_ptr<kit::Label>& titleLabel() const { return title_label_; }
    const std::shared_ptr<kit::Label>& descriptionLabel() const { return description_label_; }
    const std::shared_ptr<kit::Label>& priceLabel() const { return price_label_; }
    const std::shared_ptr<LinkIconAdPageIconImageView>& iconButtonView() const { return iconButtonView_; }

private:
    using TableViewCell::TableViewCell;

    std::shared_ptr<kit::Label> title_label_;
    std::shared_ptr<kit::Label> description_label_;
    std::shared_ptr<kit::Label> price_label_;
    std::shared_ptr<LinkIconAdPageIconImageView> iconButtonView_;
};
