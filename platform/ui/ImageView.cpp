/*
 * Both sizing and description follow currentImage, which shows the highlighted image only while
 * the view is highlighted and one is set; otherwise it shows the plain image.
 */
#include "ui/ImageView.h"

namespace kit {

// A new image view takes no touches until told to.
ImageView::ImageView(Rect frame) : View(frame) { setUserInteractionEnabled(false); }

std::shared_ptr<ImageView> ImageView::create(Rect frame) { return std::make_shared<ImageView>(frame); }

namespace {

// The size a view takes from its picture: none from a stand-in without artwork.
Size fittingSize(const std::shared_ptr<const Image>& image) {
    // An image for which isStandIn answers true gives 0 × 0, as does no image.
    return image && !image->isStandIn() ? image->size() : Size{};
}

}  // namespace

std::shared_ptr<ImageView> ImageView::withImage(std::shared_ptr<const Image> image) {
    // The frame is sized from the image before it is set, at the origin.
    auto view = create(Rect({}, fittingSize(image)));
    view->setImage(std::move(image));
    return view;
}

std::shared_ptr<const Image> ImageView::currentImage() const {
    return highlighted_ && highlightedImage_ ? highlightedImage_ : image_;
}

Size ImageView::sizeThatFits(Size) const { return fittingSize(currentImage()); }

void ImageView::describe(Dict& out) const {
    View::describe(out);
    if (const auto image = currentImage()) out.set("image", image->displayName());
}

}  // namespace kit
