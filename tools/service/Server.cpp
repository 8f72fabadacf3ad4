#include "Server.h"

#include <httplib.h>

#include "RawBody.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <mutex>
#include <shared_mutex>
#include <system_error>
#include <thread>

#include "Accounts.h"
#include "BodyBudget.h"
#include "ListeningSockets.h"
#include "Params.h"
#include "Pictures.h"
#include "PromptServer.h"
#include "ReaderPool.h"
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
constexpr std::size_t kChunk = 4096;
constexpr std::size_t kSlowPieces = 64;  // about 20 s in all: longer than the device shell waits
constexpr auto kSlowPause = std::chrono::milliseconds(300);
constexpr std::size_t kRequestsPerConnection = 1000;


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
    explicit State(const Options& given)
        : options(given),
          http(given.requestDeadline, given.mostConnections,
               [this](const httplib::Request& req, httplib::Response& res) { refuse(req, res); }),
          bodies(given.bodiesInFlight) {}

    Options options;
    std::unique_ptr<Store> store;
    RouteTable routes = apiRoutes();
    PromptServer http;
    BodyBudget bodies;
    std::thread thread;
    int port = 0;

    // Guards the writing store and the maintenance switch: a route that only reads holds it shared
    // and runs on a reading connection of its own, beside the other readers; every other route
    // holds it alone. A write answered before a read was sent is seen by that read. A request is
    // read and deciphered before it is taken and its reply written after, so only the route waits.
    std::shared_mutex mutex;
    std::optional<double> maintenanceEnd;
    std::unique_ptr<ReaderPool> readers;
    std::shared_ptr<const SocialNetworks> networks;  // replaced whole under the lock
    SignInBackOff backOff;

    std::string baseURL() const { return "http://127.0.0.1:" + std::to_string(port); }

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
    // application frames it), and its HTTP status. The route table is fixed once serving.
    std::pair<int, std::string> answer(const std::string& path, std::optional<std::vector<Part>> parts) {
        const auto route = routes.find(path);
        std::string unreadable;
        std::optional<WireRequest> request;
        if (route != routes.end() && parts) request = readRequest(std::move(*parts), options.requestKey, &unreadable);
        const Outcome outcome = run(path, route, request, unreadable);
        return {outcome.httpStatus, envelope(outcome)};
    }

    // Under the lock: maintenance, an unknown path and an unread request answer before any route.
    Outcome run(const std::string& path, RouteTable::const_iterator route, const std::optional<WireRequest>& request,
                const std::string& unreadable) {
        const bool reading = route != routes.end() && onlyReads(path);
        std::shared_lock shared(mutex, std::defer_lock);
        std::unique_lock alone(mutex, std::defer_lock);
        reading ? shared.lock() : alone.lock();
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

    // The envelope of a request refused before any route saw it.
    std::string refusal(const std::string& line) {
        Outcome outcome{200, Reply::failure(line), {}, {}};
        {
            std::shared_lock lock(mutex);
            outcome.maintenanceEnd = maintenanceEnd;
        }
        return envelope(outcome);
    }

    // What answers a request that httplib refused itself or that no handler took: a status-0
    // envelope like every other refusal. A method other than POST, but for pictures, answers 405.
    void refuse(const httplib::Request& req, httplib::Response& res) {
        std::string line = "The request could not be read.";
        if (res.status == 413) {
            line = "The request is too large.";
        } else if (res.status == 503) {
            line = "The service is busy; please try again.";
            res.set_header("Retry-After", "1");
        } else if (res.status == 414 || res.status == 431) {
            line = "The request's address or header is too long.";
        } else if (res.status == 415) {
            line = "The request's body must be sent as it is, not encoded.";
        } else if (req.method == "GET" && req.path.starts_with(kPicturePath)) {
            line = res.status == 404 ? "There is no such picture." : "The picture could not be served.";
        } else if (!req.method.empty() && req.method != "POST") {
            res.status = 405;
            res.set_header("Allow", "POST");
            line = "The service answers POST requests only.";
        }
        res.set_content(refusal(line), "application/json");
    }

    std::atomic<bool> stopping{false};
    void send(std::shared_ptr<const kit::Data> bytes, const char* type, PictureDelivery delivery,
              httplib::Response& res);

    void servePicture(const std::string& name, httplib::Response& res) {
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
                res.status = 500;
                return;
            }
        }
        if (!bytes) {
            res.status = 404;
            return;
        }
        send(std::make_shared<const kit::Data>(std::move(*bytes)), pictureType(name), delivery, res);
    }
};

