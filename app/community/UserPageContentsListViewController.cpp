/*
 * Gives PagedGridScreen this screen's single search grid, requests it on load, and locks or
 * releases the page switcher around sort requests and their replies.
 */
#include "community/UserPageContentsListViewController.h"

#include <string>

#include "ui/ActivityIndicatorView.h"
#include "ui/SegmentedControl.h"

std::vector<UserPageContentsListViewController::GridEntry> UserPageContentsListViewController::gridTable() const {
    std::vector<GridEntry> table;
    // The table has one entry, which grid() reads through gridAt(0). The user id is sent as a
    // decimal string; for example, id 42 sends keyword "42".
    table.push_back({KindGrid(contents_check_, kit::Dict{{"keyword_type", "user_id"}, {"keyword", std::to_string(user_id_)}},
                              std::nullopt, std::nullopt),
                     "ContentsDidReceivesData", "ContentsDidReceivesError", true});
    return table;
}

void UserPageContentsListViewController::viewDidLoad() {
    PagedGridScreen::viewDidLoad();
    request(shownGrid());
}

void UserPageContentsListViewController::replied(std::size_t /*index*/, Reading reading, const kit::Dict& /*result*/) {
    // An accepted reply ends the busy state, and a refused one only stops and hides the load
    // indicator. In every case the switcher is released and the sort button is reselected.
    if (reading == Reading::Accepted) showBusy(false);
    if (reading == Reading::Refused) {
        loadIndicator()->stopAnimating();
        loadIndicator()->setHidden(true);
    }
    pageMoveSeg()->setEnabled(true);
    selectSortButton(check_sort_menu());
}

void UserPageContentsListViewController::sortSent(bool /*shown*/) { pageMoveSeg()->setEnabled(false); }
