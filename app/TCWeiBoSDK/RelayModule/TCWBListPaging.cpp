/*
 * Records each received page before deciding, so whether that page brought anything new decides
 * whether the next one is asked for.
 */
#include "TCWeiBoSDK/RelayModule/TCWBListPaging.h"

#include "core/ReplyFields.h"

bool TCWBListPaging::nextDue(const kit::Array& page, bool moreToCome, std::int64_t nextEnd) {
    end_.takePage(page, identityOf_);
    return moreToCome && !end_.ended() && nextEnd <= kMostEntries;
}

bool TCWBListPaging::moreFollow(const kit::Value& hasnext) { return ReplyFields::idValue(hasnext) == 0; }
