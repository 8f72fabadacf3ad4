#pragma once
// The friend picker of the broadcast composer, shown as the root of a navigation controller whose
// bar it hides. It lists the intimate friends, then the mutual friends by pinyin initial, with an
// index bar; the search field filters by pinyin initials and offers the typed text itself as the
// first row. Choosing a row inserts "@<account name> " (the typed text for the first row) into
// the composer, kept weakly, and closes the picker. Head pictures come from the account's head
// files; a missing one is downloaded ("<head>/100") only while the table rests and no search runs.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TCWeiBoSDK/RelayModule/FriendPickerLists.h"
#include "TCWeiBoSDK/RelayModule/TCWBComposerPicker.h"
#include "ui/SearchBar.h"
#include "ui/TableView.h"

namespace kit {
class Control;
}

class TCWBFriendViewController final : public TCWBComposerPicker,
                                       public kit::TableViewDataSource,
                                       public kit::TableViewDelegate,
                                       public kit::SearchBarDelegate {
public:
    static constexpr int kTableTag = 11;
    static constexpr int kSearchBarTag = 20;
    static constexpr int kDimmingTag = 21;
    static constexpr int kBackTag = 25;
    static constexpr int kTitleTag = 26;
    static constexpr int kNoteTag = 24;

    static std::shared_ptr<TCWBFriendViewController> create();

    // False for an empty name.
    bool setUserName(std::string_view name);
    // False, changing nothing, when either list is missing (a list file that did not read).
    bool setFriend(const std::optional<kit::Array>& mutual, const std::optional<kit::Array>& intimate);

    const std::shared_ptr<kit::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<kit::SearchBar>& searchBar() const { return searchBar_; }
    const std::shared_ptr<kit::Control>& dimmingLayer() const { return dimmingLayer_; }

    void loadView() override;
    void viewDidLoad() override;

    void onButtonBack();
    void backgroundTap();
    // Starts the downloads of the visible rows without a head picture; nothing while searching.
    void loadHeadForOnScreen(bool searching);

    int numberOfSectionsInTableView(kit::TableView& tableView) override;
    int tableViewNumberOfRowsInSection(kit::TableView& tableView, int section) override;
    std::shared_ptr<kit::TableViewCell> tableViewCellForRowAtIndexPath(kit::TableView& tableView,
                                                                       kit::IndexPath indexPath) override;
    std::string tableViewTitleForHeaderInSection(kit::TableView& tableView, int section) override;
    std::vector<std::string> sectionIndexTitlesForTableView(kit::TableView& tableView) override;
    double tableViewHeightForRowAtIndexPath(kit::TableView& tableView, kit::IndexPath indexPath) override;
    void tableViewDidSelectRowAtIndexPath(kit::TableView& tableView, kit::IndexPath indexPath) override;

    void scrollViewDidScroll(kit::ScrollView& scrollView) override;
    void scrollViewDidEndDragging(kit::ScrollView& scrollView, bool willDecelerate) override;
    void scrollViewDidEndDecelerating(kit::ScrollView& scrollView) override;

    void searchBarTextDidBeginEditing(kit::SearchBar& searchBar) override;
    void searchBarCancelButtonClicked(kit::SearchBar& searchBar) override;
    void searchBarSearchButtonClicked(kit::SearchBar& searchBar) override;
    void searchBarTextDidChange(kit::SearchBar& searchBar, const std::string& searchText) override;

private:
    std::shared_ptr<kit::TableViewCell> createKeyCell(kit::TableView& tableView);
    std::shared_ptr<kit::TableViewCell> createFriendCell(kit::TableView& tableView, FriendItem& item);
    // The friend shown at a row; none for the search's first row.
    std::shared_ptr<FriendItem> itemAt(kit::IndexPath indexPath) const;
    std::optional<std::filesystem::path> headPath(const FriendItem& item) const;

    FriendPickerLists lists_;
    std::vector<std::shared_ptr<FriendItem>> arrSearchFriend_;  // the matches, after the typed text
    std::string searchText_;
    bool bSearchFriend_ = false;
    std::string strUserName_;

    std::shared_ptr<kit::TableView> tableView_;
    std::shared_ptr<kit::SearchBar> searchBar_;
    std::shared_ptr<kit::Control> dimmingLayer_;
};
