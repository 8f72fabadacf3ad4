/*
 * Per-kind constants for CategoryListViewController<Kind>, read at compile time. They set the grid
 * type, the ranking cell class, the Weekly request's path, parameters and notification names, the
 * reuse ids, the Weekly row heights and how the busy views react to success and failure. A new
 * kind needs every member the template reads, plus an explicit instantiation in
 * CategoryListViewController.cpp.
 */
#pragma once
// The twins table of the category and colour lists: what the icon, stamp and wallpaper lists do
// differently. The New tab's address, item-id flag, empty text, grid rows and heights are those of
// the kind's content grid (GridKinds.h).
#include "lists/GridKinds.h"

// Only named here as RankCell: the template calls RankCell::create(kRankCellID) and then
// fill(record, imageStore, row), so each of these cell classes must offer both.
class DLRankingPageCell;
class StampDLRankingCell;
class WallpaperDLRankingCell;

// What the busy picture does after a failed connection.
enum class LoadImageAfterFailure { Show, Leave, Hide };

struct IconCategoryKind {
    using Grid = IconGridKind;
    using RankCell = DLRankingPageCell;
    // Sent as keyword_type on the New tab only when the list came from categories (menu 0); tag
    // and colour lists send "tag_id" or "color_id" instead.
    static constexpr const char* kCategoryKeywordType = "category_id";
    // Notification names handed to sendRequest for the New tab's finish and failure; the Weekly
    // pair below works the same way for the ranking request.
    static constexpr const char* kNewFinish = "CategoryIconListDidReceivesData";
    static constexpr const char* kNewFail = "CategoryIconListDidReceivesError";
    // Passed to AppSettings::apiURL to form the Weekly tab's address.
    static constexpr const char* kRankingPath = "/ranking/search";
    // The ranking_type for a category list; colour lists send "color" and tag lists send none at
    // all.
    static constexpr const char* kCategoryRankingType = "category";
    static constexpr const char* kWeeklyFinish = "RankingDidReceivesData";
    static constexpr const char* kWeeklyFail = "RankingDidReceivesError";
    static constexpr bool kTitlesTabButtons = false;
    // Reuse id of the New tab's empty-list cell, handed to gridPagerCell.
    static constexpr const char* kNewEmptyCellID = "NO_DATA_CELL";
    static constexpr const char* kRankCellID = "CELL";
    // Every Weekly row whose index ends in 9 (9, 19, …) is 113 high instead of 63, and its ad
    // holder is placed at y 63, i.e. at the row's bottom with 50 points below it.
    static constexpr double kRankRowHeight = 63, kRankAdRowHeight = 113, kHolderY = 63;
    // false: a successful reply leaves the pull cover as it is; it is hidden later by
    // doneLoadingTableViewData.
    static constexpr bool kSuccessHidesLoadView = false;
    // Show: after a failure the busy picture is made visible again.
    static constexpr LoadImageAfterFailure kLoadImageAfterFailure = LoadImageAfterFailure::Show;
};

struct StampCategoryKind {
    using Grid = StampGridKind;
    using RankCell = StampDLRankingCell;
    static constexpr const char* kCategoryKeywordType = "st_category_id";
    static constexpr const char* kNewFinish = "CategorySTListDidReceivesData";
    static constexpr const char* kNewFail = "CategorySTListDidReceivesError";
    static constexpr const char* kRankingPath = "/st_ranking/search";
    static constexpr const char* kCategoryRankingType = "st_category";
    static constexpr const char* kWeeklyFinish = "STRankingDidReceivesData";
    static constexpr const char* kWeeklyFail = "STRankingDidReceivesError";
    static constexpr bool kTitlesTabButtons = true;
    static constexpr const char* kNewEmptyCellID = "NOT_Cell";
    static constexpr const char* kRankCellID = "raking_st_cell";
    // Stamp rows are 65 high but the holder sits at 63, so the ad holder starts 2 points above the
    // bottom of a ranked row; ad rows are 114.
    static constexpr double kRankRowHeight = 65, kRankAdRowHeight = 114, kHolderY = 63;
    // true: an accepted reply hides the pull cover at once, without waiting for
    // doneLoadingTableViewData.
    static constexpr bool kSuccessHidesLoadView = true;
    // Leave: a failure neither shows nor hides the picture, so after a lost connection it stays as
    // startLoading left it, shown.
    static constexpr LoadImageAfterFailure kLoadImageAfterFailure = LoadImageAfterFailure::Leave;
};

struct WallpaperCategoryKind {
    using Grid = WallpaperGridKind;
    using RankCell = WallpaperDLRankingCell;
    static constexpr const char* kCategoryKeywordType = "wp_category_id";
    static constexpr const char* kNewFinish = "CategoryWPListDidReceivesData";
    static constexpr const char* kNewFail = "CategoryWPListDidReceivesError";
    static constexpr const char* kRankingPath = "/wp_ranking/search";
    static constexpr const char* kCategoryRankingType = "wp_category";
    static constexpr const char* kWeeklyFinish = "WPRankingDidReceivesData";
    static constexpr const char* kWeeklyFail = "WPRankingDidReceivesError";
    static constexpr bool kTitlesTabButtons = true;
    static constexpr const char* kNewEmptyCellID = "NO_DATA_CELL";
    static constexpr const char* kRankCellID = "CELL";
    // Wallpaper rows are 87 high, ad rows 137 (50 more), and the holder sits at 87, the row's
    // bottom.
    static constexpr double kRankRowHeight = 87, kRankAdRowHeight = 137, kHolderY = 87;
    static constexpr bool kSuccessHidesLoadView = false;
    // Hide: a failure hides the busy picture.
    static constexpr LoadImageAfterFailure kLoadImageAfterFailure = LoadImageAfterFailure::Hide;
};
