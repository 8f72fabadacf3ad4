#include "TCWeiBoSDK/TCWBRefusal.h"

namespace {

bool isZero(const kit::Value& value) { return value.isInteger() && value.integerValue() == 0; }

}  // namespace

std::optional<TCWBError> tcwbRefusalOf(const kit::Value& reply) {
    const kit::Dict* pairs = reply.asDict();
    if (pairs && isZero(reply["ret"]) && isZero(reply["errcode"])) return std::nullopt;
    return TCWBError{kTCSDKErrorDomain, kTCSDKReplyError, pairs ? *pairs : kit::Dict()};
}
