/*
 * Raises the own page's reload flag and writes the defaults through.
 */
#include "core/MypageReload.h"

#include "foundation/UserDefaults.h"

void markMypageStale() {
    auto& defaults = kit::UserDefaults::standard();
    defaults.setBool(true, "isNeedMypageReload");
    defaults.synchronize();
}
