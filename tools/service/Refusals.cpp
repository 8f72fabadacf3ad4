/*
 * Maps a refusal status to a fixed line saying why and wraps it in a failure envelope, adding a
 * Retry-After header only for 503.
 */
#include "Refusals.h"

#include <utility>

#include "Envelope.h"

namespace service {
namespace {

constexpr const char* kRetryAfterSeconds = "1";  // when busy

}  // namespace

HttpReply refusalSaying(int status, std::string line, std::optional<double> maintenanceEnd) {
    HttpReply reply = envelopeReply({status, Reply::failure(std::move(line)), {}, maintenanceEnd});
    // Retry-After is appended after envelopeReply has built the reply, joining the headers already
    // in it.
    if (status == 503) reply.headers.emplace_back("Retry-After", kRetryAfterSeconds);
    return reply;
}

HttpReply refusal(int status, std::optional<double> maintenanceEnd) {
    switch (status) {
    case 413: return refusalSaying(status, "The request is too large.", maintenanceEnd);
    case 415: return refusalSaying(status, "The request's body must be sent as it is, not encoded.", maintenanceEnd);
    case 431: return refusalSaying(status, "The request's address or header is too long.", maintenanceEnd);
    case 503: return refusalSaying(status, "The service is busy; please try again.", maintenanceEnd);
    // 400 and any status not listed above share the generic unreadable-request line.
    default: return refusalSaying(status, "The request could not be read.", maintenanceEnd);
    }
}

}  // namespace service
