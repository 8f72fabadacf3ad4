/*
 * Provides the viewers' black touch-forwarding root view and three bar changes. Two of them go
 * through styleBars, which always sets the application's status bar style but changes the
 * navigation bar and toolbar only when the viewer has a navigation controller.
 */
#include "detail/PictureViewerBars.h"

#include "ui/Application.h"
#include "ui/NavigationBar.h"
#include "ui/NavigationController.h"
#include "ui/Toolbar.h"

namespace {

class ViewerRootView final : public kit::View {
public:
    ViewerRootView(kit::Rect frame, std::function<void()> touched) : kit::View(frame), touched_(std::move(touched)) {}
    void touchesBegan(kit::Point /*point*/) override {
        // A view made without a callback ignores touches.
        if (touched_) touched_();
    }

private:
    std::function<void()> touched_;
};

void styleBars(kit::ViewController& viewer, kit::StatusBarStyle status, kit::BarStyle bars, bool translucent) {
    kit::Application::shared().setStatusBarStyle(status);
    auto navigation = viewer.navigationController();
    if (!navigation) return;
    navigation->navigationBar()->setBarStyle(bars);
    navigation->navigationBar()->setTranslucent(translucent);
    navigation->toolbar()->setBarStyle(bars);
    navigation->toolbar()->setTranslucent(translucent);
}

}  // namespace

std::shared_ptr<kit::View> makeViewerRootView(kit::Rect frame, std::function<void()> touched) {
    auto root = std::make_shared<ViewerRootView>(frame, std::move(touched));
    root->setBackgroundColor(kit::Color::black());
    return root;
}

void darkenViewerBars(kit::ViewController& viewer) {
    // Darkening also unhides the status bar, which a toggle may have left hidden. Restoring does
    // not unhide it.
    kit::Application::shared().setStatusBarHidden(false);
    styleBars(viewer, kit::StatusBarStyle::BlackTranslucent, kit::BarStyle::Black, true);
}

void restoreViewerBars(kit::ViewController& viewer) {
    styleBars(viewer, kit::StatusBarStyle::Default, kit::BarStyle::Default, false);
}

void toggleViewerBars(kit::ViewController& viewer) {
    auto& application = kit::Application::shared();
    // The status bar's current state decides for both bars, so the navigation bar follows it even
    // when the two were out of step. Both change with animation.
    const bool hide = !application.isStatusBarHidden();
    application.setStatusBarHidden(hide, true);
    if (auto navigation = viewer.navigationController()) navigation->setNavigationBarHidden(hide, true);
}
