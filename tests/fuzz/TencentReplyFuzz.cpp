// The reader of Tencent Weibo's open-API replies (UTF-8 or GB18030 JSON): any body gives a value
// and at most an error; an unreadable one gives a null value with the unreadable code, a refused
// one keeps its members in the error, and a result is what the one rule accepts.
#include "FuzzSupport.h"
#include "TCWeiBoSDK/TCWBRequest.h"
#include "services/TencentAnswer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto reply = parseTCWBReply(fuzz::bytes(data, size));
    if (reply.result.isNull()) FUZZ_CHECK(reply.error.has_value());
    if (reply.error && !reply.result.isNull())
        FUZZ_CHECK(reply.error->code == kTCSDKReplyError && reply.error->userInfo == *reply.result.asDict() &&
                   !kit::tencentAccepts(reply.result));
    if (!reply.error) FUZZ_CHECK(kit::tencentAccepts(reply.result));
    return 0;
}
