/*
 * Runs the tag picker over rows_, split into sections of kTagsPerSection. A row's entry is
 * rows_[section * 20 + row]. listOfSelectedTags_ is the form's own list: cells take their ticks
 * from it through isChosen, and taps add or remove entries in it. Both cells and taps match tags
 * by tag_id. The list is loaded in viewDidLoad through fetchList with the tag source for
 * contents_check_.
 */
#include "posting/PostIconTagListViewController.h"

#include <algorithm>

#include "core/Localized.h"
#include "core/ui/LocalizedAlert.h"
#include "ui/AlertView.h"
#include "ui/BarButtonItem.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/NavigationController.h"
#include "ui/NavigationItem.h"

namespace {

constexpr double kHeaderHeight = 40;
constexpr double kSearchBarHeight = 44;

// A localized format with one "%@", filled.
std::string formatted(const std::string& key, const std::string& value) {
    std::string format = localized(key);
    const auto at = format.find("%@");
    return at == std::string::npos ? format : format.replace(at, 2, value);
}

}  // namespace

std::string PostIconTagListViewController::sectionTitle(int section, int sections) {
    // For section 1 of 3, first is "21" and last is "40", giving "21 ~ 40". Section 2 of 3 gives
    // "41 ~ ". Section 0 is checked first, so a single section always reads "Top1 ~ 20", even with
    // fewer rows.
    const std::string first = std::to_string(kTagsPerSection * section + 1);
    const std::string last = std::to_string(kTagsPerSection * section + kTagsPerSection);
    if (section == 0) return formatted("Top%@", first) + " ~ " + formatted("%@", last);
    if (section == sections - 1) return formatted("%@", first) + " ~ ";
    return formatted("%@", first) + " ~ " + formatted("%@", last);
}

void PostIconTagListViewController::loadView() {
    UVBaseViewController::loadView();
    const auto root = view();
    const kit::Rect bounds = root->bounds();
    tagSearchBar_ = kit::SearchBar::create(kit::Rect(0, 0, bounds.width(), kSearchBarHeight));
    root->addSubview(tagSearchBar_);
    // Both tables fill the area under the 44-high search bar. viewDidLoad hides the search table,
    // and only tagtable_ gets a data source and delegate.
    const kit::Rect below(0, kSearchBarHeight, bounds.width(), bounds.height() - kSearchBarHeight);
    tagtable_ = kit::TableView::create(below);
    tagtable_->setAutoresizingMask(kit::AutoresizingFlexibleSize);
    root->addSubview(tagtable_);
    search_tagtable_ = kit::TableView::create(below);
    search_tagtable_->setAutoresizingMask(kit::AutoresizingFlexibleSize);
    root->addSubview(search_tagtable_);
    plus_button_ = kit::Button::create(kit::ButtonType::ContactAdd, kit::Rect(bounds.width() - 44, 0, 44, 44));
    plus_button_->setHidden(true);
    root->addSubview(plus_button_);
    addLoadIndicator();
}

void PostIconTagListViewController::viewDidLoad() {
    UVBaseViewController::viewDidLoad();
    setTitle(localized("List of tags"));
    rows_.clear();
    search_tagtable_->setHidden(true);
    tagSearchBar_->setDelegate(weakSelf<PostIconTagListViewController>());
    tagtable_->setDataSource(weakSelf<PostIconTagListViewController>());
    tagtable_->setDelegate(weakSelf<PostIconTagListViewController>());
    navigationItem().setRightBarButtonItem(kit::BarButtonItem::create(
        localized("Done"), kit::BarButtonItemStyle::Plain, strongSelf<PostIconTagListViewController>(),
        &PostIconTagListViewController::pushDoneButton));
    // With no tag source for this content kind, nothing is fetched and the table has no sections.
    if (auto source = ListCache::source(ListType::Tag, contents_check_))
        fetchList(*source, "TagListDidReceivesData", "TagListDidReceivesError");
}

void PostIconTagListViewController::pushDoneButton(kit::BarButtonItem& /*sender*/) {
    // The list is sent even when nothing changed. With no delegate, the picker still pops.
    if (auto delegate = delegate_.lock()) delegate->postIconTagSelectedArray(listOfSelectedTags_);
    if (auto navigation = navigationController()) navigation->popViewController(true);
}

bool PostIconTagListViewController::isChosen(std::int64_t tagID) const {
    // listOfSelectedTags_ is never null, because the setter replaces a null list with a new empty
    // one.
    return std::any_of(listOfSelectedTags_->begin(), listOfSelectedTags_->end(),
                       [tagID](const auto& tag) { return tag->tag_id() == tagID; });
}

