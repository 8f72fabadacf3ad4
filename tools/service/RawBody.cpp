#include "RawBody.h"

#include <vector>

namespace service {

// `req` is httplib's own non-const request, so the cast is sound.
std::string readRawBody(const httplib::Request& req, const httplib::ContentReader& reader) {
    auto& request = const_cast<httplib::Request&>(req);
    std::vector<std::string> types;
    for (auto [it, end] = request.headers.equal_range("Content-Type"); it != end; ++it) types.push_back(it->second);
    request.headers.erase("Content-Type");
    std::string body;
    reader([&body](const char* data, std::size_t length) {
        body.append(data, length);
        return true;
    });
    for (auto& type : types) request.headers.emplace("Content-Type", std::move(type));
    return body;
}

}  // namespace service
