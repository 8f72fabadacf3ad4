/*
 * Reads the News count reply and sets the count as the News tab's badge.
 */
#include "core/NewsBadge.h"

#include <string>

#include "ui/TabBar.h"
#include "ui/TabBarController.h"
#include "ui/TabBarItem.h"

namespace {

constexpr std::size_t kNewsTab = 3;

}  // namespace

void showNewsCount(const kit::Notification& n, const std::shared_ptr<kit::TabBarController>& tabs) {
    const kit::Value analyzed = UVConnection::instance().connectionAnalyzeWithNotification(n);
    const kit::Dict* reply = analyzed.asDict();
    // A reply that is no dictionary, or has a status other than 1, leaves the badge untouched.
    if (!reply || (*reply)["status"].integerValue() != 1) return;
    // Only an integer count reaches the badge.
    if (const auto count = (*reply)["result"]["count"].exactInteger()) setNewsBadge(tabs, *count);
}

void setNewsBadge(const std::shared_ptr<kit::TabBarController>& tabs, std::int64_t count) {
    // No controller, or fewer than four tab items, leaves nothing to badge.
    if (!tabs || tabs->tabBar()->items().size() <= kNewsTab) return;
    // Example: 0 removes the badge and 5 shows "5".
    tabs->tabBar()->items()[kNewsTab]->setBadgeValue(count < 1 ? std::nullopt
                                                               : std::optional<std::string>(std::to_string(count)));
}
