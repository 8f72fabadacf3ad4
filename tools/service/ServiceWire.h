#pragma once
// The service's side of the wire: reads the application's multipart requests (each part framed
// with its own opening and closing delimiter, boundary "UlvexPost") and deciphers "gdata".
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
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
// so that a body is held once (never whole and then again in parts). A value's room grows as its
// bytes arrive, doubling, never past what the body still announces beside the delimiter that ends
// the part, and what it has to spare is given back when the part ends: the room of all values never
// passes the body's length, and no room is taken for bytes announced but not sent. A body holds at
// most kMostParts parts, and a part's headers are bounded.
class PartReader {
public:
    // Far more than the application sends in one body (fewer than ten).
    static constexpr std::size_t kMostParts = 64;
    // Asked before a value's room grows whether the values may hold this many bytes of room in all.
    using MayHold = std::function<bool(std::size_t room)>;

    // `mostBytes`: the most the body holds (its announced length, or its route's cap without one).
    // Without `mayHold`, any room may be held.
    explicit PartReader(std::size_t mostBytes, MayHold mayHold = {})
        : unread_(mostBytes), mayHold_(std::move(mayHold)) {}
    void feed(std::string_view bytes);
    // Whether the bytes fed so far cannot be the start of a body framed as the application frames
    // it: the rest need not be read.
    bool broken() const { return state_ == State::Broken; }
    // Whether the room the next bytes needed could not be held: they and the rest are not read.
    bool outOfRoom() const { return state_ == State::OutOfRoom; }
    // The parts in order, or nothing when the body is not framed as the application frames it.
    std::optional<std::vector<Part>> finish() &&;

private:
    enum class State { Opening, Headers, Value, Broken, OutOfRoom };
    void startPart(std::string_view headers);
    // Room in the value being read for `needed` bytes, the body having at most `left` more past the
    // value's end: whether it is held.
    bool roomFor(std::size_t needed, std::size_t left);
    // The value being read is whole: what its room has to spare is given back.
    void endValue();
    State state_ = State::Opening;
    std::string pending_;  // of the delimiter or the headers being read
    std::size_t unread_;   // of the most the body holds, not fed yet
    MayHold mayHold_;
    std::size_t room_ = 0;  // of all values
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