int PostIconTagListViewController::numberOfSectionsInTableView(kit::TableView& /*tableView*/) {
    const int count = static_cast<int>(rows_.size());
    // Ceiling division: 41 rows give (41 + 19) / 20 = 3 sections, and zero rows give none.
    section_count_ = (count + kTagsPerSection - 1) / kTagsPerSection;
    return section_count_;
}

int PostIconTagListViewController::tableViewNumberOfRowsInSection(kit::TableView& /*tableView*/, int section) {
    const int left = static_cast<int>(rows_.size()) - kTagsPerSection * section;
    // Counts the rows left after the earlier sections, clamped to 0..20. With 41 rows, section 2
    // holds 41 - 40 = 1.
    return std::clamp(left, 0, kTagsPerSection);
}

std::shared_ptr<kit::TableViewCell> PostIconTagListViewController::tableViewCellForRowAtIndexPath(
    kit::TableView& tableView, kit::IndexPath indexPath) {
    // The flat index for section 2, row 0 is rows_[40]. Unlike a tap, it is not checked against
    // rows_ here.
    const auto& entry = rows_[static_cast<std::size_t>(kTagsPerSection * indexPath.section + indexPath.row)];
    auto cell = tableView.dequeueReusableCellWithIdentifier("TagCell");
    if (!cell) cell = kit::TableViewCell::create(kit::TableViewCellStyle::Default, "TagCell");
    cell->textLabel()->setText(entry->name().value_or(""));
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    cell->setUserInteractionEnabled(true);
    // The tick is set on every build, so a reused cell never keeps an earlier row's tick.
    cell->setAccessoryType(isChosen(entry->tag_id()) ? kit::TableViewCellAccessoryType::Checkmark
                                                     : kit::TableViewCellAccessoryType::None);
    return cell;
}

double PostIconTagListViewController::tableViewHeightForHeaderInSection(kit::TableView& /*tableView*/,
                                                                        int /*section*/) {
    return kHeaderHeight;
}

std::shared_ptr<kit::View> PostIconTagListViewController::tableViewViewForHeaderInSection(kit::TableView& tableView,
                                                                                         int section) {
    auto header = kit::ImageView::create(kit::Rect(0, 0, 320, kHeaderHeight));
    header->setImage(kit::Image::imageNamed("top_section.png"));
    auto label = kit::Label::create(kit::Rect(5, 0, 200, kHeaderHeight),
                                    sectionTitle(section, numberOfSectionsInTableView(tableView)));
    label->setBackgroundColor(kit::Color::clear());
    label->setTextColor(kit::Color::white());
    header->addSubview(label);
    return header;
}

void PostIconTagListViewController::tableViewDidSelectRowAtIndexPath(kit::TableView& tableView,
                                                                     kit::IndexPath indexPath) {
    // Same flat index as for cells, but checked against rows_ before use.
    const std::size_t index = static_cast<std::size_t>(kTagsPerSection * indexPath.section + indexPath.row);
    if (index >= rows_.size()) return;
    const auto& entry = rows_[index];
    // Only a visible cell is updated here. Rows built later take their tick from isChosen.
    auto cell = tableView.cellForRowAtIndexPath(indexPath);
    auto& chosen = *listOfSelectedTags_;
    const auto match = std::find_if(chosen.begin(), chosen.end(),
                                    [&](const auto& tag) { return tag->tag_id() == entry->tag_id(); });
    // Unticking is always allowed. Adding is allowed only while fewer than kMostTags are chosen,
    // so with 3 chosen a new row shows the alert and changes nothing.
    if (match != chosen.end()) {
        chosen.erase(match);
        if (cell) cell->setAccessoryType(kit::TableViewCellAccessoryType::None);
    } else if (chosen.size() < kMostTags) {
        chosen.push_back(entry);
        if (cell) cell->setAccessoryType(kit::TableViewCellAccessoryType::Checkmark);
    } else {
        showLocalizedAlert("Error", "You can only choose 3 tags.", "Yes");
    }
}

void PostIconTagListViewController::scrollViewDidScroll(kit::ScrollView& /*scrollView*/) {
    // Any scroll closes the search bar's keyboard.
    tagSearchBar_->resignFirstResponder();
}

void PostIconTagListViewController::searchBarSearchButtonClicked(kit::SearchBar& searchBar) {
    searchBar.resignFirstResponder();
}
