#pragma once
// Which routes only read the store, neither with their session nor with anything they make:
// those run beside each other, each on a reading connection of its own; every other path runs
// alone on the writing connection. Of these, the few whose cost is bounded and small (a look-up
// or two by key, whatever the store holds and the request asks) may be answered on their
// connection's own thread; any read whose cost grows with the store or the request is made on a
// worker, so that it never stalls the other connections of its thread.
#include <span>
#include <string_view>

namespace service {

struct ReadingRoute {
    std::string_view path;
    bool bounded = false;  // answerable on the connection's thread
};

// The routes that only read.
std::span<const ReadingRoute> readingRoutes();
bool onlyReads(std::string_view path);
// Whether `path` only reads at a bounded, small cost.
bool readsBoundedly(std::string_view path);

}  // namespace service
