/*
 * Gives each home-row slot its button and a ThumbnailLoader whose three callbacks decide what the
 * button shows. A found picture becomes the button's normal-state background. A download first
 * shows the placeholder under a spinner, and a failure shows the placeholder and hides the
 * spinner. setUp must run before showPicture, because showPicture uses both the loader and the
 * button; buildIconSlot calls it once the button is placed. The two store accessors forward to the
 * loader.
 */
#include "home/HomeSlotView.h"

#include "core/ImageStore.h"
#include "core/ui/ThumbnailLoader.h"
#include "ui/ImageView.h"
#include "ui/Label.h"

const std::shared_ptr<ImageStore>& HomeSlotView::imageStore() const { return loader_->imageStore(); }

std::shared_ptr<ImageStore> HomeSlotView::mainImageStore() const { return loader_->mainImageStore(); }

void HomeSlotView::setUp(std::shared_ptr<kit::Button> button) {
    button_ = std::move(button);
    loader_ = ThumbnailLoader::create();
    // The callbacks hold the slot weakly, so a callback that arrives after the slot is gone does
    // nothing.
    const auto weak = weakSelf<HomeSlotView>();
    loader_->onPicture = [weak](const std::shared_ptr<const kit::Image>& image) {
        if (auto self = weak.lock()) self->show(image);
    };
    loader_->onDownload = [weak] {
        auto self = weak.lock();
        if (!self) return;
        // The placeholder is the one the latest showPicture stored.
        self->show(kit::Image::imageNamed(self->placeholder_));
        self->setLoadingImage();
    };
    loader_->onFailure = [weak] {
        auto self = weak.lock();
        if (!self) return;
        self->show(kit::Image::imageNamed(self->placeholder_));
        self->hideIndicatorView();
    };
}

std::shared_ptr<kit::Label> HomeSlotView::buildIconSlot(std::shared_ptr<kit::Button> button) {
    // The order of adding sets the stacking: the shadow at the bottom, then the frame, then the
    // button, with the label added last and on top.
    addImage("icon_shadow.png", {1, 47, 53, 24});
    addImage("icon_back_image.png", {0, 0, 57, 57});
    addSubview(button);
    setUp(std::move(button));
    return addLabel({0, 49, 52, 25});
}

void HomeSlotView::showPicture(const UVText& url, const char* placeholder,
                               const std::shared_ptr<ImageStore>& mainImageStore, ThumbnailDisk disk) {
    // The placeholder is stored before the load starts, so the download and failure callbacks find
    // this fill's name.
    placeholder_ = placeholder;
    // An absent url is passed to the loader as an empty string.
    loader_->load(url.value_or(""), mainImageStore, disk, *button_);
}

void HomeSlotView::show(const std::shared_ptr<const kit::Image>& image) {
    button_->setBackgroundImage(image, kit::ControlStateNormal);
    hideIndicatorView();
}

void HomeSlotView::setLoadingImage() {
    const kit::Rect frame = button_->frame();
    // The button's frame is in this view's coordinates, so its midpoint centres the spinner on the
    // button; for the icon frame (1, 1, 52, 52) that is (27, 27).
    spinner_.show(*this, {frame.midX(), frame.midY()});
}

void HomeSlotView::hideIndicatorView() { spinner_.hide(); }

void HomeSlotView::roundButton() {
    button_->layer().cornerRadius = 10;
    button_->layer().masksToBounds = true;
}

std::shared_ptr<kit::ImageView> HomeSlotView::addImage(const char* name, kit::Rect frame) {
    auto image = kit::ImageView::create(frame);
    image->setImage(kit::Image::imageNamed(name));
    addSubview(image);
    return image;
}

std::shared_ptr<kit::Label> HomeSlotView::addLabel(kit::Rect frame, kit::Color textColor) {
    auto label = kit::Label::create(frame);
    // With a clear background, whatever lies under the label shows through behind the text.
    label->setBackgroundColor(kit::Color::clear());
    label->setFont(kit::Font::boldSystemFont(9));
    label->setTextAlignment(kit::TextAlignment::Center);
    label->setTextColor(std::move(textColor));
    addSubview(label);
    return label;
}
