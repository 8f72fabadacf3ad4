#include "TCWeiBoSDK/RelayModule/TCWBListPaging.h"

bool TCWBListPaging::nextDue(const kit::Array& page, std::int64_t nextEnd) {
    bool broughtNew = false;
    for (const kit::Value& entry : page)
        if (const std::string* identity = identityOf_(entry)) broughtNew = had_.insert(*identity).second || broughtNew;
    return broughtNew && nextEnd <= kMostEntries;
}
