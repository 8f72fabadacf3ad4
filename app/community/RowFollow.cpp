/*
 * Reads the analyzed reply to a row's follow or unfollow request and, only when it succeeded,
 * marks the users it names in the given list.
 */
#include "community/RowFollow.h"

#include "core/ReplyFields.h"
#include "core/ReplyMessage.h"
#include "core/UVUser.h"
#include "core/ui/LocalizedAlert.h"

bool applyRowFollowReply(const kit::Notification& n, int isFollow, const std::vector<std::shared_ptr<UVUser>>& users) {
    const kit::Value analyzed = UVConnection::instance().connectionAnalyzeWithNotification(n);
    const kit::Dict* reply = successfulReply(
        analyzed, showConnectionFailedAlert,
        [](const std::string& message) { showLocalizedAlert("Error", message, "OK"); });
    if (!reply) return false;
    const kit::Value& target = (*reply)["result"]["target_user_id"];
    for (const auto& user : users)
        if (ReplyFields::namesRecord(user->user_id(), target)) user->setIs_follow(isFollow);
    return true;
}
