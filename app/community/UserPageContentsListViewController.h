#pragma once
// The items of one kind that one user has posted: a paged grid (PagedGridScreen.h) of the search
// of the kind with "keyword_type" "user_id" and the user's id, sorted as its bar, the sort bar,
// chooses; no scope is sent and nothing is kept. A sort change holds the page buttons as a whole
// until its reply, which releases them whatever it says. The header is computed from the counters
// even before a reply ("1-0" at first). A pull ends after 2.0 s.
#include <cstdint>
#include <memory>
#include <vector>

#include "community/PagedGridScreen.h"

class UserPageContentsListViewController final : public PagedGridScreen {
public:
    static constexpr double kRefreshDoneDelay = 2.0;

    static std::shared_ptr<UserPageContentsListViewController> create() {
        return std::make_shared<UserPageContentsListViewController>();
    }
    UserPageContentsListViewController() : PagedGridScreen(kRefreshDoneDelay, SortBar::Top) {}

    int contents_check() const { return contents_check_; }
    void setContents_check(int kind) { contents_check_ = kind; }
    std::int64_t user_id() const { return user_id_; }
    void setUser_id(std::int64_t id) { user_id_ = id; }

    const KindGrid& grid() const { return gridAt(0); }
    const std::shared_ptr<kit::ImageView>& sort_memu_disabled() const { return barCover(); }

private:
    void viewDidLoad() override;

    using PagedGridScreen::shownGrid;
    const KindGrid& shownGrid() const override { return grid(); }
    std::vector<GridEntry> gridTable() const override;
    void replied(std::size_t index, Reading reading, const kit::Dict& result) override;
    void sortSent(bool shown) override;

    int contents_check_ = KindGrid::kIcons;
    std::int64_t user_id_ = 0;
};
