// The stamp's detail routes (see DetailRoutes.h: "st_category_id", the related stamps, and a
// report that may come without a reason) and "/st/download", which counts a use of the stamp.
#include "DetailRoutes.h"

namespace service {
namespace {

// "St not found." is the text by which the application knows a missing stamp.
constexpr DetailKind kStamp{"st", "target_st_id", "St not found.", "st", "related_sts", "sts", "st_category_id", false};

}  // namespace

void addStampRoutes(RouteTable& routes) {
    addDetailRoutes(routes, kStamp, "/st");
    addDownloadRoute(routes, kStamp, "/st");
}

}  // namespace service
