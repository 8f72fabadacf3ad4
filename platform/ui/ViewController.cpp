#include "ui/ViewController.h"

#include "foundation/Device.h"

namespace kit {

ViewController::ViewController() = default;
ViewController::~ViewController() = default;

std::shared_ptr<View> ViewController::view() {
    if (!view_) {
        loadView();
        if (!view_) setView(View::create());
        viewDidLoad();
    }
    return view_;
}

void ViewController::setView(std::shared_ptr<View> view) {
    view_ = std::move(view);
    if (view_) view_->setViewController(weakSelf<ViewController>());
}

void ViewController::loadView() {
    const Size screen = Device::current().screenSize;
    setView(View::create(Rect(0, 20, screen.width, screen.height - 20)));
}

void ViewController::setTitle(std::string title) { title_ = std::move(title); }

}  // namespace kit
