#pragma once
// Which routes only read the store, neither with their session nor with anything they make:
// those run beside each other, each on a reading connection of its own; every other path runs
// alone on the writing connection. Of these, the ones whose cost is small (a look-up by key, a
// count or a page of one user's or one item's) are tried on their connection's own thread, within
// a bound of work (Options::stepsOnConnectionThread) past which a worker makes them; any read whose
// cost grows with the store (lists and searches across it) is made on a worker, so that it never
// stalls the other connections of its thread.
#include <span>
#include <string_view>

namespace service {

struct ReadingRoute {
    std::string_view path;
    bool bounded = false;  // tried on the connection's thread, within the bound of work
};

// The routes that only read.
std::span<const ReadingRoute> readingRoutes();
bool onlyReads(std::string_view path);
// Whether `path` only reads, at a small cost tried within the bound of work.
bool readsBoundedly(std::string_view path);

}  // namespace service
