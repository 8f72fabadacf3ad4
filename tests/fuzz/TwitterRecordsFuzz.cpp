// The Twitter reader of records (statuses, users, messages, search): any bytes give records and
// at most an error; each record is a dictionary tagged with the request type, and a reply that
// reads without an error gives one record per top-level object.
#include "FuzzSupport.h"
#include "TwitterReplyChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::checkTwitterReply(fuzz::text(data, size), twitter_json::Reader::Records);
    return 0;
}
