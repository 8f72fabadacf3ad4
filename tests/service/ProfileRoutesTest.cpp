// The signed-in user's profile routes of the local service: "/my/detail", "/homeimage/create",
// "/homeimage/delete" and the profile's part of "/user/modify".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LocalServiceFixture.h"
#include "SampleUsers.h"
#include "Store.h"
#include "ui/Image.h"

namespace servicetest {
namespace {

// Holds one store, opened in SetUp, for the whole test, so the helpers can read and write the rows
// that the routes use.
class ProfileRoutes : public LocalServiceTest {
protected:
    // A failed ASSERT_TRUE in SetUp stops the test before any test body can use a null db.
    void SetUp() override {
        LocalServiceTest::SetUp();
        db = openStore();
        ASSERT_TRUE(db);
    }
    service::Store& store() { return *db; }
    kit::Value reply(const std::string& path, const kit::Dict& params = {}) { return post(path, params).json(); }
    // The user's home_images ids in slot order by position; tests compare these lists before and
    // after a route.
    std::vector<long long> captures(long long user) {
        std::vector<long long> ids;
        for (const auto& row : store().query("SELECT id FROM home_images WHERE user_id = ? ORDER BY position", {user}))
            ids.push_back(row["id"].integerValue());
        return ids;
    }
    static kit::Value picture(int width, int height) { return kit::Value(kit::Image::filled(width, height, 0x3B7DD8FF)); }

