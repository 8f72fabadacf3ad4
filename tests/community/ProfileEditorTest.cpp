// The profile editor against the local service: filling, the slot rule, the checks of "Done", the
// fields "/user/modify" carries, the introduction's limits, captures uploaded and deleted, their
// thumbnails arriving late, Reload, and a fetch left unanswered while the editor was away.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

#include "SampleUsers.h"
#include "TestServer.h"
#include "UserListScreenFixture.h"
#include "account/SettingDetailViewController.h"
#include "community/MyPageEditViewController.h"
#include "core/LocaleHelpers.h"
#include "core/Localized.h"
#include "core/UVUser.h"
#include "core/ui/ActivityView.h"
#include "core/ui/IconButton.h"
#include "driver/Dialogs.h"
#include "driver/Find.h"
#include "driver/FrontScreen.h"
#include "driver/Touch.h"
#include "driver/Typing.h"
#include "driver/Waiting.h"
#include "foundation/Device.h"
#include "foundation/URLConnection.h"
#include "foundation/UserDefaults.h"
#include "ui/ActionSheet.h"
#include "ui/BarButtonItem.h"
#include "ui/Image.h"
#include "ui/ImagePickerController.h"
#include "ui/Label.h"
#include "ui/NavigationItem.h"
#include "ui/TabBar.h"
#include "ui/TabBarController.h"

namespace userlisttest {
namespace {

// Names passed to listen in SetUp; sent(name) then gives the parameter dictionaries recorded under
// that name, so tests count requests by comparing sizes before and after an action.
constexpr const char* kUpdate = "updateDidReceivesData";
constexpr const char* kUpload = "HomeImageUpdateDidReceivesData";
constexpr const char* kDelete = "HomeImageDeleteDidReceivesData";
constexpr const char* kFetch = "uVConnectionDidReceivesData";
constexpr int kJapanRow = 0;

class ProfileEditor : public UserListScreenTest {
protected:
    // Listens for the four names before any test acts, and sets the device model; with "iPhone4,1"
    // an uploaded capture is 960 high, as the upload test's first case shows.
    void SetUp() override {
        UserListScreenTest::SetUp();
        for (const char* name : {kUpdate, kUpload, kDelete, kFetch}) listen(name);
        kit::Device::current().machine = "iPhone4,1";
    }

