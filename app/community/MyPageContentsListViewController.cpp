#include "community/MyPageContentsListViewController.h"

#include <string>

#include "foundation/Bundle.h"
#include "ui/Image.h"
#include "ui/ImageView.h"
#include "ui/SegmentedControl.h"

namespace {

constexpr const char* kStateKeywords[] = {"approval", "disapprove+closed", "request"};
constexpr const char* kStateNames[] = {"Public", "Private", "Examine"};
constexpr const char* kCountPrefixes[] = {"open_", "dis_", "req_"};
constexpr const char* kSortNames[] = {"Order by download", "Order by comment count", "Order by posting date"};
constexpr const char* kKindNames[] = {"icon", "wp", "st"};

void titleButton(kit::Button& button, const std::string& title) {
    button.setTitle(title, kit::ControlStateNormal);
    button.setTitle(title, kit::ControlStateSelected);
}

std::shared_ptr<kit::ImageView> coverOf(const kit::Rect& frame, const char* image) {
    auto cover = kit::ImageView::create(frame);
    cover->setImage(kit::Image::imageNamed(image));
    cover->setBackgroundColor(kit::Color::rgba(0, 0, 0, 0.4));
    cover->setHidden(true);
    return cover;
}

}  // namespace

void MyPageContentsListViewController::loadView() {
    PagedGridScreen::loadView();
    const double width = view()->bounds().width();
    sortView_ = kit::View::create(kit::Rect(0, kBarHeight, width, kBarHeight));
    const double buttonWidth = width / 3;
    for (int i = 0; i < 3; ++i) {
        auto button = kit::Button::create(kit::ButtonType::Custom);
        button->setFrame(kit::Rect(i * buttonWidth + 2, 5, buttonWidth - 4, 35));
        button->setBackgroundImage(kit::Image::imageNamed("ranking_tab.png"), kit::ControlStateNormal);
        button->setBackgroundImage(kit::Image::imageNamed("ranking_tab_on.png"), kit::ControlStateSelected);
        sortView_->addSubview(button);
        sortMenuButtons_.push_back(std::move(button));
    }
    sort_menu_disabled_ = coverOf(sortView_->bounds(), "sort_disabled.png");
    sortView_->addSubview(sort_menu_disabled_);
    open_menu_disabled_image_ = coverOf(kit::Rect(0, 0, width, kBarHeight), "sort_disabled.png");
    view()->addSubview(open_menu_disabled_image_);
    view()->addSubview(sortView_);
}

void MyPageContentsListViewController::viewDidLoad() {
    grids_.reserve(3);
    for (int state : {kPublic, kPrivate, kExamine})
        grids_.emplace_back(contents_check_,
                            kit::Dict{{"scope", "myself"}, {"keyword_type", "status"}, {"keyword", kStateKeywords[state]}},
                            state == kPublic ? UVText(sortText(kSortNew)) : std::nullopt, std::nullopt);
    PagedGridScreen::viewDidLoad();
    using Self = MyPageContentsListViewController;
    setUpBarButtons(*this, {kStateNames[0], kStateNames[1], kStateNames[2]},
                    {&Self::pushOpenMenu, &Self::pushNotOpenMenu, &Self::pushExaminationMenu});
    check_menu_ = kPublic;
    selectBarButton(check_menu_);
    void (Self::*sortActions[])(kit::Button&) = {&Self::pushSortDL, &Self::pushSortComment, &Self::pushSortNew};
    for (std::size_t i = 0; i < sortMenuButtons_.size(); ++i) {
        titleButton(*sortMenuButtons_[i], kit::Bundle::main().localizedString(kSortNames[i]));
        sortMenuButtons_[i]->addTarget(strongSelf<Self>(), sortActions[i], kit::ControlEventTouchUpInside);
    }
    check_sort_menu_ = kSortNew;
    selectSortButton(check_sort_menu_);
    loadPublicContents(check_sort_menu_);
}

std::vector<KindGrid*> MyPageContentsListViewController::grids() {
    std::vector<KindGrid*> all;
    for (KindGrid& grid : grids_) all.push_back(&grid);
    return all;
}

double MyPageContentsListViewController::listTop() const {
    return check_menu_ == kPublic ? 2 * kBarHeight : kBarHeight;
}

// Requests and replies.

void MyPageContentsListViewController::loadPublicContents(int sort) {
    showBusy(true);
    grids_[kPublic].setSort(sortText(sort));
    using Self = MyPageContentsListViewController;
    send(*this, grids_[kPublic], &Self::PublicContentsDidReceivesData, "PublicContentsDidReceivesData",
         &Self::uVConnectionDidFailReceive, "PublicContentsDidReceivesError");
}

void MyPageContentsListViewController::loadNondisclosureContents() {
    showBusy(true);
    using Self = MyPageContentsListViewController;
    send(*this, grids_[kPrivate], &Self::NondisclosureContentsDidReceivesData, "NondisclosureContentsDidReceivesData",
         &Self::uVConnectionDidFailReceive, "NondisclosureContentsDidReceivesError");
}

