#pragma once
// The shared URL cache. Nothing is cached here (URL connections and web views never keep
// responses); the removals the screens ask for are counted so tests can see them.
#include "foundation/URLConnection.h"

namespace kit {

class URLCache {
public:
    static URLCache& sharedURLCache();

    void removeAllCachedResponses() { ++removeAllCount_; }
    void removeCachedResponseForRequest(const URLRequest&) { ++removeForRequestCount_; }

    int removeAllCachedResponsesCount() const { return removeAllCount_; }
    int removeCachedResponseForRequestCount() const { return removeForRequestCount_; }
    void reset() { removeAllCount_ = removeForRequestCount_ = 0; }

private:
    URLCache() = default;
    int removeAllCount_ = 0;
    int removeForRequestCount_ = 0;
};

}  // namespace kit
