#pragma once
// What the community's paged grids share as screens: one or more grids (KindGrid.h), of which the
// one on screen fills the table under a bar of three buttons: its rows, the kind's row heights,
// the header "a-b", 12 more items 1.0 s after the load-more row comes into view (the controls
// held meanwhile), "<<" and ">>" in the navigation bar and the next-page row, and the detail
// screen of a tapped item with the ids of its page.
//
// A reply fills its grid only when it answers that grid's latest request; an older one is dropped
// unread. A grid whose answer was lost while the screen was away is asked again on its return.
#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "core/UVConnection.h"
#include "lists/KindGrid.h"
#include "lists/ListScreen.h"
#include "lists/PendingReveal.h"
#include "ui/Button.h"

namespace kit {
class ActivityIndicatorView;
class ImageView;
class SegmentedControl;
}  // namespace kit

class PagedGridScreen : public ListScreen {
public:
    static constexpr double kRevealDelay = 1.0;
    static constexpr int kPrevious = 0;
    static constexpr int kNext = 1;
    // The orders of a sorted grid, sent as "sort" "dl", "comment" and "approved".
    static constexpr int kSortDL = 0;
    static constexpr int kSortComment = 1;
    static constexpr int kSortNew = 2;
    static const char* sortText(int sort);

    void movePage(kit::SegmentedControl& sender);
    void ClickCellButton_More(kit::Button& sender);
    void loadmore();
    void reloadAdBanners();
    void restartLoadAdView();
    void ToSetPage(kit::Button& sender) override;
    void ToWPSetPage(kit::Button& sender) override;
    void ToSTSetPage(kit::Button& sender) override;

    const std::shared_ptr<kit::TableView>& table() const { return table_; }
    const std::vector<std::shared_ptr<kit::Button>>& barButtons() const { return barButtons_; }
    const std::shared_ptr<kit::SegmentedControl>& pageMoveSeg() const { return PageMoveSeg_; }
    const std::shared_ptr<kit::ImageView>& loadImage() const { return LoadImage_; }
    const std::shared_ptr<kit::ActivityIndicatorView>& loadIndicator() const { return loadIndicator_; }

protected:
    static constexpr double kBarHeight = 45;

    explicit PagedGridScreen(double refreshDoneDelay) : ListScreen(refreshDoneDelay) {}

    virtual const KindGrid& shownGrid() const = 0;
    KindGrid& shownGrid() { return const_cast<KindGrid&>(std::as_const(*this).shownGrid()); }
    virtual std::vector<KindGrid*> grids() = 0;
    // Sends the grid's request again as it stands.
    virtual void request(KindGrid& grid) = 0;
    // The controls a pending reveal holds: the page buttons.
    virtual void holdControls(bool held);

    // Gives the bar's three buttons their titles (localized, normal and selected) and actions.
    template <class Screen>
    void setUpBarButtons(Screen& screen, const std::array<const char*, 3>& titles,
                         const std::array<void (Screen::*)(kit::Button&), 3>& actions) {
        for (std::size_t i = 0; i < titles.size(); ++i) {
            titleBarButton(i, titles[i]);
            barButtons_[i]->addTarget(screen.template strongSelf<Screen>(), actions[i], kit::ControlEventTouchUpInside);
        }
    }
    // The button at `index` selected, the others not.
    void selectBarButton(int index);

    // Sends the grid's request with the screen's handlers under the names given.
    template <class Screen>
    void send(Screen& screen, KindGrid& grid, void (Screen::*finish)(const kit::Notification&), const char* finishName,
              void (Screen::*fail)(const kit::Notification&), const char* failName) {
        grid.startLoad();
        grid.setRequest(UVConnection::instance().sendRequest<Screen>(grid.address(), grid.requestParams(),
                                                                     screen.template strongSelf<Screen>(), finish,
                                                                     finishName, fail, failName));
    }
    // Reads a reply to the grid: nothing when it is not the grid's latest; the result when it is
    // accepted (the grid then shows it, the page buttons follow it and the table is reloaded).
    enum class Reading { NotCurrent, Accepted, Refused, Unreadable };
    Reading readReply(KindGrid& grid, const kit::Notification& n, kit::Dict* result = nullptr);
    // The grid whose latest request failed with `n`, if any; its request is then over.
    KindGrid* failedGrid(const kit::Notification& n);
    void showFailure() { showErrorPanel(1, ""); }

    // Places the bar, the list and the busy views in the view's bounds; the list fills the view
    // below `listTop()`.
    void layOut();
    virtual double listTop() const { return kBarHeight; }
    void showBusy(bool busy);  // the loading picture and the spinner
    void disablePageButtons();
    void cancelReveal();

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    int tableViewNumberOfRowsInSection(kit::TableView& tableView, int section) override;
    std::shared_ptr<kit::TableViewCell> tableViewCellForRowAtIndexPath(kit::TableView& tableView,
                                                                       kit::IndexPath indexPath) override;
    double tableViewHeightForRowAtIndexPath(kit::TableView& tableView, kit::IndexPath indexPath) override;
    double tableViewHeightForHeaderInSection(kit::TableView& tableView, int section) override;
    std::shared_ptr<kit::View> tableViewViewForHeaderInSection(kit::TableView& tableView, int section) override;
    void tableViewWillDisplayCell(kit::TableView& tableView, kit::TableViewCell& cell,
                                  kit::IndexPath indexPath) override;

    int TableCellRow_ = 0;

private:
    void titleBarButton(std::size_t index, const char* title);
    void moveBy(int delta);

    std::shared_ptr<kit::TableView> table_;
    std::vector<std::shared_ptr<kit::Button>> barButtons_;
    std::shared_ptr<kit::ImageView> LoadImage_;
    std::shared_ptr<kit::ActivityIndicatorView> loadIndicator_;
    std::shared_ptr<kit::SegmentedControl> PageMoveSeg_;
    PendingReveal reveal_;
    std::vector<KindGrid*> lostGrids_;
};