// Whole with its length, in chunks without one, or slowly: with its length, a small piece every
// kSlowPause, so that a person (or a test) may stop the download; the pieces stop when the
// server does.
void Server::State::send(std::shared_ptr<const kit::Data> bytes, const char* type, PictureDelivery delivery,
                         httplib::Response& res) {
    if (delivery == PictureDelivery::WithLength) {
        res.set_content(reinterpret_cast<const char*>(bytes->data()), bytes->size(), type);
        return;
    }
    const std::size_t piece = delivery == PictureDelivery::Slow ? std::max<std::size_t>(bytes->size() / kSlowPieces, 64) : kChunk;
    auto write = [this, bytes, piece, delivery](std::size_t offset, httplib::DataSink& sink) {
        if (stopping) return false;
        if (delivery == PictureDelivery::Slow && offset > 0) std::this_thread::sleep_for(kSlowPause);
        const std::size_t length = std::min(piece, bytes->size() - offset);
        return sink.write(reinterpret_cast<const char*>(bytes->data()) + offset, length);
    };
    if (delivery == PictureDelivery::Chunked) {
        res.set_chunked_content_provider(type, [write, bytes](std::size_t offset, httplib::DataSink& sink) {
            if (offset >= bytes->size()) {
                sink.done();
                return true;
            }
            return write(offset, sink);
        });
        return;
    }
    res.set_content_provider(bytes->size(), type,
                             [write](std::size_t offset, std::size_t, httplib::DataSink& sink) { return write(offset, sink); });
}

std::unique_ptr<Server> Server::start(const Options& options, std::string* whyNot) {
    auto state = std::make_unique<State>(options);
    State& s = *state;
    s.maintenanceEnd = options.maintenanceEnd;
    s.networks = std::make_shared<const SocialNetworks>(options.socialNetworks);
    s.store = openData(options.dataFolder, whyNot);
    if (!s.store) return nullptr;
    s.readers = std::make_unique<ReaderPool>(options.dataFolder / kDataFileName);

    s.http.set_keep_alive_max_count(kRequestsPerConnection);
    s.http.set_keep_alive_timeout(options.keepAlive.count());
    // A reply's body goes out after its headers at once: on a kept connection, Nagle's algorithm
    // would hold it until the client's delayed acknowledgement of the headers (40 ms).
    s.http.set_tcp_nodelay(true);
    s.http.set_payload_max_length(options.largestBody);
    s.http.Post(".*", [&s](const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& reader) {
        // Refused unread: the connection is closed after the answer, as the body is left in it.
        const auto refuseUnread = [&](int status) {
            res.status = status;
            res.set_header("Connection", "close");
            PromptServer::closeAfterReply();
            s.refuse(req, res);
        };
        const std::size_t cap = std::min(bodyCap(s.routes, req.path), s.options.largestBody);
        const bool stated = req.has_header("Content-Length");
        const std::uint64_t length = stated ? req.get_header_value<std::uint64_t>("Content-Length") : cap;
        if (length > cap) return refuseUnread(413);
        // The body holds the budget's bytes as they arrive, before they are kept: one only
        // announced holds none, and one whose bytes do not fit is read no further.
        BodyBudget::Reservation held = s.bodies.reservation();
        std::size_t arrived = 0;
        PartReader parts(static_cast<std::size_t>(length));
        const auto take = [&](std::string_view bytes) {
            arrived += bytes.size();
            if (!held.cover(arrived)) return false;
            parts.feed(bytes);
            return true;
        };
        switch (readRawBody(req, reader, cap, take)) {
        case BodyRead::Read: break;
        case BodyRead::TooLarge: return refuseUnread(413);
        case BodyRead::Stopped: return refuseUnread(503);
        case BodyRead::Broken: res.status = 400; return s.refuse(req, res);
        }
        auto [status, json] = s.answer(req.path, std::move(parts).finish());
        res.status = status;
        res.set_content(json, "application/json");
    });
    s.http.set_error_handler(httplib::Server::HandlerWithResponse(
        [&s](const httplib::Request& req, httplib::Response& res) {
            if (!res.body.empty()) return httplib::Server::HandlerResponse::Unhandled;  // a route's own answer
            s.refuse(req, res);
            return httplib::Server::HandlerResponse::Handled;
        }));
    s.http.Get(std::string(kPicturePath) + "(.+)", [&s](const httplib::Request& req, httplib::Response& res) {
        s.servePicture(req.matches[1].str(), res);
    });
    s.http.Get(std::string(kTranslatePagePath), [](const httplib::Request&, httplib::Response& res) {
        res.set_content(kTranslatePage, "text/html; charset=utf-8");
    });

    s.port = options.port == 0 ? s.http.bind_to_any_port("127.0.0.1")
                               : (s.http.bind_to_port("127.0.0.1", options.port) ? options.port : -1);
    if (s.port <= 0) {
        if (whyNot) *whyNot = "cannot listen on 127.0.0.1:" + std::to_string(options.port);
        return nullptr;
    }
    widenListenBacklog(s.port);
    s.thread = std::thread([&s] { s.http.listen_after_bind(); });
    while (!s.http.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return std::unique_ptr<Server>(new Server(std::move(state)));
}

Server::Server(std::unique_ptr<State> state) : state_(std::move(state)) {}

Server::~Server() {
    state_->stopping = true;
    state_->http.stop();
    endAcceptedConnections(state_->port);
    state_->thread.join();
}

std::string Server::baseURL() const { return state_->baseURL(); }

int Server::port() const { return state_->port; }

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
