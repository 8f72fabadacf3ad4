/*
 * Carries an API request from its path and parts to an Outcome. routed() looks up the route and
 * decodes the body. outcomeAtOnce() or outcome() then takes the data hold the route needs and runs
 * it through run(), which opens a Session for the request's token. answeredBeforeRoute() is asked
 * only after that hold is taken, because maintenanceEnd_ and networks_ are read under it and
 * changed only under the write hold.
 */
#include "RouteDispatch.h"

#include <cstdio>
#include <exception>
#include <utility>

#include "Accounts.h"
#include "Credentials.h"
#include "Params.h"
#include "ReadingRoutes.h"
#include "Store.h"
#include "StoreAccess.h"

namespace service {

RouteDispatch::RouteDispatch(StoreAccess& data, const Options& options, std::function<std::string()> baseURL)
    : data_(data),
      requestKey_(options.requestKey),
      clock_(options.clock),
      routeRuns_(options.routeRuns),
      stepsAtOnce_(options.stepsOnConnectionThread),
      baseURL_(std::move(baseURL)),
      maintenanceEnd_(options.maintenanceEnd),
      networks_(std::make_shared<const SocialNetworks>(options.socialNetworks)) {}

std::size_t RouteDispatch::bodyCap(std::string_view path) const { return service::bodyCap(routes_, path); }

RoutedRequest RouteDispatch::routed(std::string path, std::optional<std::vector<Part>> parts) const {
    // The request starts with no route and no decoded request. An unknown path returns before its
    // parts are decoded, so it is answered 404 without its body being looked at.
    RoutedRequest routed{std::move(path), nullptr, std::nullopt, {}};
    const auto found = routes_.find(routed.path);
    if (found == routes_.end()) return routed;
    routed.route = &found->second;
    if (parts) routed.request = readRequest(std::move(*parts), requestKey_, &routed.unreadable);
    return routed;
}

std::optional<Outcome> RouteDispatch::answeredBeforeRoute(const RoutedRequest& request) const {
    // Maintenance is checked first. While it lasts, every request gets the maintenance reply with
    // its end time, even one for an unknown path or with an unreadable body.
    if (maintenanceEnd_) return Outcome{200, Reply::failure("The service is under maintenance."), {}, maintenanceEnd_};
    if (!request.route) return Outcome{404, Reply::failure("There is no such service: " + request.path), {}, {}};
    if (!request.request) {
        const std::string line = request.unreadable.empty() ? "The request could not be read." : request.unreadable;
        return Outcome{400, Reply::failure(line), {}, {}};
    }
    return std::nullopt;
}

std::optional<Outcome> RouteDispatch::outcomeAtOnce(const RoutedRequest& request) {
    // The cheap path check comes before the hold. A route not of bounded cost, or a read hold that
    // readAtOnce cannot give without waiting, leaves the request to a worker.
    if (!readsBoundedly(request.path)) return std::nullopt;
    auto reading = data_.readAtOnce(stepsAtOnce_);
    if (!reading) return std::nullopt;
    // This is asked only now that the read hold is taken, because maintenanceEnd_ must be read
    // under it.
    if (auto answered = answeredBeforeRoute(request)) return answered;
    try {
        return run(request, RunsOn::ConnectionThread, reading->store(), {});
    } catch (...) {
        return std::nullopt;  // a locked file, or more work than a connection's thread does: a worker tries again
    }
}

bool RouteDispatch::mayAskNetwork(std::string_view path) const {
    const auto found = routes_.find(path);
    return found != routes_.end() && found->second.callsOut != CallsOut::never;
}

bool RouteDispatch::asksNetwork(const RoutedRequest& request) const {
    // Only a readable request to a social-credentials route can ask a network. A mail sign-in,
    // credentials read with a refusal, or a BadParameter while reading them keep the request off
    // the network threads.
    if (!request.route || request.route->callsOut != CallsOut::forSocialCredentials || !request.request) return false;
    try {
        const Credentials credentials = readCredentials(request.request->params);
        return !credentials.isMail() && credentials.refusal.empty();
    } catch (const BadParameter&) {
        return false;  // refused before any network is asked
    }
}

Outcome RouteDispatch::outcome(const RoutedRequest& request, RunsOn where) {
    const auto failed = [&](const char* what) {
        std::fprintf(stderr, "tavelin-service: %s: %s\n", request.path.c_str(), what);
        return Outcome{500, Reply::failure("The service could not complete the request."), {}, {}};
    };
    try {
        // Reading routes share a read hold. Every other request takes the write hold, including
        // one for an unknown path.
        if (request.route && onlyReads(request.path)) {
            const auto reading = data_.read();
            if (auto answered = answeredBeforeRoute(request)) return *answered;
            return run(request, where, reading.store(), {});
        }
        // The callback given to run() borrows writing by reference. This holds because run()
        // returns before writing leaves scope.
        auto writing = data_.write();
        if (auto answered = answeredBeforeRoute(request)) return *answered;
        // The route lets go of the data for its slow work.
        return run(request, where, writing.store(),
                   [&writing](const std::function<void()>& work) { writing.unlocked(work); });
    } catch (const std::exception& failure) {
        return failed(failure.what());
    } catch (...) {
        return failed("an unknown failure");
    }
}

Outcome RouteDispatch::run(const RoutedRequest& request, RunsOn where, Store& store,
                           std::function<void(const std::function<void()>&)> unlocked) {
    if (routeRuns_) routeRuns_(request.path, where);
    // This is dereferenced unchecked because both callers reach run() only after
    // answeredBeforeRoute() gave none, so a route and a readable request exist.
    const WireRequest& wire = *request.request;
    // Off a network thread the session gets no networks. The local shared_ptr copy keeps the list
    // alive if setSocialNetworks() replaces networks_ during unlocked work.
    const auto networks = where == RunsOn::NetworkThread ? networks_ : nullptr;
    Session session{store, baseURL_(), std::nullopt, wire.common["token"].stringValue(), clock_(), networks, &backOff_};
    if (unlocked) session.unlocked = std::move(unlocked);
    try {
        session.account = accountForToken(store, session.token, session.now);
        return {200, request.route->route(wire, session), session.account, {}};
    } catch (const BadParameter& refusal) {
        return {200, Reply::failure(refusal.what()), session.account, {}};
    }
}

std::optional<double> RouteDispatch::maintenanceEnd() {
    // The shared hold is enough here, since maintenanceEnd_ changes only under the write hold.
    const auto held = data_.holdShared();
    return maintenanceEnd_;
}

void RouteDispatch::setMaintenance(std::optional<double> end) {
    const auto writing = data_.write();
    maintenanceEnd_ = end;
}

void RouteDispatch::setSocialNetworks(SocialNetworks networks) {
    auto shared = std::make_shared<const SocialNetworks>(std::move(networks));
    const auto writing = data_.write();
    networks_ = std::move(shared);
}

}  // namespace service
