#include "ui/Window.h"

#include "ui/ViewController.h"

namespace kit {

Window::Window(Rect frame) : View(frame) {}

void Window::setRootViewController(std::shared_ptr<ViewController> controller) {
    if (rootViewController_ == controller) return;
    if (rootViewController_ && rootViewController_->isViewLoaded()) rootViewController_->view()->removeFromSuperview();
    rootViewController_ = std::move(controller);
    if (rootViewController_) {
        auto view = rootViewController_->view();
        view->setFrame(bounds());
        insertSubview(view, 0);
    }
}

void Window::makeKeyAndVisible() { isKey_ = true; }

}  // namespace kit
