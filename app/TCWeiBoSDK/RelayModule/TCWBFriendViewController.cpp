/*
 * The friend picker lets the user insert a mention of a friend into the composer. `setUserName`
 * and `setFriend` supply the account and the lists, and `viewDidLoad` builds the top bar, search
 * bar, table, dimming layer and note view. The table has two modes, switched by bSearchFriend_. In
 * the normal mode it shows the list sections; in search mode it has one section whose row 0 is the
 * typed text and whose other rows are matches. Selecting a row inserts "@<name> " through
 * `insertAndClose`. Head pictures are read from the account's head folder and cached on the item.
 * Otherwise downloads start only while the table is still, or for the visible rows once scrolling
 * stops.
 */
#include "TCWeiBoSDK/RelayModule/TCWBFriendViewController.h"

#include "TCWeiBoSDK/RelayModule/FileStreame.h"
#include "TCWeiBoSDK/RelayModule/UITableViewFriendCell.h"
#include "core/SystemVersion.h"
#include "foundation/Bundle.h"
#include "foundation/Device.h"
#include "foundation/FileIO.h"
#include "ui/Button.h"
#include "ui/Control.h"
#include "ui/Image.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/PictureBounds.h"

namespace {

constexpr const char* kFriendKeyCellIdentifier = "keyCell";
constexpr const char* kFriendPlaceholderHead = "friendPortrait.png";


// Strings come from the "Language" table of the main bundle.
std::string friendPickerText(std::string_view key) { return kit::Bundle::main().localizedString(key, "Language"); }

}  // namespace

std::shared_ptr<TCWBFriendViewController> TCWBFriendViewController::create() {
    return std::make_shared<TCWBFriendViewController>();
}

bool TCWBFriendViewController::setUserName(std::string_view name) {
    // An empty name is refused and the previous name is kept. The name decides the head folder.
    if (name.empty()) return false;
    strUserName_ = name;
    return true;
}

bool TCWBFriendViewController::setFriend(const std::optional<kit::Array>& mutual,
                                         const std::optional<kit::Array>& intimate) {
    // Both lists are needed; the lists are then rebuilt whole and shown if the table exists.
    if (!mutual || !intimate) return false;
    lists_ = FriendPickerLists(*mutual, *intimate);
    if (tableView_) tableView_->reloadData();
    return true;
}

void TCWBFriendViewController::loadView() {
    // The view is 504 points tall on OS 6 or later, 416 otherwise.
    setView(kit::View::create(kit::Rect(0, 0, 320, atLeastOS6() ? 504 : 416)));
}

void TCWBFriendViewController::viewDidLoad() {
    // Controls target the shared self, while the search bar and table hold it weakly as delegate
    // and data source.
    const auto self = strongSelf<TCWBFriendViewController>();
    const auto root = view();
    auto topBar = kit::ImageView::create(kit::Rect(0, 0, 320, 44));
    topBar->setImage(kit::Image::imageNamed("composeupbg.png"));
    topBar->setUserInteractionEnabled(true);
    root->addSubview(topBar);

    auto back = kit::Button::create(kit::ButtonType::Custom, kit::Rect(5, 5.5, 52, 33));
    back->setTag(kBackTag);
    back->setBackgroundImage(kit::Image::imageNamed("composequxiaobtn.png"));
    back->setTitle(friendPickerText("Back"));
    back->titleLabel()->setFont(kit::Font::systemFont(14));
    back->setTitleColor(kit::Color::white());
    back->addTarget(self, &TCWBFriendViewController::onButtonBack, kit::ControlEventTouchUpInside);
    topBar->addSubview(back);

    auto title = kit::Label::create(kit::Rect(0, 0, 320, 44), friendPickerText("Friends"));
    title->setTag(kTitleTag);
    title->setBackgroundColor(kit::Color::clear());
    title->setTextColor(kit::Color::white());
    title->setFont(kit::Font::systemFont(17));
    title->setTextAlignment(kit::TextAlignment::Center);
    title->sizeToFit();
    // The label is shrunk to its text and then centred in the 320 × 44 bar.
    title->setCenter({160, 22});
    topBar->addSubview(title);

    searchBar_ = kit::SearchBar::create(kit::Rect(0, 44, 320, 44));
    searchBar_->setTag(kSearchBarTag);
    searchBar_->setPlaceholder("搜索");
    searchBar_->setDelegate(weakSelf<TCWBFriendViewController>());
    root->addSubview(searchBar_);

    // The table starts at 88, below the bar and the search bar, and is 460 points tall on OS 6 or
    // later, 372 otherwise.
    tableView_ = kit::TableView::create(kit::Rect(0, 88, 320, atLeastOS6() ? 460 : 372));
    tableView_->setTag(kTableTag);
    tableView_->setSeparatorStyle(kit::TableViewCellSeparatorStyle::None);
    tableView_->setDataSource(weakSelf<TCWBFriendViewController>());
    tableView_->setDelegate(weakSelf<TCWBFriendViewController>());
    root->addSubview(tableView_);

    // The dimming layer covers the table region and is hidden until search editing begins; a touch
    // on it ends editing.
    dimmingLayer_ = std::make_shared<kit::Control>(kit::Rect(0, 88, 320, 372));
    dimmingLayer_->setTag(kDimmingTag);
    dimmingLayer_->setBackgroundColor(kit::Color::black());
    dimmingLayer_->setAlpha(0.7);
    dimmingLayer_->setHidden(true);
    dimmingLayer_->addTarget(self, &TCWBFriendViewController::backgroundTap, kit::ControlEventTouchUpInside);
    root->addSubview(dimmingLayer_);
    // The note view is added last, so it lies above everything built here.
    addNoteView(kNoteTag);
}

