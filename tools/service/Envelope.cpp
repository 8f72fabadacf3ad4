/*
 * Wraps a route's reply in the envelope every response carries: the reply's extra members, its
 * status, message and result, the sign-in state, the maintenance state and the trial counts,
 * written as JSON under the outcome's HTTP status.
 */
#include "Envelope.h"

#include <utility>

#include "foundation/Json.h"

namespace service {
namespace {

constexpr int kTrialIconCount = 3;
constexpr int kTrialWallpaperCount = 3;
constexpr int kTrialStampCount = 3;

}  // namespace

HttpReply envelopeReply(Outcome outcome) {
    Reply& reply = outcome.reply;
    const auto& account = outcome.account;
    kit::Array message(reply.message.begin(), reply.message.end());
    kit::Dict out = std::move(reply.extra);
    out.set("status", reply.status);
    out.set("message", std::move(message));
    out.set("result", std::move(reply.result));
    out.set("token_status", account ? 1 : 0);
    out.set("user_status", account ? account->status : "");
    // Without a maintenance end, both mainte and end are 0; with one, mainte is 1 and end carries
    // its value.
    out.set("mainte", outcome.maintenanceEnd ? 1 : 0);
    out.set("end", outcome.maintenanceEnd ? kit::Value(*outcome.maintenanceEnd) : kit::Value(0));
    out.set("trial_icon_count", kTrialIconCount);
    out.set("trial_wp_count", kTrialWallpaperCount);
    out.set("trial_st_count", kTrialStampCount);
    HttpReply http;
    http.status = outcome.httpStatus;
    http.setBody(kit::json::write(kit::Value(std::move(out))), "application/json");
    return http;
}

}  // namespace service
