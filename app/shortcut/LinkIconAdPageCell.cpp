#include "shortcut/LinkIconAdPageCell.h"

#include "core/UVAppli.h"
#include "core/ui/CPI_IconButton.h"
#include "ui/Image.h"
#include "ui/ImageView.h"
#include "ui/Label.h"

namespace {

constexpr int kDownloadMarkTag = 16;  // hidden with the icon when there is no app

std::shared_ptr<kit::Label> label(kit::Rect frame, double size, int lines) {
    auto label = kit::Label::create(frame);
    label->setBackgroundColor(kit::Color::clear());
    label->setFont(kit::Font::named("Helvetica-Bold", size));
    label->setNumberOfLines(lines);
    return label;
}

}  // namespace

std::shared_ptr<LinkIconAdPageCell> LinkIconAdPageCell::create(std::string reuseIdentifier) {
    std::shared_ptr<LinkIconAdPageCell> cell(
        new LinkIconAdPageCell(kit::TableViewCellStyle::Default, std::move(reuseIdentifier)));
    auto accessory = kit::ImageView::create(kit::Rect(0, 0, 10, 15));
    accessory->setImage(kit::Image::imageNamed("newspage_accessary.png"));
    cell->setAccessoryView(accessory);

    cell->iconView_ = CPI_IconButton::create(kit::Rect(10, 8, 70, 70));
    cell->iconView_->layer().cornerRadius = 10;
    cell->iconView_->layer().masksToBounds = true;
    cell->iconView_->setUserInteractionEnabled(false);
    cell->downloadMark_ = kit::ImageView::create(kit::Rect(40, 0, 30, 30));
    cell->downloadMark_->setImage(kit::Image::imageNamed("top_appli_dl_mark.png"));
    cell->downloadMark_->setTag(kDownloadMarkTag);
    cell->downloadMark_->setHidden(true);
    cell->iconView_->addSubview(cell->downloadMark_);

    cell->titleLabel_ = label(kit::Rect(90, 8, 200, 20), 15, 1);
    cell->descriptionLabel_ = label(kit::Rect(90, 28, 200, 50), 11, 0);
    cell->priceLabel_ = label(kit::Rect(10, 80, 70, 14), 10, 1);
    cell->priceLabel_->setTextAlignment(kit::TextAlignment::Center);

    const auto content = cell->contentView();
    for (const std::shared_ptr<kit::View>& view : std::initializer_list<std::shared_ptr<kit::View>>{
             cell->iconView_, cell->titleLabel_, cell->descriptionLabel_, cell->priceLabel_})
        content->addSubview(view);
    return cell;
}

void LinkIconAdPageCell::setAddApp(const std::shared_ptr<UVAppli>& app,
                                   const std::shared_ptr<ImageStore>& mainImageStore,
                                   const std::shared_ptr<kit::Object>& /*mainView*/) {
    if (!app) {
        iconView_->setUVIcon(std::nullopt, mainImageStore);
        return;
    }
    titleLabel_->setText(app->name().value_or(""));
    descriptionLabel_->setText(app->comment().value_or(""));
    priceLabel_->setText(app->price().value_or(""));
    iconView_->setUVIcon(app->image(), mainImageStore);
    downloadMark_->setHidden(app->is_dl() != 1);
}
