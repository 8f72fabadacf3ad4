/*
 * Opens the data folder and store, then builds one heap-held State. In it, StoreAccess guards the
 * store, RouteDispatch and PictureServing answer through it, and BodyBudget meters request bodies.
 * HttpServer hands each POST to an ApiExchange and any other request to a PlainExchange. The
 * handlers capture the State by reference, which stays valid because the State is moved into the
 * Server behind a unique_ptr.
 */
#include "Server.h"

#include <system_error>
#include <utility>

#include "ApiExchange.h"
#include "BodyBudget.h"
#include "HttpServer.h"
#include "PictureServing.h"
#include "PlainExchange.h"
#include "Pictures.h"
#include "Refusals.h"
#include "Removal.h"
#include "RouteDispatch.h"
#include "SampleData.h"
#include "Store.h"
#include "StoreAccess.h"

namespace service {
namespace {

// Makes the data folder when it is missing and keeps it to its owner alone, made now or before,
// then opens and, when new, seeds the store.
std::unique_ptr<Store> openData(const std::filesystem::path& folder, std::string* whyNot) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // Permissions are set even on a folder that already existed. An error from either call is
    // reported with the folder's path.
    if (!error) std::filesystem::permissions(folder, std::filesystem::perms::owner_all, error);
    if (error) {
        if (whyNot) *whyNot = folder.string() + ": " + error.message();
        return nullptr;
    }
    const auto file = folder / kDataFileName;
    std::string reason;
    auto store = Store::open(file, &reason, renameSequentialPostedPictures);
    if (store) {
        try {
            // A StoreError from this cleanup or from seeding falls through to the message below,
            // just like a store that would not open.
            store->transaction([&] { removeUnshownProfilePictures(*store); });
            seedSampleData(*store);
            return store;
        } catch (const StoreError& failure) {
            reason = failure.what();
        }
    }
    if (whyNot)
        *whyNot = file.string() + " cannot be used (" + reason + "); move " + folder.string() +
                  " aside to start again with fresh sample data";
    return nullptr;
}

}  // namespace

struct Server::State {
    State(const Options& options, std::unique_ptr<Store> store)
        : data(std::move(store), options.dataFolder / kDataFileName),
          dispatch(data, options, [this] { return baseURL(); }),
          pictures(data, options.pictureFiles),
          bodies(options.bodiesInFlight, kTextBodyBytes),
          largestBody(options.largestBody) {}

    // Fixed before the first request: routes still running while the server stops read it.
    std::string baseURL() const { return "http://127.0.0.1:" + std::to_string(port); }

    StoreAccess data;
    RouteDispatch dispatch;
    PictureServing pictures;
    BodyBudget bodies;
    const std::size_t largestBody;
    // This is set in start() before serve(), so no request sees 0.
    int port = 0;
    std::unique_ptr<HttpServer> http;  // last: stopped before the rest is gone
};

std::unique_ptr<Server> Server::start(const Options& options, std::string* whyNot) {
    auto store = openData(options.dataFolder, whyNot);
    if (!store) return nullptr;
    auto state = std::make_unique<State>(options, std::move(store));
    State& s = *state;

    HttpServer::Handlers handlers;
    handlers.open = [&s](const HttpRequest& request) -> std::unique_ptr<HttpExchange> {
        if (request.method == "POST") return std::make_unique<ApiExchange>(s.dispatch, s.bodies, s.largestBody, request);
        return std::make_unique<PlainExchange>(s.pictures, s.dispatch, request);
    };
    // Refusals are given the current maintenance end, which is read under the data's shared hold.
    handlers.refusal = [&s](int status) { return refusal(status, s.dispatch.maintenanceEnd()); };
    s.http = HttpServer::listen(options.port, {options.keepAlive, options.requestDeadline, options.mostConnections},
                               std::move(handlers));
    if (!s.http) {
        if (whyNot) *whyNot = "cannot listen on 127.0.0.1:" + std::to_string(options.port);
        return nullptr;
    }
    // With port 0 the system picks a free port, and the actual one is recorded before serving
    // starts.
    s.port = s.http->port();
    s.http->serve();
    return std::unique_ptr<Server>(new Server(std::move(state)));
}

Server::Server(std::unique_ptr<State> state) : state_(std::move(state)) {}

// The HTTP server is stopped first, so connections and workers end while dispatch, pictures and
// the store they use are still alive.
Server::~Server() { state_->http.reset(); }

std::string Server::baseURL() const { return state_->baseURL(); }

int Server::port() const { return state_->port; }

std::size_t Server::bodyBytesInFlight() const { return state_->bodies.inFlight(); }

void Server::setMaintenance(std::optional<double> end) { state_->dispatch.setMaintenance(end); }

void Server::setSocialNetworks(SocialNetworks networks) { state_->dispatch.setSocialNetworks(std::move(networks)); }

}  // namespace service
