#pragma once
// What the items of the grid rows share (IconListButtonView, WallpaperListButtonView,
// StampListButtonView). Bottom to top: a back image (tag 16), the item's thumbnail button with its
// placeholder as background image for the normal state, and the item's name (bold system font 10,
// centred, red 113 green 23 blue 86 on clear). A fill finds the item's picture through a
// ThumbnailLoader of the view's own: the screen's store, then the TVCache file, then a download
// that is not written to disk. While it downloads, a gray spinner (tag 4983745) turns centred on
// the button; a failed download leaves the placeholder. The button carries the tag it is given and
// sends the kind's action to the screen, held weakly, on touch-up-inside. A nil item hides the back
// image, the button and the label. Made by the subclasses' factories.
#include <cstdint>
#include <memory>
#include <optional>

#include "core/UVText.h"
#include "core/ui/LoadingSpinner.h"
#include "core/ui/ThumbnailDisk.h"
#include "ui/View.h"

namespace kit {
class Button;
class ImageView;
class Label;
}  // namespace kit

class GridItemTarget;
class ImageStore;
class ThumbnailLoader;

class ListItemView : public kit::View {
public:
    static constexpr int kBackImageTag = 16;
    static constexpr int kSpinnerTag = 4983745;

    void setLoadingImage();
    void hideIndicatorView();
    // Puts the button back on the view when something took it off.
    void addButtonToView();

    const std::shared_ptr<ImageStore>& imageStore() const;
    std::shared_ptr<ImageStore> mainImageStore() const;
    const std::shared_ptr<kit::ImageView>& backImage() const { return backImage_; }

    // What tells the kinds apart: pictures, frames, the action, and whether a download shows the
    // placeholder meanwhile.
    using Action = void (GridItemTarget::*)(kit::Button&);
    struct Layout {
        const char* backImage;
        kit::Rect backFrame;
        kit::Rect buttonFrame;
        const char* placeholder;
        kit::Rect labelFrame;
        Action action;
        bool placeholderWhileLoading;
    };

protected:
    struct Item {
        UVText url;
        UVText name;
        std::int64_t tag;
        ThumbnailDisk disk;
    };
    ListItemView(kit::Rect frame, const Layout& layout);
    // Places the back image, `button` and the label, and wires the loader.
    void setUp(std::shared_ptr<kit::Button> button);
    // Shows `item`, or hides the item for none.
    void fill(const std::optional<Item>& item, const std::shared_ptr<ImageStore>& mainImageStore,
              const std::shared_ptr<GridItemTarget>& mainView);
    const std::shared_ptr<kit::Label>& label() const { return label_; }

private:
    void showPicture(std::shared_ptr<const kit::Image> image);
    void showPlaceholder();

    const Layout& layout_;
    std::shared_ptr<kit::ImageView> backImage_;
    std::shared_ptr<kit::Button> button_;
    std::shared_ptr<kit::Label> label_;
    std::shared_ptr<ThumbnailLoader> loader_;
    LoadingSpinner spinner_{kSpinnerTag};
};
