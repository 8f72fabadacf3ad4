/*
 * Injects faults into the application's URL requests for as long as the layer lives, by setting
 * itself as the URL connections' interceptor. For each request, `choose` hashes the method and
 * path, counts how often that key has come, and draws a fault or none from a generator seeded by
 * the seed, the key and that count. `interceptionFor` then turns the fault into a plan: an error,
 * a delay, or a rewrite of the reply's body. A watch's callback is chained after any rewrite.
 * Tallies per fault stay in `counts_`, and the destructor clears the interceptor.
 */
#include "FaultLayer.h"

#include <array>
#include <string_view>

#include "Random.h"
#include "foundation/Json.h"

namespace monkey {
namespace {

// None is left out here: it comes only when the chance roll in `choose` fails.
constexpr std::array kFaults{Fault::Failure, Fault::Timeout,  Fault::Delay,
                             Fault::StatusZero, Fault::Garbage, Fault::WrongResult};

kit::Error urlError(long code, std::string text) { return {kit::kURLErrorDomain, code, std::move(text)}; }

// The four kinds of garbage are an error page, the real reply cut short, an empty body, or 1 to 64
// random bytes.
kit::Data garbage(Random& random, const kit::Data& real) {
    switch (random.below(4)) {
        case 0:
            return kit::dataFromString("<html><body>502 Bad Gateway</body></html>");
        case 1:  // the real reply cut short
            // `below(size + 1)` gives a length from 0 to the full size, so a 100-byte reply keeps
            // 0 to 100 bytes. The cut may be empty or the whole reply.
            return kit::Data(real.begin(), real.begin() + static_cast<std::ptrdiff_t>(random.below(real.size() + 1)));
        case 2:
            return {};
        default: {
            kit::Data bytes(1 + random.below(64));
            for (auto& byte : bytes) byte = static_cast<std::uint8_t>(random.next());
            return bytes;
        }
    }
}

// A value of another type than `value`.
kit::Value otherType(Random& random, const kit::Value& value) {
    // The candidates leave out the value's own kind. Null is always added, so the list handed to
    // `pick` is never empty: a string result yields a dict, an array, 7 or null.
    std::vector<kit::Value> others;
    if (!value.isDict()) others.emplace_back(kit::Dict{{"id", kit::Value("x")}});
    if (!value.isArray()) others.emplace_back(kit::Array{kit::Value(1), kit::Value("two")});
    if (!value.isString()) others.emplace_back("monkey");
    if (!value.isNumber()) others.emplace_back(7);
    others.emplace_back();  // null
    return random.pick(others);
}

kit::Data statusZero(const kit::Data& real) {
    kit::Value reply = kit::json::parse(kit::stringFromData(real));
    // A reply that is not a JSON object becomes an object with only these two members. An object
    // keeps its other members.
    kit::Dict dict = reply.isDict() ? *reply.asDict() : kit::Dict();
    dict.set("status", 0);
    dict.set("message", "The monkey refused this.");
    return kit::dataFromString(kit::json::write(kit::Value(std::move(dict))));
}

kit::Data wrongResult(Random& random, const kit::Data& real) {
    kit::Value reply = kit::json::parse(kit::stringFromData(real));
    kit::Dict* dict = reply.asDict();
    // The body is returned unchanged, so this fault then has no effect.
    if (!dict) return real;  // no reply of the service's form: a picture, a page
    dict->set("result", otherType(random, (*dict)["result"]));
    return kit::dataFromString(kit::json::write(reply));
}

}  // namespace

const char* faultName(Fault fault) {
    switch (fault) {
        case Fault::None: return "none";
        case Fault::Failure: return "failure";
        case Fault::Timeout: return "timeout";
        case Fault::Delay: return "delay";
        case Fault::StatusZero: return "status0";
        case Fault::Garbage: return "garbage";
        case Fault::WrongResult: return "wrongResult";
    }
    return "?";
}

FaultLayer::FaultLayer(std::uint64_t seed, int percent, std::function<void(Fault, const kit::URLRequest&)> told,
                       Watch watch)
    : seed_(seed), percent_(percent), told_(std::move(told)), watch_(std::move(watch)) {
    // The lambda captures `this`, which is why the destructor must clear the interceptor before
    // the layer's members go.
    kit::URLConnection::setInterceptor([this](const kit::URLRequest& request) {
        const Fault fault = choose(request);
        // `choose` sets `lastRoll_`, so it has to run first for the plan to use this request's
        // roll.
        auto plan = interceptionFor(fault, request, lastRoll_);
        // The watch's function is wrapped around any rewrite, so it sees the body after the fault.
        // With no rewrite, it sees the real body.
        if (auto seen = watch_ ? watch_(request) : nullptr)
            plan.rewriteBody = [rewrite = std::move(plan.rewriteBody), seen = std::move(seen)](kit::Data body) {
                if (rewrite) body = rewrite(std::move(body));
                seen(body);
                return body;
            };
        return plan;
    });
}

FaultLayer::~FaultLayer() { kit::URLConnection::setInterceptor(nullptr); }

Fault FaultLayer::choose(const kit::URLRequest& request) {
    // The path alone: the port, a session token or an install identifier in the rest differ between runs.
    const std::uint64_t key = hashText(request.method + ' ' + request.url.path());
    // The post-increment gives the first request to a path the count 0, the second 1, and so on.
    const int times = seen_[key]++;
    // Mixing in the count gives a repeated request a fresh but reproducible draw.
    Random random(seed_ ^ key ^ (static_cast<std::uint64_t>(times) * 0x9e3779b97f4a7c15ull));
    // The first draw is kept as the seed of the plan's own generator, so the delay or garbage
    // picked also follows from the run's seed.
    lastRoll_ = random.next();
    const Fault fault = random.chance(percent_) ? kFaults[random.below(kFaults.size())] : Fault::None;
    ++counts_[fault];
    // Only real faults are reported, never None.
    if (fault != Fault::None && told_) told_(fault, request);
    return fault;
}

kit::URLConnection::Interception FaultLayer::interceptionFor(Fault fault, const kit::URLRequest& request,
                                                             std::uint64_t roll) {
    kit::URLConnection::Interception plan;
    // The generator is shared because the rewrite lambdas copy it and run later, when the reply
    // arrives.
    auto random = std::make_shared<Random>(roll);
    switch (fault) {
        case Fault::None:
            break;
        case Fault::Failure:
            plan.error = random->chance(50) ? urlError(kit::kURLErrorNotConnectedToInternet,
                                                       "The Internet connection appears to be offline.")
                                            : urlError(kit::kURLErrorNetworkConnectionLost,
                                                       "The network connection was lost.");
            break;
        case Fault::Timeout:
            // A request without a positive time-out waits 60 seconds before failing.
            plan.delay = request.timeoutInterval > 0 ? request.timeoutInterval : 60;
            plan.error = urlError(kit::kURLErrorTimedOut, "The request timed out.");
            break;
        case Fault::Delay:
            // `below(5)` gives 0 to 4, so the delay is 1 to 5 seconds.
            plan.delay = 1 + static_cast<double>(random->below(5));
            break;
        case Fault::StatusZero:
            plan.rewriteBody = [](kit::Data real) { return statusZero(real); };
            break;
        case Fault::Garbage:
            plan.rewriteBody = [random](kit::Data real) { return garbage(*random, real); };
            break;
        case Fault::WrongResult:
            plan.rewriteBody = [random](kit::Data real) { return wrongResult(*random, real); };
            break;
    }
    return plan;
}

// This uses `find` rather than `operator[]`, so a fault never chosen reads 0 without adding an
// entry.
std::size_t FaultLayer::count(Fault fault) const {
    const auto found = counts_.find(fault);
    return found == counts_.end() ? 0 : found->second;
}

}  // namespace monkey
