#pragma once
// The front screen of the key window, as a person sees it, worked out when current() is called.
//
// Layers, front to back: the alerts and action sheets shown (ChoiceView::shown(), the front-most
// first), then the window's subviews from the top-most down, so covers added to the window above
// the root view come before it. Within a layer, views go depth first in subview order.
//
// What is seen is this screen's own rule; what takes touches is the hit test's (ui/HitTest.h,
// letsTouchesIn), and where a view lies is its placement in the window (View::convertRectToWindow,
// its translation included). A view is on screen when all of these hold:
//  - it lies in the key window or in a shown alert or sheet, and it and every ancestor are shown
//    (View::isShown);
//  - its placed rect, cut to the window's bounds and to every ancestor that clips its subviews
//    (View::clipsSubviews), is not empty;
//  - no view laid after it (or after an ancestor) in the same superview hides it: one that takes
//    touches, has alpha 1 and an opaque background colour, and contains the whole of its visible
//    part (a white form laid over another);
//  - no cover hides it: a window subview above the one it lies in that takes touches and
//    contains the whole of its visible part. So a full-window cover hides everything under
//    it except its own subviews, and a banner that takes no touches hides nothing, nor does the
//    keyboard's accessory bar (what lies under it shows, though a finger cannot reach it). Alerts and
//    sheets cover nothing and nothing covers them.
// While an alert or sheet is shown, only the front one takes touches (its buttons and the fields
// inside it). The controllers in front run from the top-most presented one (else the window's
// root) down through each container's visible child.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "driver/Element.h"
#include "driver/ScreenPlaces.h"
#include "ui/ChoiceView.h"
#include "ui/HitTest.h"
#include "ui/NavigationController.h"
#include "ui/TabBarController.h"
#include "ui/Toolbar.h"
#include "ui/ViewController.h"
#include "ui/Window.h"

namespace kit::driver {

class FrontScreen {
public:
    // A view on screen with those of its descendants that are, nested under it. A view that is
    // not on screen itself (clipped or covered) hands its shown descendants to its parent node.
    struct Node {
        std::shared_ptr<View> view;
        std::vector<Node> children;
    };

    static FrontScreen current();

    const std::shared_ptr<Window>& window() const { return window_; }
    const std::vector<std::shared_ptr<ViewController>>& controllers() const { return controllers_; }
    std::shared_ptr<ViewController> controller() const;             // the front-most leaf, or none
    std::shared_ptr<NavigationController> navigation() const;       // the innermost in front
    std::shared_ptr<TabBarController> tabs() const;                 // the innermost in front
    const std::vector<std::shared_ptr<ChoiceView>>& choices() const { return choices_; }
    std::shared_ptr<ChoiceView> frontChoice() const;
    std::shared_ptr<Toolbar> loginToolbar() const;  // the first toolbar among the window's subviews

    bool isOnScreen(const View& view) const { return visibleRect(view).has_value(); }
    // The part of the view on screen, in window coordinates; nothing when it is not on screen.
    std::optional<Rect> visibleRect(const View& view) const;
    // Why a person cannot touch `view`, or "" when they can: it is not on screen (lies outside
    // it, or is hidden, clipped or covered whole), an alert or sheet it is not part of is in
    // front, or what lies over it leaves no room for a fingertip (Covering.h).
    std::string whyUntouchable(const View& view) const;
    // The views laid over `view` that leave a finger no room on it (Covering.h); none when a
    // finger reaches it, or it is not on screen or behind an alert or sheet.
    std::vector<std::shared_ptr<View>> coversOver(const View& view) const;
    // "an alert ("Title") is in front" while an alert or sheet is shown, else "".
    std::string choiceInFront() const;
    // The element as it is on screen now: an item gets the bar that shows it. Empty when it is
    // not on screen.
    Element locate(const Element& element) const;

    // The layers' views on screen. Tables on screen are asked for their visible rows first.
    std::vector<Node> tree() const;
    // The tree depth first, each bar followed by the items it shows (the top navigation item's
    // left and right items, a toolbar's items, a tab bar's items) that have no custom view.
    std::vector<Element> elements() const;

    // The window subview or shown alert or sheet that `view` lies in, or none.
    const View* layerOf(const View& view) const;
    // Where `view` lies in the window: its bounds as View::convertRectToWindow places them.
    Rect windowFrame(const View& view) const;
    // What this screen worked out of each view is worked out anew when next asked: for after
    // something that may have changed the views (a table asked for its rows lays them out).
    void forget() const;
    // Where the views of `root` (the window, or an alert or sheet) take touches, worked out the
    // first time this screen is asked, so that each view's question after that costs no walk.
    const TouchAreas& touchAreas(const View& root) const;

private:
    void build(const std::shared_ptr<View>& view, const View* layer, std::vector<Node>& out) const;
    // The part of the view within the screen, hidden by nothing but clipping: nothing when a
    // clip or the screen's edge cuts it away, or it or an ancestor is hidden.
    std::optional<Rect> shownRect(const View& view) const;
    std::string whyNotOnScreen(const View& view) const;

    std::shared_ptr<Window> window_;
    std::vector<std::shared_ptr<ViewController>> controllers_;
    std::vector<std::shared_ptr<ChoiceView>> choices_;
    std::shared_ptr<ScreenPlaces> places_;  // what is worked out of each view, shared by copies
    std::shared_ptr<std::map<const View*, TouchAreas>> touchAreas_ = std::make_shared<std::map<const View*, TouchAreas>>();
};

}  // namespace kit::driver
