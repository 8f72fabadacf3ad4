#pragma once
// The items of one kind that one user has posted: a paged grid (PagedGridScreen.h) of the search
// of the kind with "keyword_type" "user_id" and the user's id, sorted by downloads ("dl"), comment
// count ("comment") or posting date ("approved", at first) as the bar's buttons choose; no scope is
// sent and nothing is kept. A sort change starts again from the first request page. While a
// reveal is pending the sort buttons are held too and a cover lies over them. The header is
// computed from the counters even before a reply ("1-0" at first). A pull asks again for the page
// on screen and ends after 2.0 s; Reload asks again without emptying anything.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "community/PagedGridScreen.h"

class UserPageContentsListViewController final : public PagedGridScreen {
public:
    static constexpr double kRefreshDoneDelay = 2.0;

    static std::shared_ptr<UserPageContentsListViewController> create() {
        return std::make_shared<UserPageContentsListViewController>();
    }
    UserPageContentsListViewController() : PagedGridScreen(kRefreshDoneDelay) {}

    int contents_check() const { return contents_check_; }
    void setContents_check(int kind) { contents_check_ = kind; }
    std::int64_t user_id() const { return user_id_; }
    void setUser_id(std::int64_t id) { user_id_ = id; }

    void pushSortDL(kit::Button& sender);
    void pushSortComment(kit::Button& sender);
    void pushSortNew(kit::Button& sender);
    void loadContents(int sort);
    void ContentsDidReceivesData(const kit::Notification& n);
    void uVConnectionDidFailReceive(const kit::Notification& n);
    void reloadTableViewDataSource() override;
    void Push_ErrorAlertReloadButton(kit::Button& sender) override;

    int check_sort_menu() const { return check_sort_menu_; }
    const KindGrid& grid() const { return *grid_; }
    const std::shared_ptr<kit::ImageView>& sort_memu_disabled() const { return sort_memu_disabled_; }

private:
    void loadView() override;
    void viewDidLoad() override;

    using PagedGridScreen::shownGrid;
    const KindGrid& shownGrid() const override { return *grid_; }
    std::vector<KindGrid*> grids() override { return {&*grid_}; }
    void request(KindGrid& grid) override;
    void holdControls(bool held) override;
    void sortBy(int sort);

    int contents_check_ = KindGrid::kIcons;
    std::int64_t user_id_ = 0;
    int check_sort_menu_ = kSortNew;
    std::optional<KindGrid> grid_;
    std::shared_ptr<kit::ImageView> sort_memu_disabled_;
};
