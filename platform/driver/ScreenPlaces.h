#pragma once
// What the front screen shows of each view (FrontScreen.h has the rules), worked out once a view
// from what its superview's answers are: where it lies in the window, the layer it lies in, its
// part left by clipping and the screen's edge, and its part on screen. The answers hold while the
// views stay as they are: forget() drops them all once the tree may have changed (a table laid out
// its rows), and a view is never answered with what was kept for one gone from its address.
#include <cstddef>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "foundation/Geometry.h"
#include "ui/View.h"

namespace kit::driver {

// The edges of a region; one with an edge past the other holds nothing.
struct Edges {
    double x1, y1, x2, y2;
};
Edges edgesOf(const Rect& rect);

// The part of `rect` inside `clip`, or nothing. A rect without width (or height) keeps its line
// when the line lies within the clip.
std::optional<Rect> cut(const Rect& rect, const Edges& clip);

class ScreenPlaces {
public:
    struct Place {
        Rect frame;                   // its bounds in the window (View::convertRectToWindow)
        const View* layer = nullptr;  // the window subview or shown alert or sheet it lies in, or none
        std::optional<Rect> shown;    // its part within the screen, hidden by nothing but clipping
        std::optional<Rect> visible;  // its part on screen, hidden by nothing
    };

    // `window` is the key window, or none; `choices` the alerts and sheets shown.
    ScreenPlaces(const View* window, std::vector<const View*> choices);

    const Place& of(const View& view);
    void forget();

private:
    struct Entry {
        std::weak_ptr<const Object> alive;  // the view answered
        Place place;
        Point offset;             // where its own coordinates start in the window's
        bool inChoice = false;    // its layer is an alert or sheet
        bool shownUp = false;     // it and every view up to its layer are shown, and so is their window
        Edges clip{};             // what its subviews are cut to
        // The frames of views laid after it (or after one of its ancestors below the layer) in the
        // same superview that hide what lies under them.
        std::shared_ptr<const std::vector<Rect>> hiders;
        // For its subviews, once one is asked: each one's count of the hiders laid after it, and
        // those hiders, the last laid first.
        std::vector<std::pair<const View*, std::size_t>> hidersAfter;
        std::vector<Rect> laterHiders;
        bool subviewsSeen = false;
    };

    Entry& entry(const View& view);
    Entry make(const View& view, const View* superview, Entry* up);
    std::shared_ptr<const std::vector<Rect>> hidersOf(const View& view, const View& holder, Entry& up);
    bool coveredByLayers(const View* layer, const Rect& visible);
    Edges screenEdges();

    const View* window_;
    std::vector<const View*> choices_;
    std::unordered_map<const View*, Entry> entries_;
    std::unordered_map<const View*, std::vector<Rect>> layerCovers_;  // each window layer: the covers above it
    std::optional<Edges> screen_;
};

}  // namespace kit::driver
