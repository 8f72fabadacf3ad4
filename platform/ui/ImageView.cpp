#include "ui/ImageView.h"

namespace kit {

ImageView::ImageView(Rect frame) : View(frame) { setUserInteractionEnabled(false); }

std::shared_ptr<ImageView> ImageView::create(Rect frame) { return std::make_shared<ImageView>(frame); }

std::shared_ptr<ImageView> ImageView::withImage(std::shared_ptr<const Image> image) {
    auto view = create(Rect({}, image ? image->size() : Size{}));
    view->setImage(std::move(image));
    return view;
}

std::shared_ptr<const Image> ImageView::currentImage() const {
    return highlighted_ && highlightedImage_ ? highlightedImage_ : image_;
}

Size ImageView::sizeThatFits(Size) const {
    const auto image = currentImage();
    return image ? image->size() : Size{};
}

void ImageView::describe(Dict& out) const {
    View::describe(out);
    if (const auto image = currentImage()) out.set("image", image->displayName());
}

}  // namespace kit
