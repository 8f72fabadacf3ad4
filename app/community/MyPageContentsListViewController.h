#pragma once
// What the signed-in user has posted of one kind, in three publication states: Public, Private
// and Examine, each a paged grid (PagedGridScreen.h) of the search of the kind with "scope"
// "myself", "keyword_type" "status" and the state's keyword ("approval", "disapprove+closed",
// "request"); nothing is kept. Each state has its own request, notification names, lists and
// counters: a state comes back on the request page it was left on, asked again, and a reply fills
// its own state whichever shows. Public alone is sorted, from the sort bar under the state bar
// that shows with Public only; the list takes its place otherwise. Each accepted reply titles the
// state buttons with their counts. The header is computed from the counters ("1-0" at first). A
// pull ends after 2.0 s.
#include <memory>
#include <vector>

#include "community/PagedGridScreen.h"

class MyPageContentsListViewController final : public PagedGridScreen {
public:
    static constexpr double kRefreshDoneDelay = 2.0;
    static constexpr int kPublic = 0;
    static constexpr int kPrivate = 1;
    static constexpr int kExamine = 2;

    static std::shared_ptr<MyPageContentsListViewController> create() {
        return std::make_shared<MyPageContentsListViewController>();
    }
    MyPageContentsListViewController() : PagedGridScreen(kRefreshDoneDelay, SortBar::BelowTop) {}

    int contents_check() const { return contents_check_; }
    void setContents_check(int kind) { contents_check_ = kind; }

    void pushOpenMenu(kit::Button& sender);
    void pushNotOpenMenu(kit::Button& sender);
    void pushExaminationMenu(kit::Button& sender);

    int check_menu() const { return check_menu_; }
    const KindGrid& grid(int state) const { return gridAt(static_cast<std::size_t>(state)); }
    using PagedGridScreen::sortView;
    const std::vector<std::shared_ptr<kit::Button>>& sortMenuButtons() const { return sortButtons(); }
    const std::shared_ptr<kit::ImageView>& open_menu_disabled_image() const { return barCover(); }
    const std::shared_ptr<kit::ImageView>& sort_menu_disabled() const { return sortCover(); }

private:
    void viewDidLoad() override;

    using PagedGridScreen::shownGrid;
    const KindGrid& shownGrid() const override { return grid(check_menu_); }
    std::vector<GridEntry> gridTable() const override;
    void replied(std::size_t state, Reading reading, const kit::Dict& result) override;
    void titleStates(const kit::Dict& result);
    void showState(int state);

    int contents_check_ = KindGrid::kIcons;
    int check_menu_ = kPublic;
};
