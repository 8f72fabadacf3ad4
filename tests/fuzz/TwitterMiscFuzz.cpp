// The Twitter reader of miscellaneous key/value replies (the follow check): any bytes give flat
// records and at most an error, each record a dictionary tagged with the request type.
#include "FuzzSupport.h"
#include "TwitterReplyChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::checkTwitterReply(fuzz::text(data, size), twitter_json::Reader::Miscellaneous);
    return 0;
}
