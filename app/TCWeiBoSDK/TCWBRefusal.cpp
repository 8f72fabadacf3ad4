/*
 * Turns a reply that kit::tencentAccepts rejects into a code-100 error carrying the reply's pairs.
 */
#include "TCWeiBoSDK/TCWBRefusal.h"

#include "services/TencentAnswer.h"

std::optional<TCWBError> tcwbRefusalOf(const kit::Value& reply) {
    if (kit::tencentAccepts(reply)) return std::nullopt;
    const kit::Dict* pairs = reply.asDict();
    return TCWBError{kTCSDKErrorDomain, kTCSDKReplyError, pairs ? *pairs : kit::Dict()};
}
