#pragma once
// A view controller: owns one view, made on first use by loadView() and then viewDidLoad(); told
// viewWillAppear / viewDidAppear / viewWillDisappear / viewDidDisappear at every appearance and
// disappearance that its container (window, navigation or tab controller, presentation) makes,
// never the same one twice in a row. Screens subclass it, build their views in loadView() or
// viewDidLoad(), and are configured by setters before they are shown. Portrait only unless a
// subclass says otherwise. Memory warnings reach didReceiveMemoryWarning() and never unload the
// view, so viewDidUnload() is not called by the kit (screens call it from their teardown if they
// want).
//
// Modal presentation belongs to the root of a controller tree (the controller without a parent):
// presenting from a child presents from its root, over whatever that root already presents. The
// presented controller's view takes the place of the presenting root's view in the window and
// fills it; dismissing puts the presenter's view back. Animated presentation and dismissal run
// kTransitionDuration on kit::Clock: the will-callbacks come at once, the did-callbacks and the
// completion when the time has passed; without animation everything happens in the call.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Object.h"
#include "ui/View.h"

namespace kit {

class NavigationController;
class NavigationItem;
class TabBarController;
class TabBarItem;

enum class InterfaceOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };
enum class ModalPresentationStyle { FullScreen, PageSheet, FormSheet };
enum class ModalTransitionStyle { CoverVertical, FlipHorizontal, CrossDissolve };

class ViewController : public Object {
public:
    ViewController();
    ~ViewController() override;
    static std::size_t liveCount();  // controllers made and not destroyed yet

    // The view, loaded on first use.
    std::shared_ptr<View> view();
    bool isViewLoaded() const { return view_ != nullptr; }
    void setView(std::shared_ptr<View> view);

    virtual void loadView();  // default: a plain view the size of the screen's application frame
    virtual void viewDidLoad() {}
    virtual void viewWillAppear(bool /*animated*/) {}
    virtual void viewDidAppear(bool /*animated*/) {}
    virtual void viewWillDisappear(bool /*animated*/) {}
    virtual void viewDidDisappear(bool /*animated*/) {}
    virtual void viewDidUnload() {}
    virtual void didReceiveMemoryWarning() {}
    virtual bool shouldAutorotateToInterfaceOrientation(InterfaceOrientation orientation) const {
        return orientation == InterfaceOrientation::Portrait;
    }

    // The title; setting it also titles the navigation item and the tab bar item. Both items are
    // made on first use, with the title.
    const std::string& title() const { return title_; }
    virtual void setTitle(std::string title);
    NavigationItem& navigationItem();
    TabBarItem& tabBarItem();
    bool hidesBottomBarWhenPushed() const { return hidesBottomBarWhenPushed_; }
    void setHidesBottomBarWhenPushed(bool hides) { hidesBottomBarWhenPushed_ = hides; }
    bool wantsFullScreenLayout() const { return wantsFullScreenLayout_; }
    void setWantsFullScreenLayout(bool wants) { wantsFullScreenLayout_ = wants; }
    // Whether the screen edits its content; a screen passes the change on to what it edits.
    bool isEditing() const { return editing_; }
    virtual void setEditing(bool editing, bool /*animated*/) { editing_ = editing; }

    // Containers. navigationController() and tabBarController() are the nearest ancestors of
    // that kind, so a tab controller inside a navigation controller answers that navigation.
    std::shared_ptr<ViewController> parentViewController() const { return parent_.lock(); }
    void setParentViewController(const std::weak_ptr<ViewController>& parent) { parent_ = parent; }
    std::shared_ptr<NavigationController> navigationController() const;
    std::shared_ptr<TabBarController> tabBarController() const;
    // Every child of a container; the one on screen.
    virtual std::vector<std::shared_ptr<ViewController>> childViewControllers() const { return {}; }
    virtual std::shared_ptr<ViewController> visibleChild() const { return nullptr; }

    // Modal presentation (see the top of this file).
    ModalPresentationStyle modalPresentationStyle() const { return presentationStyle_; }
    void setModalPresentationStyle(ModalPresentationStyle style) { presentationStyle_ = style; }
    ModalTransitionStyle modalTransitionStyle() const { return transitionStyle_; }
    void setModalTransitionStyle(ModalTransitionStyle style) { transitionStyle_ = style; }
    void presentViewController(std::shared_ptr<ViewController> controller, bool animated,
                               std::function<void()> completion = {});
    // Dismisses what this controller's root presented (all of the chain above it) or, when it
    // presents nothing, the root itself.
    void dismissViewController(bool animated, std::function<void()> completion = {});
    std::shared_ptr<ViewController> presentedViewController() const;   // the one right above the root
    std::shared_ptr<ViewController> presentingViewController() const;  // the one below the root

    // Appearance, as containers send it. A begin calls viewWill..., an end viewDid..., each only
    // when it moves the controller on (so no callback repeats), then forwards to visibleChild().
    void beginAppearance(bool appearing, bool animated);
    void endAppearance(bool appearing, bool animated);
    // From viewWillAppear until viewWillDisappear.
    bool isVisible() const { return appearance_ == Appearance::Appearing || appearance_ == Appearance::Appeared; }
    // `from` disappears and `to` appears (either may be null): begins now, ends after
    // kTransitionDuration when animated or at once otherwise, then `completion`.
    static void transition(const std::shared_ptr<ViewController>& from, const std::shared_ptr<ViewController>& to,
                           bool animated, std::function<void()> completion = {});

private:
    enum class Appearance { Disappeared, Appearing, Appeared, Disappearing };
    std::shared_ptr<ViewController> root();
    void dismissPresented(bool animated, std::function<void()> completion);

    std::shared_ptr<View> view_;
    std::string title_;
    std::shared_ptr<NavigationItem> navigationItem_;
    std::shared_ptr<TabBarItem> tabBarItem_;
    bool hidesBottomBarWhenPushed_ = false;
    bool wantsFullScreenLayout_ = false;
    bool editing_ = false;
    std::weak_ptr<ViewController> parent_;
    ModalPresentationStyle presentationStyle_ = ModalPresentationStyle::FullScreen;
    ModalTransitionStyle transitionStyle_ = ModalTransitionStyle::CoverVertical;
    std::shared_ptr<ViewController> presented_;
    std::weak_ptr<ViewController> presenting_;
    Appearance appearance_ = Appearance::Disappeared;
};

}  // namespace kit
