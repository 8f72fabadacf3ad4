// The reader of Facebook's Graph replies: any body under any status is a result only when it is
// a JSON object without "error" answered below 400, and an error otherwise.
#include "FuzzSupport.h"
#include "foundation/Json.h"
#include "services/FacebookGraphReply.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto body = fuzz::text(data, size);
    const kit::Value parsed = kit::json::parse(body);
    for (const int status : {200, 304, 400, 500}) {
        const auto reply = kit::readGraphReply(status, body);
        const bool isResult = std::holds_alternative<kit::Dict>(reply);
        FUZZ_CHECK(isResult == (status < 400 && parsed.isDict() && !parsed.asDict()->contains("error")));
        if (isResult) FUZZ_CHECK(std::get<kit::Dict>(reply) == *parsed.asDict());
    }
    return 0;
}
