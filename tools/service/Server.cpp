#include "Server.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <mutex>
#include <shared_mutex>
#include <system_error>

#include "Accounts.h"
#include "BodyBudget.h"
#include "HttpServer.h"
#include "Params.h"
#include "Pictures.h"
#include "ReaderPool.h"
#include "Removal.h"
#include "ReadingRoutes.h"
#include "Route.h"
#include "SampleData.h"
#include "SignInBackOff.h"
#include "ServiceWire.h"
#include "Store.h"
#include "foundation/FileIO.h"
#include "foundation/Json.h"

namespace service {
namespace {

constexpr const char* kTranslatePage =
    "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Translate</title></head><body>"
    "<form action=\"/m/translate\" method=\"get\"><textarea name=\"q\"></textarea>"
    "<input type=\"submit\" value=\"Translate\"></form></body></html>";
constexpr int kTrialIconCount = 3;
constexpr int kTrialWallpaperCount = 3;
constexpr int kTrialStampCount = 3;

// Makes the data folder when it is missing and keeps it to its owner alone, made now or before,
// then opens and, when new, seeds the store.
std::unique_ptr<Store> openData(const std::filesystem::path& folder, std::string* whyNot) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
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
    explicit State(const Options& given) : options(given), bodies(given.bodiesInFlight, kTextBodyBytes) {}

    Options options;
    std::unique_ptr<Store> store;
    RouteTable routes = apiRoutes();
    BodyBudget bodies;

    // Guards the writing store and the maintenance switch: a route that only reads holds it shared
    // and runs on a reading connection of its own, beside the other readers; every other route
    // holds it alone. A write answered before a read was sent is seen by that read. A request is
    // read before it is taken and its reply written after; a read answered at once on its I/O
    // thread is deciphered under the lock, a reply made on a worker before it.
    std::shared_mutex mutex;
    std::optional<double> maintenanceEnd;
    std::unique_ptr<ReaderPool> readers;
    std::shared_ptr<const SocialNetworks> networks;  // replaced whole under the lock
    SignInBackOff backOff;
    std::unique_ptr<HttpServer> http;  // last: stopped before the rest is gone

    std::string baseURL() const { return "http://127.0.0.1:" + std::to_string(http->port()); }

    // What a route made of a request, with what the envelope tells beside it.
    struct Outcome {
        int httpStatus = 200;
        Reply reply;
        std::optional<Account> account;
        std::optional<double> maintenanceEnd;
    };

    std::string envelope(const Outcome& outcome) const {
        const Reply& reply = outcome.reply;
        const auto& account = outcome.account;
        kit::Array message(reply.message.begin(), reply.message.end());
        kit::Dict out = reply.extra;
        out.set("status", reply.status);
        out.set("message", std::move(message));
        out.set("result", reply.result);
        out.set("token_status", account ? 1 : 0);
        out.set("user_status", account ? account->status : "");
        out.set("mainte", outcome.maintenanceEnd ? 1 : 0);
        out.set("end", outcome.maintenanceEnd ? kit::Value(*outcome.maintenanceEnd) : kit::Value(0));
        out.set("trial_icon_count", kTrialIconCount);
        out.set("trial_wp_count", kTrialWallpaperCount);
        out.set("trial_st_count", kTrialStampCount);
        return kit::json::write(kit::Value(std::move(out)));
    }

    // The reply to an API request of these parts (nothing when the body is not framed as the
    // application frames it), under `held` when a reading route's caller holds the lock already.
    // The route table is fixed once serving.
    HttpReply answer(const std::string& path, std::optional<std::vector<Part>> parts,
                     std::shared_lock<std::shared_mutex> held = {}) {
        const auto route = routes.find(path);
        std::string unreadable;
        std::optional<WireRequest> request;
        if (route != routes.end() && parts) request = readRequest(std::move(*parts), options.requestKey, &unreadable);
        const Outcome outcome = run(path, route, request, unreadable, std::move(held));
        HttpReply reply;
        reply.status = outcome.httpStatus;
        reply.setBody(envelope(outcome), "application/json");
        return reply;
    }

