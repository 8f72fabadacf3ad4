#pragma once
// The paging of one picker list while a composer is open. A next page is due only when the page
// just received brought an entry (by its identity, TCWBListMerge) that this paging had not had,
// and only while the next page asks for no entry past the first kMostEntries of the list: so a
// service that answers "more to come" for ever, with nothing or with the same entries, is asked
// a bounded number of times.
#include <cstdint>
#include <string>
#include <unordered_set>

#include "TCWeiBoSDK/RelayModule/TCWBListMerge.h"

class TCWBListPaging {
public:
    // The lists fill pickers a person scrolls through by hand: 200 rows are some twenty screens
    // of them, past which a person types into the picker's search rather than scrolls.
    static constexpr std::int64_t kMostEntries = 200;

    explicit TCWBListPaging(tcwb_lists::IdentityOf identityOf) : identityOf_(identityOf) {}

    // Takes a received page; whether the next one, which reaches `nextEnd` entries from the
    // start of the list, is due.
    bool nextDue(const kit::Array& page, std::int64_t nextEnd);

private:
    tcwb_lists::IdentityOf identityOf_;
    std::unordered_set<std::string> had_;
};
