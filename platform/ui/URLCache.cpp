/*
 * Gives the one process-wide cache, built on first use.
 */
#include "ui/URLCache.h"

namespace kit {

URLCache& URLCache::sharedURLCache() {
    static URLCache cache;
    return cache;
}

}  // namespace kit
