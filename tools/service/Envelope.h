#pragma once
// The JSON envelope of every API reply: "status", "message", "result" and the route's further
// members, "token_status" and "user_status" of the request's session, "mainte" and "end" of the
// maintenance, and the three guest allowances.
#include <optional>

#include "Accounts.h"
#include "HttpServer.h"
#include "Route.h"

namespace service {

// What a route made of a request, with what the envelope tells beside it.
struct Outcome {
    int httpStatus = 200;
    Reply reply;
    std::optional<Account> account;
    std::optional<double> maintenanceEnd;
};

// The outcome as the HTTP reply that carries its envelope (the route's result moved into it).
HttpReply envelopeReply(Outcome outcome);

}  // namespace service
