/*
 * Turns a Graph response and body into either the reply object or a Facebook-domain error with
 * code 10000.
 */
#include "services/FacebookGraphReply.h"

#include <utility>

#include "foundation/Json.h"
#include "services/FacebookClient.h"

namespace kit {

Error facebookError(std::string message) { return Error{kFacebookErrorDomain, 10000, std::move(message)}; }

std::variant<Dict, Error> readGraphReply(const URLResponse& response, std::string_view body) {
    const Value result = json::parse(body);
    // A parse error passes through first; a non-object fails next; then an HTTP failure or an
    // "error" member fails with the status, e.g. a 200 carrying "error" reads "the request failed:
    // 200".
    if (const auto* error = result.asError()) return *error;
    if (!result.isDict()) return facebookError("the reply is not an object");
    if (!response.succeeded() || result.asDict()->contains("error"))
        return facebookError("the request failed: " + std::to_string(response.statusCode));
    return *result.asDict();
}

}  // namespace kit
