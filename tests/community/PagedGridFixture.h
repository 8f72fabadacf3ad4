#pragma once
// The community's paged grids pushed on the Top tab against the local service, and what the tests
// read of them and do to them through the driver.
#include <functional>
#include <memory>
#include <string>

#include "UserListScreenFixture.h"
#include "community/PagedGridScreen.h"

namespace gridtest {

class PagedGridTest : public userlisttest::UserListScreenTest {
protected:
    // The screen made, configured, pushed and loaded.
    template <class Screen>
    std::shared_ptr<Screen> open(const std::function<void(Screen&)>& configure) {
        auto screen = Screen::create();
        configure(*screen);
        show(screen);
        return screen;
    }

    static std::string header(PagedGridScreen& screen);
    static int rows(PagedGridScreen& screen);
    static std::shared_ptr<kit::TableViewCell> row(PagedGridScreen& screen, int index);  // scrolled into view
    static double rowHeight(PagedGridScreen& screen, int index);
    // Scrolls to the last row and lets its reveal run, until no load-more row is left.
    static void revealAll(PagedGridScreen& screen);
    static void revealOnce(PagedGridScreen& screen);
    static bool nextEnabled(PagedGridScreen& screen);
    static bool previousEnabled(PagedGridScreen& screen);
    static void selectPage(PagedGridScreen& screen, int segment);  // "<<" 0 or ">>" 1, then settles
    static void tapMoreRow(PagedGridScreen& screen, bool thenSettle = true);
    static void tapBarButton(PagedGridScreen& screen, int index);  // then settles
    static bool isMoreRow(const std::shared_ptr<kit::TableViewCell>& cell);
    static bool isLoadMoreRow(const std::shared_ptr<kit::TableViewCell>& cell);
    static std::string emptyText(PagedGridScreen& screen);  // of the empty row, "" when there is none
    // Pulls the list, and checks that the refresh runs until `seconds` have passed and no longer.
    static void expectPullEndsAfter(PagedGridScreen& screen, double seconds);
};

}  // namespace gridtest
