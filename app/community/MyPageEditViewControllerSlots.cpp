// The editor's capture slots: what they show, and the stored captures' thumbnails arriving late.
#include "community/MyPageEditViewController.h"

#include "core/ui/IconButton.h"
#include "core/ui/ThumbnailLoader.h"
#include "ui/Image.h"

void MyPageEditViewController::showSlotPictures() {
    for (int slot = 0; slot < CaptureSlots::kCount; ++slot) {
        IconButton& button = *homeimages_[slot];
        const bool awaited = slots_.isAwaited(slot);
        const bool shown = slot < slots_.count() && slots_.image(slot);
        button.setBackgroundImage(shown ? slots_.image(slot) : kit::Image::imageNamed("no_homeimage.png"));
        if (awaited)
            button.setLoadingImage();
        else
            button.hideIndicatorView();
    }
}

// Delete buttons on the filled slots; the first empty slot open for a new picture, and a stored
// capture without a thumbnail for one that replaces it.
void MyPageEditViewController::showSlotControls() {
    for (int slot = 0; slot < CaptureSlots::kCount; ++slot) {
        const bool filled = slot < slots_.count();
        homeimage_delete_buttons_[slot]->setHidden(!filled);
        homeimages_[slot]->setEnabled(slot == slots_.firstEmpty() || slots_.lacksPicture(slot));
        homeimages_[slot]->setTag(slots_.id(slot));
    }
}

// Downloaded through the screen's store, whose picture is then used by a later fill; every slot is
// of one size.
void MyPageEditViewController::loadThumbnail(std::uint64_t key, const std::string& address) {
    if (key == 0) return;
    auto loader = ThumbnailLoader::create();
    const auto weak = weakSelf<MyPageEditViewController>();
    loader->onPicture = [weak, key](const std::shared_ptr<const kit::Image>& picture) {
        if (auto self = weak.lock()) self->thumbnailArrived(key, picture);
    };
    loader->onFailure = [weak, key] {
        if (auto self = weak.lock()) self->thumbnailArrived(key, nullptr);
    };
    thumbnailLoads_.push_back({key, loader});
    loader->load(address, imageStore_, ThumbnailDisk::None, *homeimages_.front());
}

// The slot carrying the key gets the picture wherever earlier deletions moved it; a slot without
// one keeps its place and its capture. The loader stays until the next sweep: it is still
// answering.
void MyPageEditViewController::thumbnailArrived(std::uint64_t key, const std::shared_ptr<const kit::Image>& picture) {
    const int slot = slots_.slotAwaiting(key);
    if (slot < 0) return;
    slots_.arrived(slot, picture);
    showSlotPictures();
    if (user_) showSlotControls();
}

void MyPageEditViewController::dropUnawaitedThumbnails() {
    std::erase_if(thumbnailLoads_, [this](const ThumbnailLoad& load) {
        if (slots_.slotAwaiting(load.key) >= 0) return false;
        load.loader->cancel();
        return true;
    });
}
