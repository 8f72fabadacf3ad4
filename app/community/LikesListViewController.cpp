#include "community/LikesListViewController.h"

#include "ui/ImageView.h"
#include "ui/NavigationController.h"
#include "ui/SegmentedControl.h"

void LikesListViewController::viewDidLoad() {
    kit::Dict params;
    if (scope_) params.set("scope", *scope_);
    if (keyword_) params.set("keyword", *keyword_);
    if (keyword_type_) params.set("keyword_type", *keyword_type_);
    grids_.reserve(3);
    for (int kind : {KindGrid::kIcons, KindGrid::kWallpapers, KindGrid::kStamps})
        grids_.emplace_back(kind, params, std::nullopt, "0-0");
    PagedGridScreen::viewDidLoad();
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(false);
    setTitle(page_title_.value_or(""));
    setUpBarButtons(*this, {"Icons", "Wallpapers", "Stamp"},
                    {&LikesListViewController::pushIconMenu, &LikesListViewController::pushWallpaperMenu,
                     &LikesListViewController::pushStampMenu});
    selectBarButton(segMenu_);
    getIconDataFromServer();
}

void LikesListViewController::viewWillAppear(bool animated) {
    appearAsList(*table(), animated);
    PagedGridScreen::viewWillAppear(animated);
}

void LikesListViewController::viewDidAppear(bool animated) {
    table()->flashScrollIndicators();
    table()->reloadData();
    UVBaseViewController::viewDidAppear(animated);
}

std::vector<KindGrid*> LikesListViewController::grids() {
    std::vector<KindGrid*> all;
    for (KindGrid& grid : grids_) all.push_back(&grid);
    return all;
}

// Requests and replies.

void LikesListViewController::getIconDataFromServer() { request(grids_[KindGrid::kIcons]); }

void LikesListViewController::getWallpaperDataFromServer() { request(grids_[KindGrid::kWallpapers]); }

void LikesListViewController::getStampDataFromServer() { request(grids_[KindGrid::kStamps]); }

void LikesListViewController::request(KindGrid& grid) {
    grid.clear();
    if (&grid == &shownGrid()) {
        disablePageButtons();
        showBusy(true);
    }
    using Self = LikesListViewController;
    switch (grid.kind()) {
    case KindGrid::kIcons:
        send(*this, grid, &Self::uVConnectionDidReceive, "uVConnectionDidReceivesData",
             &Self::uVConnectionDidFailReceive, "uVConnectionDidReceivesError");
        break;
    case KindGrid::kWallpapers:
        send(*this, grid, &Self::WallpaperDataDidReceive, "WallpaperDataDidReceive", &Self::uVConnectionDidFailReceive,
             "WallpaperDidReceivesError");
        break;
    default:
        send(*this, grid, &Self::StampDataDidReceive, "StampDataDidReceive", &Self::uVConnectionDidFailReceive,
             "StampDataDidReceivesError");
        break;
    }
}

void LikesListViewController::uVConnectionDidReceive(const kit::Notification& n) { receive(KindGrid::kIcons, n); }

void LikesListViewController::WallpaperDataDidReceive(const kit::Notification& n) { receive(KindGrid::kWallpapers, n); }

void LikesListViewController::StampDataDidReceive(const kit::Notification& n) { receive(KindGrid::kStamps, n); }

void LikesListViewController::receive(int kind, const kit::Notification& n) {
    KindGrid& grid = grids_[static_cast<std::size_t>(kind)];
    kit::Dict result;
    const Reading reading = readReply(grid, n, &result);
    if (reading == Reading::NotCurrent) return;
    if (reading == Reading::Accepted && !page_title_) setTitle(result["title"].stringValue());
    if (kind == segMenu_) showBusy(false);
}

void LikesListViewController::uVConnectionDidFailReceive(const kit::Notification& n) {
    if (failedGrid(n)) showFailure();
}

void LikesListViewController::Push_ErrorAlertReloadButton(kit::Button& /*sender*/) {
    hideErrorPanel();
    request(shownGrid());
}

// Tabs.

void LikesListViewController::pushIconMenu(kit::Button& /*sender*/) { showTab(KindGrid::kIcons); }

void LikesListViewController::pushWallpaperMenu(kit::Button& /*sender*/) { showTab(KindGrid::kWallpapers); }

void LikesListViewController::pushStampMenu(kit::Button& /*sender*/) { showTab(KindGrid::kStamps); }

void LikesListViewController::showTab(int kind) {
    selectBarButton(kind);
    if (kind == segMenu_) return;
    cancelReveal();
    pageMoveSeg()->setHidden(true);
    segMenu_ = kind;
    shownGrid().resetReveal();
    request(shownGrid());
    table()->reloadData();
}

// Pull to refresh.

void LikesListViewController::reloadTableViewDataSource() {
    cancelReveal();
    shownGrid().resetReveal();
    request(shownGrid());
    table()->reloadData();
    reloading_ = true;
}

void LikesListViewController::doneLoadingTableViewData() {
    loadImage()->setHidden(true);
    PagedGridScreen::doneLoadingTableViewData();
}