    // Under the lock: maintenance, an unknown path and an unread request answer before any route.
    Outcome run(const std::string& path, RouteTable::const_iterator route, const std::optional<WireRequest>& request,
                const std::string& unreadable, std::shared_lock<std::shared_mutex> shared) {
        const bool reading = route != routes.end() && onlyReads(path);
        std::unique_lock alone(mutex, std::defer_lock);
        if (!shared.owns_lock()) {
            if (reading) {
                shared = std::shared_lock(mutex);
            } else {
                alone.lock();
            }
        }
        if (maintenanceEnd) return {200, Reply::failure("The service is under maintenance."), {}, maintenanceEnd};
        if (route == routes.end()) return {404, Reply::failure("There is no such service: " + path), {}, {}};
        if (!request)
            return {400, Reply::failure(unreadable.empty() ? "The request could not be read." : unreadable), {}, {}};
        try {
            if (!reading) {
                // The route lets go of the lock for its slow work (a failure there is answered without it).
                return run(*store, route->second.route, *request, [&alone](const std::function<void()>& work) {
                    alone.unlock();
                    work();
                    alone.lock();
                });
            }
            const ReaderPool::Lease reader = readers->lease();
            return run(reader.store(), route->second.route, *request, {});
        } catch (const std::exception& failure) {
            std::fprintf(stderr, "tavelin-service: %s: %s\n", path.c_str(), failure.what());
        } catch (...) {
            std::fprintf(stderr, "tavelin-service: %s: an unknown failure\n", path.c_str());
        }
        return {500, Reply::failure("The service could not complete the request."), {}, {}};
    }

    // The route's reply on `on`, in the session of the request's token; a refused parameter
    // answers status 0. A route that writes may do slow work `unlocked`.
    Outcome run(Store& on, const Route& route, const WireRequest& request,
                std::function<void(const std::function<void()>&)> unlocked) {
        Session session{on, baseURL(), std::nullopt, request.common["token"].stringValue(), options.clock(), networks,
                        &backOff};
        if (unlocked) session.unlocked = std::move(unlocked);
        try {
            session.account = accountForToken(on, session.token, session.now);
            return {200, route(request, session), session.account, {}};
        } catch (const BadParameter& refusal) {
            return {200, Reply::failure(refusal.what()), session.account, {}};
        }
    }

    // A status-0 envelope with `line`, as every request refused before any route saw it is answered.
    HttpReply refusal(int status, const std::string& line) {
        Outcome outcome{status, Reply::failure(line), {}, {}};
        {
            std::shared_lock lock(mutex);
            outcome.maintenanceEnd = maintenanceEnd;
        }
        HttpReply reply;
        reply.status = status;
        reply.setBody(envelope(outcome), "application/json");
        return reply;
    }

    // The reply refusing a request that the HTTP server or a body's reading refused.
    HttpReply refusal(int status) {
        switch (status) {
        case 413: return refusal(status, "The request is too large.");
        case 415: return refusal(status, "The request's body must be sent as it is, not encoded.");
        case 431: return refusal(status, "The request's address or header is too long.");
        case 503: {
            HttpReply reply = refusal(status, "The service is busy; please try again.");
            reply.headers.emplace_back("Retry-After", "1");
            return reply;
        }
        default: return refusal(status, "The request could not be read.");
        }
    }

    // A request other than a POST: a picture or the translation page to GET (or HEAD), else 405.
    HttpReply serve(const HttpRequest& request) {
        if (request.method == "GET" || request.method == "HEAD") {
            if (request.path.starts_with(kPicturePath)) return servePicture(request.path.substr(kPicturePath.size()));
            if (request.path == kTranslatePagePath) {
                HttpReply reply;
                reply.setBody(kTranslatePage, "text/html; charset=utf-8");
                return reply;
            }
        }
        HttpReply reply = refusal(405, "The service answers POST requests only.");
        reply.headers.emplace_back("Allow", "POST");
        return reply;
    }

    // Whole with its length, in chunks without one, or slowly as its delivery says.
    HttpReply servePicture(const std::string& name) {
        std::optional<kit::Data> bytes;
        PictureDelivery delivery = PictureDelivery::WithLength;
        if (const auto file = options.pictureFiles.find(name); file != options.pictureFiles.end()) {
            bytes = kit::files::read(file->second);
        } else {
            try {
                std::unique_lock lock(mutex);  // a picture is drawn and kept on its first request
                bytes = pictureData(*store, name);
                if (bytes) delivery = pictureDelivery(*store, name);
            } catch (const std::exception& failure) {
                std::fprintf(stderr, "tavelin-service: a picture: %s\n", failure.what());  // a posted one's name is its secret
                return refusal(500, "The picture could not be served.");
            }
        }
        if (!bytes) return refusal(404, "There is no such picture.");
        auto held = std::make_shared<const kit::Data>(std::move(*bytes));
        HttpReply reply;
        reply.contentType = pictureType(name);
        reply.body = {reinterpret_cast<const char*>(held->data()), held->size()};
        reply.holder = std::move(held);
        reply.delivery = delivery;
        return reply;
    }