void MyPageContentsListViewController::loadExaminationContents() {
    showBusy(true);
    using Self = MyPageContentsListViewController;
    send(*this, grids_[kExamine], &Self::ExaminationContentsDidReceivesData, "ExaminationContentsDidReceivesData",
         &Self::uVConnectionDidFailReceive, "ExaminationContentsDidReceivesError");
}

void MyPageContentsListViewController::request(KindGrid& grid) {
    if (&grid == &grids_[kPublic])
        loadPublicContents(check_sort_menu_);
    else if (&grid == &grids_[kPrivate])
        loadNondisclosureContents();
    else
        loadExaminationContents();
}

void MyPageContentsListViewController::PublicContentsDidReceivesData(const kit::Notification& n) { receive(kPublic, n); }

void MyPageContentsListViewController::NondisclosureContentsDidReceivesData(const kit::Notification& n) {
    receive(kPrivate, n);
}

void MyPageContentsListViewController::ExaminationContentsDidReceivesData(const kit::Notification& n) {
    receive(kExamine, n);
}

void MyPageContentsListViewController::receive(int state, const kit::Notification& n) {
    kit::Dict result;
    const Reading reading = readReply(grids_[static_cast<std::size_t>(state)], n, &result);
    if (reading == Reading::NotCurrent) return;
    if (reading == Reading::Accepted) {
        loadImage()->setHidden(true);
        titleStates(result);
    }
    selectBarButton(check_menu_);
    selectSortButton(check_sort_menu_);
}

// "Public(12)" and so on, with the counts of the kind.
void MyPageContentsListViewController::titleStates(const kit::Dict& result) {
    const std::string kind = kKindNames[grids_[kPublic].kind()];
    for (std::size_t i = 0; i < barButtons().size(); ++i) {
        const std::int64_t count = result[std::string(kCountPrefixes[i]) + kind + "_count"].integerValue();
        titleButton(*barButtons()[i],
                    kit::Bundle::main().localizedString(kStateNames[i]) + "(" + std::to_string(count) + ")");
    }
}

void MyPageContentsListViewController::uVConnectionDidFailReceive(const kit::Notification& n) {
    if (failedGrid(n)) showFailure();
}

void MyPageContentsListViewController::Push_ErrorAlertReloadButton(kit::Button& /*sender*/) {
    hideErrorPanel();
    request(shownGrid());
}

// States.

void MyPageContentsListViewController::pushOpenMenu(kit::Button& /*sender*/) { showState(kPublic); }

void MyPageContentsListViewController::pushNotOpenMenu(kit::Button& /*sender*/) { showState(kPrivate); }

void MyPageContentsListViewController::pushExaminationMenu(kit::Button& /*sender*/) { showState(kExamine); }

void MyPageContentsListViewController::showState(int state) {
    selectBarButton(state);
    if (state == check_menu_) return;
    cancelReveal();
    check_menu_ = state;
    if (state == kPublic)
        view()->addSubview(sortView_);
    else
        sortView_->removeFromSuperview();
    layOut();
    pageMoveSeg()->setHidden(true);
    KindGrid& grid = shownGrid();
    grid.clear();
    grid.resetReveal();
    request(grid);
    table()->reloadData();
}

// Sorts.

void MyPageContentsListViewController::pushSortDL(kit::Button& /*sender*/) { sortBy(kSortDL); }

void MyPageContentsListViewController::pushSortComment(kit::Button& /*sender*/) { sortBy(kSortComment); }

void MyPageContentsListViewController::pushSortNew(kit::Button& /*sender*/) { sortBy(kSortNew); }

void MyPageContentsListViewController::selectSortButton(int sort) {
    for (std::size_t i = 0; i < sortMenuButtons_.size(); ++i) sortMenuButtons_[i]->setSelected(static_cast<int>(i) == sort);
}

// The page buttons wait for the new order's first page: a move meanwhile would count from the old one.
void MyPageContentsListViewController::sortBy(int sort) {
    selectSortButton(sort);
    if (sort == check_sort_menu_) return;
    grids_[kPublic].rewind();
    check_sort_menu_ = sort;
    if (check_menu_ == kPublic) disablePageButtons();
    loadPublicContents(sort);
    if (check_menu_ == kPublic) table()->reloadData();
}

void MyPageContentsListViewController::holdControls(bool held) {
    PagedGridScreen::holdControls(held);
    open_menu_disabled_image_->setHidden(!held);
    sort_menu_disabled_->setHidden(!held);
    for (const auto& button : barButtons()) button->setEnabled(!held);
    for (const auto& button : sortMenuButtons_) button->setEnabled(!held);
}

// Pull to refresh.

void MyPageContentsListViewController::reloadTableViewDataSource() {
    cancelReveal();
    KindGrid& grid = shownGrid();
    grid.clear();
    grid.resetReveal();
    request(grid);
    table()->reloadData();
    reloading_ = true;
}
