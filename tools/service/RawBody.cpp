/*
 * Streams a request body to a callback within a byte limit, with every Content-Type header hidden
 * during the read and restored after it.
 */
#include "RawBody.h"

#include <cstdint>
#include <vector>

namespace service {

// `req` is httplib's own non-const request, so the cast is sound.
BodyRead readRawBody(const httplib::Request& req, const httplib::ContentReader& reader, std::size_t largest,
                     const std::function<bool(std::string_view)>& take) {
    // An announced length over the limit fails before any byte is read.
    if (req.has_header("Content-Length") && req.get_header_value<std::uint64_t>("Content-Length") > largest)
        return BodyRead::TooLarge;
    auto& request = const_cast<httplib::Request&>(req);
    std::vector<std::string> types;
    // Every value is kept, not only the first.
    for (auto [it, end] = request.headers.equal_range("Content-Type"); it != end; ++it) types.push_back(it->second);
    request.headers.erase("Content-Type");
    std::size_t left = largest;
    bool tooLarge = false;
    bool stopped = false;
    const bool read = reader([&](const char* data, std::size_t length) {
        // With largest 10, chunks of 6 and 5 leave 4 after the first, then 5 > 4 stops the read as
        // TooLarge.
        tooLarge = length > left;
        if (tooLarge) return false;
        left -= length;
        stopped = !take({data, length});
        return !stopped;
    });
    for (auto& type : types) request.headers.emplace("Content-Type", std::move(type));
    // A failed read with neither flag set counts as Broken.
    return read ? BodyRead::Read : tooLarge ? BodyRead::TooLarge : stopped ? BodyRead::Stopped : BodyRead::Broken;
}

BodyRead readRawBody(const httplib::Request& req, const httplib::ContentReader& reader, std::size_t largest,
                     std::string& body) {
    return readRawBody(req, reader, largest, [&body](std::string_view bytes) {
        body.append(bytes);
        return true;
    });
}

}  // namespace service
