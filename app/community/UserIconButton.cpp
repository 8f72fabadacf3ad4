/*
 * Shows a user's picture in a 50 x 50 button: a backing image, a 42 x 42 icon inset by 4, and a
 * ThumbnailLoader. The loader's three callbacks set the picture, start the spinner or restore the
 * placeholder, and setUVIcon resets the icon to the placeholder before each load.
 */
#include "community/UserIconButton.h"

#include "core/ImageStore.h"
#include "core/UVUser.h"
#include "core/ui/IconImage.h"
#include "core/ui/ThumbnailLoader.h"
#include "ui/Image.h"
#include "ui/ImageView.h"

namespace {

constexpr const char* kPlaceholder = "noimage_icon.png";

}  // namespace

std::shared_ptr<UserIconButton> UserIconButton::create(kit::Rect frame) {
    auto button = std::shared_ptr<UserIconButton>(new UserIconButton(frame));
    auto back = kit::ImageView::withImage(kit::Image::imageNamed("user_back.png"));
    back->setFrame(kit::Rect(0, 0, 50, 50));
    back->setTag(kBackgroundTag);
    button->addSubview(back);
    button->_iconImage = IconImage::create(kit::Rect(4, 4, 42, 42));
    button->_iconImage->setImage(kit::Image::imageNamed(kPlaceholder));
    button->addSubview(button->_iconImage);
    button->loader_ = ThumbnailLoader::create();
    // The callbacks hold the button weakly, so the loader it owns does not keep it alive, and a
    // callback that fires after the button is gone does nothing.
    const std::weak_ptr<UserIconButton> weak = button;
    button->loader_->onPicture = [weak](const std::shared_ptr<const kit::Image>& image) {
        if (auto self = weak.lock()) {
            self->_iconImage->setImage(image);
            self->hideIndicatorView();
        }
    };
    button->loader_->onDownload = [weak] {
        if (auto self = weak.lock()) self->setLoadingImage();
    };
    button->loader_->onFailure = [weak] {
        if (auto self = weak.lock()) {
            self->_iconImage->setImage(kit::Image::imageNamed(kPlaceholder));
            self->hideIndicatorView();
        }
    };
    return button;
}

void UserIconButton::setUVIcon(const std::shared_ptr<UVUser>& user, const std::shared_ptr<ImageStore>& mainImageStore) {
    const auto back = viewWithTag(kBackgroundTag);
    const bool shown = user != nullptr;
    // viewWithTag finds the backing image added in create. A null user hides it and the icon and
    // returns before any load.
    if (back) back->setHidden(!shown);
    _iconImage->setHidden(!shown);
    if (!shown) return;
    const std::string url = user->image().value_or("");
    _iconImage->setImage(kit::Image::imageNamed(kPlaceholder));
    // A missing or empty address cancels the earlier load and stops the spinner, so a reused
    // button keeps the placeholder.
    if (url.empty()) {
        loader_->cancel();
        hideIndicatorView();
        return;
    }
    loader_->load(url, mainImageStore, ThumbnailDisk::None, *_iconImage);
}

void UserIconButton::setLoadingImage() {
    // The spinner is centred on the icon; with the icon frame (4, 4, 42, 42), that is the point
    // (25, 25).
    spinner_.show(*this, kit::Point{_iconImage->frame().x() + _iconImage->frame().width() / 2,
                                    _iconImage->frame().y() + _iconImage->frame().height() / 2});
}

void UserIconButton::hideIndicatorView() { spinner_.hide(); }
