/*
 * Checks the JSON of the three top pages for icons, wallpapers and stamps. Each Shape lists key
 * and type pairs, and expectShape requires an object to have exactly those members. kPages pairs
 * each path with the key its attention lists use and the shape of its items. Only the icons page
 * carries four extra sections. Further tests check how contents_limit caps the lists and that
 * picture file names never repeat across pages.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "LocalServiceFixture.h"
#include "foundation/Json.h"

namespace servicetest {
namespace {

using Type = kit::Value::Type;
using Shape = std::vector<std::pair<std::string, Type>>;

// Item shapes differ by kind: icons carry is_gross, wallpapers add is_match, img_height and
// user_id, and stamps add user_id.
const Shape kIcon{{"id", Type::Integer}, {"name", Type::String}, {"image", Type::String}, {"is_gross", Type::Integer}};
const Shape kWallpaper{{"id", Type::Integer},       {"name", Type::String},       {"image", Type::String},
                       {"is_match", Type::Integer}, {"img_height", Type::Integer}, {"user_id", Type::Integer}};
const Shape kStamp{{"id", Type::Integer}, {"name", Type::String}, {"image", Type::String}, {"user_id", Type::Integer}};

class TopContents : public LocalServiceTest {
protected:
    // The object has exactly these members, of these types; every "image" is a picture of the service.
    void expectShape(const kit::Value& object, const Shape& shape) {
        ASSERT_TRUE(object.isDict()) << kit::json::write(object);
        // Equal counts plus every listed key having its type means no member is missing or extra.
        EXPECT_EQ(object.count(), shape.size()) << kit::json::write(object);
        for (const auto& [key, type] : shape) {
            EXPECT_EQ(object[key].type(), type) << key << " in " << kit::json::write(object);
            if (key == "image") {
                EXPECT_TRUE(object[key].stringValue().starts_with(server->baseURL() + "/img/"));
            }
        }
    }

    // expectList needs a non-empty array of at most atMost elements, each of the given shape.
    void expectList(const kit::Value& list, const Shape& shape, std::size_t atMost) {
        ASSERT_TRUE(list.isArray());
        EXPECT_GT(list.count(), 0u);
        EXPECT_LE(list.count(), atMost);
        for (const auto& element : *list.asArray()) expectShape(element, shape);
    }
};

struct Page {
    const char* path;
    const char* itemsKey;
    const Shape* item;
    // True only for the icons page, the one page with cpi, home_image, user and new_app_version.
    bool iconsPage;
};

const Page kPages[] = {
    {"/top/contents", "icons", &kIcon, true},
    {"/wp_top/contents", "wps", &kWallpaper, false},
    {"/st_top/contents", "sts", &kStamp, false},
};

TEST_F(TopContents, EveryPageHasEverySectionOfItsSchema) {
    for (const Page& page : kPages) {
        SCOPED_TRACE(page.path);
        // A limit of 10 matches the cap of 10 passed to expectList below.
        const kit::Value reply = post(page.path, {{"contents_limit", "10"}}).json();
        ASSERT_EQ(reply["status"], kit::Value(1)) << kit::json::write(reply);
        EXPECT_TRUE(reply["close_mode"].isInteger());
        const kit::Value& result = reply["result"];

        EXPECT_FALSE(result["information"].stringValue().empty());
        ASSERT_TRUE(result["special"].isArray());
        EXPECT_GT(result["special"].count(), 0u);
        for (const auto& banner : *result["special"].asArray()) {
            EXPECT_TRUE(banner["id"].isInteger());
            EXPECT_TRUE(banner["position"].isInteger());
            EXPECT_TRUE(banner["image"].stringValue().starts_with(server->baseURL() + "/img/"));
            EXPECT_TRUE(banner["url"].stringValue().starts_with("tavelin://"));
            // target_id must be present but may be null. The find check tells an explicit null
            // from a missing key.
            ASSERT_NE(banner.asDict()->find("target_id"), nullptr);
            EXPECT_TRUE(banner["target_id"].isInteger() || banner["target_id"].isNull());
        }
        expectList(result["new"], *page.item, 10);
        expectList(result["ranking"], *page.item, 10);
        // The newest list and the ranking must not come back as the same list.
        EXPECT_NE(result["new"], result["ranking"]);

        ASSERT_TRUE(result["attention"].isArray());
        EXPECT_GT(result["attention"].count(), 0u);
        for (const auto& entry : *result["attention"].asArray()) {
            EXPECT_TRUE(entry["attention"]["id"].isInteger());
            EXPECT_FALSE(entry["attention"]["title"].stringValue().empty());
            EXPECT_TRUE(entry["condition"].isDict());
            // Attention entries hold their items under the page's own key: icons, wps or sts.
            expectList(entry[page.itemsKey], *page.item, 10);
        }

        for (const char* key : {"cpi", "home_image", "user", "new_app_version"})
            EXPECT_EQ(result.asDict()->contains(key), page.iconsPage) << key;
        if (!page.iconsPage) continue;
        // The cpi list is checked against 100 rather than the limit of 10.
        expectList(result["cpi"], {{"target_id", Type::String}, {"image", Type::String}, {"target_name", Type::String},
                                   {"is_download", Type::Integer}, {"click_url", Type::String},
                                   {"asp_campaign_id", Type::String}},
                   100);
        expectList(result["home_image"],
                   {{"id", Type::Integer}, {"user_id", Type::Integer}, {"image", Type::String}}, 10);
        expectList(result["user"], {{"id", Type::Integer}, {"name", Type::String}, {"image", Type::String}}, 10);
        EXPECT_TRUE(result["new_app_version"].isString());
    }
}

TEST_F(TopContents, TheLimitCapsEveryItemList) {
    const struct {
        kit::Value limit;
        std::size_t expected;  // 0: refused
    } cases[] = {{"3", 3}, {"1", 1}, {kit::Value(), 10}, {"", 0}, {"0", 0}, {"junk", 0}, {"-4", 0}, {4, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.limit.stringValue());
        kit::Dict params;
        // A null limit means the parameter is left out, not sent empty.
        if (!c.limit.isNull()) params.set("contents_limit", c.limit);
        const kit::Value reply = post("/top/contents", params).json();
        EXPECT_EQ(reply["status"].intValue(), c.expected == 0 ? 0 : 1);
        if (c.expected == 0) continue;
        const kit::Value result = reply["result"];
        EXPECT_EQ(result["new"].count(), c.expected);
        EXPECT_EQ(result["ranking"].count(), c.expected);
        // Each icons list under attention holds no more than the limit.
        for (const auto& entry : *result["attention"].asArray()) EXPECT_LE(entry["icons"].count(), c.expected);
    }
}

// Picture caches keep a file per last path component, so no two pictures may share one.
TEST_F(TopContents, PictureNamesAreDistinctAcrossPagesAndItems) {
    std::set<std::string> names;
    std::size_t pictures = 0;
    for (const Page& page : kPages) {
        // Posted without parameters, so the default limit applies.
        const kit::Value result = post(page.path).json()["result"];
        for (const char* list : {"new", "special"}) {
            for (const auto& element : *result[list].asArray()) {
                const std::string address = element["image"].stringValue();
                // rfind gives the last '/', and +1 keeps what follows. With no '/', npos + 1 wraps
                // to 0 and the whole address is kept.
                names.insert(address.substr(address.rfind('/') + 1));
                ++pictures;
            }
        }
    }
    // More than 30 pictures ensures the distinctness check covers enough of them. Equal sizes mean
    // the set dropped no duplicate name.
    EXPECT_GT(pictures, 30u);
    EXPECT_EQ(names.size(), pictures);
}

}  // namespace
}  // namespace servicetest
