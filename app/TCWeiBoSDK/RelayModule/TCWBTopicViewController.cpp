/*
 * Lists topics under a search bar and puts the chosen one, wrapped in '#', into the composer.
 * viewDidLoad builds the bar, a table below it and a note view, and makes this controller the
 * delegate of both bar and table. Every count, cell and selection reads shownTopics(), which
 * switches to the search list while the bar holds text. setTopic may come before or after loading,
 * since the table reloads only once it exists.
 */
#include "TCWeiBoSDK/RelayModule/TCWBTopicViewController.h"

#include "core/SystemVersion.h"
#include "foundation/Bundle.h"
#include "foundation/Device.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/ImageView.h"

namespace {

constexpr const char* kTopicCellIdentifier = "cellid";
constexpr double kTopicRowHeight = 44;

// "abc" becomes "#abc#".
std::string topicText(const std::string& topic) { return "#" + topic + "#"; }

}  // namespace

std::shared_ptr<TCWBTopicViewController> TCWBTopicViewController::create() {
    return std::make_shared<TCWBTopicViewController>();
}

bool TCWBTopicViewController::setTopic(const kit::Array& topics) {
    // An empty list leaves the topics already shown in place.
    if (topics.empty()) return false;
    arrTopic_.clear();
    for (const kit::Value& topic : topics)
        if (const auto* text = topic.asString()) arrTopic_.push_back(*text);
    // Before viewDidLoad there is no table; the first load shows the topics set so far.
    if (tableView_) tableView_->reloadData();
    return true;
}

void TCWBTopicViewController::viewDidLoad() {
    const auto root = view();
    const auto& bundle = kit::Bundle::main();
    searchBar_ = kit::SearchBar::create(kit::Rect(0, 0, 320, 44));
    searchBar_->setTag(kSearchBarTag);
    searchBar_->setPlaceholder(bundle.localizedString("Search topic", "Language"));
    searchBar_->setDelegate(weakSelf<TCWBTopicViewController>());
    searchBar_->setShowsCancelButton(true, true);
    searchBar_->cancelButton()->setTitle(bundle.localizedString("Cancel", "Language"));
    searchBar_->cancelButton()->setEnabled(true);
    root->addSubview(searchBar_);

    // The table starts under the 44-point bar and is 504 points high when atLeastOS6() holds, 416
    // otherwise.
    tableView_ = kit::TableView::create(kit::Rect(0, 44, 320, atLeastOS6() ? 504 : 416));
    tableView_->setTag(kTableTag);
    tableView_->setSeparatorStyle(kit::TableViewCellSeparatorStyle::None);
    tableView_->setRowHeight(kTopicRowHeight);
    tableView_->setDataSource(weakSelf<TCWBTopicViewController>());
    tableView_->setDelegate(weakSelf<TCWBTopicViewController>());
    root->addSubview(tableView_);
    addNoteView(kNoteTag);
}

int TCWBTopicViewController::tableViewNumberOfRowsInSection(kit::TableView& /*tableView*/, int /*section*/) {
    return static_cast<int>(shownTopics().size());
}

std::shared_ptr<kit::TableViewCell> TCWBTopicViewController::tableViewCellForRowAtIndexPath(kit::TableView& tableView,
                                                                                           kit::IndexPath indexPath) {
    const auto row = static_cast<std::size_t>(indexPath.row);
    // Rows past the current list get no cell.
    if (row >= shownTopics().size()) return nullptr;
    auto cell = tableView.dequeueReusableCellWithIdentifier(kTopicCellIdentifier);
    // Only a new cell gets a separator; a reused one already has it, so none ends up with two.
    if (!cell) {
        cell = kit::TableViewCell::create(kit::TableViewCellStyle::Default, kTopicCellIdentifier);
        auto separator = kit::ImageView::create(kit::Rect(0, kTopicRowHeight - 1, 320, 1));
        separator->setTag(kSeparatorTag);
        separator->setImage(kit::Image::imageNamed("separatorLine.png"));
        cell->contentView()->addSubview(separator);
    }
    cell->textLabel()->setText(topicText(shownTopics()[row]));
    return cell;
}

void TCWBTopicViewController::tableViewDidSelectRowAtIndexPath(kit::TableView& /*tableView*/,
                                                               kit::IndexPath indexPath) {
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (row >= shownTopics().size()) return;
    insertAndClose(topicText(shownTopics()[row]));
}

void TCWBTopicViewController::searchBarTextDidChange(kit::SearchBar& /*searchBar*/, const std::string& searchText) {
    // Clearing the text returns to the full list.
    bSearching_ = !searchText.empty();
    arrSearchedTopic_.clear();
    if (bSearching_) {
        // The typed text comes first, so it can be chosen even with no match. Typing "ab" with
        // topics "abc" and "xyz" shows "ab", then "abc"; a topic equal to the text appears twice.
        arrSearchedTopic_.push_back(searchText);
        for (const std::string& topic : arrTopic_)
            if (topic.find(searchText) != std::string::npos) arrSearchedTopic_.push_back(topic);
    }
    tableView_->reloadData();
}

void TCWBTopicViewController::searchBarCancelButtonClicked(kit::SearchBar& searchBar) {
    // The keyboard is released before the picker is dismissed.
    searchBar.resignFirstResponder();
    dismissViewController(true);
}