void TCWBFriendViewController::onButtonBack() { dismissViewController(true); }

void TCWBFriendViewController::backgroundTap() {
    searchBar_->resignFirstResponder();
    searchBar_->setShowsCancelButton(false, true);
    dimmingLayer_->setHidden(true);
}

// --- Table

int TCWBFriendViewController::numberOfSectionsInTableView(kit::TableView& /*tableView*/) {
    // Search mode always shows a single section.
    return bSearchFriend_ ? 1 : static_cast<int>(lists_.sections().size());
}

int TCWBFriendViewController::tableViewNumberOfRowsInSection(kit::TableView& /*tableView*/, int section) {
    // The extra row is row 0, the typed text itself.
    if (bSearchFriend_) return 1 + static_cast<int>(arrSearchFriend_.size());
    const auto& sections = lists_.sections();
    // An out-of-range section has no rows.
    return section < static_cast<int>(sections.size())
               ? static_cast<int>(sections[static_cast<std::size_t>(section)].indexFriend.size())
               : 0;
}

std::shared_ptr<FriendItem> TCWBFriendViewController::itemAt(kit::IndexPath indexPath) const {
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (bSearchFriend_)
        return indexPath.row > 0 && row <= arrSearchFriend_.size() ? arrSearchFriend_[row - 1] : nullptr;
    const auto& sections = lists_.sections();
    const auto section = static_cast<std::size_t>(indexPath.section);
    // A negative row or section becomes a huge size_t here and fails the range check.
    if (section >= sections.size() || row >= sections[section].indexFriend.size()) return nullptr;
    return sections[section].indexFriend[row];
}

std::shared_ptr<kit::TableViewCell> TCWBFriendViewController::tableViewCellForRowAtIndexPath(kit::TableView& tableView,
                                                                                            kit::IndexPath indexPath) {
    // Row 0 in search mode is the key cell, not a friend.
    if (bSearchFriend_ && indexPath.row == 0) return createKeyCell(tableView);
    const auto item = itemAt(indexPath);
    return item ? createFriendCell(tableView, *item) : nullptr;
}

std::shared_ptr<kit::TableViewCell> TCWBFriendViewController::createKeyCell(kit::TableView& tableView) {
    // Key cells are reused by identifier. The separator is added only when a cell is newly made,
    // so a reused cell already has it.
    auto cell = tableView.dequeueReusableCellWithIdentifier(kFriendKeyCellIdentifier);
    if (!cell) {
        cell = kit::TableViewCell::create(kit::TableViewCellStyle::Default, kFriendKeyCellIdentifier);
        auto separator = kit::ImageView::create(kit::Rect(0, UITableViewFriendCell::kHeight - 1, 320, 1));
        separator->setTag(UITableViewFriendCell::kSeparatorTag);
        if (const auto line = kit::Image::imageNamed("separatorLine.png"))
            separator->setImage(line->stretchableImage(1, 1));
        cell->contentView()->addSubview(separator);
    }
    // The key cell always shows the current search text.
    cell->textLabel()->setText(searchText_);
    return cell;
}

std::optional<std::filesystem::path> TCWBFriendViewController::headPath(const FriendItem& item) const {
    return FileStreame::getHeadPath(strUserName_, item.head);
}

std::shared_ptr<kit::TableViewCell> TCWBFriendViewController::createFriendCell(kit::TableView& tableView,
                                                                              FriendItem& item) {
    auto cell = tableView.dequeueReusableCell<UITableViewFriendCell>(UITableViewFriendCell::kIdentifier,
                                                                     &UITableViewFriendCell::create);
    // A reused cell may still be loading another friend's picture, so that load is stopped first.
    cell->stopDownloadHead();
    cell->nickLabel()->setText(item.nick);
    const auto path = headPath(item);
    // The file is read at most once per item. The item is shared with the search pool, so the
    // cached picture serves both modes.
    if (!item.friendPortrait && path && kit::files::kindOf(*path) == kit::files::Kind::File)
        item.friendPortrait = kit::imageWithContentsOfFile(*path);
    if (item.friendPortrait) {
        cell->imageviewHead()->setImage(item.friendPortrait);
        return cell;
    }
    cell->imageviewHead()->setImage(kit::Image::imageNamed(kFriendPlaceholderHead));
    // A missing picture shows the placeholder. A download starts only while the table is neither
    // dragging nor decelerating and not in search mode. "/100" is appended because the list files
    // keep the address without a size.
    if (path && !tableView.isDragging() && !tableView.isDecelerating() && !bSearchFriend_) {
        cell->setHeadPath(*path);
        cell->startDownloadHead(item.head + "/100");
    }
    return cell;
}

