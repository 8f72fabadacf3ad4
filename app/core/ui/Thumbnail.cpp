/*
 * Shared picture loading for a button or an image view, instantiated for exactly those two bases
 * at the end. The constructor stores the placeholder; setUp must run before any load, fetch or
 * cancel, because it creates the loader and hooks its picture, download and failure callbacks to
 * show, the spinner and the placeholder. The display overloads set the normal-state background
 * image on buttons and the image on image views.
 */
#include "core/ui/Thumbnail.h"

#include "core/ImageStore.h"
#include "core/ui/ThumbnailLoader.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/ImageView.h"

namespace {

void display(kit::Button& button, std::shared_ptr<const kit::Image> image) {
    button.setBackgroundImage(std::move(image), kit::ControlStateNormal);
}

void display(kit::ImageView& view, std::shared_ptr<const kit::Image> image) { view.setImage(std::move(image)); }

}  // namespace

template <class Base>
Thumbnail<Base>::Thumbnail(kit::Rect frame, std::string placeholder)
    : placeholder_(std::move(placeholder)) {
    this->setFrame(frame);
}

template <class Base>
void Thumbnail<Base>::setUp() {
    loader_ = ThumbnailLoader::create();
    // The weak capture keeps the loader, owned by this view, from holding the view alive.
    const auto weak = this->template weakSelf<Thumbnail>();
    loader_->onPicture = [weak](const std::shared_ptr<const kit::Image>& image) {
        if (auto self = weak.lock()) self->show(image);
    };
    loader_->onDownload = [weak] {
        auto self = weak.lock();
        if (!self) return;
        // Image views swap to the placeholder during a download; buttons keep whatever they
        // showed.
        if (!kIsButton) self->showPlaceholder();
        self->setLoadingImage();
    };
    loader_->onFailure = [weak] {
        auto self = weak.lock();
        if (!self) return;
        self->showPlaceholder();
        self->hideIndicatorView();
    };
}

template <class Base>
void Thumbnail<Base>::load(const UVText& url, const std::shared_ptr<ImageStore>& mainImageStore,
                           ThumbnailDisk disk) {
    if (!url) {
        loader_->cancel();
        this->setHidden(true);
        // Any view tagged 16 found from each subview is hidden too, matching ListItemView's back
        // image tag.
        for (const auto& subview : this->subviews())
            if (auto back = subview->viewWithTag(16)) back->setHidden(true);
        return;
    }
    loader_->load(*url, mainImageStore, disk, *this);
}

template <class Base>
const std::shared_ptr<ImageStore>& Thumbnail<Base>::imageStore() const {
    return loader_->imageStore();
}

template <class Base>
std::shared_ptr<ImageStore> Thumbnail<Base>::mainImageStore() const {
    return loader_->mainImageStore();
}

template <class Base>
void Thumbnail<Base>::fetch(const std::string& url) {
    loader_->fetch(url, *this);
}

template <class Base>
void Thumbnail<Base>::setLoadingImage() {
    // Bounds, not frame, since the spinner is a subview and uses this view's own coordinates.
    const kit::Rect bounds = this->bounds();
    spinner_.show(*this, {bounds.midX(), bounds.midY()});
}

template <class Base>
void Thumbnail<Base>::hideIndicatorView() {
    spinner_.hide();
}

template <class Base>
void Thumbnail<Base>::cancelLoad() {
    loader_->cancel();
    hideIndicatorView();
}

template <class Base>
void Thumbnail<Base>::show(const std::shared_ptr<const kit::Image>& image) {
    display(*this, image);
    hideIndicatorView();
}

template <class Base>
void Thumbnail<Base>::showPlaceholder() {
    display(*this, kit::Image::imageNamed(placeholder_));
}

template class Thumbnail<kit::Button>;
template class Thumbnail<kit::ImageView>;