    // Logs the user in before the editor is made and shown, so the form is filled with that user's
    // data.
    std::shared_ptr<MyPageEditViewController> open(int user) {
        logIn(user);
        auto editor = MyPageEditViewController::create();
        show(editor);
        return editor;
    }
    // INSERT OR REPLACE lets a case loop rewrite the same user's row each round; description and
    // url default to empty strings.
    void setProfile(int user, int gender, const char* country, const char* description = "", const char* url = "") {
        store->execute("INSERT OR REPLACE INTO profiles (user_id, gender_status, country, description, url)"
                       " VALUES (?, ?, ?, ?, ?)",
                       {user, gender, country, description, url});
    }
    // Ordered by position, so index n matches slot n of the editor.
    std::vector<long long> storedCaptures(int user) {
        std::vector<long long> ids;
        for (const auto& row : store->query("SELECT id FROM home_images WHERE user_id = ? ORDER BY position", {user}))
            ids.push_back(row["id"].integerValue());
        return ids;
    }
    // Settles after each tap, so the next check sees what the tap caused.
    static void tap(const std::shared_ptr<kit::View>& view) {
        ASSERT_TRUE(kit::driver::tap(kit::driver::Element(view)));
        settle();
    }
    // A button low on the form, reached by scrolling to the form's end first.
    static void tapLow(const std::shared_ptr<kit::View>& view) {
        ASSERT_TRUE(kit::driver::scroll(1000));
        tap(view);
    }
    // Returns the first row whose code matches; a row with no code also ends the search, because
    // value_or then yields the code itself.
    static int countryRow(const std::string& code) {
        for (int row = 0;; ++row)
            if (getCountryCodeAtIndex(row).value_or(code) == code) return row;
    }
    static void done() {
        ASSERT_TRUE(kit::driver::tap(kit::driver::byText(localized("Done"))));
        settle();
    }
    // Presses an alert or action-sheet button by its localized title, as both "Yes" and "Choose
    // from library" are pressed here.
    static void answer(const char* button) {
        ASSERT_TRUE(kit::driver::pressAlertButton(localized(button)));
        settle();
    }
    // A capture picked from the library for a slot, by default the first empty one.
    static void pickCapture(MyPageEditViewController& editor, std::uint32_t colour = 0x3B7DD8FF, int slot = -1) {
        tapLow(editor.slotButtons()[slot < 0 ? editor.slots().firstEmpty() : slot]);
        answer("Choose from library");
        ASSERT_TRUE(kit::driver::pickImage(kit::Image::filled(300, 500, colour)));
        settle();
    }
    // Keys come in the dictionary's own iteration order, which the expected key lists in the tests
    // are compared against directly.
    static std::vector<std::string> keysOf(const kit::Dict& params) {
        std::vector<std::string> keys;
        for (const auto& [key, value] : params) keys.push_back(key);
        return keys;
    }
    // Each stored capture's id, picture name and picture bytes, by position.
    struct StoredCapture {
        long long id;
        std::string image, bytes;
    };
    std::vector<StoredCapture> storedPictures(int user) {
        std::vector<StoredCapture> captures;
        for (const auto& row : store->query("SELECT h.id, h.image, p.data FROM home_images h"
                                            " LEFT JOIN pictures p ON p.name = h.image WHERE h.user_id = ? ORDER BY h.position",
                                            {user}))
            captures.push_back({row["id"].integerValue(), row["image"].stringValue(),
                                row["data"].asData() ? kit::stringFromData(*row["data"].asData()) : ""});
        return captures;
    }
    // The capture's thumbnail, and the picture it falls back on, are gone from the service.
    void withoutThumbnail(long long capture) {
        store->execute("UPDATE home_images SET image = 'gone.png' WHERE id = ?", {capture});
        store->execute("DELETE FROM pictures WHERE name = ?", {"capture_" + std::to_string(capture) + "_thumb.png"});
    }
    // Tests lower this flag just before acting, so a true value afterwards was raised by that
    // action.
    static bool reloadFlag() { return kit::UserDefaults::standard().boolForKey("isNeedMypageReload"); }
    static void lowerReloadFlag() { kit::UserDefaults::standard().setBool(false, "isNeedMypageReload"); }
};

// Each case checks the form against the stored profile. Case three's gender 7 has no label, and
// its country "0" shows "Others".
TEST_F(ProfileEditor, TheFormShowsTheStoredProfileAndTheSlotRule) {
    const struct {
        const char* name;
        int user;
        int gender;
        const char* country;
        const char* genderLabel;
        const char* countryLabel;
        int captures;
    } cases[] = {{"two captures", kDemo, 2, "JP", "Female", "Japan", 2},
                 {"three captures, unknown country", kAki, 1, "ZZ", "Male", "", 3},
                 {"gender outside the list", kBen, 7, "0", "", "Others", 1}};
    // Each round pops the editor and settles at its end, so the next open pushes a fresh one.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setProfile(c.user, c.gender, c.country, "Hello", "https://example.test/");
        auto editor = open(c.user);
        EXPECT_EQ(editor->title(), localized("Change"));
        EXPECT_FALSE(editor->nameField()->text().empty());
        EXPECT_EQ(editor->genderLabel()->text(), c.genderLabel);
        EXPECT_EQ(editor->countryLabel()->text(), c.countryLabel);
        EXPECT_EQ(editor->introductionView()->text(), "Hello");
        EXPECT_EQ(editor->websiteField()->text(), "https://example.test/");
        EXPECT_TRUE(editor->isSetUserIcon());
        EXPECT_FALSE(editor->iconDeleteButton()->isHidden());
        ASSERT_EQ(editor->slots().count(), c.captures);
        const auto stored = storedCaptures(c.user);
        // The slot rule: a filled slot shows its delete button and carries its capture's id as
        // tag; only the first empty slot is enabled. With two captures, slots 0 and 1 show delete,
        // slot 2 is enabled, and tags are stored[0], stored[1], 0.
        for (int slot = 0; slot < CaptureSlots::kCount; ++slot) {
            SCOPED_TRACE(slot);
            EXPECT_EQ(editor->slotDeleteButtons()[slot]->isHidden(), slot >= c.captures);
            EXPECT_EQ(editor->slotButtons()[slot]->isEnabled(), slot == c.captures);
            EXPECT_EQ(editor->slotButtons()[slot]->tag(), slot < c.captures ? stored[slot] : 0);
        }
        EXPECT_TRUE(editor->activityView()->isHidden());
        navigation()->popViewController(false);
        settle();
    }
}

// The form scrolls within the space between the bars: at its end its lowest controls sit above
// the tab bar and take a tap.
TEST_F(ProfileEditor, TheLowestControlsScrollAboveTheTabBar) {
    // The tab bar's top in window coordinates is the line that no control may reach below once the
    // form is scrolled to its end.
    auto editor = open(kAki);
    auto tabs = editor->tabBarController();
    ASSERT_TRUE(tabs);
    ASSERT_FALSE(tabs->tabBar()->isHidden());
    const double tabBarTop = tabs->tabBar()->convertRectToWindow(tabs->tabBar()->bounds()).y();
    ASSERT_TRUE(kit::driver::scroll(1000));
    auto howTo = kit::driver::findView<kit::Button>(kit::driver::byText(localized("How to take a capture")));
    ASSERT_TRUE(howTo);
    const std::vector<std::shared_ptr<kit::View>> lowest = {howTo, editor->slotDeleteButtons()[0],
                                                            editor->slotDeleteButtons()[1], editor->slotDeleteButtons()[2]};
    for (const auto& control : lowest) {
        const kit::Rect frame = control->convertRectToWindow(control->bounds());
        EXPECT_LE(frame.y() + frame.height(), tabBarTop);
    }
    tap(howTo);
    // Tapping the how-to button pushes the settings detail screen, which is then in front.
    EXPECT_TRUE(std::dynamic_pointer_cast<SettingDetailViewController>(front()));
}

// Gender 9 and country "ZZ" give the form neither a gender nor a country, so after the name is
// cleared each Done meets one more check.
TEST_F(ProfileEditor, DoneChecksNameGenderAndCountryInOrderAndSendsNothing) {
    setProfile(kDemo, 9, "ZZ");
    auto editor = open(kDemo);
    ASSERT_TRUE(kit::driver::clear(kit::driver::Element(editor->nameField())));
    // The order matters: each mend clears the error just shown, so the next Done reports the next
    // field. The last step mends nothing.
    const struct {
        const char* message;
        std::function<void()> mend;
    } steps[] = {{"Please enter your user name.", [&] { ASSERT_TRUE(kit::driver::type(kit::driver::Element(editor->nameField()), "Demo")); }},
                 {"Please indicate your gender.", [&] { tap(editor->genderButton()); tap(editor->genderPicker()->panel()->subviews()[0]); }},
                 {"Please indicate your country of residence.", [] {}}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.message);
        done();
        EXPECT_EQ(alertTitle(), localized("Error"));
        EXPECT_EQ(alertMessage(), localized(step.message));
        dismissAlerts();
        step.mend();
    }
    // No "/user/modify" reply was ever recorded, so no check let the form through.
    EXPECT_TRUE(sent(kUpdate).empty());
    EXPECT_EQ(editor->genderLabel()->text(), "Secret");
}

