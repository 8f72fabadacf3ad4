/*
 * Builds the banner button on the Thumbnail base and routes its loading members. The three address
 * loaders fetch through the button's own store, getImageFromURLString reads that store, and the
 * static loadImageFromURL reads a store passed in.
 */
#include "home/BannerButton.h"

#include "core/ImageStore.h"
#include "foundation/URL.h"

// The placeholder picture is fixed to "tokusyuu_no_image.png".
BannerButton::BannerButton(kit::Rect frame) : Thumbnail(frame, "tokusyuu_no_image.png") {}

std::shared_ptr<BannerButton> BannerButton::create(kit::Rect frame) {
    // The constructor is private, so the button is made with new rather than make_shared, and
    // setUp runs only after the button is owned.
    std::shared_ptr<BannerButton> button(new BannerButton(frame));
    button->setUp();
    return button;
}

void BannerButton::setUVIcon(const UVText& url, const std::shared_ptr<ImageStore>& mainImageStore,
                             const std::shared_ptr<HomeRowTarget>& /*mainView*/) {
    // The home-row target is ignored; the picture is read and written through the disk cache.
    load(url, mainImageStore, ThumbnailDisk::ReadWrite);
}

void BannerButton::loadImageFromURLString(const std::string& url) { fetch(url); }

void BannerButton::loadImageFromURL_String(const std::string& url) { fetch(url); }

void BannerButton::loadImage(const kit::URL& url) { fetch(url.absoluteString()); }

std::shared_ptr<const kit::Image> BannerButton::getImageFromURLString(const std::string& url) {
    return imageStore()->getImage(url);
}

std::shared_ptr<const kit::Image> BannerButton::loadImageFromURL(const std::string& url,
                                                                 const std::shared_ptr<ImageStore>& mainImageStore) {
    // With no store given, the answer is null.
    return mainImageStore ? mainImageStore->getImage(url) : nullptr;
}