    class ApiExchange;
    class PlainExchange;
};

// A POST: its body read into parts as it arrives, its bytes held from the budget, then answered
// by its route.
class Server::State::ApiExchange final : public HttpExchange {
public:
    ApiExchange(State& state, const HttpRequest& request)
        : state_(state),
          path_(request.path),
          cap_(std::min(service::bodyCap(state.routes, request.path), state.options.largestBody)),
          held_(state.bodies.reservation()),
          parts_(static_cast<std::size_t>(std::min<std::uint64_t>(request.length.value_or(cap_), cap_))) {}

    std::optional<std::size_t> bodyCap() const override { return cap_; }

    // The bytes are held before they are kept: a body whose bytes do not fit beside the bodies in
    // flight is read no further (503), nor one already framed otherwise than the application frames it (400).
    std::optional<int> take(std::string_view bytes) override {
        arrived_ += bytes.size();
        if (!held_.cover(arrived_)) return 503;
        parts_.feed(bytes);
        if (parts_.broken()) return 400;
        return std::nullopt;
    }

    // A route that only reads is answered on the spot while no route that writes holds the lock:
    // it waits on nothing else.
    std::optional<HttpReply> replyAtOnce() override {
        if (!onlyReads(path_)) return std::nullopt;
        std::shared_lock lock(state_.mutex, std::try_to_lock);
        if (!lock) return std::nullopt;
        return state_.answer(path_, std::move(parts_).finish(), std::move(lock));
    }

    HttpReply reply() override { return state_.answer(path_, std::move(parts_).finish()); }

private:
    State& state_;
    std::string path_;
    std::size_t cap_;
    BodyBudget::Reservation held_;
    std::size_t arrived_ = 0;
    PartReader parts_;
};

// Any other request: answered from its head alone.
class Server::State::PlainExchange final : public HttpExchange {
public:
    PlainExchange(State& state, HttpRequest request) : state_(state), request_(std::move(request)) {}
    std::optional<std::size_t> bodyCap() const override { return std::nullopt; }
    std::optional<int> take(std::string_view) override { return std::nullopt; }
    HttpReply reply() override { return state_.serve(request_); }

private:
    State& state_;
    HttpRequest request_;
};

std::unique_ptr<Server> Server::start(const Options& options, std::string* whyNot) {
    auto state = std::make_unique<State>(options);
    State& s = *state;
    s.maintenanceEnd = options.maintenanceEnd;
    s.networks = std::make_shared<const SocialNetworks>(options.socialNetworks);
    s.store = openData(options.dataFolder, whyNot);
    if (!s.store) return nullptr;
    s.readers = std::make_unique<ReaderPool>(options.dataFolder / kDataFileName);

    HttpServer::Handlers handlers;
    handlers.open = [&s](const HttpRequest& request) -> std::unique_ptr<HttpExchange> {
        if (request.method == "POST") return std::make_unique<State::ApiExchange>(s, request);
        return std::make_unique<State::PlainExchange>(s, request);
    };
    handlers.refusal = [&s](int status) { return s.refusal(status); };
    s.http = HttpServer::start(options.port, {options.keepAlive, options.requestDeadline, options.mostConnections},
                               std::move(handlers));
    if (!s.http) {
        if (whyNot) *whyNot = "cannot listen on 127.0.0.1:" + std::to_string(options.port);
        return nullptr;
    }
    return std::unique_ptr<Server>(new Server(std::move(state)));
}

Server::Server(std::unique_ptr<State> state) : state_(std::move(state)) {}

Server::~Server() { state_->http.reset(); }

std::string Server::baseURL() const { return state_->baseURL(); }

int Server::port() const { return state_->http->port(); }

std::size_t Server::bodyBytesInFlight() const { return state_->bodies.inFlight(); }

void Server::setMaintenance(std::optional<double> end) {
    std::unique_lock lock(state_->mutex);
    state_->maintenanceEnd = end;
}

void Server::setSocialNetworks(SocialNetworks networks) {
    auto shared = std::make_shared<const SocialNetworks>(std::move(networks));
    std::unique_lock lock(state_->mutex);
    state_->networks = std::move(shared);
}

}  // namespace service
