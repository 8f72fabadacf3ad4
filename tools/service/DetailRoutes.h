#pragma once
// An item's detail page and what a user does there, written once for the kinds of items:
// "<prefix>/detail" (the item with its owner, counts, tags, related items and newest comments),
// "<prefix>/good" and "<prefix>/nogood" (a like per user), "<prefix>/delete" (the owner only) and
// "<prefix>/report" (the reason, kept).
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
};

void addDetailRoutes(RouteTable& routes, const DetailKind& kind, const std::string& prefix);

}  // namespace service
