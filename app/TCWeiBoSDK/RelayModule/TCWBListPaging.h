#pragma once
// The paging of one picker list while a composer is open, by the end rule of every list
// (PagingEnd.h): a next page is due only when the service says more follow, the page just
// received brought an entry (by its identity, TCWBListMerge) that this paging had not had, and the
// next page asks for no entry past the first kMostEntries of the list. So a service that answers
// "more to come" for ever, with nothing or with the same entries, is asked a bounded number of
// times.
#include <cstdint>

#include "TCWeiBoSDK/RelayModule/TCWBListMerge.h"
#include "core/PagingEnd.h"

class TCWBListPaging {
public:
    // The lists fill pickers a person scrolls through by hand: 200 rows are some twenty screens
    // of them, past which a person types into the picker's search rather than scrolls.
    static constexpr std::int64_t kMostEntries = 200;

    explicit TCWBListPaging(tcwb_lists::IdentityOf identityOf) : identityOf_(identityOf) {}

    // Takes a received page, which says whether more follow; whether the next one, which reaches
    // `nextEnd` entries from the start of the list, is due.
    bool nextDue(const kit::Array& page, bool moreToCome, std::int64_t nextEnd);

    // Whether a mutual-friend page's "hasnext" says more follow: it is exactly 0 (a number or its
    // text); a missing or any other value ends the list.
    static bool moreFollow(const kit::Value& hasnext);

private:
    tcwb_lists::IdentityOf identityOf_;
    PagingEnd end_;
};
