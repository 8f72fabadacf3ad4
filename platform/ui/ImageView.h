#pragma once
// An image view: shows its image, or its highlighted image while highlighted, placed by its
// content mode. Like the platform's, it takes no touches until told to.
#include <memory>

#include "ui/Image.h"
#include "ui/View.h"

namespace kit {

enum class ContentMode {
    ScaleToFill, ScaleAspectFit, ScaleAspectFill, Redraw, Center, Top, Bottom, Left, Right,
    TopLeft, TopRight, BottomLeft, BottomRight,
};

class ImageView : public View {
public:
    explicit ImageView(Rect frame = {});
    static std::shared_ptr<ImageView> create(Rect frame = {});
    // Sized to the image, at the origin (0 × 0 for a stand-in without artwork, Image.h).
    static std::shared_ptr<ImageView> withImage(std::shared_ptr<const Image> image);

    const std::shared_ptr<const Image>& image() const { return image_; }
    void setImage(std::shared_ptr<const Image> image) { image_ = std::move(image); }
    const std::shared_ptr<const Image>& highlightedImage() const { return highlightedImage_; }
    void setHighlightedImage(std::shared_ptr<const Image> image) { highlightedImage_ = std::move(image); }
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool highlighted) { highlighted_ = highlighted; }
    std::shared_ptr<const Image> currentImage() const;  // what shows now
    ContentMode contentMode() const { return contentMode_; }
    void setContentMode(ContentMode mode) { contentMode_ = mode; }

    Size sizeThatFits(Size size) const override;  // the current image's size; 0 × 0 without one or artwork
    void describe(Dict& out) const override;      // "image"

private:
    std::shared_ptr<const Image> image_;
    std::shared_ptr<const Image> highlightedImage_;
    bool highlighted_ = false;
    ContentMode contentMode_ = ContentMode::ScaleToFill;
};

}  // namespace kit
