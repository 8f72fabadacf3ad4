// The reader of Facebook's Graph replies: any body under any status is a result only when it is
// a JSON object without "error" answered in 2xx, and an error otherwise.
#include "FuzzSupport.h"
#include "foundation/Json.h"
#include "services/FacebookGraphReply.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto body = fuzz::text(data, size);
    const kit::Value parsed = kit::json::parse(body);
    for (const int status : {0, 199, 200, 299, 302, 304, 400, 500}) {
        kit::URLResponse response;
        response.statusCode = status;
        const auto reply = kit::readGraphReply(response, body);
        const bool isResult = std::holds_alternative<kit::Dict>(reply);
        const bool in2xx = status >= 200 && status < 300;
        FUZZ_CHECK(isResult == (in2xx && parsed.isDict() && !parsed.asDict()->contains("error")));
        if (isResult) FUZZ_CHECK(std::get<kit::Dict>(reply) == *parsed.asDict());
    }
    return 0;
}
