/*
 * Builds the dictionary of first-run values that the application registers in the user defaults.
 */
#include "core/RegisteredDefaults.h"

#include "foundation/Date.h"

kit::Dict registeredDefaults() {
    // One epoch value is shared by the four "LastUPDATE" entries.
    const kit::Date epoch(0);
    // Flags start as "NO" except isInitializedDB and receive_mail, which start as "YES"; the
    // account ids and token start as empty texts, and the download counters and loadRepDic's
    // nested hit and load counts start as the text "0".
    return kit::Dict{
        {"isInitializedDB", "YES"},
        {"loadRepDic", kit::Dict{{"hit", "0"}, {"load", "0"}}},
        {"FirstNavigationRead", "NO"},
        {"FirstTopRead", "NO"},
        {"FirstMypageRead", "NO"},
        {"FirstLinkIconRead", "NO"},
        {"FirstUserPageRead", "NO"},
        {"FirstAboutIconRead", "NO"},
        {"FirstAboutWPRead", "NO"},
        {"FirstAboutSTRead", "NO"},
        {"FirstSettingRead", "NO"},
        {"FirstLinkIconCheckRead", "NO"},
        {"FirstUserIconCheckRead", "NO"},
        {"FirstPostIconPageRead", "NO"},
        {"FirstRegistPageRead", "NO"},
        {"Login_Status", "NO"},
        {"User_ID", "0"},
        {"twitter_account_id", ""},
        {"facebook_account_id", ""},
        {"facebook_token", ""},
        {"isAnnounceFollow", "NO"},
        {"TV_DEFAULTS_PUSH_TOKEN", "NO"},
        {"pushed_like_button", "NO"},
        {"get_comment", "NO"},
        {"receive_mail", "YES"},
        {"URLSchemeLastUPDATE", epoch},
        {"CategoryListLastUPDATE", epoch},
        {"ColorListLastUPDATE", epoch},
        {"TagListLastUPDATE", epoch},
        {"ICON_DL_COUNT", "0"},
        {"WP_DL_COUNT", "0"},
        {"STAMP_DL_COUNT", "0"},
    };
}
