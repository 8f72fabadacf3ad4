#pragma once
// The monkey's faults between the application and the service, set as the URL connections'
// interceptor while it lives. Each request meets a fault or none, chosen from the seed, the request's
// method and path, and how many times a request to that path came before: so the choice does not
// depend on the order in which concurrent replies arrive, and a run follows from its seed.
//   failure      the connection fails at once (no network, or lost)
//   timeout      it fails as timed out when its time-out has passed on the clock, never sent
//   delay        it goes out 1 to 5 seconds later on the clock
//   status0      the reply says status 0 with a message
//   garbage      the reply's body is bytes that are no reply
//   wrongResult  the reply's `result` holds a value of another type
// A watch, when given, sees each request as it starts and may ask for its reply's body as the
// application gets it, after the fault.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "foundation/URLConnection.h"

namespace monkey {

enum class Fault { None, Failure, Timeout, Delay, StatusZero, Garbage, WrongResult };

const char* faultName(Fault fault);

class FaultLayer {
public:
    using Watch = std::function<std::function<void(const kit::Data&)>(const kit::URLRequest&)>;

    // `percent`: the chance in 100 that a request meets a fault. Told of each fault chosen.
    FaultLayer(std::uint64_t seed, int percent, std::function<void(Fault, const kit::URLRequest&)> told = {},
               Watch watch = {});
    ~FaultLayer();  // requests go out as they are again
    FaultLayer(const FaultLayer&) = delete;
    FaultLayer& operator=(const FaultLayer&) = delete;

    // The fault for this request, its count moved on.
    Fault choose(const kit::URLRequest& request);
    // What the connection does for that fault.
    static kit::URLConnection::Interception interceptionFor(Fault fault, const kit::URLRequest& request,
                                                            std::uint64_t roll);

    std::size_t count(Fault fault) const;

private:
    std::uint64_t seed_;
    int percent_;
    std::function<void(Fault, const kit::URLRequest&)> told_;
    Watch watch_;
    std::map<std::uint64_t, int> seen_;  // request → times asked
    std::map<Fault, std::size_t> counts_;
    std::uint64_t lastRoll_ = 0;
};

}  // namespace monkey
