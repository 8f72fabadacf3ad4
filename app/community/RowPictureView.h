#pragma once
// What the picture views of the feed and news rows share: a backing image (tag 16), where the view
// has one, under a picture button (an IconButton, a WPButton or an STButton) whose background is the
// first image until a picture is asked for, then the placeholder until the picture comes. A picture
// is taken from the screen's store without a request; otherwise the button's own store downloads it
// while a gray spinner (tag 4983745) turns on the button, shows it and puts it into the screen's
// store too, so that the other rows find it. A failed download leaves the placeholder.
// The screen's store is held weakly: a row never uses a store that is gone. A missing or null
// address, and an empty one where the view says so, shows the placeholder and fetches nothing.
#include <cstdint>
#include <memory>
#include <string>

#include "core/UVText.h"
#include "ui/View.h"

class ImageStore;

namespace kit {
class Button;
class ImageView;
}  // namespace kit

class CommunityRowTarget;

template <class PictureButton>
class RowPictureView : public kit::View {
public:
    static constexpr int kBackImageTag = 16;

    struct Look {
        const char* backImage;  // none: no backing image
        kit::Size backSize;
        kit::Rect buttonFrame;
        const char* placeholder;
        const char* firstImage = nullptr;  // none: the placeholder
    };

    void setLoadingImage();
    void hideIndicatorView();

    const std::shared_ptr<PictureButton>& pictureButton() const { return button_; }
    const std::shared_ptr<kit::ImageView>& backImage() const { return back_; }  // null without one
    const std::shared_ptr<ImageStore>& imageStore() const;  // the button's own
    std::shared_ptr<ImageStore> mainImageStore() const;     // the screen's, while it lives

protected:
    RowPictureView(kit::Rect frame, const Look& look);
    // Adds the parts; the factories call it once the view is shared.
    void build(const Look& look);

    // No record (`present` false) hides both parts; otherwise shows them. Returns `present`.
    bool showParts(bool present);
    // Shows the picture of `url`; `emptyFetches`: an empty address is asked for like any other.
    void showPicture(const UVText& url, const std::shared_ptr<ImageStore>& mainImageStore, bool emptyFetches);
    // Tags the button and makes it send `action` to `target` (none when the target is null).
    using Action = void (CommunityRowTarget::*)(kit::Button&);
    void wire(std::int64_t tag, const std::shared_ptr<CommunityRowTarget>& target, Action action);

private:
    std::string placeholder_;
    std::shared_ptr<kit::ImageView> back_;
    std::shared_ptr<PictureButton> button_;
};

class IconButton;
class STButton;
class WPButton;
extern template class RowPictureView<IconButton>;
extern template class RowPictureView<STButton>;
extern template class RowPictureView<WPButton>;
