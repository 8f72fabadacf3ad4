#pragma once
// What the community's paged grids share as screens: one or more grids (KindGrid.h), each given by
// the screen's table of grids (what it asks for and the names its replies go by), of which the one
// on screen fills the table under a bar of three buttons: its rows and paging (GridScreen.h), the
// kind's row heights, the header "a-b", and the detail screen of a tapped item with the ids of its
// page.
//
// A sorted screen has a sort bar ("Order by download", "Order by comment count", "Order by posting
// date"; "dl", "comment" and "approved", at first), either as its top bar or under it, for its one
// sorted grid: a sort change starts that grid again from its first request page. While a reveal
// is pending such a screen holds its bars' buttons under covers.
//
// A reply fills its grid only when it answers that grid's latest request; an older one is read and
// dropped. A failure of a grid's latest request shows "Communication failed.", whose Reload asks
// again for the grid on screen without emptying it. A pull empties the grid on screen and asks
// again for its request page.
#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "foundation/Bundle.h"
#include "lists/GridScreen.h"
#include "lists/KindGrid.h"
#include "ui/Button.h"

namespace kit {
class ImageView;
}

class PagedGridScreen : public GridScreen<KindGrid> {
public:
    static constexpr int kPrevious = GridPaging::kPrevious;
    static constexpr int kNext = GridPaging::kNext;
    // The orders of a sorted grid, sent as "dl", "comment" and "approved".
    static constexpr int kSortDL = 0;
    static constexpr int kSortComment = 1;
    static constexpr int kSortNew = 2;
    static const char* sortText(int sort);

    void pushSortDL(kit::Button& sender);
    void pushSortComment(kit::Button& sender);
    void pushSortNew(kit::Button& sender);
    void gridDidReceive(const kit::Notification& n);
    void uVConnectionDidFailReceive(const kit::Notification& n);
    void reloadTableViewDataSource() override;
    void ToSetPage(kit::Button& sender) override;
    void ToWPSetPage(kit::Button& sender) override;
    void ToSTSetPage(kit::Button& sender) override;

    const std::vector<std::shared_ptr<kit::Button>>& barButtons() const { return barButtons_; }
    int check_sort_menu() const { return check_sort_menu_; }

protected:
    static constexpr double kBarHeight = 45;

    // Where a screen's sort bar lies, if it has one.
    enum class SortBar { None, Top, BelowTop };
    // One grid of the screen, asked for with `finishName` and `failName`; a sorted screen sorts the
    // grid marked `sorted`.
    struct GridEntry {
        KindGrid grid;
        const char* finishName;
        const char* failName;
        bool sorted = false;
    };

    PagedGridScreen(double refreshDoneDelay, SortBar sortBar)
        : GridScreen(refreshDoneDelay, false), sortBar_(sortBar) {}

    // The screen's grids as its settings make them, read once when the view loads.
    virtual std::vector<GridEntry> gridTable() const = 0;
    virtual const KindGrid& shownGrid() const = 0;
    KindGrid& shownGrid() override { return const_cast<KindGrid&>(std::as_const(*this).shownGrid()); }
    const KindGrid& gridAt(std::size_t index) const { return grids_.at(index).grid; }
    KindGrid& gridAt(std::size_t index) { return grids_.at(index).grid; }
    std::size_t indexOf(const KindGrid& grid) const;

    void request(KindGrid& grid) override;
    // Before a grid's request goes: the loading picture and the spinner shown.
    virtual void prepareRequest(KindGrid& grid);
    // How a reply to the grid at `index` was read; `result` is the accepted result.
    enum class Reading { Accepted, Refused, Unreadable };
    virtual void replied(std::size_t index, Reading reading, const kit::Dict& result) = 0;
    // After a sort change sent the sorted grid's request: its page buttons wait for the reply.
    virtual void sortSent(bool shown);

    // Gives the bar's three buttons their titles (localized, normal and selected) and actions.
    template <class Screen>
    void setUpBarButtons(Screen& screen, const std::array<const char*, 3>& titles,
                         const std::array<void (Screen::*)(kit::Button&), 3>& actions) {
        for (std::size_t i = 0; i < titles.size(); ++i) {
            titleButton(*barButtons_[i], kit::Bundle::main().localizedString(titles[i]));
            barButtons_[i]->addTarget(screen.template strongSelf<Screen>(), actions[i], kit::ControlEventTouchUpInside);
        }
    }
    // The button at `index` selected, the others not.
    void selectBarButton(int index);
    void selectSortButton(int sort);
    static void titleButton(kit::Button& button, const std::string& text);  // normal and selected

    const std::shared_ptr<kit::ImageView>& barCover() const { return barCover_; }
    const std::shared_ptr<kit::View>& sortView() const { return sortView_; }
    const std::vector<std::shared_ptr<kit::Button>>& sortButtons() const;
    const std::shared_ptr<kit::ImageView>& sortCover() const { return sortCover_; }
    // A sort bar under the top bar shown or taken away, the list laid out again.
    void showSortBar(bool shown);

    // Places the bar, the list and the busy views in the view's bounds; the list fills the view
    // below the bars.
    void layOut();
    void showBusy(bool busy);  // the loading picture and the spinner

    void loadView() override;
    void viewDidLoad() override;
    void appear(bool animated) override;

    std::shared_ptr<kit::TableViewCell> tableViewCellForRowAtIndexPath(kit::TableView& tableView,
                                                                       kit::IndexPath indexPath) override;
    double tableViewHeightForRowAtIndexPath(kit::TableView& tableView, kit::IndexPath indexPath) override;

private:
    std::vector<KindGrid*> grids() override;
    double listTop() const;
    void sortBy(int sort);
    void holdBars(bool held);
    GridEntry* entryAnswering(const kit::Notification& n);
    KindGrid& sortedGrid();

    SortBar sortBar_;
    std::vector<GridEntry> grids_;  // made once, when the view loads
    int check_sort_menu_ = kSortNew;
    std::vector<std::shared_ptr<kit::Button>> barButtons_;
    std::shared_ptr<kit::ImageView> barCover_;
    std::shared_ptr<kit::View> sortView_;
    std::vector<std::shared_ptr<kit::Button>> sortButtons_;
    std::shared_ptr<kit::ImageView> sortCover_;
};
