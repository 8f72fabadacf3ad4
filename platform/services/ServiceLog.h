#pragma once
// What the stand-ins of the outside services were asked, in order: each call names the service
// ("Analytics", "AdMob", "nend", "AMoAd", "AdConversion", "ReviewPrompt", "adcrops", "Facebook"), the action
// ("tagEvent", "loadRequest", "startRotation"...), a name where the call has one (a screen or an
// event) and its attributes. Tests and the device shell read it. Keys and ids are not recorded.
// It keeps the latest kKept calls, so that a long session does not grow with every call.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/Value.h"

namespace kit {

struct ServiceCall {
    std::string service;
    std::string action;
    std::string name;
    Dict attributes;
    bool operator==(const ServiceCall&) const = default;
};

class ServiceLog {
public:
    static constexpr std::size_t kKept = 1000;
    static void record(ServiceCall call);
    static std::vector<ServiceCall> calls();
    static std::vector<ServiceCall> calls(std::string_view service);
    static void reset();
};

}  // namespace kit
