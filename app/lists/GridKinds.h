/*
 * Each kind is a set of compile-time constants and member pointers that the grid templates read by
 * name. None holds state or is instantiated.
 */
#pragma once
// The twins table of the content grids: what the icon, wallpaper and stamp grids do differently.
#include <memory>

#include "core/ui/UVBaseViewController.h"

class AboutIconVIewController;
class AboutStampViewController;
class AboutWallPaperViewController;
class UVIcon;
class UVStamp;
class UVWallpaper;

// A banner row is 52 taller than a plain row for icons (150 against 98), and 50 taller for
// wallpapers and stamps.
struct IconGridKind {
    using Record = UVIcon;
    using Detail = AboutIconVIewController;
    static constexpr const char* kPath = "/icon/search";
    // GridPager sends this key with "0" or "1", as requestParams decides; kIdsKey names the
    // reply's id list that appendPage reads.
    static constexpr const char* kFlagKey = "isget_iconid";
    static constexpr const char* kIdsKey = "icon_ids";
    static constexpr const char* kEmptyText = "The icon is yet to be registered.";
    static constexpr double kRowHeight = 98;
    static constexpr double kAdRowHeight = 150;
    static constexpr bool kClearsImagesOnPageMove = false;
    // Member function pointers into UVBaseViewController; constexpr auto takes their types from
    // those members.
    static constexpr auto kPlainRow = &UVBaseViewController::setIconListCell;
    static constexpr auto kAdRow = &UVBaseViewController::setIconListwithAdBannerCellwithTable;
};

struct WallpaperGridKind {
    using Record = UVWallpaper;
    using Detail = AboutWallPaperViewController;
    static constexpr const char* kPath = "/wp/search";
    static constexpr const char* kFlagKey = "isget_wpid";
    static constexpr const char* kIdsKey = "wp_ids";
    static constexpr const char* kEmptyText = "The wallpaper  is yet to be registered.";
    static constexpr double kRowHeight = 137;
    static constexpr double kAdRowHeight = 187;
    // Only wallpapers clear images on a page move. ContentGridViewController's constructor hands
    // this flag to GridScreen.
    static constexpr bool kClearsImagesOnPageMove = true;
    static constexpr auto kPlainRow = &UVBaseViewController::setWallpaperListCell;
    static constexpr auto kAdRow = &UVBaseViewController::setWallpaperListwithAdBannerCellwithTableView;
};

struct StampGridKind {
    using Record = UVStamp;
    using Detail = AboutStampViewController;
    static constexpr const char* kPath = "/st/search";
    static constexpr const char* kFlagKey = "isget_stid";
    static constexpr const char* kIdsKey = "st_ids";
    static constexpr const char* kEmptyText = "The Stamp  is yet to be registered.";
    static constexpr double kRowHeight = 103;
    static constexpr double kAdRowHeight = 153;
    static constexpr bool kClearsImagesOnPageMove = false;
    static constexpr auto kPlainRow = &UVBaseViewController::setStampListCell;
    static constexpr auto kAdRow = &UVBaseViewController::setStampListwithAdBannerCellwithTableView;
};
