#pragma once
// A button: a control with a title, a title colour, an image and a background image per control
// state (normal, highlighted, selected, disabled, or a combination). For the button's current
// state a value set for exactly that state is used, else the normal one, as on the platform.
// titleLabel() carries the title's font, line breaks, alignment and lines and always shows the
// current title; it is not a subview. The driver's tap sends TouchUpInside (Control).
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "foundation/Geometry.h"
#include "ui/Control.h"
#include "ui/Image.h"
#include "ui/Label.h"

namespace kit {

enum class ButtonType { Custom, RoundedRect, DetailDisclosure, InfoLight, InfoDark, ContactAdd };
enum class ContentHorizontalAlignment { Center, Left, Right, Fill };

class Button : public Control {
public:
    explicit Button(ButtonType type = ButtonType::Custom, Rect frame = {});
    static std::shared_ptr<Button> create(ButtonType type = ButtonType::Custom, Rect frame = {});

    ButtonType buttonType() const { return type_; }

    void setTitle(std::string title, std::uint32_t state = ControlStateNormal);
    std::string title(std::uint32_t state = ControlStateNormal) const;  // "" when none
    void setTitleColor(Color color, std::uint32_t state = ControlStateNormal);
    Color titleColor(std::uint32_t state = ControlStateNormal) const;  // the type's default when none
    void setImage(std::shared_ptr<const Image> image, std::uint32_t state = ControlStateNormal);
    std::shared_ptr<const Image> image(std::uint32_t state = ControlStateNormal) const;
    void setBackgroundImage(std::shared_ptr<const Image> image, std::uint32_t state = ControlStateNormal);
    std::shared_ptr<const Image> backgroundImage(std::uint32_t state = ControlStateNormal) const;

    std::string currentTitle() const { return title(state()); }
    Color currentTitleColor() const { return titleColor(state()); }
    std::shared_ptr<const Image> currentImage() const { return image(state()); }
    std::shared_ptr<const Image> currentBackgroundImage() const { return backgroundImage(state()); }

    const std::shared_ptr<Label>& titleLabel() const { return titleLabel_; }
    EdgeInsets titleEdgeInsets() const { return titleEdgeInsets_; }
    void setTitleEdgeInsets(EdgeInsets insets) { titleEdgeInsets_ = insets; }
    ContentHorizontalAlignment contentHorizontalAlignment() const { return contentAlignment_; }
    void setContentHorizontalAlignment(ContentHorizontalAlignment alignment) { contentAlignment_ = alignment; }

    void setEnabled(bool enabled) override;
    void setSelected(bool selected) override;
    void setHighlighted(bool highlighted) override;

    // The title on one line in the title label's font beside the image, plus the title insets.
    Size sizeThatFits(Size size) const override;
    void describe(Dict& out) const override;  // "title", "image", "background"

private:
    void showCurrentTitle();

    ButtonType type_;
    std::map<std::uint32_t, std::string> titles_;
    std::map<std::uint32_t, Color> titleColors_;
    std::map<std::uint32_t, std::shared_ptr<const Image>> images_;
    std::map<std::uint32_t, std::shared_ptr<const Image>> backgroundImages_;
    std::shared_ptr<Label> titleLabel_;
    EdgeInsets titleEdgeInsets_;
    ContentHorizontalAlignment contentAlignment_ = ContentHorizontalAlignment::Center;
};

}  // namespace kit