    std::unique_ptr<service::Store> db;
};

// Each profile route answers a request without a user with status 0 and the same sign-in message,
// even when its parameters are well formed.
TEST_F(ProfileRoutes, EveryRouteRefusesAGuest) {
    const struct {
        const char* path;
        kit::Dict params;
    } cases[] = {{"/my/detail", {}},
                 {"/homeimage/create", {{"homeimage0", picture(640, 960)}}},
                 {"/homeimage/delete", {{"target_homeimage_id", "1"}}},
                 {"/user/modify", {{"gender_status", "1"}, {"url", ""}}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const kit::Value answer = reply(c.path, c.params);
        EXPECT_EQ(answer["status"].integerValue(), 0);
        EXPECT_EQ(answer["message"][0].stringValue(), "Please log in again.");
    }
}

// Replacing a capture drops the likes of the one it replaces; deleting a capture drops its likes
// and its row.
TEST_F(ProfileRoutes, ALikedCaptureIsReplacedOrDeletedWithItsLikes) {
    signIn(kAki);
    ASSERT_EQ(reply("/homeimage/create", {{"homeimage0", picture(640, 960)}})["status"].integerValue(), 1);
    const long long replaced = captures(kAki).front();
    // The like is written straight into the store, so the test controls which capture carries it.
    store().execute("INSERT INTO home_image_likes (user_id, home_image_id) VALUES (?, ?)", {kBen, replaced});
    // A second create into slot 0 gives that slot a new capture, and kBen's like on the old
    // capture must be gone.
    EXPECT_EQ(reply("/homeimage/create", {{"homeimage0", picture(640, 960)}})["status"].integerValue(), 1);
    EXPECT_TRUE(store().query("SELECT 1 FROM home_image_likes WHERE home_image_id = ?", {replaced}).empty());

    const long long liked = captures(kAki).front();
    store().execute("INSERT INTO home_image_likes (user_id, home_image_id) VALUES (?, ?)", {kBen, liked});
    EXPECT_EQ(reply("/homeimage/delete", {{"target_homeimage_id", std::to_string(liked)}})["status"].integerValue(), 1);
    EXPECT_TRUE(store().query("SELECT 1 FROM home_image_likes WHERE home_image_id = ?", {liked}).empty());
    EXPECT_TRUE(store().query("SELECT 1 FROM home_images WHERE id = ?", {liked}).empty());
}

// kAki starts with three captures in the sample data; writing slot 1 replaces only the middle one
// and leaves the other two ids as they were.
TEST_F(ProfileRoutes, ACaptureTakesItsSlotWithAThumbnailAndItsHeight) {
    signIn(kAki);
    const auto before = captures(kAki);
    ASSERT_EQ(before.size(), 3u);
    const kit::Value created = reply("/homeimage/create", {{"homeimage1", picture(640, 1136)}});
    ASSERT_EQ(created["status"].integerValue(), 1);
    const auto after = captures(kAki);
    ASSERT_EQ(after.size(), 3u);
    EXPECT_EQ(after[0], before[0]);
    EXPECT_NE(after[1], before[1]);
    EXPECT_EQ(after[2], before[2]);

    const kit::Value detail = reply("/my/detail");
    ASSERT_EQ(detail["status"].integerValue(), 1);
    const kit::Value& entry = detail["result"]["homeimages"][1];
    EXPECT_EQ(entry["id"].integerValue(), after[1]);
    // The tall picture's height of 1136 is reported as img_height.
    EXPECT_EQ(entry["img_height"].integerValue(), 1136);
    const std::string thumbnail = entry["thumbnail"].stringValue();
    // The thumbnail's name is the last part of its address; its stored size keeps the picture's
    // proportion at width 160: 1136 × 160 / 640 = 284.
    const kit::Dict stored = store().queryRow("SELECT width, height FROM pictures WHERE name = ?",
                                              {thumbnail.substr(thumbnail.rfind('/') + 1)});
    EXPECT_EQ(stored["width"].integerValue(), 160);
    EXPECT_EQ(stored["height"].integerValue(), 284);

    // Deleting slot 0 closes the gap, so the other two move up; a create for slot 2 then brings
    // the list back to three.
    ASSERT_EQ(reply("/homeimage/delete", {{"target_homeimage_id", std::to_string(after[0])}})["status"].integerValue(), 1);
    EXPECT_EQ(captures(kAki), (std::vector<long long>{after[1], after[2]}));
    const kit::Value appended = reply("/homeimage/create", {{"homeimage2", picture(640, 960)}});
    ASSERT_EQ(appended["status"].integerValue(), 1);
    EXPECT_EQ(appended["result"]["homeimages"].count(), 3u);
}

TEST_F(ProfileRoutes, BadCapturesAndOthersCapturesAreRefused) {
    signIn(kDemo);
    // kDemo makes these requests, so kAki's first capture stands for another user's capture.
    const long long others = captures(kAki).front();
    const struct {
        const char* name;
        const char* path;
        kit::Dict params;
    } cases[] = {{"no part", "/homeimage/create", {}},
                 {"a picture of another width", "/homeimage/create", {{"homeimage0", picture(320, 480)}}},
                 {"a picture taller than the tall screen", "/homeimage/create", {{"homeimage0", picture(640, 1200)}}},
                 {"another user's capture", "/homeimage/delete", {{"target_homeimage_id", std::to_string(others)}}}};
    // Taken before the refusals, so the check afterwards shows that no refused request changed
    // kDemo's slots.
    const auto mine = captures(kDemo);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(reply(c.path, c.params)["status"].integerValue(), 0);
    }
    EXPECT_EQ(captures(kDemo), mine);
    EXPECT_EQ(captures(kAki).front(), others);
}

// url is sent each time because a request without it is refused with "The URL is missing."; the
// other fields change only when they are sent.
TEST_F(ProfileRoutes, TheProfileChangesOnlyTheFieldsSent) {
    signIn(kDemo);
    ASSERT_EQ(reply("/user/modify", {{"gender_status", "2"}, {"country", "JP"}, {"name", "Dee"}, {"description", "Hi"},
                                     {"url", "https://example.test/"}, {"image", picture(114, 114)}})["status"]
                  .integerValue(),
              1);
    kit::Value detail = reply("/my/detail")["result"];
    EXPECT_EQ(detail["name"].stringValue(), "Dee");
    EXPECT_EQ(detail["gender_status"].integerValue(), 2);
    EXPECT_EQ(detail["country"].stringValue(), "JP");
    EXPECT_EQ(detail["description"].stringValue(), "Hi");
    EXPECT_EQ(detail["url"].stringValue(), "https://example.test/");
    // A newly set profile picture is served under a user_icon_ name.
    EXPECT_NE(detail["image"].stringValue().find("/img/user_icon_"), std::string::npos);

    // An empty url clears it and image_delete removes the picture, while the name, country and
    // description, which are not sent, stay.
    ASSERT_EQ(reply("/user/modify", {{"gender_status", "0"}, {"url", ""}, {"image_delete", "1"}})["status"].integerValue(), 1);
    detail = reply("/my/detail")["result"];
    EXPECT_EQ(detail["name"].stringValue(), "Dee");
    EXPECT_EQ(detail["country"].stringValue(), "JP");
    EXPECT_EQ(detail["description"].stringValue(), "Hi");
    EXPECT_EQ(detail["url"].stringValue(), "");
    EXPECT_EQ(detail["image"].stringValue(), "");

    const struct {
        const char* name;
        kit::Dict params;
        const char* message;
    } refusals[] = {{"a blank name", {{"gender_status", "1"}, {"url", ""}, {"name", "  "}}, "Please enter your user name."},
                    {"an unknown country", {{"gender_status", "1"}, {"url", ""}, {"country", "jp"}},
                     "Please indicate your country of residence."}};
    // A name of only spaces counts as blank, and the country code is case-sensitive: "jp" is
    // refused although "JP" was accepted.
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.name);
        const kit::Value answer = reply("/user/modify", r.params);
        EXPECT_EQ(answer["status"].integerValue(), 0);
        EXPECT_EQ(answer["message"][0].stringValue(), r.message);
    }
    // Both refused requests sent gender_status 1, yet it is still 0, so a refused request writes
    // none of its fields.
    EXPECT_EQ(reply("/my/detail")["result"]["gender_status"].integerValue(), 0);
}

