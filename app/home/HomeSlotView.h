#pragma once
// What the slots of the home rows share (IconButtonView, CPI_IconButtonView, WallPaperButtonView,
// StampButtonView, UserButtonView and the banner slot TopSpecialBannerButton): one button that shows
// an item's picture as its background image for the normal state. A new slot shows an empty button.
// A fill remembers the screen's store (not kept alive) and finds the picture through a
// ThumbnailLoader of the slot's own: the screen's store, then the TVCache file (the picture then
// also goes into the screen's store), else a download, with the fill's placeholder shown and a gray
// spinner (tag 4983745) turning on top of the slot, centred on the button. A downloaded picture
// goes into the screen's store and, unless the fill skips the disk, into TVCache; a failed
// download leaves the placeholder. Only the last fill's download counts.
#include <memory>
#include <string>

#include "core/UVText.h"
#include "core/ui/LoadingSpinner.h"
#include "core/ui/ThumbnailDisk.h"
#include "home/HomeRowTarget.h"
#include "ui/Button.h"
#include "ui/View.h"

namespace kit {
class ImageView;
class Label;
}  // namespace kit

class ImageStore;
class ThumbnailLoader;

class HomeSlotView : public kit::View {
public:
    static constexpr int kSpinnerTag = 4983745;

    void setLoadingImage();
    void hideIndicatorView();

    const std::shared_ptr<ImageStore>& imageStore() const;  // the own store
    std::shared_ptr<ImageStore> mainImageStore() const;

protected:
    explicit HomeSlotView(kit::Rect frame) : View(frame) {}
    // Wires the loader to `button`, which the subclass has placed.
    void setUp(std::shared_ptr<kit::Button> button);
    // The icon-shaped slot, bottom to top: the shadow "icon_shadow.png" at (1, 47, 53, 24), the frame
    // "icon_back_image.png" at (0, 0, 57, 57), `button` (made at kIconButtonFrame) and the item label
    // at (0, 49, 52, 25). Returns the label.
    static constexpr kit::Rect kIconButtonFrame{1, 1, 52, 52};
    std::shared_ptr<kit::Label> buildIconSlot(std::shared_ptr<kit::Button> button);

    void showPicture(const UVText& url, const char* placeholder, const std::shared_ptr<ImageStore>& mainImageStore,
                     ThumbnailDisk disk);
    // The button sends `action` to `mainView` on touch-up-inside, in place of what it sent before.
    template <class Sender>
    void sendOnTap(const std::shared_ptr<HomeRowTarget>& mainView, void (HomeRowTarget::*action)(Sender&)) {
        button_->removeAllTargets();
        if (mainView) button_->addTarget(mainView, action, kit::ControlEventTouchUpInside);
    }
    // Corner radius 10, clipped.
    void roundButton();

    std::shared_ptr<kit::ImageView> addImage(const char* name, kit::Rect frame);
    // Bold system font 9, centred, on clear; the item colour (red 113, green 23, blue 86) unless given.
    std::shared_ptr<kit::Label> addLabel(kit::Rect frame, kit::Color textColor = kit::Color::rgb255(113, 23, 86));

private:
    void show(const std::shared_ptr<const kit::Image>& image);

    std::shared_ptr<kit::Button> button_;
    std::string placeholder_;
    std::shared_ptr<ThumbnailLoader> loader_;
    LoadingSpinner spinner_{kSpinnerTag};
};
