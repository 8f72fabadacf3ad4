#pragma once
// The base of every screen. It styles the navigation bar of the screen's navigation controller
// and shows it when the view loads (a screen that hides it does so after), and at every appearance decides the login toolbar: hidden on the log-in,
// sign-up and help screens and while "Login_Status" is YES, shown otherwise (writing NO); the root
// navigation bar is hidden except on the log-in and sign-up screens, and the tab bar is shown. A
// disappearing screen hides the toolbar. Portrait only.
//
// It also makes the ad banners a screen places (nend and AMoAd banners are kept by the screen,
// paused while it is away and detached when it goes; AdMob banners belong to the caller, who gives
// them back with admobLoadStop) and the four-across grid rows of the content lists. A screen calls
// these helpers on itself, from viewDidLoad on (they need the screen's shared handle).
#include <memory>
#include <string>
#include <string_view>

#include "core/UVRecordList.h"
#include "core/ui/GridItemTarget.h"
#include "services/AMoAdView.h"
#include "services/AdMobBannerView.h"
#include "services/NendAdView.h"
#include "ui/ViewController.h"
#include "ui/WebView.h"

class ImageStore;
class UVIcon;
class UVStamp;
class UVWallpaper;

namespace kit {
class TableView;
class TableViewCell;
}  // namespace kit

class UVBaseViewController : public kit::ViewController,
                             public kit::WebViewDelegate,
                             public kit::AdMobBannerViewDelegate,
                             public kit::NendAdViewDelegate,
                             public kit::AMoAdViewDelegate,
                             public GridItemTarget {
public:
    UVBaseViewController() = default;
    static std::shared_ptr<UVBaseViewController> create() { return std::make_shared<UVBaseViewController>(); }
    ~UVBaseViewController() override;

    // The root a screen's layout gives: a white page over the application's frame.
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    bool shouldAutorotateToInterfaceOrientation(kit::InterfaceOrientation orientation) const override;

    void CustomNavigationBar();

    // Whole-string format tests.
    static bool NSStringIsValidEmail(std::string_view text);
    static bool NSStringIsValidPassWord(std::string_view text);

    // nend and AMoAd banners, kept by the screen; a new one lets the screen's previous one go.
    std::shared_ptr<kit::NendAdView> retuenNendAdView(const std::string& apiKey, const std::string& spotID);
    std::shared_ptr<kit::NendAdView> reloadNendAdView(const std::string& apiKey, const std::string& spotID);
    std::shared_ptr<kit::AMoAdView> returnAmoad(const std::string& siteID);
    std::shared_ptr<kit::AMoAdView> reloadAmoad(const std::string& siteID);
    std::shared_ptr<kit::AMoAdView> returnAmoadBigBanner(const std::string& siteID);  // 320 x 250

    // AdMob banners, owned by the caller. The first two use the application's own ad unit id
    // (the argument is not read) and have the screen as delegate; the others use the given id
    // and have no delegate.
    std::shared_ptr<kit::AdMobBannerView> returnAdmob(const kit::ObjectRef& unused = nullptr);
    std::shared_ptr<kit::AdMobBannerView> reinitializeAdmob();
    std::shared_ptr<kit::AdMobBannerView> returnJapanAdmob(const std::string& adUnitID);
    std::shared_ptr<kit::AdMobBannerView> reinitializeJapanAdmob(const std::string& adUnitID);
    // With `stop`, clears the banner's delegate and drops the caller's reference to it; the banner
    // stays in its superview until the caller removes it.
    void admobLoadStop(bool stop, std::shared_ptr<kit::AdMobBannerView>& adView);

    // Grid rows: the cell of row `table_row` of a list (nil counts as empty). An empty list gives
    // the kind's empty-list row (its text shown once `isDataset`), the row after the last full row
    // of a list whose size is a multiple of 4 the load-more row, any other row the four items of
    // that row, whose buttons send this screen's ToSetPage / ToWPSetPage / ToSTSetPage.
    std::shared_ptr<kit::TableViewCell> setIconListCell(const UVRecordList<UVIcon>& list, bool isDataset,
                                                        int table_row, const std::shared_ptr<ImageStore>& imageStore);
    std::shared_ptr<kit::TableViewCell> setWallpaperListCell(const UVRecordList<UVWallpaper>& list, bool isDataset,
                                                             int table_row,
                                                             const std::shared_ptr<ImageStore>& imageStore);
    std::shared_ptr<kit::TableViewCell> setStampListCell(const UVRecordList<UVStamp>& list, bool isDataset,
                                                         int table_row, const std::shared_ptr<ImageStore>& imageStore);
    // The same with an ad holder under the items; `adView` is placed in it on rows 2, 5, 8...
    // These take their grid cells from the table's reuse pool.
    std::shared_ptr<kit::TableViewCell> setIconListwithAdBannerCellwithTable(
        const UVRecordList<UVIcon>& list, bool isDataset, int table_row, const std::shared_ptr<ImageStore>& imageStore,
        const std::shared_ptr<kit::View>& adView, kit::TableView& tableView);
    std::shared_ptr<kit::TableViewCell> setWallpaperListwithAdBannerCellwithTableView(
        const UVRecordList<UVWallpaper>& list, bool isDataset, int table_row,
        const std::shared_ptr<ImageStore>& imageStore, const std::shared_ptr<kit::View>& adView,
        kit::TableView& tableView);
    std::shared_ptr<kit::TableViewCell> setStampListwithAdBannerCellwithTableView(
        const UVRecordList<UVStamp>& list, bool isDataset, int table_row, const std::shared_ptr<ImageStore>& imageStore,
        const std::shared_ptr<kit::View>& adView, kit::TableView& tableView);
    // A new wallpaper grid cell each time.
    std::shared_ptr<kit::TableViewCell> setWallpaperListwithAdBannerCell(const UVRecordList<UVWallpaper>& list,
                                                                         bool isDataset, int table_row,
                                                                         const std::shared_ptr<ImageStore>& imageStore,
                                                                         const std::shared_ptr<kit::View>& adView);

protected:
    // What the login-toolbar rule makes of this screen; a subclass inherits its base's answers.
    // The log-in and sign-up screens answer both with true, the help page viewer the first only.
    virtual bool hidesLoginToolbar() const { return false; }
    virtual bool keepsRootNavigationBar() const { return false; }

private:
    std::shared_ptr<kit::AMoAdView> makeAmoad(kit::Rect frame, const std::string& siteID);
    std::shared_ptr<kit::AdMobBannerView> requestNewAdmobView();
    std::shared_ptr<kit::AdMobBannerView> requestNewJapanAdmobView(const std::string& adUnitID);
    std::shared_ptr<kit::AdMobBannerView> makeAdmob(const std::string& adUnitID, bool screenIsDelegate);

    std::shared_ptr<kit::NendAdView> nadView_;
    std::shared_ptr<kit::AMoAdView> amoadView_;
    std::shared_ptr<kit::AMoAdView> amoadBigView_;
};