std::string TCWBFriendViewController::tableViewTitleForHeaderInSection(kit::TableView& /*tableView*/, int section) {
    const auto& sections = lists_.sections();
    // Search mode and out-of-range sections have no header.
    if (bSearchFriend_ || section >= static_cast<int>(sections.size())) return {};
    return sections[static_cast<std::size_t>(section)].index;
}

std::vector<std::string> TCWBFriendViewController::sectionIndexTitlesForTableView(kit::TableView& /*tableView*/) {
    // Search mode shows no section index.
    return bSearchFriend_ ? std::vector<std::string>{} : lists_.sectionIndexTitles();
}

double TCWBFriendViewController::tableViewHeightForRowAtIndexPath(kit::TableView& /*tableView*/,
                                                                  kit::IndexPath /*indexPath*/) {
    return UITableViewFriendCell::kHeight;
}

void TCWBFriendViewController::tableViewDidSelectRowAtIndexPath(kit::TableView& /*tableView*/,
                                                                kit::IndexPath indexPath) {
    std::string mentioned;
    if (bSearchFriend_ && indexPath.row == 0) {
        // The key row mentions the typed text as it is.
        mentioned = searchText_;
    } else if (const auto item = itemAt(indexPath)) {
        // A friend row mentions the account name, not the nick. For example, name "abc" inserts
        // "@abc ".
        mentioned = item->name;
    } else {
        return;
    }
    insertAndClose("@" + mentioned + " ");
}

// --- Scrolling and head pictures

void TCWBFriendViewController::scrollViewDidScroll(kit::ScrollView& /*scrollView*/) {
    // Scrolling hides the keyboard. The cancel button stays enabled so the search can still be
    // left.
    searchBar_->resignFirstResponder();
    if (searchBar_->showsCancelButton()) searchBar_->cancelButton()->setEnabled(true);
}

void TCWBFriendViewController::scrollViewDidEndDragging(kit::ScrollView& /*scrollView*/, bool willDecelerate) {
    // If the table will decelerate, loading waits for `scrollViewDidEndDecelerating`.
    if (!willDecelerate) loadHeadForOnScreen(bSearchFriend_);
}

void TCWBFriendViewController::scrollViewDidEndDecelerating(kit::ScrollView& /*scrollView*/) {
    loadHeadForOnScreen(bSearchFriend_);
}

void TCWBFriendViewController::loadHeadForOnScreen(bool searching) {
    // No downloads start in search mode or before the table exists.
    if (searching || !tableView_) return;
    for (const kit::IndexPath& indexPath : tableView_->indexPathsForVisibleRows()) {
        const auto item = itemAt(indexPath);
        const auto cell =
            std::dynamic_pointer_cast<UITableViewFriendCell>(tableView_->cellForRowAtIndexPath(indexPath));
        // Rows are skipped when their friend already has a picture or their cell is not a friend
        // cell.
        if (!item || item->friendPortrait || !cell) continue;
        const auto path = headPath(*item);
        if (!path) continue;
        cell->setHeadPath(*path);
        cell->startDownloadHead(item->head + "/100");
    }
}

// --- Search

void TCWBFriendViewController::searchBarTextDidBeginEditing(kit::SearchBar& searchBar) {
    // Editing shows the cancel button and dims the table until text is typed.
    searchBar.setShowsCancelButton(true, true);
    searchBar.cancelButton()->setTitle("取消");
    dimmingLayer_->setHidden(false);
}

void TCWBFriendViewController::searchBarCancelButtonClicked(kit::SearchBar& searchBar) {
    // Cancelling leaves search mode and clears the text before the full list is reloaded.
    bSearchFriend_ = false;
    searchBar.resignFirstResponder();
    searchBar.setShowsCancelButton(false, true);
    searchBar.setText("");
    dimmingLayer_->setHidden(true);
    tableView_->reloadData();
}

void TCWBFriendViewController::searchBarSearchButtonClicked(kit::SearchBar& searchBar) {
    // The search button keeps the results and only ends editing and hides the dimming.
    searchBar.resignFirstResponder();
    dimmingLayer_->setHidden(true);
}

void TCWBFriendViewController::searchBarTextDidChange(kit::SearchBar& /*searchBar*/, const std::string& searchText) {
    // Any text enters search mode and hides the dimming so the results show. Clearing the text
    // back to "" shows the dimming again and restores the full list.
    bSearchFriend_ = !searchText.empty();
    dimmingLayer_->setHidden(bSearchFriend_);
    searchText_ = searchText;
    arrSearchFriend_ = bSearchFriend_ ? lists_.search(searchText) : std::vector<std::shared_ptr<FriendItem>>{};
    tableView_->reloadData();
}