// A profile picture goes, its address and its row, once another takes its place, once it is removed
// and with its account; one that another user shows too stays for them.
TEST_F(ProfileRoutes, AProfilePictureGoesWhenReplacedRemovedOrWithdrawn) {
    // kBen starts with a sample picture that more than one user shows; it must survive every
    // change kBen makes.
    const std::string sample = store().queryRow("SELECT image FROM users WHERE id = ?", {kBen})["image"].stringValue();
    ASSERT_GT(store().queryRow("SELECT COUNT(*) AS n FROM users WHERE image = ?", {sample})["n"].integerValue(), 1);
    const kit::Dict profile{{"gender_status", "0"}, {"url", ""}};
    const auto with = [&](const char* key, kit::Value value) {
        kit::Dict params = profile;
        params.set(key, std::move(value));
        return params;
    };
    const struct {
        const char* step;
        const char* path;
        kit::Dict params;
    } steps[] = {
        {"first set", "/user/modify", with("image", picture(114, 114))},
        {"replaced", "/user/modify", with("image", picture(100, 100))},
        {"removed", "/user/modify", with("image_delete", "1")},
        {"set again", "/user/modify", with("image", picture(90, 90))},
        {"withdrawn", "/entry/draw", {}},
    };
    // After each step, every picture kBen showed earlier must be unserved and gone from the
    // pictures table.
    signIn(kBen);
    std::vector<std::string> shown;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.step);
        ASSERT_EQ(reply(step.path, step.params)["status"].integerValue(), 1);
        for (const std::string& earlier : shown) {
            EXPECT_EQ(get("/img/" + earlier).httpStatus, 404) << earlier;
            EXPECT_TRUE(store().query("SELECT 1 FROM pictures WHERE name = ?", {earlier}).empty()) << earlier;
        }
        const std::string now = store().queryRow("SELECT image FROM users WHERE id = ?", {kBen})["image"].stringValue();
        // After the removal and the withdrawal kBen shows no picture, so only three of the five
        // steps add a name.
        if (now.empty()) continue;
        EXPECT_EQ(get("/img/" + now).httpStatus, 200);
        shown.push_back(now);
    }
    EXPECT_EQ(shown.size(), 3u);
    // The shared sample picture is still served, because other users still show it.
    EXPECT_EQ(get("/img/" + sample).httpStatus, 200);
}

// Profile pictures a version before kept once replaced or removed go at start; the one shown stays.
TEST_F(ProfileRoutes, ProfilePicturesLeftByAnEarlierVersionGoAtStart) {
    signIn(kBen);
    ASSERT_EQ(reply("/user/modify", {{"gender_status", "0"}, {"url", ""}, {"image", picture(114, 114)}})["status"]
                  .integerValue(),
              1);
    const std::string shown = store().queryRow("SELECT image FROM users WHERE id = ?", {kBen})["image"].stringValue();
    // A leftover is made by copying the shown picture's row under an old-style name that no user
    // shows.
    const std::string left = "user_icon_" + std::to_string(kBen) + "_1.png";
    store().execute("INSERT INTO pictures (name, width, height, color, data)"
                    " SELECT ?, width, height, color, data FROM pictures WHERE name = ?",
                    {left, shown});
    ASSERT_EQ(get("/img/" + left).httpStatus, 200);
    // The restart removes the leftover row, while the picture that is shown stays.
    restart();
    EXPECT_EQ(get("/img/" + left).httpStatus, 404);
    EXPECT_TRUE(store().query("SELECT 1 FROM pictures WHERE name = ?", {left}).empty());
    EXPECT_EQ(get("/img/" + shown).httpStatus, 200);
}

// A refused parameter is named as a person names it, and a length counts characters, not bytes.
TEST_F(ProfileRoutes, RefusalsNameTheFieldAndCountCharacters) {
    signIn(kDemo);
    std::string japanese;
    for (int i = 0; i < 64; ++i) japanese += "名";  // 192 bytes
    const struct {
        const char* name;
        kit::Dict params;
        const char* message;  // "" when taken
    } cases[] = {
        {"64 characters of three bytes", {{"gender_status", "1"}, {"url", ""}, {"name", japanese}}, ""},
        {"65 characters", {{"gender_status", "1"}, {"url", ""}, {"name", japanese + "x"}},
         "The name can be at most 64 characters."},
        {"no number", {{"gender_status", "one"}, {"url", ""}}, "The gender status must be a number written in digits."},
        {"a missing one", {{"gender_status", "1"}}, "The URL is missing."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const kit::Value answer = reply("/user/modify", c.params);
        // An empty message means the request is accepted with status 1 and no message; otherwise
        // it must be status 0 with exactly that message.
        EXPECT_EQ(answer["status"].integerValue(), *c.message ? 0 : 1);
        EXPECT_EQ(answer["message"][0].stringValue(), c.message);
    }
}

}  // namespace
}  // namespace servicetest
