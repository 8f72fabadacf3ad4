/*
 * Reads one API POST body and answers it through its route. The constructor caps the body at the
 * smaller of the route's cap and `largestBody`, and sizes the part reader from the stated length
 * within that cap. Whenever the reader needs more room, it asks `room_` to cover it. `take` feeds
 * bytes and turns the reader's state into 503 or 400. `routed` builds the request from the parts
 * once. `replyAtOnce`, `share` and `reply` all answer from that one result, and `share_` picks the
 * thread `reply` runs on.
 */
#include "ApiExchange.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "ReadingRoutes.h"

namespace service {

// The reader starts sized to the stated length, but no larger than the cap. Example: with a cap of
// 4096, a stated 10000 gives 4096, and no stated length gives the whole cap.
ApiExchange::ApiExchange(RouteDispatch& dispatch, BodyBudget& budget, std::size_t largestBody,
                         const HttpRequest& request)
    : dispatch_(dispatch),
      path_(request.path),
      cap_(std::min(dispatch.bodyCap(request.path), largestBody)),
      room_(budget.reservation()),
      announced_(request.length),
      parts_(static_cast<std::size_t>(std::min<std::uint64_t>(request.length.value_or(cap_), cap_)),
             [this](std::size_t room) { return room_.cover(room); }) {}

std::optional<int> ApiExchange::refusalBeforeBody() {
    // The whole stated length is held before any byte arrives, so the body then grows inside room
    // it already has.
    if (announced_ && !room_.cover(static_cast<std::size_t>(*announced_))) return 503;
    return std::nullopt;
}

std::optional<int> ApiExchange::take(std::string_view bytes) {
    parts_.feed(bytes);
    // Room is checked before framing, so a body that ran out of room is refused with 503 even if
    // it is also malformed.
    if (parts_.outOfRoom()) return 503;
    if (parts_.broken()) return 400;
    return std::nullopt;
}

const RoutedRequest& ApiExchange::routed() {
    // `finish` consumes the reader, which is why the result is kept in `routed_` and reused by
    // every later call.
    if (!routed_) routed_ = dispatch_.routed(path_, std::move(parts_).finish());
    return *routed_;
}

std::optional<HttpReply> ApiExchange::replyAtOnce() {
    if (!readsBoundedly(path_)) return std::nullopt;  // not even its request is read here
    auto outcome = dispatch_.outcomeAtOnce(routed());
    if (!outcome) return std::nullopt;
    return envelopeReply(std::move(*outcome));
}

Share ApiExchange::share() {
    // Only a route that may ask a network has its request read here: its body is of texts alone.
    if (dispatch_.mayAskNetwork(path_) && dispatch_.asksNetwork(routed())) share_ = Share::networks;
    return share_;
}

void ApiExchange::shareFull() { share_ = Share::workers; }

HttpReply ApiExchange::reply() {
    // A route that was not moved to the networks, including one made full by `shareFull`, runs on
    // a worker.
    const RunsOn where = share_ == Share::networks ? RunsOn::NetworkThread : RunsOn::Worker;
    return envelopeReply(dispatch_.outcome(routed(), where));
}

}  // namespace service
