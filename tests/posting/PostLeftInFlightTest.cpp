// A post or an edit whose form is left before the reply: the reply is still applied.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "PostingScreenFixture.h"
#include "core/UVIcon.h"
#include "core/UVStamp.h"
#include "core/UVWallpaper.h"
#include "core/ui/ActivityView.h"
#include "driver/Find.h"
#include "driver/Touch.h"
#include "driver/Typing.h"
#include "driver/Waiting.h"
#include "foundation/UserDefaults.h"
#include "posting/PostIconMainViewController.h"
#include "posting/PostStampMainViewController.h"
#include "posting/PostWallpaperMainViewController.h"
#include "ui/Button.h"
#include "ui/Image.h"

namespace postingtest {
namespace {

// One parameter set: name is used for the test's name, kind is matched against items.kind, isNew
// picks a post or an edit, open builds the form from the demo user's first item id, and alert is
// the expected alert title.
struct LeftPost {
    const char* name;
    const char* kind;  // of the service's items
    bool isNew;
    std::function<std::shared_ptr<PostFormViewController>(int ownItem)> open;
    const char* alert;
};

// Makes gtest print a case by its name instead of by its bytes.
void PrintTo(const LeftPost& c, std::ostream* os) { *os << c.name; }

// The builders for new forms ignore the id. Each one gives the form a picture at its kind's new
// size.
std::shared_ptr<PostFormViewController> newIcon(int) {
    auto form = PostIconMainViewController::create();
    form->setGetIconImage(kit::Image::filled(144, 144, 0x3B7DD8FF));
    return form;
}

std::shared_ptr<PostFormViewController> newWallpaper(int) {
    auto form = PostWallpaperMainViewController::create();
    form->setGetWallpaperImage(kit::Image::filled(640, 1136, 0x3B7DD8FF));
    // The height check matches the picture's 1136 rows.
    form->setPostHeightCheck(1136);
    return form;
}

std::shared_ptr<PostFormViewController> newStamp(int) {
    auto form = PostStampMainViewController::create();
    form->setGetStampImage(kit::Image::filled(160, 160, 0x3B7DD8FF));
    return form;
}

// A form editing the user's item `id` of the record type, as its detail screen opens it.
template <class Form, class Record>
std::function<std::shared_ptr<PostFormViewController>(int)> edited(void (Record::*setID)(std::int64_t),
                                                                    void (Form::*setItem)(std::shared_ptr<Record>)) {
    // The member pointers let one template build edit forms for all three record types. The record
    // carries the item's real id and the name "Old", so the post modifies that row.
    return [setID, setItem](int id) {
        auto record = std::make_shared<Record>();
        ((*record).*setID)(id);
        record->setName("Old");
        auto form = Form::create();
        ((*form).*setItem)(record);
        return form;
    };
}

class PostLeftInFlight : public PostingScreenTest, public testing::WithParamInterface<LeftPost> {
protected:
    // Counting before and after tells a new row apart from an edit, which must add none.
    long long itemsOfDemo(const char* kind) {
        return store->queryRow("SELECT COUNT(*) AS n FROM items WHERE kind = ? AND user_id = ?", {kind, kDemo})["n"]
            .integerValue();
    }
    // The demo user's lowest-id item of the kind is the one the edit cases modify.
    int ownItem(const char* kind) {
        return store->queryRow("SELECT id FROM items WHERE kind = ? AND user_id = ? ORDER BY id", {kind, kDemo})["id"]
            .intValue();
    }
};

TEST_P(PostLeftInFlight, TheReplyIsAppliedWhileAnotherTabIsShown) {
    const LeftPost& c = GetParam();
    logIn(kDemo);
    // Clearing the flag first proves that the reply, handled after the tab switch, set it.
    kit::UserDefaults::standard().setBool(false, "isNeedMypageReload");
    const int item = ownItem(c.kind);
    const long long before = itemsOfDemo(c.kind);
    auto form = c.open(item);
    // 1 marks a new post and 0 an edit.
    form->setCheck_New_Post(c.isNew ? 1 : 0);
    show(form);
    ASSERT_TRUE(kit::driver::clear(kit::driver::find(kit::driver::byAccessibilityLabel("Title"))));
    ASSERT_TRUE(kit::driver::type(kit::driver::byAccessibilityLabel("Title"), "Renamed"));
    ASSERT_TRUE(kit::driver::pressReturn());  // the keyboard lies over the Post button

    ASSERT_TRUE(kit::driver::tap(kit::driver::Element(form->postButton())));
    // Leaving the form's tab right after the tap means the reply arrives while the form is not on
    // screen.
    ASSERT_TRUE(kit::driver::selectTab(1));  // before the reply has been read
    EXPECT_TRUE(kit::driver::wait(1));

    EXPECT_EQ(alertTitle(), c.alert);
    EXPECT_TRUE(kit::UserDefaults::standard().boolForKey("isNeedMypageReload"));
    dismissAlerts();
    // Back on the form's tab, the form must have been popped, with its Post button enabled again
    // and its busy overlay hidden, although the reply came while it was away.
    ASSERT_TRUE(kit::driver::selectTab(0));
    kit::driver::runUntilIdle();
    EXPECT_NE(front(), form) << "the form returned to where it came from";
    EXPECT_TRUE(form->postButton()->isEnabled());
    EXPECT_TRUE(form->busyOverlay()->isHidden());
    // A new post adds one row; an edit adds none and renames the existing item instead.
    EXPECT_EQ(itemsOfDemo(c.kind), before + (c.isNew ? 1 : 0));
    if (!c.isNew) EXPECT_EQ(store->queryRow("SELECT name FROM items WHERE id = ?", {item})["name"].stringValue(), "Renamed");
}

// Three kinds, each new and edited. New posts expect the completion title and edits expect
// "Confirmation"; the last argument names each instance after its case.
INSTANTIATE_TEST_SUITE_P(
    Forms, PostLeftInFlight,
    testing::Values(LeftPost{"NewIcon", "icon", true, newIcon, "Posting is completed."},
                    LeftPost{"NewWallpaper", "wp", true, newWallpaper, "Posting is completed."},
                    LeftPost{"NewStamp", "st", true, newStamp, "Posting is completed."},
                    LeftPost{"EditedIcon", "icon", false,
                             edited(&UVIcon::setIcon_id, &PostIconMainViewController::setIcon), "Confirmation"},
                    LeftPost{"EditedWallpaper", "wp", false,
                             edited(&UVWallpaper::setWp_id, &PostWallpaperMainViewController::setWallpaper),
                             "Confirmation"},
                    LeftPost{"EditedStamp", "st", false,
                             edited(&UVStamp::setSt_id, &PostStampMainViewController::setStamp), "Confirmation"}),
    [](const testing::TestParamInfo<LeftPost>& info) { return info.param.name; });

}  // namespace
}  // namespace postingtest
