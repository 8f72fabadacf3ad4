#include "community/UserPageContentsListViewController.h"

#include <string>

#include "ui/Image.h"
#include "ui/ImageView.h"
#include "ui/SegmentedControl.h"

void UserPageContentsListViewController::loadView() {
    PagedGridScreen::loadView();
    sort_memu_disabled_ = kit::ImageView::create(kit::Rect(0, 0, view()->bounds().width(), kBarHeight));
    sort_memu_disabled_->setImage(kit::Image::imageNamed("sort_disabled.png"));
    sort_memu_disabled_->setBackgroundColor(kit::Color::rgba(0, 0, 0, 0.4));
    view()->addSubview(sort_memu_disabled_);
}

void UserPageContentsListViewController::viewDidLoad() {
    grid_.emplace(contents_check_, kit::Dict{{"keyword_type", "user_id"}, {"keyword", std::to_string(user_id_)}},
                  sortText(kSortNew), std::nullopt);
    PagedGridScreen::viewDidLoad();
    sort_memu_disabled_->setHidden(true);
    check_sort_menu_ = kSortNew;
    selectBarButton(check_sort_menu_);
    setUpBarButtons(
        *this, {"Order by download", "Order by comment count", "Order by posting date"},
        {&UserPageContentsListViewController::pushSortDL, &UserPageContentsListViewController::pushSortComment,
         &UserPageContentsListViewController::pushSortNew});
    loadContents(check_sort_menu_);
}

// The request and its reply.

void UserPageContentsListViewController::loadContents(int sort) {
    showBusy(true);
    grid_->setSort(sortText(sort));
    using Self = UserPageContentsListViewController;
    send(*this, *grid_, &Self::ContentsDidReceivesData, "ContentsDidReceivesData", &Self::uVConnectionDidFailReceive,
         "ContentsDidReceivesError");
}

void UserPageContentsListViewController::request(KindGrid& /*grid*/) { loadContents(check_sort_menu_); }

void UserPageContentsListViewController::ContentsDidReceivesData(const kit::Notification& n) {
    const Reading reading = readReply(*grid_, n);
    if (reading == Reading::NotCurrent) return;
    if (reading == Reading::Accepted) showBusy(false);
    if (reading == Reading::Refused) {
        loadIndicator()->stopAnimating();
        loadIndicator()->setHidden(true);
    }
    pageMoveSeg()->setEnabled(true);
    selectBarButton(check_sort_menu_);
}

void UserPageContentsListViewController::uVConnectionDidFailReceive(const kit::Notification& n) {
    if (failedGrid(n)) showFailure();
}

void UserPageContentsListViewController::Push_ErrorAlertReloadButton(kit::Button& /*sender*/) {
    hideErrorPanel();
    loadContents(check_sort_menu_);
}

// Sorts.

void UserPageContentsListViewController::pushSortDL(kit::Button& /*sender*/) { sortBy(kSortDL); }

void UserPageContentsListViewController::pushSortComment(kit::Button& /*sender*/) { sortBy(kSortComment); }

void UserPageContentsListViewController::pushSortNew(kit::Button& /*sender*/) { sortBy(kSortNew); }

void UserPageContentsListViewController::sortBy(int sort) {
    selectBarButton(sort);
    if (sort == check_sort_menu_) return;
    pageMoveSeg()->setEnabled(false);
    grid_->rewind();
    check_sort_menu_ = sort;
    loadContents(sort);
}

void UserPageContentsListViewController::holdControls(bool held) {
    PagedGridScreen::holdControls(held);
    sort_memu_disabled_->setHidden(!held);
    for (const auto& button : barButtons()) button->setEnabled(!held);
}

// Pull to refresh.

void UserPageContentsListViewController::reloadTableViewDataSource() {
    cancelReveal();
    grid_->clear();
    grid_->resetReveal();
    table()->reloadData();
    loadContents(check_sort_menu_);
    reloading_ = true;
}
