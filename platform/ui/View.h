#pragma once
// A view of the headless view tree: a frame in its superview, ordered subviews it owns, and the
// visual state the screens set (hidden, alpha, colour, layer, transform). Nothing is drawn; the
// state is what tests and the device shell read. A view knows its superview and the view
// controller whose view it is only weakly. describe() adds the view's own visible state (text,
// images, control state) for the driver's dump; subclasses extend it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Geometry.h"
#include "foundation/Object.h"
#include "foundation/Value.h"
#include "ui/Color.h"

namespace kit {

class ViewController;
class Window;

enum AutoresizingMask : std::uint32_t {
    AutoresizingNone = 0,
    AutoresizingFlexibleLeftMargin = 1 << 0,
    AutoresizingFlexibleWidth = 1 << 1,
    AutoresizingFlexibleRightMargin = 1 << 2,
    AutoresizingFlexibleTopMargin = 1 << 3,
    AutoresizingFlexibleHeight = 1 << 4,
    AutoresizingFlexibleBottomMargin = 1 << 5,
    // Follows its superview's size / stays where it is in it, centred or not, as the size changes.
    AutoresizingFlexibleSize = AutoresizingFlexibleWidth | AutoresizingFlexibleHeight,
    AutoresizingFlexibleMargins = AutoresizingFlexibleLeftMargin | AutoresizingFlexibleRightMargin |
                                  AutoresizingFlexibleTopMargin | AutoresizingFlexibleBottomMargin,
};

struct Layer {
    double cornerRadius = 0;
    bool masksToBounds = false;
    double zPosition = 0;
    double borderWidth = 0;
    Color borderColor;
};

class View : public Object {
public:
    explicit View(Rect frame = {});
    ~View() override;
    static std::size_t liveCount();  // views made and not destroyed yet: a leak shows as growth
    static std::shared_ptr<View> create(Rect frame = {}) { return std::make_shared<View>(frame); }

    // Geometry. bounds().origin is the scroll offset of scroll views; size follows the frame.
    Rect frame() const { return frame_; }
    virtual void setFrame(Rect frame);
    Rect bounds() const { return Rect(boundsOrigin_, frame_.size); }
    void setBounds(Rect bounds);
    Point center() const { return {frame_.midX(), frame_.midY()}; }
    void setCenter(Point center);
    Point transformTranslation() const { return translation_; }  // a translation is the only transform used
    void setTransformTranslation(Point translation) { translation_ = translation; }
    // Where the view lies in its superview's coordinates: its frame moved by its translation. The
    // one placement that drawing, hit tests and conversions to the window use.
    Rect placedFrame() const {
        return Rect(frame_.x() + translation_.x, frame_.y() + translation_.y, frame_.width(), frame_.height());
    }
    Rect convertRectToSuperview(Rect rect) const;  // one step of the next: to the superview's coordinates
    Rect convertRectToWindow(Rect rect) const;  // from this view's coordinates to the window's, as placed

    std::int64_t tag() const { return tag_; }  // an NSInteger: wide enough for any id
    void setTag(std::int64_t tag) { tag_ = tag; }
    bool isHidden() const { return hidden_; }
    virtual void setHidden(bool hidden) { hidden_ = hidden; }
    double alpha() const { return alpha_; }
    void setAlpha(double alpha);
    // Neither hidden nor wholly transparent: what it holds shows only when it does.
    bool isShown() const { return !hidden_ && alpha_ > 0; }
    const Color& backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(Color color) { backgroundColor_ = std::move(color); }
    bool clipsToBounds() const { return clipsToBounds_; }
    void setClipsToBounds(bool clips) { clipsToBounds_ = clips; }
    // Whether what it holds shows (and takes touches) only within its bounds: clipsToBounds or the
    // layer's masksToBounds; a scroll view always.
    virtual bool clipsSubviews() const { return clipsToBounds_ || layer_.masksToBounds; }
    bool isUserInteractionEnabled() const { return userInteractionEnabled_; }
    void setUserInteractionEnabled(bool enabled) { userInteractionEnabled_ = enabled; }
    bool isMultipleTouchEnabled() const { return multipleTouchEnabled_; }
    void setMultipleTouchEnabled(bool enabled) { multipleTouchEnabled_ = enabled; }
    std::uint32_t autoresizingMask() const { return autoresizingMask_; }
    void setAutoresizingMask(std::uint32_t mask) { autoresizingMask_ = mask; }
    Layer& layer() { return layer_; }
    const Layer& layer() const { return layer_; }
    const std::string& accessibilityLabel() const { return accessibilityLabel_; }
    void setAccessibilityLabel(std::string label) { accessibilityLabel_ = std::move(label); }

    // Hierarchy. Adding a view that has a superview moves it.
    const std::vector<std::shared_ptr<View>>& subviews() const { return subviews_; }
    std::shared_ptr<View> superview() const { return superview_.lock(); }
    void addSubview(const std::shared_ptr<View>& view);
    void insertSubview(const std::shared_ptr<View>& view, std::size_t index);
    void removeFromSuperview();
    void bringSubviewToFront(const View* view);
    void sendSubviewToBack(const View* view);
    bool isDescendantOf(const View* view) const;
    // This view or the first descendant (depth first, in subview order) with the tag.
    std::shared_ptr<View> viewWithTag(std::int64_t tag);
    // The window at the root of this view's tree, if the root is one.
    std::shared_ptr<Window> window() const;

    // Sizing. sizeToFit() sets the frame's size to sizeThatFits() of the current size.
    virtual Size sizeThatFits(Size size) const { return size; }
    void sizeToFit();

    // The controller whose view this is (set by ViewController), for the responder chain and the driver.
    std::shared_ptr<ViewController> viewController() const { return viewController_.lock(); }
    void setViewController(const std::weak_ptr<ViewController>& controller) { viewController_ = controller; }

    // The front-most view at `point` (in this view's coordinates) that takes touches, or none
    // (ui/HitTest.h says which views take touches where).
    std::shared_ptr<View> hitTest(Point point) const;

    // Touches that reach this view and are not a control's; the default forwards to the superview.
    virtual void touchesBegan(Point point);
    virtual void touchesEnded(Point point);
    // True for a view that acts on those touches itself, so that a tap on it is delivered as a touch.
    virtual bool handlesTouches() const { return false; }

    // The view's own state for the screen dump (not its subviews).
    virtual void describe(Dict& out) const;

    // Subviews changed; subclasses with layout of their own answer it.
    virtual void layoutSubviews() {}

protected:
    virtual void didMoveToSuperview() {}

private:
    void adopt(const std::shared_ptr<View>& view);

    Rect frame_;
    Point boundsOrigin_;
    Point translation_;
    std::int64_t tag_ = 0;
    bool hidden_ = false;
    double alpha_ = 1;
    Color backgroundColor_ = Color::clear();
    bool clipsToBounds_ = false;
    bool userInteractionEnabled_ = true;
    bool multipleTouchEnabled_ = false;
    std::uint32_t autoresizingMask_ = AutoresizingNone;
    Layer layer_;
    std::string accessibilityLabel_;
    std::vector<std::shared_ptr<View>> subviews_;
    std::weak_ptr<View> superview_;
    std::weak_ptr<ViewController> viewController_;
};

}  // namespace kit
