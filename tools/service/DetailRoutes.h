#pragma once
// An item's detail page and what a user does there, written once for the kinds of items:
// "<prefix>/detail" (the item with its owner, counts, tags, related items and newest comments),
// "<prefix>/good" and "<prefix>/nogood" (a like per user, taken back by its giver even from an item
// no longer open to them), "<prefix>/delete" (the owner only) and
// "<prefix>/report" (the reason, kept). A kind may add or replace members of the detail's result.
// "<prefix>/download" counts a use of an item (addDownloadRoute), for the kinds that are saved.
// An item that is not open is its owner's alone (ItemAccess.h); a user the owner blocks does not
// like it (Blocks.h).
#include <string>

#include "Route.h"

namespace service {

struct DetailKind {
    const char* kind;         // of the items table
    const char* idKey;        // "target_icon_id"
    const char* notFound;     // "Icon not found."
    const char* relatedKind;  // the kind of the related items
    const char* relatedKey;   // "related_wps"
    const char* relatedList;  // "wps"
    const char* categoryKey = "category_id";  // of the detail's result
    bool reasonRequired = true;               // a report without a reason is refused
    // Members of the kind's own in the detail's result, from the item's row; may be null.
    void (*addOwnMembers)(kit::Dict& result, const kit::Dict& item, const Session& session) = nullptr;
};

void addDetailRoutes(RouteTable& routes, const DetailKind& kind, const std::string& prefix);

// "<prefix>/download": one more use of the item (its id a decimal text), answered with the count;
// guests learn their allowance from the envelope.
void addDownloadRoute(RouteTable& routes, const DetailKind& kind, const std::string& prefix);

}  // namespace service
