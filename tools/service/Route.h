#pragma once
// What a route of the API is: a handler from the request as the service reads it, and the session
// it comes in, to a reply. The server wraps every reply in the envelope (token and user status,
// maintenance, guest allowances); a route only says whether it succeeded and with what result.
// A route that writes runs alone, so it may read and write the store freely (but for the slow work
// it does Session::unlocked, after which it checks again what it read); a route listed in
// ReadingRoutes.h runs beside other readers on a connection that cannot write.
// Each route is registered with the largest body it takes: the largest request the application
// sends on it. A body over its route's cap is refused from its stated length, before it is read.
// A route that asks a partner network says so (CallsOut): its request is then read on the
// connection's thread to tell whether it does, so it takes a body of texts alone.
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Accounts.h"
#include "ServiceWire.h"
#include "foundation/Value.h"

namespace service {

class Store;

class SignInBackOff;
struct SocialNetworks;

struct Session {
    Store& store;
    std::string baseURL;             // of this service: "http://127.0.0.1:<port>"
    std::optional<Account> account;  // the signed-in user, when the request's token is valid
    std::string token;               // the request's token, as sent
    double now = systemSeconds();    // the service's clock at the request
    std::shared_ptr<const SocialNetworks> networks;  // where social tokens are checked; none off a network thread
    SignInBackOff* backOff = nullptr;                // the failed sign-ins of the service

    // Runs slow work that needs no store (a digest, a network's answer, a picture decoded or
    // encoded) without the service's write lock, then takes the lock again: what the route read
    // before may have changed since. Never inside a transaction.
    std::function<void(const std::function<void()>&)> unlocked = [](const std::function<void()>& work) { work(); };
    // After unlocked work: whether the request's token still signs in (it may have been signed
    // out, or its account withdrawn, meanwhile); when it no longer does, the session is a guest's.
    bool stillSignedIn();

    // The address at which the picture of that name is served.
    std::string pictureURL(std::string_view name) const;
};

struct Reply {
    int status = 1;
    std::vector<std::string> message;
    kit::Value result = kit::Dict();
    kit::Dict extra;  // further top-level members of this reply

    static Reply success(kit::Value result, kit::Dict extra = {});
    static Reply failure(std::string line);
};

using Route = std::function<Reply(const WireRequest&, Session&)>;

inline constexpr std::size_t kMiB = 1024 * 1024;
// The body of a route of texts alone: the six common fields, the framing and a gdata of the
// longest texts any route takes. A route with picture parts or a list takes them beside this.
inline constexpr std::size_t kTextBodyBytes = 16 * 1024;
// A gdata list of `count` texts of at most `bytes` bytes: quoted, comma-separated, then ciphered
// and written in base64 (4 bytes for 3).
constexpr std::size_t listBodyBytes(std::size_t count, std::size_t bytes) { return count * (bytes + 3) / 3 * 4; }

// When a route asks a partner network: never, or when its request's credentials are a social
// network's (Credentials.h).
enum class CallsOut { never, forSocialCredentials };

// A path's route, the largest body it takes and when it asks a network, as registered:
//   routes["/news/count"] = newsCount;                                   // texts alone
//   routes["/wp/create"] = {createWallpaper, kTextBodyBytes + 4 * kMiB};  // and a picture
//   routes["/login/enter"] = {loginEnter, kTextBodyBytes, CallsOut::forSocialCredentials};
struct Registration {
    Registration() = default;
    template <std::invocable<const WireRequest&, Session&> Handler>
    Registration(Handler handler, std::size_t cap = kTextBodyBytes, CallsOut calls = CallsOut::never)
        : route(std::move(handler)), bodyCap(cap), callsOut(calls) {}

    Route route;
    std::size_t bodyCap = kTextBodyBytes;
    CallsOut callsOut = CallsOut::never;
};

using RouteTable = std::map<std::string, Registration, std::less<>>;

// The cap of `path`'s bodies: its route's, or kTextBodyBytes for a path without a route.
std::size_t bodyCap(const RouteTable& routes, std::string_view path);

// Every path the service answers, e.g. "/top/contents"; each group of routes adds its own.
RouteTable apiRoutes();
void addTopRoutes(RouteTable& routes);
void addAccountRoutes(RouteTable& routes);
void addCommunityRoutes(RouteTable& routes);
void addAppRoutes(RouteTable& routes);
void addListRoutes(RouteTable& routes);
void addIconRoutes(RouteTable& routes);
void addPostingRoutes(RouteTable& routes);
void addStampRoutes(RouteTable& routes);
void addShortcutRoutes(RouteTable& routes);
void addCommentRoutes(RouteTable& routes);
void addWallpaperRoutes(RouteTable& routes);
void addSettingsRoutes(RouteTable& routes);
void addUserListRoutes(RouteTable& routes);
void addSignUpRoutes(RouteTable& routes);
void addFeedRoutes(RouteTable& routes);
void addNewsRoutes(RouteTable& routes);
void addAppSearchRoutes(RouteTable& routes);
void addProfileRoutes(RouteTable& routes);
void addUserPageRoutes(RouteTable& routes);

}  // namespace service
