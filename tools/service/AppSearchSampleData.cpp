/*
 * Fills the store with the sample apps of the shortcut set-up and builds the app-search page's
 * links from the same table. `seedAdApps` writes nine generated pictures and 45 rows for each of
 * the three ad types, which is 135 rows in all. `seedSearchApps` writes one picture and one row
 * for each entry of `kSearchApps`. `appSearchPageLinks` walks that same table and derives store
 * ids and picture names with the same helpers, so every link names an app that is seeded with
 * exactly that id and picture.
 */
#include "AppSearchSampleData.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <cstdint>

#include "Pictures.h"
#include "Store.h"
#include "foundation/URL.h"

namespace service {
namespace {

// Each of the three ad types gets this many rows, with positions 0 to 44.
constexpr int kAdAppsPerType = 45;
// Ad apps reuse these few pictures in turn through `adPicture`.
constexpr int kAdPictures = 9;
// Currencies cycle by row index. Since prices also cycle by `i % 5`, each currency always goes
// with one price. For example, i = 1 gives USD at 220.
constexpr std::array<const char*, 5> kCurrencies = {"JPY", "USD", "TWD", "KRW", "EUR"};

struct SearchApp {
    const char* name;
    const char* schemes;  // without ":", joined by ","
};

// The installed-app search's list. The device shell installs some of these (see its sample
// applications): Night Radio, Puzzle Garden (through its second scheme), Memo Pad, Sky Map.
constexpr SearchApp kSearchApps[] = {
    {"Night Radio", "nightradio"},
    {"Puzzle Garden", "mailto,puzzlegarden"},
    {"Weather Cat", "weathercat"},
    {"Memo Pad", "memopad,memo"},
    {"Sky Map", "skymap"},
    {"Call Book", "Tel,callbook"},
    {"Web Only", "http,https"},
    {"Train Times", "traintimes"},
    {"Recipe Box", "recipebox"},
    {"Photo Frame", "photoframe"},
    {"Step Counter", "stepcounter"},
    {"Word Quiz", "wordquiz"},
    {"Budget Book", "budgetbook"},
    {"Alarm Bird", "alarmbird"},
    {"Color Picker", "colorpicker"},
    {"Feed Reader", "feed,feedreader"},
    {"File Box", "FTP,filebox"},
    {"Piano Keys", "pianokeys"},
    {"Map Notes", "mapnotes"},
    {"Sleep Log", "sleeplog"},
    {"Tea Timer", "teatimer"},
    {"Star Chart", "starchart"},
    {"Lunch Vote", "lunchvote"},
    {"Chess Club", "chessclub"},
    {"Cloud Notes", "cloudnotes"},
    {"Bus Stop", "busstop"},
    {"Plant Diary", "plantdiary"},
    {"Quick Scan", "quickscan"},
    {"Movie Night", "movienight"},
    {"No Scheme", ""},
};

// The page gives each scheme as an address to open: "nightradio" as "nightradio://".
std::string linkSchemes(std::string_view schemes) {
    std::string out;
    for (std::size_t start = 0; start < schemes.size();) {
        const std::size_t comma = std::min(schemes.find(',', start), schemes.size());
        if (!out.empty()) out += ',';
        out += std::string(schemes.substr(start, comma - start)) + "://";
        start = comma + 1;
    }
    return out;
}

// Numbers wrap onto pictures 1 to 9. For example, row 10 uses "adapp_2.png" because 10 % 9 + 1 =
// 2.
std::string adPicture(int number) { return "adapp_" + std::to_string(number % kAdPictures + 1) + ".png"; }
std::string searchPicture(int number) { return "searchapp_" + std::to_string(number + 1) + ".png"; }
// Search apps get ids counted from 300000001. The ad types count 45 ids each from 200000001,
// 210000001 and 220000001, so the ranges never overlap.
std::string searchStoreID(int number) { return std::to_string(300000001 + number); }
std::string storeLink(const std::string& storeID) { return "https://itunes.apple.com/app/id" + storeID; }

void seedAdApps(Store& store) {
    for (int p = 0; p < kAdPictures; ++p)
        addGeneratedPicture(store, adPicture(p), 114, 114, 0x3366CCFFu + static_cast<std::uint32_t>(p) * 0x11220000u);
    const struct {
        const char* adType;
        int firstID;
        bool free;  // else priced; the recommended tab mixes both
    } types[] = {{"recommend", 200000001, false}, {"charge", 210000001, false}, {"free", 220000001, true}};
    for (const auto& type : types) {
        // Only the "recommend" tab mixes free and priced apps.
        const bool mixed = std::string(type.adType) == "recommend";
        for (int i = 0; i < kAdAppsPerType; ++i) {
            const std::string storeID = std::to_string(type.firstID + i);
            // In "recommend", every third row (i = 2, 5, 8 and so on) is free, which makes 15 of
            // 45. Every "charge" row is priced, and every "free" row is free.
            const bool free = type.free || (mixed && i % 3 == 2);
            // Priced apps cost 120 to 520 in steps of 100. For example, i = 3 gives 420.
            const std::string price = free ? "0" : std::to_string(120 + 100 * (i % 5));
            // Free rows still carry a currency. `position` is the index, which is the first key
            // the route sorts by.
            store.execute(
                "INSERT INTO ad_apps (ad_type, store_id, name, image, link, description, currency, price, position)"
                " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                {type.adType, storeID, std::string("App ") + type.adType + " " + std::to_string(i + 1),
                 adPicture(i), storeLink(storeID),
                 "A fine app to open from a shortcut icon. Number " + std::to_string(i + 1) + " of its list.",
                 kCurrencies[static_cast<std::size_t>(i) % kCurrencies.size()], price, i});
        }
    }
}

void seedSearchApps(Store& store) {
    // Positions follow the table's order, so the search list comes back in this order.
    for (int a = 0; a < static_cast<int>(std::size(kSearchApps)); ++a) {
        addGeneratedPicture(store, searchPicture(a), 114, 114, 0xCC6633FFu + static_cast<std::uint32_t>(a) * 0x00110000u);
        store.execute("INSERT INTO search_apps (store_id, name, image, schemes, position) VALUES (?, ?, ?, ?, ?)",
                      {searchStoreID(a), kSearchApps[a].name, searchPicture(a), kSearchApps[a].schemes, a});
    }
}

}  // namespace

void seedAppSearchSamples(Store& store) {
    seedAdApps(store);
    seedSearchApps(store);
}

std::vector<std::string> appSearchPageLinks(const std::string& baseURL, int iconID) {
    std::vector<std::string> links;
    for (int a = 0; a < static_cast<int>(std::size(kSearchApps)); ++a) {
        // An entry with no schemes, such as "No Scheme", is seeded but gets no link.
        if (*kSearchApps[a].schemes == '\0') continue;
        const std::string storeID = searchStoreID(a);
        // Free-text parts are percent-escaped. The store id is left as it is because it is all
        // digits.
        links.push_back("tavelin://tavelin/app?icon_id=" + std::to_string(iconID) +
                        "&schemes=" + kit::percentEscape(linkSchemes(kSearchApps[a].schemes)) +
                        "&app_img=" + kit::percentEscape(baseURL + std::string(kPicturePath) + searchPicture(a)) +
                        "&app_name=" + kit::percentEscape(kSearchApps[a].name) + "&store_id=" + storeID +
                        "&itunes_link=" + kit::percentEscape(storeLink(storeID)));
    }
    // The list link always comes last, after every app link.
    links.push_back("tavelin://tavelin/appli_list");
    return links;
}

}  // namespace service
