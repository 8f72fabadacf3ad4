/*
 * Fills the PagedGridScreen hooks for the likes screen: one grid per kind, a tab bar that switches
 * between them, and busy and title handling around each request and reply.
 */
#include "community/LikesListViewController.h"

#include "ui/ImageView.h"
#include "ui/NavigationController.h"
#include "ui/SegmentedControl.h"

std::vector<LikesListViewController::GridEntry> LikesListViewController::gridTable() const {
    // Only the parameters that were given are sent, and all three kinds share the same set.
    kit::Dict params;
    if (scope_) params.set("scope", *scope_);
    if (keyword_) params.set("keyword", *keyword_);
    if (keyword_type_) params.set("keyword_type", *keyword_type_);
    // Each kind gets no sort and the header "0-0" until its first page arrives.
    const auto likes = [&](int kind) { return KindGrid(kind, params, std::nullopt, "0-0"); };
    std::vector<GridEntry> table;
    // Grids are looked up by kind value through gridAt, so the push order must follow the kind
    // values of kIcons, kWallpapers and kStamps.
    table.push_back({likes(KindGrid::kIcons), "uVConnectionDidReceivesData", "uVConnectionDidReceivesError"});
    table.push_back({likes(KindGrid::kWallpapers), "WallpaperDataDidReceive", "WallpaperDidReceivesError"});
    table.push_back({likes(KindGrid::kStamps), "StampDataDidReceive", "StampDataDidReceivesError"});
    return table;
}

void LikesListViewController::viewDidLoad() {
    PagedGridScreen::viewDidLoad();
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(false);
    setTitle(page_title_.value_or(""));
    setUpBarButtons(*this, {"Icons", "Wallpapers", "Stamp"},
                    {&LikesListViewController::pushIconMenu, &LikesListViewController::pushWallpaperMenu,
                     &LikesListViewController::pushStampMenu});
    selectBarButton(segMenu_);
    // Only the tab on screen is asked at load; another kind is asked when its tab is first chosen.
    request(shownGrid());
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

// Each request starts from an empty kind.
void LikesListViewController::prepareRequest(KindGrid& grid) {
    grid.clear();
    // Any grid is cleared, but only the one on screen disables the page buttons and shows the busy
    // state, which is why replied hides it only for that kind.
    if (&grid != &shownGrid()) return;
    disablePageButtons();
    showBusy(true);
}

void LikesListViewController::replied(std::size_t kind, Reading reading, const kit::Dict& result) {
    // A given page title wins; the reply's title is used only when none was set and the reply was
    // accepted.
    if (reading == Reading::Accepted && !page_title_) setTitle(result["title"].stringValue());
    if (static_cast<int>(kind) == segMenu_) showBusy(false);
}

// Tabs.

void LikesListViewController::pushIconMenu(kit::Button& /*sender*/) { showTab(KindGrid::kIcons); }

void LikesListViewController::pushWallpaperMenu(kit::Button& /*sender*/) { showTab(KindGrid::kWallpapers); }

void LikesListViewController::pushStampMenu(kit::Button& /*sender*/) { showTab(KindGrid::kStamps); }

void LikesListViewController::showTab(int kind) {
    selectBarButton(kind);
    // Tapping the tab already shown only re-selects its button, with no new request.
    if (kind == segMenu_) return;
    cancelReveal();
    pageMoveSeg()->setHidden(true);
    segMenu_ = kind;
    // The returning tab asks again from the request page it was left on, after its reveal is
    // reset.
    shownGrid().resetReveal();
    request(shownGrid());
    table()->reloadData();
}

// Pull to refresh.

void LikesListViewController::doneLoadingTableViewData() {
    // The loading image is hidden before the base class finishes the pull.
    loadImage()->setHidden(true);
    PagedGridScreen::doneLoadingTableViewData();
}
