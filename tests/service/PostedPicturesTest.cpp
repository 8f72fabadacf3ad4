// A picture posted with an item is served under a name that follows from nothing, which only the
// replies that may show the item carry: pictures are fetched without a token, so a private item's
// picture is found by no one but its owner, not by its item's id.
#include <gtest/gtest.h>

#include <string>

#include "LocalServiceFixture.h"
#include "Store.h"
#include "foundation/Json.h"
#include "ui/Image.h"

namespace servicetest {
namespace {

using PostedPictures = LocalServiceTest;

// The picture's name in a picture address of the service.
std::string nameIn(const std::string& address) { return address.substr(address.rfind('/') + 1); }

TEST_F(PostedPictures, APrivateItemsPictureIsReachedOnlyThroughItsOwnersReplies) {
    const struct {
        const char* kind;
        const char* targetKey;
        int width, height;
    } kinds[] = {{"icon", "target_icon_id", 144, 144}, {"wp", "target_wp_id", 640, 960}, {"st", "target_st_id", 160, 160}};
    auto store = openStore();
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.kind);
        const std::string prefix = std::string("/") + k.kind;
        const kit::Dict fields{{"name", "Mine"},
                              {"image", kit::Value(kit::Image::filled(k.width, k.height, 0x3B7DD8FF))},
                              {"is_gross", "0"},
                              {"is_open", "0"}};
        signIn(kAki);
        ASSERT_EQ(post(prefix + "/create", fields).json()["status"].intValue(), 1);
        ASSERT_EQ(post(prefix + "/create", fields).json()["status"].intValue(), 1);  // the same picture again
        const auto posted = store->query("SELECT id, image FROM items WHERE kind = ? ORDER BY id DESC LIMIT 2", {k.kind});
        ASSERT_EQ(posted.size(), 2u);
        EXPECT_NE(posted[0]["image"], posted[1]["image"]);
        const long long id = posted[0]["id"].integerValue();
        const kit::Dict target{{k.targetKey, std::to_string(id)}};

        const kit::Value own = post(prefix + "/detail", target).json();
        ASSERT_EQ(own["status"].intValue(), 1) << kit::json::write(own);
        const std::string address = own["result"]["image"].stringValue();
        const std::string name = nameIn(address);
        EXPECT_EQ(name.size(), std::string(k.kind).size() + std::string("_posted_.png").size() + 32) << name;
        const Answer served = get(address);
        EXPECT_EQ(served.httpStatus, 200);
        const auto image = kit::Image::imageWithData(served.body);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->width(), k.width);

        signIn(kBen);
        EXPECT_EQ(post(prefix + "/detail", target).json()["status"].intValue(), 0);
        const std::string byID = std::string(k.kind) + "_posted_" + std::to_string(id) + ".png";
        EXPECT_EQ(get("/img/" + byID).httpStatus, 404) << byID;
    }
}

}  // namespace
}  // namespace servicetest
