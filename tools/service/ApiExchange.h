#pragma once
// A POST of the API: its body read into parts as it arrives, their room held from the budget for
// bodies in flight, then answered by its route (RouteDispatch.h): at once on the connection's
// thread when the route allows it, on a network thread when it asks a partner network, else on a
// worker.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "BodyBudget.h"
#include "HttpServer.h"
#include "RouteDispatch.h"
#include "ServiceWire.h"

namespace service {

class ApiExchange final : public HttpExchange {
public:
    // `largestBody`: the cap of every body, whatever its route's.
    ApiExchange(RouteDispatch& dispatch, BodyBudget& budget, std::size_t largestBody, const HttpRequest& request);

    std::optional<std::size_t> bodyCap() const override { return cap_; }
    // The room for the bytes is held before it is taken: a body whose room does not fit beside the
    // bodies in flight is read no further (503), nor one already framed otherwise than the
    // application frames it (400).
    std::optional<int> take(std::string_view bytes) override;
    // Holds the stated length, within which the body then grows; 503, its body unread, when it does
    // not fit beside the bodies in flight.
    std::optional<int> refusalBeforeBody() override;
    std::optional<HttpReply> replyAtOnce() override;
    // The networks' when the route asks a partner network for this request (RouteDispatch::asksNetwork).
    Share share() override;
    // Made on a worker, the route's call to a network fails at once.
    void shareFull() override;
    HttpReply reply() override;

private:
    // The request read from its parts, once.
    const RoutedRequest& routed();

    RouteDispatch& dispatch_;
    std::string path_;
    std::size_t cap_;
    BodyBudget::Reservation room_;  // of the body's parts beyond its own, from the budget
    std::optional<std::uint64_t> announced_;  // the body's stated length
    PartReader parts_;
    std::optional<RoutedRequest> routed_;
    Share share_ = Share::workers;  // where reply() runs
};

}  // namespace service
