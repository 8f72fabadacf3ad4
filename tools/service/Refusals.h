#pragma once
// The replies refusing a request before any route sees it: a status-0 envelope with a line that
// says why, as the application shows it.
#include <optional>
#include <string>

#include "HttpServer.h"

namespace service {

// The refusal of a request that the HTTP server or a body's reading refused with `status` (400,
// 413, 415, 431, 503).
HttpReply refusal(int status, std::optional<double> maintenanceEnd);
// A refusal with `status` saying `line`; a 503 (busy) asks to try again in a second (Retry-After).
HttpReply refusalSaying(int status, std::string line, std::optional<double> maintenanceEnd);

}  // namespace service
