/*
 * Fills an empty store with fixed rows and links the tables by the row ids that Store::execute
 * returns. Seeding runs in a set order: accounts, follows and home captures first, then the colour
 * and tag lists, then each of three kinds with its categories, items, tags, attention menus and
 * banners. Apps, notices and the other seeders follow. Every picture here is generated from one of
 * eight colours lightened by shade(), and every date is counted back in hours from kNewest, so
 * repeated seedings write the same rows.
 */
#include "SampleData.h"

#include <array>
#include <cstdint>
#include <ctime>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "Accounts.h"
#include "IndexSampleData.h"
#include "ListSampleData.h"
#include "NewsSampleData.h"
#include "IconSampleData.h"
#include "StampSampleData.h"
#include "CommunitySampleData.h"
#include "CommentSampleData.h"
#include "GridSampleData.h"
#include "MyListsSampleData.h"
#include "WallpaperSampleData.h"
#include "Pictures.h"
#include "PostingSampleData.h"
#include "ShortcutSampleData.h"
#include "UserListSampleData.h"
#include "UserPageSampleData.h"
#include "AppSearchSampleData.h"
#include "Store.h"

namespace service {
namespace {

constexpr std::time_t kNewest = 1'372'633'200;  // 2013-07-01 00:00 UTC: the newest sample date

struct Colour {
    const char* name;
    std::uint32_t rgb;
};

constexpr std::array<Colour, 8> kColours{{{"Red", 0xE0403A},
                                          {"Orange", 0xF08C2E},
                                          {"Yellow", 0xF2D03B},
                                          {"Green", 0x4CAF50},
                                          {"Blue", 0x3B7DD8},
                                          {"Purple", 0x8E5BC7},
                                          {"Pink", 0xEE7BB0},
                                          {"Black", 0x333333}}};

constexpr std::array kAdjectives{"Sunny", "Midnight", "Pastel", "Retro", "Calm",
                                 "Bright", "Soft", "Bold", "Tiny", "Neon"};
constexpr std::array kTags{"cute", "cool", "simple", "pastel", "retro", "night", "summer", "winter", "flower", "cat"};
constexpr std::array kSampleUsers{"demo", "aki", "ben", "chika", "dan", "emi"};
constexpr std::array kUserStatus{"standard", "standard", "beginner", "wait", "standard", "standard"};
// The digests of the sample passwords (each user's name followed by "1234"), derived once with a fixed salt in the
// stored form: seeding a new data folder need not run the deliberately slow derivation six times. With fewer
// rounds set (tests), the sample users get digests of those rounds instead, cheap to sign in with.
constexpr std::array kUserDigests{
    "pbkdf2-sha256$100000$f45725c0045d2ac93d8e11c5997b65ff$fa707a4eb9d0029efc51e516da78cade0f17137f4789d8d904d94633b1b481ae",
    "pbkdf2-sha256$100000$aebace4fd78d089ad2848fe84e5ef81d$bac6d765c7ac24fcde8a6c2fcc1a6e94d93aedae1fae693ab490c4d4125e9ad3",
    "pbkdf2-sha256$100000$75e888968931297e3e109b1a4538fd50$343fd3183c1eca50da79ab9b4a231023b7bff3b9b136581e6cbd81b2871b534c",
    "pbkdf2-sha256$100000$a8543f21cda714c03531c424169b2e2f$318863f8b254967503bc6ad8d1b94086c0cbe2ba4599ef34edeee3f1f483090e",
    "pbkdf2-sha256$100000$35a30eed552b614ffdcb39fe17a7dac2$a21bdfe96eddfd965c851fc14203484b5b63703790470e58dd7d1ac8f4027de3",
    "pbkdf2-sha256$100000$c1c9e680328cfd921234ad99efe897e6$8d179ad9e0615d76f70c3c624a362530d88eb6df476a414c2902123d937e0eda"};
static_assert(kUserDigests.size() == kSampleUsers.size());

// One sample family. kind is stored in each of its rows and count is its number of items. The two
// commands name the detail and category pages its banners open.
struct SampleKind {
    const char* kind;
    int count;
    std::array<const char*, 8> nouns;
    std::array<const char*, 4> categories;
    std::array<const char*, 2> attentions;
    const char* detailCommand;
    const char* categoryCommand;
};

const std::array<SampleKind, 3> kSampleKinds{{
    {"icon", 30, {"Phone", "Mail", "Camera", "Music", "Notes", "Clock", "Maps", "Chat"},
     {"Phone", "Mail", "Web", "Apps"}, {"Editors' picks", "Pastel colours"}, "icon_detail", "category"},
    {"wp", 24, {"Sky", "Forest", "Waves", "Stripes", "Dots", "City", "Garden", "Stars"},
     {"Nature", "Animals", "Patterns", "Simple"}, {"Starry nights", "Calm patterns"}, "wp_detail", "wp_category"},
    {"st", 24, {"Hello", "Thanks", "Smile", "Cat", "Heart", "Star", "Cheers", "Sorry"},
     {"Greetings", "Emotions", "Animals", "Seasons"}, {"Say thanks", "Seasonal greetings"}, "st_detail", "st_category"},
}};

// "YYYY-MM-DD HH:MM:SS", `hours` before the newest sample date.
std::string dateText(int hours) {
    // For example, hours 100 gives kNewest minus 360000 seconds. gmtime_r keeps the text in UTC
    // whatever the machine's time zone.
    const std::time_t when = kNewest - static_cast<std::time_t>(hours) * 3600;
    std::tm parts{};
    gmtime_r(&when, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts);
    return text;
}

// The colour `rgb` lightened by step (0 to 4), as opaque RGBA: items of one colour still differ.
std::uint32_t shade(std::uint32_t rgb, int step) {
    // Each channel moves step sixths of the way toward 255, so even step 4 stays short of white.
    // For example, a channel of 0x3B (59) at step 2 becomes 59 + 196 * 2 / 6 = 124 in integer
    // division. The channels are packed into the top three bytes, with alpha 0xFF in the lowest.
    auto mix = [step](std::uint32_t channel) {
        return channel + (255 - channel) * static_cast<std::uint32_t>(step) / 6;
    };
    return mix(rgb >> 16 & 0xFF) << 24 | mix(rgb >> 8 & 0xFF) << 16 | mix(rgb & 0xFF) << 8 | 0xFF;
}

std::string pictureName(const std::string& prefix, long long number) {
    return prefix + "_" + std::to_string(number) + ".png";
}

void seedAccounts(Store& store) {
    for (std::size_t i = 0; i < kSampleUsers.size(); ++i) {
        const std::string name = kSampleUsers[i];
        const std::string image = pictureName("user", static_cast<long long>(i + 1));
        // The colour index (i * 3) % 8 gives the six users Red, Green, Pink, Orange, Blue and
        // Black, all different.
        addGeneratedPicture(store, image, 114, 114, shade(kColours[(i * 3) % kColours.size()].rgb, 1));
        std::string display = name;
        // This capitalises an ASCII lower-case first letter, as every name in kSampleUsers has
        // one, so aki becomes Aki.
        display[0] = static_cast<char>(display[0] - 'a' + 'A');
        addAccount(store, {name + "@tavelin.test", name + "1234", display, kUserStatus[i], image,
                           dateText(2000 - 100 * static_cast<int>(i)),
                           passwordRounds() == kPasswordRounds ? kUserDigests[i] : ""});
    }
    // One linked account per network: the demo user on Twitter, aki on Facebook, ben on Tencent Weibo.
    linkSocialAccount(store, "twitter", "1001", 1);
    linkSocialAccount(store, "facebook", "2001", 2);
    linkSocialAccount(store, "tencent", "3001", 3);
    // Each pair is {user, followed user} by account ids 1 to 6 in kSampleUsers order. The follow
    // is dated user * 10 hours back.
    constexpr std::array<std::array<int, 2>, 11> kFollows{
        {{1, 2}, {1, 3}, {2, 1}, {2, 3}, {2, 4}, {3, 2}, {4, 2}, {4, 5}, {5, 2}, {6, 2}, {6, 1}}};
    for (const auto& [user, follows] : kFollows)
        store.execute("INSERT INTO follows (user_id, follow_id, created) VALUES (?, ?, ?)",
                      {user, follows, dateText(user * 10)});
    for (int user = 1; user <= static_cast<int>(kSampleUsers.size()); ++user) {
        // Each user gets user % 3 + 1 home captures, so users 1 to 6 get 2, 3, 1, 2, 3 and 1,
        // twelve in all.
        for (int n = 0; n <= user % 3; ++n) {
            // The row is inserted with a blank image first because its picture is named after the
            // row's own id, which exists only after the insert. The UPDATE below then fills the
            // name in.
            const auto id =
                store.execute("INSERT INTO home_images (user_id, image, position) VALUES (?, '', ?)", {user, n});
            const std::string image = pictureName("home", id);
            addGeneratedPicture(store, image, 320, 480, shade(kColours[(user + n) % kColours.size()].rgb, 2));
            store.execute("UPDATE home_images SET image = ? WHERE id = ?", {image, id});
        }
    }
}

struct Lists {
    std::vector<std::int64_t> colours;  // in the order of kColours
    std::vector<std::int64_t> tags;
};

Lists seedLists(Store& store) {
    Lists lists;
    // Ids are pushed in kColours and kTags order, so seedKind can index lists.colours with a
    // kColours index.
    for (std::size_t c = 0; c < kColours.size(); ++c)
        lists.colours.push_back(store.execute("INSERT INTO colors (name, rgb, position) VALUES (?, ?, ?)",
                                              {kColours[c].name, kColours[c].rgb, c}));
    for (const char* tag : kTags) lists.tags.push_back(store.execute("INSERT INTO tags (name) VALUES (?)", {tag}));
    return lists;
}

// The items of one kind, with their categories, tags, attention menus and banners.

// A list command of the kind's family: "category" → "color", "wp_category" → "wp_tag".
std::string listCommand(std::string categoryCommand, const std::string& list) {
    return categoryCommand.replace(categoryCommand.find("category"), 8, list);
}

void seedKind(Store& store, const SampleKind& kind, const Lists& lists) {
    std::array<std::int64_t, 4> categories{};
    for (std::size_t c = 0; c < categories.size(); ++c)
        categories[c] = store.execute("INSERT INTO categories (kind, name, position) VALUES (?, ?, ?)",
                                      {kind.kind, kind.categories[c], static_cast<long long>(c)});

    const std::string k = kind.kind;
    std::vector<std::int64_t> ids;
    for (int i = 0; i < kind.count; ++i) {
        const int colour = i % static_cast<int>(kColours.size());
        // The colour cycles every eight items, and the shade step rises once per full cycle. For
        // example, icon item 17 is Orange (17 % 8 = 1) at step 2. With 30 items, steps reach only
        // 3.
        const std::uint32_t rgba = shade(kColours[colour].rgb, i / static_cast<int>(kColours.size()) % 5);
        const std::string image = pictureName(k, i + 1);
        std::string fullImage;
        int height = 0;
        // Icons and stamps get one square picture and height 0. Wallpapers get a thumbnail of half
        // the height plus a 640-wide full picture. Every third wallpaper (i % 3 == 0) is 1136 high
        // and the rest are 960.
        if (k == "icon") {
            addGeneratedPicture(store, image, 114, 114, rgba);
        } else if (k == "st") {
            addGeneratedPicture(store, image, 240, 240, rgba);
        } else {
            height = i % 3 == 0 ? 1136 : 960;
            fullImage = k + "_" + std::to_string(i + 1) + "_full.jpg";
            addGeneratedPicture(store, image, 320, height / 2, rgba);
            addGeneratedPicture(store, fullImage, 640, height, rgba);
        }
        // The noun index moves one extra step every ten items, so names do not repeat with the
        // adjectives' period. For example, item 13 is Retro with noun (1 + 13) % 8 = 6, which is
        // Maps for icons.
        const std::string name = std::string(kAdjectives[i % kAdjectives.size()]) + " " +
                                 kind.nouns[(i / kAdjectives.size() + i) % kind.nouns.size()];
        // Owners cycle through users 1 to 6 and categories round-robin by i % 4. is_gross is set
        // only for icons 5, 16 and 27, and is_match marks the 1136-high wallpapers. downloads
        // spreads over 0 to 996, with item 1 getting 7919 % 997 = 940. Each item is dated 5 hours
        // further back than the one before.
        const auto id = store.execute(
            "INSERT INTO items (kind, user_id, name, image, full_image, category_id, color_id, is_gross, height,"
            " is_match, downloads, created) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {k, i % static_cast<int>(kSampleUsers.size()) + 1, name, image, fullImage, categories[i % categories.size()],
             lists.colours[colour], k == "icon" && i % 11 == 5, height, height == 1136, (i * 7919) % 997,
             dateText(i * 5 + 1)});
        ids.push_back(id);
        // Each item is tagged i % 10 and 3i % 10. The two coincide when i is a multiple of 5, so
        // item 5 names tag 5 twice.
        for (std::size_t tag : {i % lists.tags.size(), i * 3 % lists.tags.size()})
            store.execute("INSERT OR IGNORE INTO item_tags (item_id, tag_id) VALUES (?, ?)", {id, lists.tags[tag]});
    }

