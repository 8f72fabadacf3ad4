#include "community/PagedGridScreen.h"

#include <utility>

#include "core/ImageStore.h"
#include "core/ui/CenterButton.h"
#include "foundation/Bundle.h"
#include "lists/GridPagerCells.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/BarButtonItem.h"
#include "ui/Image.h"
#include "ui/ImageView.h"
#include "ui/NavigationItem.h"
#include "ui/SegmentedControl.h"

namespace {

constexpr double kHeaderHeight = 40;
constexpr const char* kSortTexts[] = {"dl", "comment", "approved"};

}  // namespace

const char* PagedGridScreen::sortText(int sort) { return kSortTexts[sort]; }

// Life.

void PagedGridScreen::loadView() {
    kit::ViewController::loadView();
    const auto root = view();
    for (int i = 0; i < 3; ++i) {
        auto button = kit::Button::create(kit::ButtonType::Custom);
        button->setBackgroundImage(kit::Image::imageNamed("ranking_tab.png"), kit::ControlStateNormal);
        button->setBackgroundImage(kit::Image::imageNamed("ranking_tab_on.png"), kit::ControlStateSelected);
        root->addSubview(button);
        barButtons_.push_back(std::move(button));
    }
    table_ = kit::TableView::create();
    table_->setSeparatorStyle(kit::TableViewCellSeparatorStyle::None);
    root->addSubview(table_);
    auto busy = addBusyViews(*root);
    busy.cover->removeFromSuperview();
    LoadImage_ = std::move(busy.picture);
    loadIndicator_ = std::move(busy.spinner);
    layOut();
}

// The view may have shrunk under the navigation bar since it was made.
void PagedGridScreen::layOut() {
    const kit::Rect bounds = view()->bounds();
    const double width = bounds.width() / static_cast<double>(barButtons_.size());
    for (std::size_t i = 0; i < barButtons_.size(); ++i)
        barButtons_[i]->setFrame(kit::Rect(static_cast<double>(i) * width + 2, 5, width - 4, 35));
    table_->setFrame(kit::Rect(0, listTop(), bounds.width(), bounds.height() - listTop()));
    LoadImage_->setCenter({bounds.width() / 2, bounds.height() / 2});
    loadIndicator_->setCenter({bounds.width() / 2, bounds.height() / 2});
}

void PagedGridScreen::viewDidLoad() {
    UVBaseViewController::viewDidLoad();
    ads_.makeAtLoad(*this);
    imageStore_ = ImageStore::initWithDelegate(weakSelf<ImageStoreDelegate>());
    LoadImage_->setHidden(true);
    PageMoveSeg_ = kit::SegmentedControl::create({"<<", ">>"});
    PageMoveSeg_->setSegmentedControlStyle(kit::SegmentedControlStyle::Bar);
    PageMoveSeg_->setMomentary(true);
    PageMoveSeg_->setFrame(kit::Rect(0, 0, 90, 30));
    disablePageButtons();
    PageMoveSeg_->addTarget(strongSelf<PagedGridScreen>(), &PagedGridScreen::movePage, kit::ControlEventValueChanged);
    PageMoveSeg_->setHidden(true);
    navigationItem().setRightBarButtonItem(kit::BarButtonItem::withCustomView(PageMoveSeg_));
    table_->setDataSource(weakSelf<kit::TableViewDataSource>());
    table_->setDelegate(weakSelf<kit::TableViewDelegate>());
    installRefreshHeader(table_);
}

void PagedGridScreen::viewWillAppear(bool animated) {
    restartLoadAdView();
    appearOffPostTab();
    layOut();
    UVBaseViewController::viewWillAppear(animated);
    for (KindGrid* grid : std::exchange(lostGrids_, {})) request(*grid);
}

void PagedGridScreen::viewWillDisappear(bool animated) {
    for (KindGrid* grid : grids())
        if (grid->screenLeft()) lostGrids_.push_back(grid);
    ListScreen::viewWillDisappear(animated);
}

// Replies.

PagedGridScreen::Reading PagedGridScreen::readReply(KindGrid& grid, const kit::Notification& n, kit::Dict* result) {
    const kit::Value analyzed = UVConnection::instance().connectionAnalyzeWithNotification(n);
    if (!grid.isCurrentReply(n)) return Reading::NotCurrent;
    grid.setRequest(nullptr);
    bool unreadable = false;
    const auto accepted = acceptedResult(analyzed, [&] {
        unreadable = true;
        showFailure();
    });
    if (!accepted) return unreadable ? Reading::Unreadable : Reading::Refused;
    grid.showPage(*accepted);
    if (&grid == &shownGrid()) {
        PageMoveSeg_->setEnabled(grid.nextPageEnabled(), kNext);
        PageMoveSeg_->setEnabled(grid.previousPageEnabled(), kPrevious);
        PageMoveSeg_->setHidden(!grid.pageButtonsShown());
    }
    if (result) *result = *accepted;
    table_->reloadData();
    return Reading::Accepted;
}

