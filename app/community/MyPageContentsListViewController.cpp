/*
 * Fills the PagedGridScreen hooks for the own-posts screen: one grid per publication state, all of
 * the same kind, with buttons titled from the counts in each accepted reply and a sort bar shown
 * only for Public.
 */
#include "community/MyPageContentsListViewController.h"

#include <string>

#include "foundation/Bundle.h"
#include "ui/ImageView.h"
#include "ui/SegmentedControl.h"

namespace {

// The three arrays are indexed by state (0 Public, 1 Private, 2 Examine), except kKindNames, which
// is indexed by content kind.
constexpr const char* kStateNames[] = {"Public", "Private", "Examine"};
constexpr const char* kCountPrefixes[] = {"open_", "dis_", "req_"};
constexpr const char* kKindNames[] = {"icon", "wp", "st"};

}  // namespace

std::vector<MyPageContentsListViewController::GridEntry> MyPageContentsListViewController::gridTable() const {
    // Every state uses the kind in contents_check_ and passes no sort and no fixed header.
    const auto state = [&](const char* keyword) {
        return KindGrid(contents_check_, kit::Dict{{"scope", "myself"}, {"keyword_type", "status"}, {"keyword", keyword}},
                        std::nullopt, std::nullopt);
    };
    std::vector<GridEntry> table;
    table.push_back({state("approval"), "PublicContentsDidReceivesData", "PublicContentsDidReceivesError", true});
    table.push_back({state("disapprove+closed"), "NondisclosureContentsDidReceivesData",
                     "NondisclosureContentsDidReceivesError"});
    table.push_back({state("request"), "ExaminationContentsDidReceivesData", "ExaminationContentsDidReceivesError"});
    return table;
}

void MyPageContentsListViewController::viewDidLoad() {
    PagedGridScreen::viewDidLoad();
    using Self = MyPageContentsListViewController;
    setUpBarButtons(*this, {kStateNames[0], kStateNames[1], kStateNames[2]},
                    {&Self::pushOpenMenu, &Self::pushNotOpenMenu, &Self::pushExaminationMenu});
    // Loading always starts on Public, whatever state was set before.
    check_menu_ = kPublic;
    selectBarButton(check_menu_);
    request(shownGrid());
}

// An accepted reply from any state retitles all three buttons. The bar and sort selections are set
// again after every reply, accepted or not.
void MyPageContentsListViewController::replied(std::size_t /*state*/, Reading reading, const kit::Dict& result) {
    if (reading == Reading::Accepted) {
        loadImage()->setHidden(true);
        titleStates(result);
    }
    selectBarButton(check_menu_);
    selectSortButton(check_sort_menu());
}

// "Public(12)" and so on, with the counts of the kind.
void MyPageContentsListViewController::titleStates(const kit::Dict& result) {
    // The kind is taken from the Public grid, so it must be 0 to 2. For example, kind 1 with
    // Private reads "dis_wp_count".
    const std::string kind = kKindNames[gridAt(kPublic).kind()];
    // kCountPrefixes and kStateNames are indexed by button position, so there must be at most
    // three bar buttons.
    for (std::size_t i = 0; i < barButtons().size(); ++i) {
        const std::int64_t count = result[std::string(kCountPrefixes[i]) + kind + "_count"].integerValue();
        titleButton(*barButtons()[i],
                    kit::Bundle::main().localizedString(kStateNames[i]) + "(" + std::to_string(count) + ")");
    }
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
    // The sort bar shows only for Public; the other states are unsorted.
    showSortBar(state == kPublic);
    pageMoveSeg()->setHidden(true);
    KindGrid& grid = shownGrid();
    // The state's grid is cleared here, before its request, because this screen does not override
    // prepareRequest.
    grid.clear();
    grid.resetReveal();
    request(grid);
    table()->reloadData();
}
