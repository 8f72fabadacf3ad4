#pragma once
// What one user has liked, in three tabs: icons, wallpapers and stamps, each a paged grid
// (PagedGridScreen.h) of the search of its kind with the "keyword_type" and "keyword" it is given
// ("good_user_id" and the user's id), and "scope" when set; no sort is sent and nothing is kept.
// Each kind has its own request, notification names, lists and counters, kept across tab
// switches: a tab comes back on the request page it was left on, asked again. A reply fills its
// own kind whichever tab shows. The header reads "0-0" until the page on screen arrives; the title
// is the one given, else the reply's. A pull asks again for the tab on screen and ends after 3.0 s.
#include <cstdint>
#include <memory>
#include <vector>

#include "community/PagedGridScreen.h"
#include "core/UVText.h"

class LikesListViewController final : public PagedGridScreen {
public:
    static constexpr double kRefreshDoneDelay = 3.0;

    static std::shared_ptr<LikesListViewController> create() { return std::make_shared<LikesListViewController>(); }
    LikesListViewController() : PagedGridScreen(kRefreshDoneDelay, SortBar::None) {}

    const UVText& page_title() const { return page_title_; }
    void setPage_title(UVText title) { page_title_ = std::move(title); }
    const UVText& keyword_type() const { return keyword_type_; }
    void setKeyword_type(UVText type) { keyword_type_ = std::move(type); }
    const UVText& keyword() const { return keyword_; }
    void setKeyword(UVText keyword) { keyword_ = std::move(keyword); }
    const UVText& scope() const { return scope_; }
    void setScope(UVText scope) { scope_ = std::move(scope); }
    // Stored; they change nothing on this screen.
    bool isFromUserPage() const { return isFromUserPage_; }
    void setIsFromUserPage(bool value) { isFromUserPage_ = value; }
    std::int64_t UserId() const { return UserId_; }
    void setUserId(std::int64_t value) { UserId_ = value; }

    void pushIconMenu(kit::Button& sender);
    void pushWallpaperMenu(kit::Button& sender);
    void pushStampMenu(kit::Button& sender);
    void doneLoadingTableViewData() override;

    int segMenu() const { return segMenu_; }
    const KindGrid& grid(int kind) const { return gridAt(static_cast<std::size_t>(kind)); }

private:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

    using PagedGridScreen::shownGrid;
    const KindGrid& shownGrid() const override { return grid(segMenu_); }
    std::vector<GridEntry> gridTable() const override;
    void prepareRequest(KindGrid& grid) override;
    void replied(std::size_t kind, Reading reading, const kit::Dict& result) override;
    void showTab(int kind);

    UVText page_title_;
    UVText keyword_type_;
    UVText keyword_;
    UVText scope_;
    bool isFromUserPage_ = false;
    std::int64_t UserId_ = 0;
    int segMenu_ = KindGrid::kIcons;
};
