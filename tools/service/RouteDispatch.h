#pragma once
// An API request's way to its route: the route of its path, run under the hold of the data it
// needs (StoreAccess.h) in the session of the request's token. Maintenance, an unknown path and an
// unreadable request are answered before any route. A route that fails is answered 500, a
// parameter it refuses status 0. A route reaches the partner networks only on a network thread:
// elsewhere its call fails at once, as when the network does not answer.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Envelope.h"
#include "Route.h"
#include "Server.h"
#include "ServiceWire.h"
#include "SignInBackOff.h"

namespace service {

class StoreAccess;

// An API request as its route takes it.
struct RoutedRequest {
    std::string path;
    const Registration* route = nullptr;  // none: no such path
    std::optional<WireRequest> request;   // none: unreadable
    std::string unreadable;               // why, when that can be said
};

class RouteDispatch {
public:
    // `baseURL` gives the service's address to the routes' sessions.
    RouteDispatch(StoreAccess& data, const Options& options, std::function<std::string()> baseURL);
    RouteDispatch(const RouteDispatch&) = delete;
    RouteDispatch& operator=(const RouteDispatch&) = delete;

    // The largest body that `path` takes.
    std::size_t bodyCap(std::string_view path) const;
    // The request of these parts (none: the body is not framed as the application frames it).
    RoutedRequest routed(std::string path, std::optional<std::vector<Part>> parts) const;
    // On a connection's thread, waiting on nothing: the outcome of a route of bounded, small cost
    // when no write holds the data and a reading connection is idle; none otherwise, nor when the
    // store fails or the read passes Options::stepsOnConnectionThread (the worker that answers then
    // may wait and work on).
    std::optional<Outcome> outcomeAtOnce(const RoutedRequest& request);
    // Whether `path`'s route may ask a partner network (Route.h, CallsOut).
    bool mayAskNetwork(std::string_view path) const;
    // Whether the request's route asks a partner network for it: a social sign-in or link whose
    // credentials are whole.
    bool asksNetwork(const RoutedRequest& request) const;
    // On a worker or a network thread (`where`): the outcome, waiting for the hold the route needs.
    Outcome outcome(const RoutedRequest& request, RunsOn where);

    std::optional<double> maintenanceEnd();
    // From the next request on.
    void setMaintenance(std::optional<double> end);
    void setSocialNetworks(SocialNetworks networks);

private:
    // The route's outcome on `store` in the session of the request's token; a write's slow work runs `unlocked`.
    Outcome run(const RoutedRequest& request, RunsOn where, Store& store,
                std::function<void(const std::function<void()>&)> unlocked);
    // The outcome of a request that no route may take: maintenance, no such path, unreadable; else none.
    std::optional<Outcome> answeredBeforeRoute(const RoutedRequest& request) const;

    StoreAccess& data_;
    const RouteTable routes_ = apiRoutes();
    const std::string requestKey_;
    const ServiceClock clock_;
    const std::function<void(std::string_view, RunsOn)> routeRuns_;
    const std::uint64_t stepsAtOnce_;  // of a read on a connection's thread
    const std::function<std::string()> baseURL_;
    // Under the data's hold: read with either, changed alone.
    std::optional<double> maintenanceEnd_;
    std::shared_ptr<const SocialNetworks> networks_;  // replaced whole
    SignInBackOff backOff_;
};

}  // namespace service
