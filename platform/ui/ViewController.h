#pragma once
// A view controller: owns one view, made on first use by loadView() and then viewDidLoad(); told
// viewWillAppear / viewDidAppear / viewWillDisappear / viewDidDisappear at every appearance and
// disappearance that its container (window, navigation or tab controller, presentation) makes.
// Screens subclass it, build their views in loadView() or viewDidLoad(), and are configured by
// setters before they are shown. Portrait only unless a subclass says otherwise.
#include <functional>
#include <memory>
#include <string>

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

    const std::string& title() const { return title_; }
    virtual void setTitle(std::string title);
    NavigationItem& navigationItem();
    TabBarItem& tabBarItem();
    bool hidesBottomBarWhenPushed() const { return hidesBottomBarWhenPushed_; }
    void setHidesBottomBarWhenPushed(bool hides) { hidesBottomBarWhenPushed_ = hides; }
    bool wantsFullScreenLayout() const { return wantsFullScreenLayout_; }
    void setWantsFullScreenLayout(bool wants) { wantsFullScreenLayout_ = wants; }

    // Containers.
    std::shared_ptr<ViewController> parentViewController() const { return parent_.lock(); }
    std::shared_ptr<NavigationController> navigationController() const;
    std::shared_ptr<TabBarController> tabBarController() const;

    // Modal presentation: the presented controller covers the screen until dismissed.
    ModalPresentationStyle modalPresentationStyle() const { return presentationStyle_; }
    void setModalPresentationStyle(ModalPresentationStyle style) { presentationStyle_ = style; }
    ModalTransitionStyle modalTransitionStyle() const { return transitionStyle_; }
    void setModalTransitionStyle(ModalTransitionStyle style) { transitionStyle_ = style; }
    void presentViewController(std::shared_ptr<ViewController> controller, bool animated,
                               std::function<void()> completion = {});
    // Dismisses what this controller presented (or, when it presents nothing, itself).
    void dismissViewController(bool animated, std::function<void()> completion = {});
    std::shared_ptr<ViewController> presentedViewController() const { return presented_; }
    std::shared_ptr<ViewController> presentingViewController() const { return presenting_.lock(); }

    // Appearance, as containers send it. Calls the matching virtual and forwards to the visible child.
    void beginAppearance(bool appearing, bool animated);
    void endAppearance(bool appearing, bool animated);
    bool isVisible() const { return visible_; }

    // The controller a container shows of this one: itself, or for containers the visible child.
    virtual std::shared_ptr<ViewController> visibleChild() const { return nullptr; }

    void setParentViewController(const std::weak_ptr<ViewController>& parent) { parent_ = parent; }

private:
    std::shared_ptr<View> view_;
    std::string title_;
    std::shared_ptr<NavigationItem> navigationItem_;
    std::shared_ptr<TabBarItem> tabBarItem_;
    bool hidesBottomBarWhenPushed_ = false;
    bool wantsFullScreenLayout_ = false;
    std::weak_ptr<ViewController> parent_;
    ModalPresentationStyle presentationStyle_ = ModalPresentationStyle::FullScreen;
    ModalTransitionStyle transitionStyle_ = ModalTransitionStyle::CoverVertical;
    std::shared_ptr<ViewController> presented_;
    std::weak_ptr<ViewController> presenting_;
    bool visible_ = false;
};

}  // namespace kit
