#pragma once
// Marks every screen's first-visit guide read, for tests of what lies under the guides.
#include "foundation/UserDefaults.h"

namespace support {

inline void markGuidesRead() {
    for (const char* key : {"FirstTopRead", "FirstMypageRead", "FirstLinkIconRead", "FirstUserPageRead",
                            "FirstAboutIconRead", "FirstAboutWPRead", "FirstAboutSTRead", "FirstSettingRead",
                            "FirstLinkIconCheckRead", "FirstUserIconCheckRead"})
        kit::UserDefaults::standard().setBool(true, key);
}

}  // namespace support