// The country panel's parked y is kept to prove it returns there after being lowered.
TEST_F(ProfileEditor, APickerRisesByItsHeightAndTheTabBarAndOpensAtTheFirstRow) {
    setProfile(kDemo, 2, "JP");
    auto editor = open(kDemo);
    const auto& panel = editor->countryPicker()->panel();
    const double parked = panel->frame().y();
    tap(editor->countryButton());
    // Whole on the screen, just above the tab bar.
    EXPECT_EQ(panel->convertRectToWindow(panel->bounds()).maxY(), 568 - 49);
    EXPECT_FALSE(editor->genderButton()->isEnabled());
    // Spinning to row 5 and closing must not carry over: reopening starts at row 0.
    ASSERT_TRUE(kit::driver::spinPicker(kit::driver::Element(editor->countryPicker()->picker()), 5));
    tap(panel->subviews()[0]);
    EXPECT_EQ(panel->frame().y(), parked);
    EXPECT_TRUE(editor->genderButton()->isEnabled());
    tap(editor->countryButton());
    EXPECT_EQ(editor->countryPicker()->selectedRow(), 0);
    // Editing a text lowers it without taking its row; the form scrolls the field above the picker first.
    ASSERT_TRUE(kit::driver::bringWithinReach(kit::driver::Element(editor->websiteField())));
    ASSERT_TRUE(kit::driver::type(kit::driver::Element(editor->websiteField()), "x"));
    settle();
    EXPECT_EQ(panel->frame().y(), parked);
    EXPECT_TRUE(editor->countryButton()->isEnabled());
}

// The raised picker hides the form under it from a finger; the form scrolls its last buttons above it.
TEST_F(ProfileEditor, TheFormScrollsItsLastButtonsAboveARaisedPicker) {
    // With the gender picker raised, the Clear button lies under its panel: the tap fails and the
    // panel is the only view covering it.
    auto editor = open(kDemo);
    tap(editor->genderButton());
    const auto clear = kit::driver::find(kit::driver::byText(localized("Clear")));
    ASSERT_TRUE(clear);
    EXPECT_FALSE(kit::driver::tap(clear));
    EXPECT_EQ(kit::driver::FrontScreen::current().coversOver(*clear.view),
              std::vector<std::shared_ptr<kit::View>>{editor->genderPicker()->panel()});
    ASSERT_TRUE(kit::driver::scroll(1000));
    const auto last = kit::driver::find(kit::driver::byText(localized("How to take a capture")));
    ASSERT_TRUE(last);
    EXPECT_TRUE(kit::driver::bringWithinReach(last));
    tap(editor->genderPicker()->panel()->subviews()[0]);
    // Lowered, the form scrolls no further than its own end.
    EXPECT_EQ(editor->scrollView()->contentInset().bottom, 0);
}

