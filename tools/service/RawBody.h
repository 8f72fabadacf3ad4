#pragma once
// Reads a request's body as raw bytes. httplib splits a multipart body into parts when it sees that
// content type, and the application's framing is not one it reads, so the type is hidden while
// the bytes are read.
#include <httplib.h>

#include <string>

namespace service {

std::string readRawBody(const httplib::Request& req, const httplib::ContentReader& reader);

}  // namespace service
