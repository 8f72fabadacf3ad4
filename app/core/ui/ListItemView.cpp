/*
 * Builds and fills one grid item. setUp stacks the back image, the button and the label in that
 * order and gives the view its own ThumbnailLoader, whose callbacks drive the button's picture and
 * spinner; it must run before fill, which uses both. fill either cancels the loader and hides all
 * three, or unhides them, retags the button, starts a load into it and rewires its target. The
 * Layout is kept by reference, so it must outlive the view.
 */
#include "core/ui/ListItemView.h"

#include "core/ImageStore.h"
#include "core/ui/GridItemTarget.h"
#include "core/ui/ThumbnailLoader.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"

ListItemView::ListItemView(kit::Rect frame, const Layout& layout) : View(frame), layout_(layout) {}

const std::shared_ptr<ImageStore>& ListItemView::imageStore() const { return loader_->imageStore(); }

std::shared_ptr<ImageStore> ListItemView::mainImageStore() const { return loader_->mainImageStore(); }

void ListItemView::setUp(std::shared_ptr<kit::Button> button) {
    backImage_ = kit::ImageView::create(layout_.backFrame);
    backImage_->setImage(kit::Image::imageNamed(layout_.backImage));
    backImage_->setTag(kBackImageTag);
    addSubview(backImage_);

    button_ = std::move(button);
    button_->setFrame(layout_.buttonFrame);
    showPlaceholder();
    addSubview(button_);

    label_ = kit::Label::create(layout_.labelFrame);
    label_->setBackgroundColor(kit::Color::clear());
    label_->setFont(kit::Font::boldSystemFont(10));
    label_->setTextAlignment(kit::TextAlignment::Center);
    label_->setTextColor(kit::Color::rgb255(113, 23, 86));
    addSubview(label_);

    loader_ = ThumbnailLoader::create();
    // The callbacks hold the view weakly, so the loader it owns does not keep it alive.
    const auto weak = weakSelf<ListItemView>();
    loader_->onPicture = [weak](const std::shared_ptr<const kit::Image>& image) {
        if (auto self = weak.lock()) self->showPicture(image);
    };
    loader_->onDownload = [weak] {
        auto self = weak.lock();
        if (!self) return;
        // Kinds without placeholderWhileLoading keep the previous picture under the spinner.
        if (self->layout_.placeholderWhileLoading) self->showPlaceholder();
        self->setLoadingImage();
    };
    loader_->onFailure = [weak] {
        auto self = weak.lock();
        if (!self) return;
        self->showPlaceholder();
        self->hideIndicatorView();
    };
}

void ListItemView::fill(const std::optional<Item>& item, const std::shared_ptr<ImageStore>& mainImageStore,
                        const std::shared_ptr<GridItemTarget>& mainView) {
    if (!item) {
        loader_->cancel();
        backImage_->setHidden(true);
        button_->setHidden(true);
        label_->setHidden(true);
        return;
    }
    backImage_->setHidden(false);
    button_->setHidden(false);
    label_->setHidden(false);
    button_->setTag(item->tag);

    loader_->load(item->url.value_or(""), mainImageStore, item->disk, *button_);

    // Clearing first leaves a reused view sending only to the current screen, or to none for a
    // null mainView.
    button_->removeAllTargets();
    if (mainView) button_->addTarget(mainView, layout_.action, kit::ControlEventTouchUpInside);
    label_->setText(item->name.value_or(""));
}

void ListItemView::setLoadingImage() {
    const kit::Rect frame = button_->frame();
    // The button's frame is in this view's coordinates, which is where the spinner is added.
    spinner_.show(*this, {frame.midX(), frame.midY()});
}

void ListItemView::hideIndicatorView() { spinner_.hide(); }

void ListItemView::addButtonToView() {
    // Adds it only when it is not already a subview of this view.
    if (button_->superview().get() != this) addSubview(button_);
}

void ListItemView::showPicture(std::shared_ptr<const kit::Image> image) {
    button_->setBackgroundImage(std::move(image), kit::ControlStateNormal);
    hideIndicatorView();
}

void ListItemView::showPlaceholder() {
    button_->setBackgroundImage(kit::Image::imageNamed(layout_.placeholder), kit::ControlStateNormal);
}
