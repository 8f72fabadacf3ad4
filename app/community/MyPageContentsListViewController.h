#pragma once
// What the signed-in user has posted of one kind, in three publication states: Public, Private
// and Examine, each a paged grid (PagedGridScreen.h) of the search of the kind with "scope"
// "myself", "keyword_type" "status" and the state's keyword ("approval", "disapprove+closed",
// "request"); nothing is kept. Each state has its own request, handler, notification names, lists
// and counters: a state comes back on the request page it was left on, asked again, and a reply
// fills its own state whichever shows. Public alone is sorted, by downloads ("dl"), comment count
// ("comment") or posting date ("approved", at first), from a sort bar under the state bar that
// shows with Public only; the list takes its place otherwise. A sort change starts Public again
// from its first request page. Each accepted reply titles the state buttons with their counts.
// While a reveal is pending the state and sort buttons are held under covers. The header is
// computed from the counters ("1-0" at first). A pull asks again for the state on screen and ends
// after 2.0 s; Reload asks again without emptying anything.
#include <array>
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
    MyPageContentsListViewController() : PagedGridScreen(kRefreshDoneDelay) {}

    int contents_check() const { return contents_check_; }
    void setContents_check(int kind) { contents_check_ = kind; }

    void pushOpenMenu(kit::Button& sender);
    void pushNotOpenMenu(kit::Button& sender);
    void pushExaminationMenu(kit::Button& sender);
    void pushSortDL(kit::Button& sender);
    void pushSortComment(kit::Button& sender);
    void pushSortNew(kit::Button& sender);
    void loadPublicContents(int sort);
    void loadNondisclosureContents();
    void loadExaminationContents();
    void PublicContentsDidReceivesData(const kit::Notification& n);
    void NondisclosureContentsDidReceivesData(const kit::Notification& n);
    void ExaminationContentsDidReceivesData(const kit::Notification& n);
    void uVConnectionDidFailReceive(const kit::Notification& n);
    void reloadTableViewDataSource() override;
    void Push_ErrorAlertReloadButton(kit::Button& sender) override;

    int check_menu() const { return check_menu_; }
    int check_sort_menu() const { return check_sort_menu_; }
    const KindGrid& grid(int state) const { return grids_.at(static_cast<std::size_t>(state)); }
    const std::shared_ptr<kit::View>& sortView() const { return sortView_; }
    const std::vector<std::shared_ptr<kit::Button>>& sortMenuButtons() const { return sortMenuButtons_; }
    const std::shared_ptr<kit::ImageView>& open_menu_disabled_image() const { return open_menu_disabled_image_; }
    const std::shared_ptr<kit::ImageView>& sort_menu_disabled() const { return sort_menu_disabled_; }

private:
    void loadView() override;
    void viewDidLoad() override;

    using PagedGridScreen::shownGrid;
    const KindGrid& shownGrid() const override { return grid(check_menu_); }
    std::vector<KindGrid*> grids() override;
    void request(KindGrid& grid) override;
    void holdControls(bool held) override;
    double listTop() const override;
    void receive(int state, const kit::Notification& n);
    void titleStates(const kit::Dict& result);
    void showState(int state);
    void sortBy(int sort);
    void selectSortButton(int sort);

    int contents_check_ = KindGrid::kIcons;
    int check_menu_ = kPublic;
    int check_sort_menu_ = kSortNew;
    std::vector<KindGrid> grids_;  // by state, made once
    std::shared_ptr<kit::View> sortView_;
    std::vector<std::shared_ptr<kit::Button>> sortMenuButtons_;
    std::shared_ptr<kit::ImageView> open_menu_disabled_image_;
    std::shared_ptr<kit::ImageView> sort_menu_disabled_;
};
