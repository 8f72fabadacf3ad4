/*
 * Builds and fills the row of one promoted app. create places an arrow, three labels and the icon
 * view at fixed frames inside an 80-point row. setAddApp hands the app and the screen's image
 * store to the icon view, then writes the texts. A null app hides the download mark and empties
 * every label.
 */
#include "shortcut/LinkIconAdPageCell.h"

#include "core/ImageStore.h"
#include "core/UVAppli.h"
#include "shortcut/LinkIconAdPageIconImageView.h"
#include "ui/Image.h"
#include "ui/ImageView.h"
#include "ui/Label.h"

namespace {

// Every label of the row shares a clear background and bold Helvetica; only the frame, the size
// and the colour differ.
std::shared_ptr<kit::Label> label(kit::Rect frame, double size, kit::Color color) {
    auto label = kit::Label::create(frame);
    label->setBackgroundColor(kit::Color::clear());
    label->setFont(kit::Font::named("Helvetica-Bold", size));
    label->setTextColor(std::move(color));
    return label;
}

}  // namespace

std::shared_ptr<LinkIconAdPageCell> LinkIconAdPageCell::create(std::string reuseIdentifier) {
    std::shared_ptr<LinkIconAdPageCell> cell(
        new LinkIconAdPageCell(kit::TableViewCellStyle::Default, std::move(reuseIdentifier)));
    // The arrow is placed once and never changes with the app.
    auto arrow = kit::ImageView::create(kit::Rect(300, 30, 20, 20));
    arrow->setImage(kit::Image::imageNamed("newspage_accessary.png"));
    cell->addSubview(arrow);

    cell->title_label_ = label(kit::Rect(80, 5, 240, 21), 15, kit::Color::black());
    cell->description_label_ = label(kit::Rect(80, 27, 190, 50), 11, kit::Color::rgb255(210, 105, 30));
    // Zero lines lets the description wrap freely within its 190 x 50 frame.
    cell->description_label_->setNumberOfLines(0);
    cell->price_label_ = label(kit::Rect(270, 65, 40, 14), 10, kit::Color::rgb255(105, 105, 105));
    cell->price_label_->setTextAlignment(kit::TextAlignment::Center);
    cell->iconButtonView_ = LinkIconAdPageIconImageView::create(kit::Rect(5, 5, 70, 70));
    // Subviews are added in this order, so the icon view lies above the labels where their frames
    // meet.
    for (const std::shared_ptr<kit::View>& view : std::initializer_list<std::shared_ptr<kit::View>>{
             cell->title_label_, cell->description_label_, cell->price_label_, cell->iconButtonView_})
        cell->addSubview(view);
    return cell;
}

void LinkIconAdPageCell::setAddApp(const std::shared_ptr<UVAppli>& app,
                                   const std::shared_ptr<ImageStore>& mainImageStore,
                                   const std::shared_ptr<kit::Object>& /*mainView*/) {
    // The cell passes itself as the third argument. shared_from_this works here because create
    // always puts the cell in a shared_ptr.
    iconButtonView_->setAddApp(app, mainImageStore, shared_from_this());
    // A null app passes 0, which hides the mark. Only an is_dl of exactly 1 shows it.
    iconButtonView_->setDLMark(app ? app->is_dl() : 0);
    // A missing name, description or price shows as empty text, so nothing from the row's previous
    // app is left behind.
    title_label_->setText(app ? app->name().value_or("") : "");
    description_label_->setText(app ? app->comment().value_or("") : "");
    price_label_->setText(app ? app->price().value_or("") : "");
}
