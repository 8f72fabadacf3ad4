/*
 * Works out, for each view, where it lies in the window and how much of it a person sees, by
 * building on what was already found for its superview. entry() makes the superview's entry first,
 * then make() builds this one from it: the offset and the clip pass down the chain, the layer is
 * the window subview or alert it lies in, and siblings laid in front of it and window layers above
 * its layer decide whether it is hidden. Answers stay in entries_ and layerCovers_ until forget(),
 * and an entry whose view has gone is worked out again.
 */
#include "driver/ScreenPlaces.h"

#include <algorithm>
#include <limits>

#include "ui/ChoiceView.h"
#include "ui/FirstResponder.h"
#include "ui/HitTest.h"

namespace kit::driver {
namespace {

constexpr double kFar = std::numeric_limits<double>::infinity();

// Edges that touch count as inside, so a rect equal to `outer` is contained.
bool contains(const Rect& outer, const Rect& inner) {
    return inner.minX() >= outer.minX() && inner.maxX() <= outer.maxX() && inner.minY() >= outer.minY() &&
           inner.maxY() <= outer.maxY();
}

bool containedByAny(const std::vector<Rect>& rects, const Rect& inner) {
    return std::any_of(rects.begin(), rects.end(), [&inner](const Rect& outer) { return contains(outer, inner); });
}

// Whether `view` hides what lies under it: it takes touches and is opaque, in full and in colour.
bool hidesWhatIsUnder(const View& view) {
    // Both alphas must be full: a half-transparent view, or an opaque one with a clear background,
    // lets what is under it show.
    return letsTouchesIn(view) && view.alpha() >= 1 && view.backgroundColor().alpha >= 1;
}

// Where `view` lies in the window when its superview's coordinates start at `offset`.
Rect placedAt(const View& view, Point offset) {
    // Converting the bounds gives the frame in the superview's coordinates; adding the superview's
    // offset in the window moves it into the window's.
    Rect frame = view.convertRectToSuperview(view.bounds());
    frame.origin.x += offset.x;
    frame.origin.y += offset.y;
    return frame;
}

}  // namespace

Edges edgesOf(const Rect& rect) { return {rect.minX(), rect.minY(), rect.maxX(), rect.maxY()}; }

std::optional<Rect> cut(const Rect& rect, const Edges& clip) {
    const double x1 = std::max(rect.minX(), clip.x1);
    const double x2 = std::min(rect.maxX(), clip.x2);
    const double y1 = std::max(rect.minY(), clip.y1);
    const double y2 = std::min(rect.maxY(), clip.y2);
    // Edges that cross mean the rect and the clip do not overlap.
    if (x2 < x1 || y2 < y1) return std::nullopt;
    // Edges that meet leave only a line. The line is dropped when the rect had size along that
    // axis, so a rect that only touches the clip is cut away, while a rect already without width
    // keeps it: (10,0,0,5) cut by (0,0,20,20) gives (10,0,0,5), but (20,0,5,5) gives nothing.
    if ((x2 == x1 && rect.width() > 0) || (y2 == y1 && rect.height() > 0)) return std::nullopt;
    return Rect(x1, y1, x2 - x1, y2 - y1);
}

ScreenPlaces::ScreenPlaces(const View* window, std::vector<const View*> choices)
    : window_(window), choices_(std::move(choices)) {}

const ScreenPlaces::Place& ScreenPlaces::of(const View& view) { return entry(view).place; }

void ScreenPlaces::forget() {
    entries_.clear();
    layerCovers_.clear();
    screen_.reset();
}

ScreenPlaces::Entry& ScreenPlaces::entry(const View& view) {
    const auto [found, added] = entries_.try_emplace(&view);
    Entry& kept = found->second;  // stays where it is as others are added
    // A kept entry is reused only while its view is alive. A new entry was never filled, and an
    // expired one may be for a view that came later at the same address.
    if (!added && !kept.alive.expired()) return kept;
    const auto superview = view.superview();
    // The superview's entry is made first, recursively up to the window, because every value here
    // builds on it.
    kept = make(view, superview.get(), superview ? &entry(*superview) : nullptr);
    return kept;
}

ScreenPlaces::Entry ScreenPlaces::make(const View& view, const View* superview, Entry* up) {
    Entry e;
    e.alive = view.weak_from_this();
    const Point start = up ? up->offset : Point{};
    e.place.frame = placedAt(view, start);
    // The origin of an empty rect converted to the superview is where this view's coordinates
    // start there; adding the superview's start gives it in the window.
    e.offset = view.convertRectToSuperview(Rect()).origin;
    e.offset.x += start.x;
    e.offset.y += start.y;

    Place& place = e.place;
    // A shown alert or sheet, or a direct subview of the window, is a layer of its own; any other
    // view lies in its superview's layer. The window has no superview and so no layer, and its
    // entry keeps only its frame.
    if (std::find(choices_.begin(), choices_.end(), &view) != choices_.end() || (superview && superview == window_))
        place.layer = &view;
    else if (up)
        place.layer = up->place.layer;
    if (!place.layer) return e;
    const bool isLayer = place.layer == &view;
    e.inChoice = isLayer ? dynamic_cast<const ChoiceView*>(&view) != nullptr : up->inChoice;
    // A layer that is an alert or sheet counts as shown without the window; every other view needs
    // its own flag and everything above it shown.
    e.shownUp = view.isShown() && (isLayer ? e.inChoice || window_->isShown() : up->shownUp);
    if (!e.shownUp) return e;

    // Cut by the screen and by every view up to the layer that clips its subviews, in one: a cut
    // takes the inner of each edge, so cutting by each in turn gives the same part.
    const Edges outer = isLayer ? screenEdges() : up->clip;
    e.clip = outer;
    if (view.clipsSubviews())
        e.clip = {std::max(outer.x1, place.frame.minX()), std::max(outer.y1, place.frame.minY()),
                  std::min(outer.x2, place.frame.maxX()), std::min(outer.y2, place.frame.maxY())};
    e.hiders = isLayer ? nullptr : hidersOf(view, *superview, *up);
    // The view is cut by what its ancestors clip to, not by its own clip, which only limits its
    // subviews.
    place.shown = cut(place.frame, outer);
    if (!place.shown) return e;

    // Hidden only when one sibling in front of it, or in front of an ancestor, covers the whole of
    // its shown part; partial covers do not count.
    if (e.hiders && containedByAny(*e.hiders, *place.shown)) return e;
    // Views in an alert or sheet skip the test against later window subviews.
    if (!e.inChoice && coveredByLayers(place.layer, *place.shown)) return e;
    place.visible = place.shown;
    return e;
}

std::shared_ptr<const std::vector<Rect>> ScreenPlaces::hidersOf(const View& view, const View& holder, Entry& up) {
    // The holder's subviews are walked once, last to first, when the first child is asked. Each
    // one gets the count of hiders met before it in that walk, which are those laid after it.
    if (!up.subviewsSeen) {
        up.subviewsSeen = true;
        const auto& subviews = holder.subviews();
        for (auto it = subviews.rbegin(); it != subviews.rend(); ++it) {
            up.hidersAfter.emplace_back(it->get(), up.laterHiders.size());
            if (hidesWhatIsUnder(**it)) up.laterHiders.push_back(placedAt(**it, up.offset));
        }
    }
    const auto found = std::find_if(up.hidersAfter.begin(), up.hidersAfter.end(),
                                    [&view](const auto& after) { return after.first == &view; });
    const std::size_t count = found == up.hidersAfter.end() ? 0 : found->second;
    // With no sibling in front that hides, the parent's own hiders pass down as they are, sharing
    // one vector.
    if (count == 0) return up.hiders;
    // Example: subviews A, B, C with B and C hiding. The walk records C with 0, B with 1 and A
    // with 2, and laterHiders becomes [C, B]; so A takes both, B takes only C, and C takes only
    // its parent's.
    auto hiders = std::make_shared<std::vector<Rect>>(up.laterHiders.begin(),
                                                      up.laterHiders.begin() + static_cast<std::ptrdiff_t>(count));
    if (up.hiders) hiders->insert(hiders->end(), up.hiders->begin(), up.hiders->end());
    return hiders;
}

bool ScreenPlaces::coveredByLayers(const View* layer, const Rect& visible) {
    auto found = layerCovers_.find(layer);
    // The covers are found once per layer and kept in layerCovers_.
    if (found == layerCovers_.end()) {
        std::vector<Rect> covers;
        const auto& layers = window_->subviews();
        const auto responder = FirstResponder::current();
        const auto accessory = responder ? dynamic_cast<const Responder&>(*responder).inputAccessoryView() : nullptr;
        auto it = std::find_if(layers.begin(), layers.end(), [layer](const auto& v) { return v.get() == layer; });
        // Only window subviews laid after the layer, in front of it, can cover it; alerts and
        // sheets and views that let no touches in are passed over.
        for (++it; it < layers.end(); ++it) {
            const View& above = **it;
            if (dynamic_cast<const ChoiceView*>(&above) || !letsTouchesIn(above)) continue;
            // The keyboard's accessory bar lets what lies under it show, though not be touched.
            if (&above == accessory.get()) continue;
            // A cover is the layer's whole frame, not its clipped part.
            covers.push_back(entry(above).place.frame);
        }
        found = layerCovers_.emplace(layer, std::move(covers)).first;
    }
    return containedByAny(found->second, visible);
}

Edges ScreenPlaces::screenEdges() {
    // Without a window nothing bounds the screen, so the edges are infinite and cut() keeps every
    // rect whole.
    if (!screen_) screen_ = window_ ? edgesOf(entry(*window_).place.frame) : Edges{-kFar, -kFar, kFar, kFar};
    return *screen_;
}

}  // namespace kit::driver
