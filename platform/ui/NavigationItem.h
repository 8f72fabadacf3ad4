#pragma once
// What a navigation bar shows for one controller: a title or a title view, left and right bar
// button items, the item that stands for it as the back button of the next one, and whether the
// back button hides. onChange runs after every change (the bar showing the item sets it).
#include <functional>
#include <memory>
#include <string>

#include "foundation/Object.h"
#include "ui/BarButtonItem.h"
#include "ui/View.h"

namespace kit {

class NavigationItem : public Object {
public:
    NavigationItem() = default;
    explicit NavigationItem(std::string title) : title_(std::move(title)) {}
    static std::shared_ptr<NavigationItem> create(std::string title = {}) {
        return std::make_shared<NavigationItem>(std::move(title));
    }

    const std::string& title() const { return title_; }
    void setTitle(std::string title);
    const std::shared_ptr<View>& titleView() const { return titleView_; }
    void setTitleView(std::shared_ptr<View> view);
    const std::shared_ptr<BarButtonItem>& leftBarButtonItem() const { return left_; }
    void setLeftBarButtonItem(std::shared_ptr<BarButtonItem> item, bool animated = false);
    const std::shared_ptr<BarButtonItem>& rightBarButtonItem() const { return right_; }
    void setRightBarButtonItem(std::shared_ptr<BarButtonItem> item, bool animated = false);
    const std::shared_ptr<BarButtonItem>& backBarButtonItem() const { return back_; }
    void setBackBarButtonItem(std::shared_ptr<BarButtonItem> item);
    bool hidesBackButton() const { return hidesBackButton_; }
    void setHidesBackButton(bool hides, bool animated = false);

    std::function<void()> onChange;

private:
    void changed() const;

    std::string title_;
    std::shared_ptr<View> titleView_;
    std::shared_ptr<BarButtonItem> left_;
    std::shared_ptr<BarButtonItem> right_;
    std::shared_ptr<BarButtonItem> back_;
    bool hidesBackButton_ = false;
};

}  // namespace kit