// What "/user/modify" carries for each change, and what the service then holds.
TEST_F(ProfileEditor, TheUpdateCarriesTheChangedFieldsAndPopsWithTheOwnPageStale) {
    // Each case names the keys the update must carry: gender_status and url in every case, the
    // others only for what changed, image_delete also for a user who never had an icon.
    const struct {
        const char* name;
        bool hasIcon;
        std::function<void(MyPageEditViewController&)> edit;
        std::vector<std::string> keys;
    } cases[] = {
        {"nothing changed", true, [](auto&) {}, {"gender_status", "url"}},
        {"the name", true,
         [](auto& e) {
             kit::driver::clear(kit::driver::Element(e.nameField()));
             kit::driver::type(kit::driver::Element(e.nameField()), "Dee");
         },
         {"gender_status", "name", "url"}},
        {"the stored country picked again", true,
         [](auto& e) {
             tap(e.countryButton());
             kit::driver::spinPicker(kit::driver::Element(e.countryPicker()->picker()), countryRow("JP"));
             tap(e.countryPicker()->panel()->subviews()[0]);
         },
         {"gender_status", "url"}},
        {"another country", true,
         [](auto& e) {
             tap(e.countryButton());
             kit::driver::spinPicker(kit::driver::Element(e.countryPicker()->picker()), countryRow("AU"));
             tap(e.countryPicker()->panel()->subviews()[0]);
         },
         {"country", "gender_status", "url"}},
        {"the introduction", true, [](auto& e) { kit::driver::type(kit::driver::Element(e.introductionView()), "!"); },
         {"description", "gender_status", "url"}},
        {"the icon deleted", true,
         [](auto& e) {
             tapLow(e.iconDeleteButton());
             answer("Yes");
         },
         {"gender_status", "image_delete", "url"}},
        {"a user without an icon", false, [](auto&) {}, {"gender_status", "image_delete", "url"}},
        {"a new icon", false,
         [](auto& e) {
             tapLow(e.iconButton());
             answer("Choose from library");
             kit::driver::pickImage(kit::Image::filled(300, 200, 0xD83B7DFF));
             settle();
         },
         {"gender_status", "image", "url"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from the same stored profile: name "Demo", gender 1, country "JP",
        // introduction "Hi".
        setProfile(kDemo, 1, "JP", "Hi");
        // An empty image column gives the user no icon, which hides the icon's delete button.
        store->execute("UPDATE users SET name = 'Demo', image = ? WHERE id = ?", {c.hasIcon ? "user_1.png" : "", kDemo});
        const std::size_t before = sent(kUpdate).size();
        auto editor = open(kDemo);
        EXPECT_EQ(editor->iconDeleteButton()->isHidden(), !c.hasIcon);
        c.edit(*editor);
        settle();
        // Lowered just before Done, so the raised flag checked below comes from the update.
        lowerReloadFlag();
        done();
        ASSERT_EQ(sent(kUpdate).size(), before + 1);
        const kit::Dict params = sent(kUpdate).back();
        EXPECT_EQ(keysOf(params), c.keys);
        EXPECT_EQ(params["gender_status"].stringValue(), "1");
        EXPECT_EQ(params["url"].stringValue(), "");
        if (params.contains("image_delete")) EXPECT_EQ(params["image_delete"].stringValue(), "1");
        if (params.contains("image")) {
            const auto icon = params["image"].asImage();
            ASSERT_TRUE(icon);
            // The picked 300 by 200 picture is sent as a 114 by 114 icon.
            EXPECT_EQ(icon->width(), 114);
            EXPECT_EQ(icon->height(), 114);
        }
        // A successful update pops the editor.
        EXPECT_NE(front(), editor);
        EXPECT_TRUE(reloadFlag());
        const kit::Dict stored = store->queryRow(
            "SELECT users.name, users.image, profiles.country, profiles.description FROM users"
            " JOIN profiles ON profiles.user_id = users.id WHERE users.id = ?",
            {kDemo});
        EXPECT_EQ(stored["name"].stringValue(), params.contains("name") ? "Dee" : "Demo");
        EXPECT_EQ(stored["country"].stringValue(), params.contains("country") ? "AU" : "JP");
        EXPECT_EQ(stored["description"].stringValue(), params.contains("description") ? "Hi!" : "Hi");
        // && binds tighter than ||: the icon column is empty when no new icon was sent to a user
        // without one, or when the icon was deleted.
        EXPECT_EQ(stored["image"].stringValue().empty(), !params.contains("image") && !c.hasIcon ||
                                                             params.contains("image_delete"));
    }
}

TEST_F(ProfileEditor, WithoutACameraTakingAPictureOnlyTellsSo) {
    setProfile(kDemo, 1, "JP");
    auto editor = open(kDemo);
    // Without a camera, "Take a picture" raises a confirmation alert and presents no picker.
    kit::ImagePickerController::setCameraAvailable(false);
    tapLow(editor->iconButton());
    answer("Take a picture");
    EXPECT_EQ(alertTitle(), localized("Confirmation"));
    EXPECT_EQ(alertMessage(), localized("Camera function is not available."));
    answer("Error");
    EXPECT_FALSE(editor->presentedViewController());
    // With the camera back, the picker opens on the camera with editing allowed, and cancelling it
    // leaves the icon in place.
    kit::ImagePickerController::setCameraAvailable(true);
    tapLow(editor->iconButton());
    answer("Take a picture");
    EXPECT_EQ(editor->presentedViewController(), editor->imagePicker());
    EXPECT_EQ(editor->imagePicker()->sourceType(), kit::ImagePickerSourceType::Camera);
    EXPECT_TRUE(editor->imagePicker()->allowsEditing());
    ASSERT_TRUE(kit::driver::cancelImagePicker());
    settle();
    EXPECT_FALSE(editor->presentedViewController());
    EXPECT_FALSE(editor->iconDeleteButton()->isHidden());
}

// Limits are counted in units: 99 + 1 = 100 is taken, 100 + 1 is refused, a paste of 41 after 60
// is refused, one of 40 is taken. The case named for a surrogate pair adds two units, 99 + 2 =
// 101.
TEST_F(ProfileEditor, TheIntroductionRefusesWholeAnyChangePastOneHundredUnitsOrTheViewsHeight) {
    setProfile(kDemo, 1, "JP");
    auto editor = open(kDemo);
    const auto& intro = editor->introductionView();
    const struct {
        const char* name;
        std::string before;
        std::string change;
        bool pasted;
        bool accepted;
    } cases[] = {{"the hundredth unit", std::string(99, 'a'), "b", false, true},
                 {"the hundred and first", std::string(100, 'a'), "b", false, false},
                 {"a paste past one hundred", std::string(60, 'a'), std::string(41, 'b'), true, false},
                 {"a paste up to one hundred", std::string(60, 'a'), std::string(40, 'b'), true, true},
                 {"a surrogate pair past one hundred", std::string(99, 'a'), "\xF0\x9F\x98\x80", false, false},
                 {"a line past the view's height", "1\n2\n3\n4\n5\n6", "\n7", true, false},
                 {"a line within it", "1\n2\n3\n4", "\n5", true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // setText writes the starting text directly, without the checks that typing and pasting go
        // through.
        intro->setText(c.before);
        if (c.pasted)
            ASSERT_TRUE(intro->paste(c.change));
        else
            ASSERT_TRUE(kit::driver::type(kit::driver::Element(intro), c.change));
        // A refused change leaves the text as it was; nothing of it is cut in to fill the room
        // left.
        EXPECT_EQ(intro->text(), c.accepted ? c.before + c.change : c.before);
    }
}

// A gap closes at once, the slots' ids moving with their pictures: a deletion sends the id of the
// capture the slot shows, also after an earlier deletion failed and left the form unrefilled.
TEST_F(ProfileEditor, DeletingACaptureClosesTheGapAndSendsTheIdItShows) {
    // The first deletion checks the slots before settling: the second capture moves to slot 0 at
    // once and slot 2 shows the no-picture image.
    auto editor = open(kAki);
    const auto stored = storedCaptures(kAki);
    ASSERT_EQ(stored.size(), 3u);
    const auto second = editor->slots().image(1);
    lowerReloadFlag();
    tapLow(editor->slotDeleteButtons()[0]);
    EXPECT_EQ(alertTitle(), localized("Are you sure to delete this?"));
    EXPECT_EQ(alertMessage(), localized("If you do, like the number is reset."));
    ASSERT_TRUE(kit::driver::pressAlertButton(localized("Yes")));
    EXPECT_EQ(editor->slots().count(), 2);
    EXPECT_EQ(editor->slots().image(0), second);
    EXPECT_EQ(editor->slotButtons()[0]->currentBackgroundImage(), second);
    EXPECT_EQ(editor->slotButtons()[2]->currentBackgroundImage()->name(), "no_homeimage.png");
    settle();
    ASSERT_EQ(sent(kDelete).size(), 1u);
    EXPECT_EQ(sent(kDelete)[0]["target_homeimage_id"].stringValue(), std::to_string(stored[0]));
    EXPECT_EQ(storedCaptures(kAki), (std::vector<long long>{stored[1], stored[2]}));
    EXPECT_TRUE(reloadFlag());
    // Two fetches: the one on opening and the refill after the deletion's reply.
    EXPECT_EQ(sent(kFetch).size(), 2u);  // refilled from the service
    ASSERT_EQ(editor->slots().count(), 2);
    EXPECT_TRUE(editor->slotButtons()[2]->isEnabled());

    // With the service reset the next deletion fails; Cancel leaves the form as the local deletion
    // left it, slot 0 now showing stored[2].
    server.reset();
    tapLow(editor->slotDeleteButtons()[0]);
    answer("Yes");
    ASSERT_TRUE(kit::driver::tap(kit::driver::byText(localized("Cancel"))));
    settle();
    restart();
    // The tag follows the picture, so the retried deletion sends stored[2], and the failed
    // deletion of stored[1] left it stored.
    EXPECT_EQ(editor->slotButtons()[0]->tag(), stored[2]);
    tapLow(editor->slotDeleteButtons()[0]);
    answer("Yes");
    EXPECT_EQ(sent(kDelete).back()["target_homeimage_id"].stringValue(), std::to_string(stored[2]));
    EXPECT_EQ(storedCaptures(kAki), (std::vector<long long>{stored[1]}));
}

// A stored capture whose thumbnail cannot be had keeps the slot of its stored position: it shows
// the no-picture image, its slot button is open for a picture that replaces it, the later slots
// keep their captures, and its Delete sends its own id (also after a pick over it) and moves the
// later ones up, as the service does.
TEST_F(ProfileEditor, ACaptureWithoutAThumbnailKeepsItsSlot) {
    // Each case ends by copying stored[0]'s row back at position 9, so the next case again finds
    // three captures.
    const struct {
        const char* name;
        bool pickOver;
    } cases[] = {{"deleted", false}, {"picked over, then deleted", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto stored = storedCaptures(kAki);
        ASSERT_EQ(stored.size(), 3u);
        withoutThumbnail(stored[1]);
        auto editor = open(kAki);
        settle();
        ASSERT_EQ(editor->slots().count(), 3);
        for (int slot = 0; slot < 3; ++slot) {
            SCOPED_TRACE(slot);
            EXPECT_EQ(editor->slots().id(slot), stored[slot]);
            EXPECT_EQ(editor->slotButtons()[slot]->tag(), stored[slot]);
            // Only the slot without a thumbnail is enabled; the other two are filled and there is
            // no empty slot.
            EXPECT_EQ(editor->slotButtons()[slot]->isEnabled(), slot == 1);
            EXPECT_FALSE(editor->slotDeleteButtons()[slot]->isHidden());
            if (slot == 1) {
                EXPECT_EQ(editor->slotButtons()[slot]->currentBackgroundImage()->name(), "no_homeimage.png");
                const auto spinner = editor->slotButtons()[slot]->viewWithTag(IconButton::kSpinnerTag);
                EXPECT_TRUE(!spinner || spinner->isHidden());
            } else {
                ASSERT_TRUE(editor->slots().image(slot));
                EXPECT_EQ(editor->slotButtons()[slot]->currentBackgroundImage(), editor->slots().image(slot));
            }
        }
        const auto third = editor->slots().image(2);
        // Picking over slot 1 does not change the id its deletion sends.
        if (c.pickOver) pickCapture(*editor, 0x101010FF, 1);
        const std::size_t deletions = sent(kDelete).size();
        tapLow(editor->slotDeleteButtons()[1]);
        answer("Yes");
        ASSERT_EQ(sent(kDelete).size(), deletions + 1);
        EXPECT_EQ(sent(kDelete).back()["target_homeimage_id"].stringValue(), std::to_string(stored[1]));
        EXPECT_EQ(storedCaptures(kAki), (std::vector<long long>{stored[0], stored[2]}));
        ASSERT_EQ(editor->slots().count(), 2);
        EXPECT_EQ(editor->slots().id(1), stored[2]);
        ASSERT_TRUE(editor->slots().image(1));
        // After the gap closes, slot 1 holds the third capture's picture, matched by width.
        EXPECT_EQ(editor->slots().image(1)->width(), third->width());
        navigation()->popViewController(false);
        settle();
        store->execute("INSERT INTO home_images (user_id, image, position) SELECT user_id, image, 9 FROM home_images"
                       " WHERE id = ?",
                       {stored[0]});
    }
}

// Three stored captures, the middle one without a thumbnail: a picture picked over it replaces it
// alone at the service, whether its download failed or it had no address to fetch.
TEST_F(ProfileEditor, APickOverACaptureWithoutAThumbnailReplacesThatCaptureAlone) {
    setProfile(kAki, 1, "JP");
    const struct {
        const char* name;
        bool noAddress;
        std::uint32_t colour;
    } cases[] = {{"its download fails", false, 0x101010FF}, {"no address", true, 0x202020FF}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto stored = storedCaptures(kAki);
        ASSERT_EQ(stored.size(), 3u);
        const auto before = storedPictures(kAki);
        // For "no address", the interceptor rewrites the "/my/detail" reply, emptying the
        // thumbnail value that follows the middle capture's id; otherwise the thumbnail is removed
        // from the store.
        if (c.noAddress)
            kit::URLConnection::setInterceptor([middle = stored[1]](const kit::URLRequest& request) {
                kit::URLConnection::Interception plan;
                if (request.url.path().ends_with("/my/detail"))
                    plan.rewriteBody = [middle](kit::Data body) {
                        const std::regex thumbnail("(\"id\":" + std::to_string(middle) + ",[^{}]*\"thumbnail\":\")[^\"]*\"");
                        return kit::dataFromString(std::regex_replace(kit::stringFromData(body), thumbnail, "$1\""));
                    };
                return plan;
            });
        else
            withoutThumbnail(stored[1]);
        auto editor = open(kAki);
        settle();
        ASSERT_EQ(editor->slots().count(), 3);
        EXPECT_EQ(editor->slotButtons()[2]->tag(), stored[2]);
        // The pick replaces slot 1's no-picture image with the picked one.
        pickCapture(*editor, c.colour, 1);
        EXPECT_EQ(editor->slotButtons()[1]->currentBackgroundImage(), editor->slots().image(1));
        const std::size_t uploads = sent(kUpload).size();
        done();
        dismissAlerts();
        ASSERT_EQ(sent(kUpload).size(), uploads + 1);
        // The upload carries the middle slot's part alone.
        EXPECT_EQ(keysOf(sent(kUpload).back()), std::vector<std::string>{"homeimage1"});
        const auto after = storedPictures(kAki);
        ASSERT_EQ(after.size(), 3u);
        // Captures 0 and 2 keep their ids and picture names; only the middle picture's bytes
        // change.
        for (int kept : {0, 2}) {
            EXPECT_EQ(after[kept].id, before[kept].id);
            EXPECT_EQ(after[kept].image, before[kept].image);
        }
        EXPECT_NE(after[1].bytes, before[1].bytes);
        EXPECT_NE(front(), editor);  // the profile went too
        // Cleared each round so the next case sees the service's replies unchanged.
        kit::URLConnection::setInterceptor(nullptr);
    }
}

// The thumbnails come from a host of their own, their requests held back on the clock: the fetch's
// reply fills the form at once, each thumbnail is asked for once (a refill uses those already had),
// a late one lands on the slot that carries its capture after a deletion moved it up, and the
// deleted slot's download ends unsent; no spinner stays.
TEST_F(ProfileEditor, ThumbnailsArriveLateOnceEachOnTheSlotsCarryingTheirCaptures) {
    // Thumbnails are held 30 seconds and the deletion 60, so every thumbnail lands before the
    // deletion's reply.
    constexpr double kLate = 30;
    const auto stored = storedCaptures(kAki);
    ASSERT_EQ(stored.size(), 3u);
    loopback::TestServer host;
    // Thumbnail n is n + 10 points wide.
    host.on("GET", "/thumb", [&stored](const loopback::RecordedRequest& request) {
        for (std::size_t n = 0; n < stored.size(); ++n)
            if (request.param("id") == std::to_string(stored[n]))
                return loopback::Reply{
                    200, kit::stringFromData(kit::Image::filled(static_cast<int>(n) + 10, 15, 0x3B7DD8FF)->pngData()),
                    "image/png"};
        return loopback::Reply{404};
    });
    const std::string base = host.baseURL();
    kit::URLConnection::setInterceptor([base](const kit::URLRequest& request) {
        kit::URLConnection::Interception plan;
        if (request.url.path() == "/thumb") plan.delay = kLate;
        if (request.url.path().ends_with("/homeimage/delete")) plan.delay = 2 * kLate;
        // Each thumbnail address in the "/my/detail" reply is rewritten to this host's "/thumb",
        // keeping the capture's id as the id parameter.
        if (request.url.path().ends_with("/my/detail"))
            plan.rewriteBody = [base](kit::Data body) {
                static const std::regex thumbnail(R"re(("id":(\d+),[^{}]*"thumbnail":")[^"]*")re");
                return kit::dataFromString(
                    std::regex_replace(kit::stringFromData(body), thumbnail, "$1" + base + "/thumb?id=$2\""));
            };
        return plan;
    });
    // Counts the requests the host received for one capture id.
    const auto asked = [&host](long long id) {
        const auto requests = host.requests();
        return std::count_if(requests.begin(), requests.end(),
                             [id](const auto& request) { return request.param("id") == std::to_string(id); });
    };
    const auto spinning = [](IconButton& button) -> bool {
        const auto spinner = button.viewWithTag(IconButton::kSpinnerTag);
        return spinner && !spinner->isHidden();
    };

    // Before any thumbnail arrives the form is already filled and Done enabled, and each slot
    // shows the no-picture image with its spinner running.
    auto editor = open(kAki);
    settle();
    EXPECT_FALSE(editor->nameField()->text().empty());
    EXPECT_TRUE(editor->navigationItem().rightBarButtonItem()->isEnabled());
    EXPECT_TRUE(editor->activityView()->isHidden());
    ASSERT_EQ(editor->slots().count(), 3);
    for (int slot = 0; slot < 3; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(editor->slotButtons()[slot]->tag(), stored[slot]);
        EXPECT_FALSE(editor->slots().image(slot));
        EXPECT_EQ(editor->slotButtons()[slot]->currentBackgroundImage()->name(), "no_homeimage.png");
        EXPECT_TRUE(spinning(*editor->slotButtons()[slot]));
    }

    // The first capture is deleted before its thumbnail comes; its deletion's reply comes last.
    tapLow(editor->slotDeleteButtons()[0]);
    answer("Yes");
    ASSERT_TRUE(kit::driver::wait(kLate));
    EXPECT_TRUE(sent(kDelete).empty());  // its reply has not come
    // After slot 0's deletion, slot s shows stored[s + 1] at width s + 11: slot 0 has stored[1] at
    // 11, slot 1 has stored[2] at 12. No slot, filled or empty, keeps a spinner.
    const auto showsItsOwn = [&](int slots) {
        ASSERT_EQ(editor->slots().count(), slots);
        for (int slot = 0; slot < 3; ++slot) {
            SCOPED_TRACE(slot);
            EXPECT_FALSE(spinning(*editor->slotButtons()[slot]));
            if (slot >= slots) continue;
            EXPECT_EQ(editor->slotButtons()[slot]->tag(), stored[slot + 1]);
            ASSERT_TRUE(editor->slots().image(slot));
            EXPECT_EQ(editor->slots().image(slot)->width(), slot + 11);
            EXPECT_EQ(editor->slotButtons()[slot]->currentBackgroundImage(), editor->slots().image(slot));
        }
    };
    showsItsOwn(2);
    // 30 + 31 = 61 seconds in total, past the deletion's 60, so its reply and the refill's fetch
    // have come.
    ASSERT_TRUE(kit::driver::wait(kLate + 1));
    settle();
    ASSERT_EQ(sent(kDelete).size(), 1u);
    EXPECT_EQ(sent(kDelete)[0]["target_homeimage_id"].stringValue(), std::to_string(stored[0]));
    EXPECT_EQ(sent(kFetch).size(), 2u);
    showsItsOwn(2);  // refilled from the pictures already had
    EXPECT_TRUE(editor->activityView()->isHidden());
    // The deleted capture's download ended before it went out.
    EXPECT_EQ(asked(stored[0]), 0);
    EXPECT_EQ(asked(stored[1]), 1);
    EXPECT_EQ(asked(stored[2]), 1);
}

// Only the deletion of the first slot holds "Done" until its reply.
TEST_F(ProfileEditor, OnlyDeletingTheFirstSlotHoldsDoneUntilTheReply) {
    // Done stays enabled while a deletion is pending, except for slot 0.
    const struct {
        int slot;
        bool doneWhilePending;
    } cases[] = {{0, false}, {1, true}, {2, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slot);
        auto editor = open(kAki);
        ASSERT_EQ(editor->slots().count(), 3);
        tapLow(editor->slotDeleteButtons()[c.slot]);
        ASSERT_TRUE(kit::driver::pressAlertButton(localized("Yes")));
        EXPECT_EQ(editor->nowSendAPI(), MyPageEditViewController::Request::CaptureDeletion);
        EXPECT_EQ(editor->navigationItem().rightBarButtonItem()->isEnabled(), c.doneWhilePending);
        settle();
        EXPECT_TRUE(editor->navigationItem().rightBarButtonItem()->isEnabled());
        navigation()->popViewController(false);
        settle();
        // Copies one of the user's captures back at position 9, so the next case opens with three
        // again.
        store->execute("INSERT INTO home_images (user_id, image, position)"
                       " SELECT user_id, image, 9 FROM home_images WHERE user_id = ? LIMIT 1",
                       {kAki});
    }
}

// A pick keeps its change flag when it moves up a slot, so it is uploaded from its new slot; a pick
// deleted before "Done" is neither sent for deletion nor uploaded.
TEST_F(ProfileEditor, APickedCaptureBehindADeletedOneIsUploadedAndOneDeletedAgainIsNot) {
    // Both picks go into the empty slots in turn; neither was uploaded when a delete is pressed.
    setProfile(kDemo, 1, "JP");
    const struct {
        const char* name;
        bool deletePick;
        std::vector<std::string> parts;
    } cases[] = {{"the first pick deleted", false, {"homeimage0"}}, {"both picks deleted", true, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        store->execute("DELETE FROM home_images WHERE user_id = ?", {kDemo});
        auto editor = open(kDemo);
        ASSERT_EQ(editor->slots().count(), 0);
        pickCapture(*editor, 0x101010FF);
        pickCapture(*editor, 0x202020FF);
        ASSERT_EQ(editor->slots().count(), 2);
        const std::size_t deletions = sent(kDelete).size();
        const std::size_t uploads = sent(kUpload).size();
        // Deleting slot 0 moves the second pick up to slot 0, still marked changed; deleting slot
        // 1 leaves the first pick, which the case then deletes too.
        tapLow(editor->slotDeleteButtons()[c.deletePick ? 1 : 0]);
        answer("Yes");
        EXPECT_EQ(sent(kDelete).size(), deletions);  // never uploaded: nothing to delete
        ASSERT_EQ(editor->slots().count(), 1);
        EXPECT_EQ(editor->slots().isChanged(0), true);
        if (c.deletePick) {
            tapLow(editor->slotDeleteButtons()[0]);
            answer("Yes");
        }
        done();
        // With both picks gone, Done uploads nothing.
        if (c.parts.empty()) {
            EXPECT_EQ(sent(kUpload).size(), uploads);
            continue;
        }
        EXPECT_EQ(alertMessage(), localized("Sometimes it takes a while till home screen capture starts up."));
        dismissAlerts();
        ASSERT_EQ(sent(kUpload).size(), uploads + 1);
        // The remaining pick is uploaded from slot 0 under "homeimage0".
        EXPECT_EQ(keysOf(sent(kUpload).back()), c.parts);
        EXPECT_EQ(storedCaptures(kDemo).size(), 1u);
    }
}

// The model picks the upload's height: "iPhone4,1" gives 960, "iPhone5,2" and an empty model give
// 1136, the width being 640.
TEST_F(ProfileEditor, AnUploadedCaptureHasTheDevicesSizeAThumbnailAndIsNotUploadedTwice) {
    const struct {
        const char* model;
        int height;
    } cases[] = {{"iPhone4,1", 960}, {"iPhone5,2", 1136}, {"", 1136}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        kit::Device::current().machine = c.model;
        setProfile(kDemo, 1, "JP");
        store->execute("DELETE FROM home_images WHERE user_id = ?", {kDemo});
        auto editor = open(kDemo);
        pickCapture(*editor);
        ASSERT_EQ(editor->slots().count(), 1);
        EXPECT_EQ(editor->slots().image(0)->height(), c.height);
        // The profile is refused by the service: the editor stays for a second "Done".
        editor->nameField()->setText(" ");
        const std::size_t uploads = sent(kUpload).size();
        done();
        dismissAlerts();
        ASSERT_EQ(sent(kUpload).size(), uploads + 1);
        EXPECT_EQ(front(), editor);
        ASSERT_TRUE(kit::driver::tap(kit::driver::byText(localized("Close"))));
        settle();
        done();
        dismissAlerts();
        // The second Done sends no second upload for the same capture.
        EXPECT_EQ(sent(kUpload).size(), uploads + 1);
        const kit::Dict picture = store->queryRow(
            "SELECT p.width, p.height, p.data FROM home_images h JOIN pictures p ON p.name = h.image WHERE h.user_id = ?",
            {kDemo});
        EXPECT_EQ(picture["width"].integerValue(), 640);
        EXPECT_EQ(picture["height"].integerValue(), c.height);
        ASSERT_TRUE(kit::driver::tap(kit::driver::byText(localized("Close"))));
        settle();
        navigation()->popViewController(false);
        settle();
        auto again = open(kDemo);
        ASSERT_EQ(again->slots().count(), 1);
        // Reopened, the capture comes back as a thumbnail 160 wide, while the user's record keeps
        // the full height.
        EXPECT_EQ(again->slots().image(0)->width(), 160);
        EXPECT_EQ(again->user()->homeImages()->at(0)["img_height"].integerValue(), c.height);
        navigation()->popViewController(false);
        settle();
    }
}

TEST_F(ProfileEditor, ReloadRepeatsTheRequestLastSent) {
    setProfile(kAki, 1, "JP");
    const auto stored = storedCaptures(kAki);
    auto editor = open(kAki);
    const struct {
        const char* name;
        std::function<void()> act;
        const char* finishName;
        MyPageEditViewController::Request nowSendAPI;
    } cases[] = {{"the deletion", [&] { tapLow(editor->slotDeleteButtons()[1]); answer("Yes"); }, kDelete,
                  MyPageEditViewController::Request::CaptureDeletion},
                 {"done", [] { done(); }, kUpdate, MyPageEditViewController::Request::Done}};
    // For each request, the service is reset so it fails; after restart, Reload sends it again and
    // one more reply of its kind is recorded.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.reset();
        c.act();
        EXPECT_EQ(editor->nowSendAPI(), c.nowSendAPI);
        restart();
        const std::size_t before = sent(c.finishName).size();
        ASSERT_TRUE(kit::driver::tap(kit::driver::byText(localized("Reload"))));
        settle();
        ASSERT_EQ(sent(c.finishName).size(), before + 1);
    }
    // The repeated deletion carried slot 1's capture, and the repeated Done closed the editor.
    EXPECT_EQ(sent(kDelete).back()["target_homeimage_id"].stringValue(), std::to_string(stored[1]));
    EXPECT_NE(front(), editor);
}

// An answer to a fetch that a later one overtook is dropped, but only after the connection has read
// it (here the user's review status).
TEST_F(ProfileEditor, AnOvertakenFetchIsReadBeforeItIsDropped) {
    auto editor = open(kAki);
    auto& defaults = kit::UserDefaults::standard();
    defaults.removeObjectForKey("user_status");
    const auto reload = kit::Button::create();
    // With the fetch as the last request, Reload sends another fetch.
    editor->Push_ErrorAlertReloadButton(*reload);  // the last request sent was the fetch
    serviceReachable(false);
    // The service is now unreachable, so this second fetch fails, and the first one's answer comes
    // too late to fill the form.
    editor->Push_ErrorAlertReloadButton(*reload);  // the latest fetch fails; the earlier one's answer is stale
    ASSERT_TRUE(kit::driver::runUntilIdle());
    // The overtaken answer was still read: the user status removed above is stored again.
    EXPECT_FALSE(defaults.objectForKey("user_status").isNull());
    serviceReachable(true);
    dismissAlerts();
}

TEST_F(ProfileEditor, AFetchLeftUnansweredWhileAwayIsSentAgainOnReturn) {
    setProfile(kDemo, 2, "JP");
    launch();
    logIn(kDemo);
    auto editor = MyPageEditViewController::create();
    // The editor is covered by another screen right away, so its fetch goes unanswered while it is
    // away.
    navigation()->pushViewController(editor, false);
    navigation()->pushViewController(std::make_shared<kit::ViewController>(), false);
    settle();
    EXPECT_TRUE(editor->nameField()->text().empty());
    EXPECT_FALSE(editor->navigationItem().rightBarButtonItem()->isEnabled());  // "Done" waits for the form
    navigation()->popViewController(false);
    settle();
    // Two fetches: the unanswered one and the one sent again when the editor returns.
    EXPECT_EQ(sent(kFetch).size(), 2u);
    EXPECT_TRUE(editor->navigationItem().rightBarButtonItem()->isEnabled());
    // Gender 2 shows as "Female", as in the first case of the form test.
    EXPECT_EQ(editor->genderLabel()->text(), "Female");
    EXPECT_TRUE(editor->activityView()->isHidden());
}

}  // namespace
}  // namespace userlisttest
