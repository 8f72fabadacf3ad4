#pragma once
// The topic picker of the broadcast composer, shown as the root of a navigation controller whose
// bar it hides. It lists the topics as "#<topic>#"; while text is typed it lists the typed text
// first, then the topics holding it (case-sensitive). Choosing a row inserts "#<topic>#" into
// the composer, kept weakly, and closes the picker; the search field's Cancel closes it alone.
#include <memory>
#include <string>
#include <vector>

#include "TCWeiBoSDK/RelayModule/TCWBComposerPicker.h"
#include "foundation/Value.h"
#include "ui/SearchBar.h"
#include "ui/TableView.h"

class TCWBTopicViewController final : public TCWBComposerPicker,
                                      public kit::TableViewDataSource,
                                      public kit::TableViewDelegate,
                                      public kit::SearchBarDelegate {
public:
    static constexpr int kSearchBarTag = 11;
    static constexpr int kTableTag = 12;
    static constexpr int kSeparatorTag = 13;
    static constexpr int kNoteTag = 14;

    static std::shared_ptr<TCWBTopicViewController> create();

    // False, changing nothing, for an empty list; entries that are no text are skipped.
    bool setTopic(const kit::Array& topics);

    const std::shared_ptr<kit::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<kit::SearchBar>& searchBar() const { return searchBar_; }

    void viewDidLoad() override;

    int tableViewNumberOfRowsInSection(kit::TableView& tableView, int section) override;
    std::shared_ptr<kit::TableViewCell> tableViewCellForRowAtIndexPath(kit::TableView& tableView,
                                                                       kit::IndexPath indexPath) override;
    void tableViewDidSelectRowAtIndexPath(kit::TableView& tableView, kit::IndexPath indexPath) override;

    void searchBarTextDidChange(kit::SearchBar& searchBar, const std::string& searchText) override;
    void searchBarCancelButtonClicked(kit::SearchBar& searchBar) override;

private:
    const std::vector<std::string>& shownTopics() const { return bSearching_ ? arrSearchedTopic_ : arrTopic_; }

    std::vector<std::string> arrTopic_;
    std::vector<std::string> arrSearchedTopic_;
    bool bSearching_ = false;

    std::shared_ptr<kit::TableView> tableView_;
    std::shared_ptr<kit::SearchBar> searchBar_;
};
