/*
 * Draws a view tree onto a Canvas. The public drawView entry points prepare a canvas or a
 * transform, then recurse through the per-view drawView. Each view paints its background, its
 * class content, its subviews, its overlay and then its border. drawSubviews orders siblings by z
 * position and skips visible ChoiceViews. drawnExtent sizes the offscreen group that a translucent
 * view needs. Every step brackets its canvas changes in save/restore, so one view's translation
 * and clip never reach its siblings.
 */
#include "ui/ViewDrawing.h"

#include <algorithm>
#include <vector>

#include "ui/Canvas.h"
#include "ui/ChoiceView.h"
#include "ui/View.h"
#include "ui/ViewPainters.h"

namespace kit {
namespace {

// True only for a ChoiceView that reports itself visible; any other view, or a ChoiceView that is
// not visible, is drawn in place.
bool leftToTheScreen(const View& view) {
    const auto* choice = dynamic_cast<const ChoiceView*>(&view);
    return choice && choice->isVisible();
}

// The subviews in drawing order: a higher z position later, the subview order otherwise.
std::vector<const View*> inDrawingOrder(const View& view) {
    std::vector<const View*> order;
    order.reserve(view.subviews().size());
    for (const auto& subview : view.subviews()) order.push_back(subview.get());
    // stable_sort keeps subview order among equal z positions; e.g. A, B, C at z 0, 1, 0 draw as
    // A, C, B.
    std::stable_sort(order.begin(), order.end(),
                     [](const View* a, const View* b) { return a->layer().zPosition < b->layer().zPosition; });
    return order;
}

// What the view and its shown subviews cover, in its own coordinates: where a translucent view's
// group needs pixels.
Rect drawnExtent(const View& view) {
    const Rect own({}, view.frame().size);
    // A clipping view shows nothing outside its own rectangle, so its subviews need not be
    // visited.
    if (view.clipsSubviews()) return own;
    double x1 = own.minX(), y1 = own.minY(), x2 = own.maxX(), y2 = own.maxY();
    const Point offset = view.bounds().origin;
    for (const auto& subview : view.subviews()) {
        if (!subview->isShown()) continue;
        const Rect inner = drawnExtent(*subview);
        // Moves the subview's extent into this view's coordinates the same way drawSubviews
        // translates: placed origin minus bounds origin. E.g. a subview placed at x 10 under a
        // bounds origin of x 30 lands at x -20.
        const Point at{subview->placedFrame().x() - offset.x, subview->placedFrame().y() - offset.y};
        x1 = std::min(x1, at.x + inner.minX());
        y1 = std::min(y1, at.y + inner.minY());
        x2 = std::max(x2, at.x + inner.maxX());
        y2 = std::max(y2, at.y + inner.maxY());
    }
    return Rect(x1, y1, x2 - x1, y2 - y1);
}

void drawSubviews(Canvas& canvas, const View& view) {
    const Rect bounds = view.bounds();
    const bool clips = view.clipsSubviews();
    canvas.save();
    // The clip follows the layer's corner radius, so a rounded clipping view cuts its subviews at
    // the rounded edge.
    if (clips) canvas.clip(Rect({}, bounds.size), view.layer().cornerRadius);
    // The subtree is skipped only when a clip leaves none of the bounds on screen; without a clip,
    // subviews may draw outside the bounds and are always visited.
    if (!clips || !canvas.showsNothingOf(Rect({}, bounds.size))) {
        // This translation is what scrolls content: a bounds origin of (0, 100) moves every
        // subview up 100 points.
        canvas.translate({-bounds.x(), -bounds.y()});
        for (const View* subview : inDrawingOrder(view))
            if (!leftToTheScreen(*subview)) drawView(canvas, *subview);
    }
    canvas.restore();
}

}  // namespace

void drawView(Canvas& canvas, const View& view) {
    if (!view.isShown()) return;
    const Rect placed = view.placedFrame();
    const Rect own({}, placed.size);
    canvas.save();
    // From here on, drawing is in the view's own coordinates.
    canvas.translate(placed.origin);
    const bool translucent = view.alpha() < 1;
    if (translucent) {
        const Rect extent = drawnExtent(view);
        // A translucent view costs an offscreen group, so it is dropped when none of its extent is
        // visible; the early return must restore the save above to keep the canvas stack balanced.
        if (canvas.showsNothingOf(extent)) {
            canvas.restore();
            return;
        }
        canvas.clip(extent);  // the group takes only the pixels the view may draw
        canvas.beginGroup();
    }

    const Layer& layer = view.layer();
    canvas.fill(own, view.backgroundColor(), layer.cornerRadius);
    paintContent(canvas, view);
    drawSubviews(canvas, view);
    paintOverlay(canvas, view);
    if (layer.borderWidth > 0) canvas.stroke(own, layer.borderColor, layer.borderWidth, layer.cornerRadius);

    // Composes the group drawn since beginGroup at the view's alpha.
    if (translucent) canvas.endGroup(view.alpha());
    canvas.restore();
}

std::shared_ptr<const Image> drawView(const View& root, Rect area, double scale) {
    Canvas canvas(area, scale);
    // Cancels the root's placed origin, which drawView adds back, so that the root's own
    // coordinates map onto `area`.
    canvas.translate({-root.placedFrame().x(), -root.placedFrame().y()});
    drawView(canvas, root);
    return canvas.picture();
}

std::shared_ptr<const Image> drawView(const View& root, double scale) {
    return drawView(root, Rect({}, root.frame().size), scale);
}

}  // namespace kit