KindGrid* PagedGridScreen::failedGrid(const kit::Notification& n) {
    for (KindGrid* grid : grids()) {
        if (!grid->isCurrentReply(n)) continue;
        grid->setRequest(nullptr);
        return grid;
    }
    return nullptr;
}

void PagedGridScreen::showBusy(bool busy) {
    LoadImage_->setHidden(!busy);
    loadIndicator_->setHidden(!busy);
    if (busy)
        loadIndicator_->startAnimating();
    else
        loadIndicator_->stopAnimating();
}

void PagedGridScreen::disablePageButtons() {
    PageMoveSeg_->setEnabled(false, kPrevious);
    PageMoveSeg_->setEnabled(false, kNext);
}

// The bar.

void PagedGridScreen::titleBarButton(std::size_t index, const char* title) {
    const std::string text = kit::Bundle::main().localizedString(title);
    barButtons_[index]->setTitle(text, kit::ControlStateNormal);
    barButtons_[index]->setTitle(text, kit::ControlStateSelected);
}

void PagedGridScreen::selectBarButton(int index) {
    for (std::size_t i = 0; i < barButtons_.size(); ++i) barButtons_[i]->setSelected(static_cast<int>(i) == index);
}

// Pages and reveals.

void PagedGridScreen::movePage(kit::SegmentedControl& sender) {
    moveBy(sender.selectedSegmentIndex() == kNext ? 1 : -1);
}

void PagedGridScreen::ClickCellButton_More(kit::Button& /*sender*/) { moveBy(1); }

void PagedGridScreen::moveBy(int delta) {
    reloadAdBanners();
    cancelReveal();
    if (table_->numberOfRowsInSection(0) > 0)
        table_->scrollToRowAtIndexPath({0, 0}, kit::TableViewScrollPosition::Top, false);
    shownGrid().movePages(delta);
    disablePageButtons();
    table_->reloadData();
    request(shownGrid());
}

void PagedGridScreen::holdControls(bool held) { PageMoveSeg_->setEnabled(!held); }

void PagedGridScreen::cancelReveal() {
    if (reveal_.cancel()) holdControls(false);
}

void PagedGridScreen::loadmore() {
    shownGrid().reveal();
    table_->reloadData();
    holdControls(false);
}

void PagedGridScreen::tableViewWillDisplayCell(kit::TableView& /*tableView*/, kit::TableViewCell& /*cell*/,
                                               kit::IndexPath indexPath) {
    if (!shownGrid().wantsMore(indexPath.row)) return;
    holdControls(true);
    reveal_.start(shownGrid(), kRevealDelay, [weak = weakSelf<PagedGridScreen>()] {
        if (auto self = weak.lock()) self->loadmore();
    });
}

// Banners.

void PagedGridScreen::reloadAdBanners() { ads_.reload(*this); }

void PagedGridScreen::restartLoadAdView() { ads_.restart(*this, ListAdBanners::japanAdmobID()); }

// Rows.

int PagedGridScreen::tableViewNumberOfRowsInSection(kit::TableView& /*tableView*/, int /*section*/) {
    TableCellRow_ = shownGrid().rowCount();
    return TableCellRow_;
}

std::shared_ptr<kit::TableViewCell> PagedGridScreen::tableViewCellForRowAtIndexPath(kit::TableView& tableView,
                                                                                    kit::IndexPath indexPath) {
    return shownGrid().cell(*this, tableView, indexPath.row, loadIndicator_, imageStore_, ads_);
}

double PagedGridScreen::tableViewHeightForRowAtIndexPath(kit::TableView& /*tableView*/, kit::IndexPath indexPath) {
    return shownGrid().rowHeight(indexPath.row);
}

double PagedGridScreen::tableViewHeightForHeaderInSection(kit::TableView& /*tableView*/, int /*section*/) {
    return kHeaderHeight;
}

std::shared_ptr<kit::View> PagedGridScreen::tableViewViewForHeaderInSection(kit::TableView& /*tableView*/,
                                                                            int /*section*/) {
    return sectionHeaderView(shownGrid().headerText());
}

// Opening an item.

void PagedGridScreen::ToSetPage(kit::Button& sender) {
    shownGrid().openItem(navigationController().get(), sender.tag());
}

void PagedGridScreen::ToWPSetPage(kit::Button& sender) { ToSetPage(sender); }

void PagedGridScreen::ToSTSetPage(kit::Button& sender) { ToSetPage(sender); }