    for (int a = 0; a < static_cast<int>(kind.attentions.size()); ++a) {
        const auto attention = store.execute("INSERT INTO attentions (kind, title, position) VALUES (?, ?, ?)",
                                             {k, kind.attentions[a], a});
        // Attention menu a takes items a, a + 3, a + 6 and so on, at most eight. With 24
        // wallpapers, menu 0 holds items 0 to 21 and menu 1 holds items 1 to 22, stored by their
        // ids.
        for (int i = a, position = 0; i < kind.count && position < 8; i += 3, ++position)
            store.execute("INSERT INTO attention_items (attention_id, item_id, position) VALUES (?, ?, ?)",
                          {attention, ids[i], position});
    }

    // There are six banners per kind. Only the item and user banners carry a target id; the rest
    // get a default kit::Value.
    const struct {
        std::string url;
        kit::Value target;
    } banners[] = {
        {"tavelin://top/" + std::string(kind.detailCommand) + "?id=" + std::to_string(ids[0]), ids[0]},
        {"tavelin://top/user_detail?id=2", 2},
        {"tavelin://top/" + std::string(kind.categoryCommand) + "?id=" + std::to_string(categories[1]), kit::Value()},
        {"tavelin://top/" + listCommand(kind.categoryCommand, "color") + "?id=" + std::to_string(lists.colours[2]),
         kit::Value()},
        {"tavelin://top/" + listCommand(kind.categoryCommand, "tag") + "?id=" + std::to_string(lists.tags[0]),
         kit::Value()},
        {"tavelin://top/appli_list", kit::Value()},
    };
    // Positions start at 1. As with home captures, the row goes in first so that the banner's
    // picture can be named after its id.
    for (int b = 0; b < static_cast<int>(std::size(banners)); ++b) {
        const auto id =
            store.execute("INSERT INTO specials (kind, position, image, url, target_id) VALUES (?, ?, '', ?, ?)",
                          {k, b + 1, banners[b].url, banners[b].target});
        const std::string image = pictureName("banner", id);
        addGeneratedPicture(store, image, 240, 120, shade(kColours[(b * 3 + 1) % kColours.size()].rgb, 1));
        store.execute("UPDATE specials SET image = ? WHERE id = ?", {image, id});
    }
}

void seedAppsAndNotices(Store& store) {
    // One for each of the home row's ten slots.
    constexpr std::array kApps{"Tavelin Camera", "Puzzle Garden", "Night Radio", "Weather Cat", "Bird Song",
                               "Moon Clock",     "Pocket Diary",  "Star Runner", "Tea Timer",   "Colour Book"};
    for (int a = 0; a < static_cast<int>(kApps.size()); ++a) {
        // Store ids run from 100000001 to 100000010. is_download alternates starting at 0, and
        // position is the slot from 0 to 9.
        const std::string storeID = std::to_string(100000001 + a);
        const std::string image = pictureName("app", a + 1);
        // (a * 2 + 1) % 8 picks only the odd kColours entries, so the apps take Orange, Green,
        // Purple and Black in turn, unshaded at step 0.
        addGeneratedPicture(store, image, 114, 114, shade(kColours[(a * 2 + 1) % kColours.size()].rgb, 0));
        store.execute(
            "INSERT INTO apps (store_id, name, image, click_url, campaign_id, is_download, position)"
            " VALUES (?, ?, ?, ?, ?, ?, ?)",
            {storeID, kApps[a], image, "https://apps.tavelin.test/app/" + storeID, "campaign-" + std::to_string(a + 1),
             a % 2, a});
    }

    const std::pair<const char*, const char*> notices[] = {
        {"information_icon", "Welcome to Tavelin! New icons arrive every day."},
        {"information_wp", "Try the new starry wallpapers."},
        {"information_st", "Say thanks with a stamp."},
        {"new_app_version", "1.0"},
        {"close_mode", "0"},
    };
    for (const auto& [key, value] : notices)
        store.execute("INSERT INTO notices (key, value) VALUES (?, ?)", {key, value});
}

}  // namespace

void seedSampleData(Store& store) {
    store.transaction([&] {
        // The count is checked inside the transaction so that it and the seeding see the same
        // data. Any existing account makes the lambda return before writing anything.
        if (store.queryRow("SELECT COUNT(*) AS count FROM users")["count"].integerValue() > 0) return;
        seedAccounts(store);
        const Lists lists = seedLists(store);
        // Lists are seeded before the kinds because every item and banner refers to their ids.
        for (const SampleKind& kind : kSampleKinds) seedKind(store, kind, lists);
        seedListSamples(store);
        seedIndexSamples(store);
        seedAppsAndNotices(store);
        seedNews(store);
        seedIconDetails(store);
        seedWallpaperDetails(store);
        seedPostingSamples(store);
        seedStampDetails(store);
        seedShortcutSamples(store);
        seedComments(store);
        seedUserListSamples(store);
        seedCommunitySamples(store);
        seedAppSearchSamples(store);
        seedGridSamples(store);
        seedUserPageSamples(store);  // users of set ids, before those numbered in turn
        seedMyListsSamples(store);
    });
}

}  // namespace service
