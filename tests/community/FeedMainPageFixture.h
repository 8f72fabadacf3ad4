#pragma once
// The application launched for real against the local service with the test's own copy of the
// sample data, signed in as demo, with the Feed or the News tab selected. The store is the test's
// to change; the device shows the United States region.
#include <memory>
#include <string>

#include "AppScreenFixture.h"
#include "community/FeedMainPageViewController.h"
#include "community/NewsMainViewController.h"


namespace communitytest {

inline constexpr int kFeedTab = 1;
inline constexpr int kNewsTab = 3;

class CommunityTabTest : public servicetest::AppScreenTest {
protected:
    // Launches the application signed in as demo (once), selects the tab and runs until idle.
    void openTab(int index);
    std::shared_ptr<FeedMainPageViewController> feed() const;
    std::shared_ptr<NewsMainViewController> news() const;
    std::shared_ptr<kit::NavigationController> tab(int index) const;
    // The top screen of the tab's navigation, or of a presented one.
    std::shared_ptr<kit::ViewController> front(int index) const;
    template <class T>
    std::shared_ptr<T> frontAs(int index) const {
        return std::dynamic_pointer_cast<T>(front(index));
    }
    // The visible cell of the row, scrolled into view first.
    template <class T>
    std::shared_ptr<T> row(kit::TableView& table, int index) const {
        table.scrollToRowAtIndexPath(kit::IndexPath::forRow(index, 0), kit::TableViewScrollPosition::Top, false);
        return std::dynamic_pointer_cast<T>(table.cellForRowAtIndexPath(kit::IndexPath::forRow(index, 0)));
    }
    std::string badge() const;                          // of the News tab, "" without one
};

}  // namespace communitytest
