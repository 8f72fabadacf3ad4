#pragma once
// The recommended users, presented in a navigation controller of its own; "Done" closes it and,
// when it was opened from the feed ("feed" or "feed_button"), tells its delegate ReloadPage.
// A stand-in until that screen is built: its title, where it came from and its Done button.
#include <memory>
#include <string>

#include "community/RecommendUserDelegate.h"
#include "core/ui/UVBaseViewController.h"

namespace kit {
class BarButtonItem;
}

class RecommenUserPageViewController final : public UVBaseViewController {
public:
    static std::shared_ptr<RecommenUserPageViewController> create() {
        return std::make_shared<RecommenUserPageViewController>();
    }

    void setPageTitle(std::string title) { setTitle(std::move(title)); }
    const std::string& isFrom() const { return isFrom_; }
    void setIsFrom(std::string from) { isFrom_ = std::move(from); }
    void setDelegate(const std::shared_ptr<RecommendUserDelegate>& delegate) { delegate_ = delegate; }

    void pushDoneButton(kit::BarButtonItem& sender);

protected:
    void viewDidLoad() override;

private:
    std::string isFrom_;
    std::weak_ptr<RecommendUserDelegate> delegate_;
};
