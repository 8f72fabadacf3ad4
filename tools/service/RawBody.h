#pragma once
// Reads a request's body as raw bytes. httplib splits a multipart body into parts when it sees that
// content type, and the application's framing is not one it reads, so the type is hidden while
// the bytes are read. A body longer than `largest` bytes is not read, whether its length is
// announced or found as it arrives.
#include <httplib.h>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace service {

enum class BodyRead { Read, TooLarge, Stopped, Broken };

// The body's bytes go to `take` as they arrive; `take` stops the reading by answering false.
BodyRead readRawBody(const httplib::Request& req, const httplib::ContentReader& reader, std::size_t largest,
                     const std::function<bool(std::string_view)>& take);
// The body gathered in `body`.
BodyRead readRawBody(const httplib::Request& req, const httplib::ContentReader& reader, std::size_t largest,
                     std::string& body);

}  // namespace service
