#pragma once
// The tag picker of the post forms. It lists the tags of one content kind (contents_check, 0 icon
// unless set before the view loads) in sections of 20 headed "Top1 ~ 20", "21 ~ 40", ... with the
// last later section open-ended ("41 ~ "), and ticks the rows whose tag_id is among the form's
// chosen tags. A tap unticks a chosen tag or adds the row's tag while fewer than three are chosen;
// a fourth is refused with "You can only choose 3 tags.". The picker edits the form's own list in
// place; "Done" sends that list to the delegate and pops, the back button tells nothing. The
// search bar only takes the keyboard away; the second table and the add button are not used.
#include <cstdint>
#include <memory>
#include <string>

#include "posting/PostIconTagDelegate.h"
#include "posting/PostListPickerViewController.h"
#include "ui/SearchBar.h"

namespace kit {
class BarButtonItem;
class Button;
}  // namespace kit

class PostIconTagListViewController final : public PostListPickerViewController, public kit::SearchBarDelegate {
public:
    static constexpr int kTagsPerSection = 20;
    static constexpr std::size_t kMostTags = 3;

    static std::shared_ptr<PostIconTagListViewController> create() {
        return std::make_shared<PostIconTagListViewController>();
    }

    void setDelegate(std::weak_ptr<PostIconTagDelegate> delegate) { delegate_ = std::move(delegate); }
    const std::shared_ptr<UVTagList>& listOfSelectedTags() const { return listOfSelectedTags_; }
    void setListOfSelectedTags(std::shared_ptr<UVTagList> tags) {
        listOfSelectedTags_ = tags ? std::move(tags) : std::make_shared<UVTagList>();
    }
    int contents_check() const { return contents_check_; }
    void setContents_check(int check) { contents_check_ = check; }

    const std::shared_ptr<kit::TableView>& tagtable() const { return tagtable_; }
    const std::shared_ptr<kit::SearchBar>& tagSearchBar() const { return tagSearchBar_; }

    // The header of `section` among `sections`: "Top1 ~ 20", then "21 ~ 40", the last later one "41 ~ ".
    static std::string sectionTitle(int section, int sections);

    void loadView() override;
    void viewDidLoad() override;

    void pushDoneButton(kit::BarButtonItem& sender);

    int numberOfSectionsInTableView(kit::TableView& tableView) override;
    int tableViewNumberOfRowsInSection(kit::TableView& tableView, int section) override;
    std::shared_ptr<kit::TableViewCell> tableViewCellForRowAtIndexPath(kit::TableView& tableView,
                                                                       kit::IndexPath indexPath) override;
    double tableViewHeightForHeaderInSection(kit::TableView& tableView, int section) override;
    std::shared_ptr<kit::View> tableViewViewForHeaderInSection(kit::TableView& tableView, int section) override;
    void tableViewDidSelectRowAtIndexPath(kit::TableView& tableView, kit::IndexPath indexPath) override;
    void scrollViewDidScroll(kit::ScrollView& scrollView) override;
    void searchBarSearchButtonClicked(kit::SearchBar& searchBar) override;

private:
    kit::TableView& listTable() override { return *tagtable_; }
    bool isChosen(std::int64_t tagID) const;

    std::shared_ptr<kit::TableView> tagtable_;
    std::shared_ptr<kit::Button> plus_button_;
    std::shared_ptr<kit::SearchBar> tagSearchBar_;
    std::shared_ptr<kit::TableView> search_tagtable_;
    std::shared_ptr<UVTagList> listOfSelectedTags_ = std::make_shared<UVTagList>();
    std::weak_ptr<PostIconTagDelegate> delegate_;
    int contents_check_ = 0;
    int section_count_ = 0;
};
