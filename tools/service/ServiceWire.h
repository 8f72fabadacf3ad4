#pragma once
// The service's side of the wire: reads the application's multipart requests (each part framed
// with its own opening and closing delimiter, boundary "UlvexPost") and deciphers "gdata".
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/Value.h"

namespace service {

struct Part {
    std::string name;
    std::string filename;     // empty for a text part
    std::string contentType;
    kit::Data value;
};

// Reads the parts of a body as its bytes arrive, each part's value straight into its own bytes,
// so that a body is held once (never whole and then again in parts). A value grows as its bytes
// arrive, its room doubling, never past what the body still announces: no room is taken for
// bytes announced but not sent. A body holds at most kMostParts parts, and a part's headers are
// bounded.
class PartReader {
public:
    // Far more than the application sends in one body (fewer than ten).
    static constexpr std::size_t kMostParts = 64;

    // `mostBytes`: the most the body holds (its announced length, or its route's cap without one).
    explicit PartReader(std::size_t mostBytes) : unread_(mostBytes) {}
    void feed(std::string_view bytes);
    // Whether the bytes fed so far cannot be the start of a body framed as the application frames
    // it: the rest need not be read.
    bool broken() const { return state_ == State::Broken; }
    // The parts in order, or nothing when the body is not framed as the application frames it.
    std::optional<std::vector<Part>> finish() &&;

private:
    enum class State { Opening, Headers, Value, Broken };
    void startPart(std::string_view headers);
    State state_ = State::Opening;
    std::string pending_;  // of the delimiter or the headers being read
    std::size_t unread_;   // of the most the body holds, not fed yet
    std::vector<Part> parts_;
};

// The parts in order, or nothing when the body is not framed as the application frames it.
std::optional<std::vector<Part>> parseMultipart(std::string_view body);

// The JSON text inside a "gdata" value (base64 of AES-256-ECB/PKCS7 under `key`), or nothing.
std::optional<std::string> decipherGData(std::string_view base64, std::string_view key);

// A whole request as the service sees it: the six common fields, the parameters and the images.
struct WireRequest {
    kit::Dict common;  // locale, version, os, terminal, token, uuid
    kit::Dict params;  // the deciphered gdata object
    std::vector<Part> files;
};

// The request, or nothing; then `whyNot`, when given, names the parameter that could not be read,
// if one could be named. Control bytes inside the parameters' texts are read as they stand, as the
// application writes them; a member named twice makes the request unreadable.
std::optional<WireRequest> readRequest(std::string_view body, std::string_view key, std::string* whyNot = nullptr);
// The same of parts already read.
std::optional<WireRequest> readRequest(std::vector<Part> parts, std::string_view key, std::string* whyNot = nullptr);

}  // namespace service
