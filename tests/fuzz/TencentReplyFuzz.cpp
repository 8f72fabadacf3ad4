// The reader of Tencent Weibo's open-API replies (UTF-8 or GB18030 JSON): any body gives a value
// and at most an error; an unreadable one gives a null value with the unreadable code, a reply
// naming an "errorcode" keeps its members in the error, and a result is an object with integer
// "ret" and "errcode".
#include "FuzzSupport.h"
#include "TCWeiBoSDK/TCWBRequest.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto reply = parseTCWBReply(fuzz::bytes(data, size));
    if (reply.result.isNull()) FUZZ_CHECK(reply.error.has_value());
    if (reply.error && !reply.result.isNull()) FUZZ_CHECK(reply.result["errorcode"].integerValue() != 0);
    if (!reply.error) FUZZ_CHECK(reply.result["errorcode"].integerValue() == 0);
    if (!reply.error) FUZZ_CHECK(reply.result["ret"].isInteger() && reply.result["errcode"].isInteger());
    return 0;
}
