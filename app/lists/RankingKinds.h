/*
 * Compile-time traits, one struct per download ranking, pairing the record, cell and detail screen
 * types with the request path, kind word, tabs and row sizes that a shared ranking screen reads.
 */
#pragma once
// The twins table of the download rankings: what the icon, stamp and wallpaper rankings do
// differently. Tabs are listed in screen order by their scope word.
#include <array>
#include <string_view>

// Only named as type aliases below, so declarations are enough here.
class AboutIconVIewController;
class AboutStampViewController;
class AboutWallPaperViewController;
class DLRankingPageCell;
class StampDLRankingCell;
class WallpaperDLRankingCell;
class UVIcon;
class UVStamp;
class UVWallpaper;

// One tab's scope goes into the request; finishName and failName name its data and error outcomes.
struct RankingTabSpec {
    const char* scope;       // "daily", "weekly" or "monthly"
    const char* buttonTitle; // localized key of its button
    const char* finishName;
    const char* failName;
};

struct IconRankingKind {
    using Record = UVIcon;
    using Cell = DLRankingPageCell;
    using Detail = AboutIconVIewController;
    // kTitle and kPath are the screen title and the request path, shown as given.
    static constexpr const char* kTitle = "Popular icons";
    static constexpr const char* kPath = "/ranking/search";
    static constexpr const char* kKindWord = "icon";
    static constexpr const char* kScreenName = "DLランキング";
    static constexpr std::array<RankingTabSpec, 3> kTabs{{
        {"daily", "Dayly", "DailyRankingDidReceivesData", "DailyRankingDidReceivesError"},
        {"weekly", "Weekly", "WeeklyRankingDidReceivesData", "WeeklyRankingDidReceivesError"},
        {"monthly", "Monthly", "MonthlyRankingDidReceivesData", "MonthlyDidReceivesError"},
    }};
    // The ad row is the normal row plus the 50-point ad holder, which starts where the row's
    // content ends: 63 + 50 = 113, holder at y 63.
    static constexpr double kRowHeight = 63, kAdRowHeight = 113, kHolderY = 63;
    // Only the stamp ranking sets this to true.
    static constexpr bool kRestartsSlot2WithGeneralID = false;
};

struct StampRankingKind {
    using Record = UVStamp;
    using Cell = StampDLRankingCell;
    using Detail = AboutStampViewController;
    static constexpr const char* kTitle = "Popular Stamp";
    static constexpr const char* kPath = "/st_ranking/search";
    static constexpr const char* kKindWord = "st";
    static constexpr const char* kScreenName = "スタンプDLランキング";
    // The stamp tabs keep their own outcome names, which differ from the icon tabs for daily and
    // weekly.
    static constexpr std::array<RankingTabSpec, 3> kTabs{{
        {"daily", "Dayly", "DaylyDataDidReceivesData", "DaylyDataDidReceivesError"},
        {"weekly", "Weekly", "WeeklyRankingDidReceivesData", "WeeklyDidReceivesError"},
        {"monthly", "Monthly", "MonthlyRankingDidReceivesData", "MonthlyDidReceivesError"},
    }};
    static constexpr double kRowHeight = 63, kAdRowHeight = 113, kHolderY = 63;
    static constexpr bool kRestartsSlot2WithGeneralID = true;
};

struct WallpaperRankingKind {
    using Record = UVWallpaper;
    using Cell = WallpaperDLRankingCell;
    using Detail = AboutWallPaperViewController;
    static constexpr const char* kTitle = "Popular wallpapers";
    static constexpr const char* kPath = "/wp_ranking/search";
    static constexpr const char* kKindWord = "wp";
    static constexpr const char* kScreenName = "かべがみDLランキング";
    // Wallpapers have no daily tab, so this array has two entries and the screen gets two tabs.
    static constexpr std::array<RankingTabSpec, 2> kTabs{{
        {"weekly", "Weekly", "WeeklyRankingDidReceivesData", "WeeklyDidReceivesError"},
        {"monthly", "Monthly", "MonthlyRankingDidReceivesData", "MonthlyDidReceivesError"},
    }};
    // The same rule with taller rows: 87 + 50 = 137, holder at y 87.
    static constexpr double kRowHeight = 87, kAdRowHeight = 137, kHolderY = 87;
    static constexpr bool kRestartsSlot2WithGeneralID = false;
};
