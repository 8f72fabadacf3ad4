#pragma once
// What the grids and the rankings share as screens: tables with a pull-to-refresh header above
// their content (the pull starts reloadTableViewDataSource and ends after the screen's delay,
// whatever the load has done by then, or when the error panel is closed; no second pull starts
// while one runs), the ranking rows' ad holders and backgrounds, the error panel's Close, and the
// appearance of a list: the navigation bar shown, the table's selection cleared and
// its rows reloaded, the centre button unselected and no main view, so that the background leaves
// the screen's banners alone. Leaving the screen stops its banners, cancels the downloads of its
// image store and stops hearing its requests; a memory warning empties the store.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ImageStoreDelegate.h"
#include "core/ui/ErrorAlertHost.h"
#include "core/ui/PullRefreshEnd.h"
#include "core/ui/UVBaseViewController.h"
#include "lists/ListAdBanners.h"
#include "ui/PullToRefreshHeader.h"
#include "ui/TableView.h"

namespace kit {
class ActivityIndicatorView;
class ImageView;
}  // namespace kit

class ListScreen : public UVBaseViewController,
                   public kit::TableViewDataSource,
                   public kit::TableViewDelegate,
                   public kit::PullToRefreshHeaderDelegate,
                   public ImageStoreDelegate,
                   public ErrorAlertHost {
public:
    virtual void reloadTableViewDataSource() = 0;
    virtual void doneLoadingTableViewData();
    void Push_ErrorAlertCloseButton(kit::Button& sender) override;
    bool reloading() const { return reloading_; }
    virtual void stopLoadAdView();
    const ListAdBanners& adBanners() const { return ads_; }
    // A list row's background: pink for odd rows, white for even ones.
    static void setRowBackground(kit::TableViewCell& cell, int row);

protected:
    explicit ListScreen(double refreshDoneDelay) : refreshDoneDelay_(refreshDoneDelay) {}

    // One header per table; the scrolling of a table goes to its own header.
    void installRefreshHeader(const std::shared_ptr<kit::TableView>& table);
    // Whether the refresh of the header of the `index`th installed table runs.
    virtual bool isReloading(std::size_t /*index*/) const { return reloading_; }
    // A ranking row's ad holder: a black 320 x 50 view at `holderY` with a turning spinner and the
    // banner of the row's slot (r mod 30 = 9, 19, 29: slots 1, 2, 3; an empty slot 1 or 3 is filled).
    void placeAdHolder(kit::TableViewCell& cell, int row, double holderY);
    // Takes a reused cell's ad holder away.
    static void removeAdHolder(kit::TableViewCell& cell);
    void appearAsList(kit::TableView& table, bool animated);
    // The busy views of a grid over the whole view: the dark cover of a pulled refresh, the
    // loading picture and the gray spinner, both centred.
    struct BusyViews {
        std::shared_ptr<kit::View> cover;
        std::shared_ptr<kit::ImageView> picture;
        std::shared_ptr<kit::ActivityIndicatorView> spinner;
    };
    static BusyViews addBusyViews(kit::View& root);
    void showErrorPanel(ErrorPanelMode mode, const std::string& message);
    // The result of an accepted reply (a dictionary with status 1; an empty one when it has none).
    // A refused reply shows the service's message in the error panel, an unreadable one runs
    // `unreadable`; nothing then.
    std::optional<kit::Dict> acceptedResult(const kit::Value& analyzed, const std::function<void()>& unreadable);
    static void hideErrorPanel();

    void viewWillDisappear(bool animated) override;
    void didReceiveMemoryWarning() override;

    bool reloading_ = false;
    std::shared_ptr<ImageStore> imageStore_;
    ListAdBanners ads_;

private:
    void pullToRefreshDidTriggerRefresh(kit::PullToRefreshHeader& header) override;
    bool pullToRefreshDataSourceIsLoading(kit::PullToRefreshHeader& header) override;
    std::optional<kit::Date> pullToRefreshDataSourceLastUpdated(kit::PullToRefreshHeader& header) override;
    void scrollViewDidScroll(kit::ScrollView& scrollView) override;
    void scrollViewDidEndDragging(kit::ScrollView& scrollView, bool willDecelerate) override;

    struct Refresh {
        std::shared_ptr<kit::PullToRefreshHeader> header;
        std::weak_ptr<kit::TableView> table;
    };
    Refresh* refreshOf(const kit::ScrollView& scrollView);

    double refreshDoneDelay_;
    PullRefreshEnd refreshEnd_;
    std::vector<Refresh> refreshes_;
};
