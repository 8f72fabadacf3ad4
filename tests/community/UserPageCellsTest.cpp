// The user pages' cells filled by their one set of fill rules, on a key window so that the driver
// taps them; pictures from the local service's picture host.
#include <gtest/gtest.h>

#include "LocalServiceFixture.h"
#include "Pictures.h"
#include "Store.h"
#include "community/HomeImageCell.h"
#include "community/MyPageTopCell.h"
#include "community/MypageItemListCell.h"
#include "community/ProfileCell.h"
#include "community/ProfileURLCell.h"
#include "community/UserPageCellFill.h"
#include "community/UserPageTarget.h"
#include "community/UserPageTopCell.h"
#include "core/ImageStore.h"
#include "core/UVUser.h"
#include "core/ui/IconButton.h"
#include "core/ui/IconImage.h"
#include "core/ui/STButton.h"
#include "core/ui/WPButton.h"
#include "driver/Reset.h"
#include "driver/Touch.h"
#include "driver/Waiting.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TextMetrics.h"
#include "ui/Window.h"

namespace {

using kit::driver::Element;
using kit::driver::tap;

// A page that writes down the actions its cells send, with the sender's tag.
class RecordingPage final : public UserPageTarget {
public:
    // Checks the fill functions for the user page's cells. Each case creates a cell, puts it alone
    // on a 320 x 568 key window through shown so the touch driver can reach its buttons, calls the
    // matching fill function with a recording page, then reads the cell's views. Taps reach
    // RecordingPage, whose heard list gathers one string per action in tap order, so a whole
    // sequence is compared at once. Pictures are generated into the local service's store and
    // fetched by URL, and runUntilIdle lets those downloads end before backgrounds are read.
    // TearDown clears any text measurer an introduction case installed.
    std::vector<std::string> heard;

    // Every override but Push_URLButton records the action with the sender's tag, so a tap on slot
    // 2 of the icon row is heard as "IconImage 2".
    void Push_FollowListButton(kit::Button& b) override { note("FollowList", b); }
    void Push_FollowerListButton(kit::Button& b) override { note("FollowerList", b); }
    void Push_LikeListButton(kit::Button& b) override { note("LikeList", b); }
    void Push_FollowButton(kit::Button& b) override { note("Follow", b); }
    void Push_Edit_Button(kit::Button& b) override { note("Edit", b); }
    // Push_URLButton gets no sender, so its entry is the bare "URL" with no tag.
    void Push_URLButton() override { heard.push_back("URL"); }
    void Push_HomeImage(kit::Button& b) override { note("HomeImage", b); }
    void Push_HomeImageLikeButton(kit::Button& b) override { note("HomeImageLike", b); }
    void Push_IconImage(kit::Button& b) override { note("IconImage", b); }
    void Push_WPImage(kit::Button& b) override { note("WPImage", b); }
    void Push_STImage(kit::Button& b) override { note("STImage", b); }
    void Push_IconMoreButton(kit::Button& b) override { note("IconMore", b); }
    void Push_WPMoreButton(kit::Button& b) override { note("WPMore", b); }
    void Push_STMoreButton(kit::Button& b) override { note("STMore", b); }

private:
    // Joins action and tag with one space, so "Follow" from a button tagged 0 gives "Follow 0".
    void note(const char* action, const kit::Button& sender) {
        heard.push_back(std::string(action) + " " + std::to_string(sender.tag()));
    }
};

// A resource picture by its name, a picture of the service as "downloaded".
std::string named(const std::shared_ptr<const kit::Image>& image) {
    // A null image yields "", an image with an empty name yields "downloaded", and a resource
    // picture yields its own name, such as "noimage_icon.png".
    return !image ? "" : image->name().empty() ? "downloaded" : image->name();
}
// Posted-item and capture slots show their pictures as the button's normal-state background, so
// this is where a finished download is visible.
std::string background(const kit::Button& button) { return named(button.backgroundImage(kit::ControlStateNormal)); }

class UserPageCells : public servicetest::LocalServiceTest {
protected:
    // The base fixture starts first so the service is up, and the platform is reset before the
    // window exists. Making the window key is what lets the driver's taps land on the cells.
    void SetUp() override {
        LocalServiceTest::SetUp();
        kit::driver::resetPlatform();
        window = kit::Window::create(kit::Rect(0, 0, 320, 568));
        window->makeKeyAndVisible();
    }
    // Undoes SetUp in reverse order. The empty measurer removes any fake installed by
    // IntroductionRow so it cannot answer for later cases.
    void TearDown() override {
        kit::setTextMeasurer({});
        window.reset();
        kit::driver::resetPlatform();
        LocalServiceTest::TearDown();
    }
    // A picture of the service, served slowly when asked, so that its download is still under way.
    std::string picture(const std::string& name, service::PictureDelivery delivery = service::PictureDelivery::WithLength) {
        // Each call stores an 8 x 8 generated picture under name and sets how it is delivered.
        // With Slow, the download is still under way when the next step runs, which the refill
        // case needs. The URL returned is the base URL, the picture path and the name joined.
        auto store = openStore();
        service::addGeneratedPicture(*store, name, 8, 8, 0x3366ccff);
        service::setPictureDelivery(*store, name, delivery);
        return server->baseURL() + std::string(service::kPicturePath) + name;
    }
    // Puts the cell alone on the window.
    template <class Cell>
    std::shared_ptr<Cell> shown(std::shared_ptr<Cell> cell) {
        // Removes every view already on the window, so cells from an earlier step of the same case
        // are no longer there to be tapped.
        for (const auto& view : window->subviews()) view->removeFromSuperview();
        window->addSubview(cell);
        return cell;
    }
    static std::shared_ptr<UVUser> user(UVText image, int gender, UVText country) {
        // The name and the counts 3, 14 and 15 are fixed because the header checks expect them as
        // label text and button titles. Image and country may be std::nullopt, absent from the
        // reply, or a string.
        auto user = std::make_shared<UVUser>();
        user->setUser_name("Aki");
        user->setImage(std::move(image));
        user->setGender_id(gender);
        user->setCountry(std::move(country));
        user->setFollow_num(3);
        user->setFollower_num(14);
        user->setGood_num(15);
        return user;
    }
    static UVReplyList items(int count, const std::string& address) {
        auto list = std::make_shared<std::vector<kit::Value>>();
        // Item i gets id i + 40 and the shared address, so count 3 gives ids 40, 41 and 42; count
        // 0 gives an empty list.
        for (int i = 0; i < count; ++i) list->push_back(kit::Value(kit::Dict{{"id", i + 40}, {"image", address}}));
        return list;
    }

    std::shared_ptr<kit::Window> window;
    // The picture store handed to every fill call; ProfileHeaders puts kHeld's picture in it in
    // advance.
    std::shared_ptr<ImageStore> mainStore = ImageStore::initWithDelegate();
    // One recorder shared by all cells of a case, so heard spans every tap made in it.
    std::shared_ptr<RecordingPage> page = std::make_shared<RecordingPage>();
};

// What both headers show of a user, filled into a header that showed a user without marks.
struct ProfileCase {
    const char* name;
    // std::nullopt means the reply has no image field and "" means an empty address; the two lead
    // to different icons.
    UVText image;
    int gender;
    UVText country;
    const char* icon;  // "" hidden, "held" the screen store's picture
    const char* genderMark;  // "" hidden
    const char* flag;        // "" hidden
};

// The reserved .invalid host cannot be reached, so the icon can show this picture only if the fill
// takes it from mainStore.
constexpr const char* kHeld = "http://pictures.invalid/held.png";  // in the screen's store

class ProfileHeaders : public UserPageCells, public testing::WithParamInterface<ProfileCase> {
protected:
    // Fills the cell first with a user whose gender 0 and country "0" show no marks, then refills
    // the same cell with the case's user, so the marks must come back in a reused cell. A hidden
    // view reads as "", which matches the case's empty strings.
    void expectHeader(ProfileHeaderCell& cell, const std::function<void(const std::shared_ptr<UVUser>&)>& fill) {
        const ProfileCase& c = GetParam();
        fill(user("", 0, "0"));
        EXPECT_TRUE(cell.gender_image()->isHidden());
        EXPECT_TRUE(cell.country_image()->isHidden());
        fill(user(c.image, c.gender, c.country));
        const auto& icon = cell.user_icon_image();
        EXPECT_EQ(icon->isHidden() ? "" : named(icon->image()), c.icon);
        EXPECT_EQ(cell.gender_image()->isHidden() ? "" : named(cell.gender_image()->image()), c.genderMark);
        EXPECT_EQ(cell.country_image()->isHidden() ? "" : named(cell.country_image()->image()), c.flag);
        EXPECT_EQ(cell.username_label()->text(), "Aki");
        EXPECT_EQ(cell.follow_list_button()->title(kit::ControlStateNormal), "3");
        EXPECT_EQ(cell.follower_list_button()->title(kit::ControlStateNormal), "14");
        EXPECT_EQ(cell.like_list_button()->title(kit::ControlStateNormal), "15");
        EXPECT_EQ(cell.follow_label()->text(), "Followings");
        EXPECT_EQ(cell.follower_label()->text(), "Followers");
        EXPECT_EQ(cell.like_label()->text(), "Like");
    }
};

TEST_P(ProfileHeaders, ShowIconNameNumbersAndMarksAgainInAReusedCell) {
    // Stores a 4 x 4 picture named "held" under kHeld before either header is filled.
    mainStore->setImage(kit::Image::filled(4, 4, 0xff0000ff, "held"), kHeld);
    auto other = shown(UserPageTopCell::create());
    // The third argument is true here; the case below passes false and expects the follow button
    // to be disabled.
    expectHeader(*other, [&](const std::shared_ptr<UVUser>& u) { fillUserPageTopCell(*other, u, true, mainStore, page); });
    auto own = shown(MyPageTopCell::create());
    expectHeader(*own, [&](const std::shared_ptr<UVUser>& u) { fillMyPageTopCell(*own, u, mainStore, page); });
}

// Worked cases: an empty address shows noimage_icon.png, a missing image hides the icon, and kHeld
// shows "held". Gender 1 gives mypage_man.png and 2 gives mypage_woman.png. "JP" gives
// mypage_JP.png, while "0" or a missing country hides the flag. Each case's name becomes its test
// name.
INSTANTIATE_TEST_SUITE_P(
    Users, ProfileHeaders,
    testing::Values(ProfileCase{"NoAddressShowsThePlaceholder", "", 1, "JP", "noimage_icon.png", "mypage_man.png",
                                "mypage_JP.png"},
                    ProfileCase{"NoImageInTheReplyShowsNoIcon", std::nullopt, 2, "KR", "", "mypage_woman.png",
                                "mypage_KR.png"},
                    ProfileCase{"AnAddressShowsItsPicture", kHeld, 1, "0", "held", "mypage_man.png", ""},
                    ProfileCase{"NoCountryShowsNoFlag", "", 2, std::nullopt, "noimage_icon.png", "mypage_woman.png",
                                ""}),
    [](const testing::TestParamInfo<ProfileCase>& info) { return info.param.name; });

// is_block 1 shows the block mark, and is_follow 1 selects the follow button with the text
// "Following". Refilling with no user must hide the mark again.
TEST_F(UserPageCells, AnotherUsersHeaderShowsBlockAndFollowStateAndSendsItsActions) {
    auto cell = shown(UserPageTopCell::create());
    auto blocked = user("", 1, "JP");
    blocked->setIs_block(1);
    blocked->setIs_follow(1);
    fillUserPageTopCell(*cell, blocked, true, mainStore, page);
    EXPECT_FALSE(cell->block_image()->isHidden());
    EXPECT_TRUE(cell->follow_button()->isSelected());
    EXPECT_EQ(cell->follow_state_label()->text(), "Following");
    fillUserPageTopCell(*cell, nullptr, true, mainStore, page);  // before the first reply
    EXPECT_TRUE(cell->block_image()->isHidden());

    // Only the value 1 counts as blocked: 0 and 2 both hide the mark, and with is_follow unset the
    // button reads "Follow".
    for (const int block : {0, 2}) {
        auto free = user("", 1, "JP");
        free->setIs_block(block);
        fillUserPageTopCell(*cell, free, true, mainStore, page);
        EXPECT_TRUE(cell->block_image()->isHidden()) << block;
        EXPECT_FALSE(cell->follow_button()->isSelected());
        EXPECT_EQ(cell->follow_state_label()->text(), "Follow");
    }
    // ASSERT_TRUE stops the case if a button cannot be tapped on the window; these buttons all
    // carry tag 0, as the heard list shows.
    for (const auto& button : {cell->follow_list_button(), cell->follower_list_button(), cell->like_list_button(),
                               cell->follow_button()})
        ASSERT_TRUE(tap(Element(button)));
    EXPECT_EQ(page->heard, (std::vector<std::string>{"FollowList 0", "FollowerList 0", "LikeList 0", "Follow 0"}));

    auto loggedOut = shown(UserPageTopCell::create());
    // A fresh cell filled with false for the third argument, where the follow button must be
    // disabled.
    fillUserPageTopCell(*loggedOut, user("", 1, "JP"), false, mainStore, page);
    EXPECT_FALSE(loggedOut->follow_button()->isEnabled());
}

TEST_F(UserPageCells, TheOwnHeaderCaptionsItsEditButtonAndSendsItsActions) {
    auto cell = shown(MyPageTopCell::create());
    // Gender 0 and country "0" keep the marks hidden; only the edit caption and the actions are
    // checked here.
    fillMyPageTopCell(*cell, user("", 0, "0"), mainStore, page);
    EXPECT_EQ(cell->edit_label()->text(), "Edit");
    for (const auto& button : {cell->follow_list_button(), cell->follower_list_button(), cell->like_list_button(),
                               cell->edit_button()})
        ASSERT_TRUE(tap(Element(button)));
    EXPECT_EQ(page->heard, (std::vector<std::string>{"FollowList 0", "FollowerList 0", "LikeList 0", "Edit 0"}));
}

// The text measurer answers the introduction's height in Helvetica 12 within 300 x 4000.
struct IntroductionCase {
    const char* name;
    // A nullptr text means no user at all, so only the height is checked.
    const char* text;  // nullptr: no user
    // measured is what the fake measurer returns; row is the height profileCellHeight must give
    // for it.
    double measured;
    double row;
};

class IntroductionRow : public UserPageCells, public testing::WithParamInterface<IntroductionCase> {};

// The fake measurer answers only the case's text in a 12-point font, 300 wide, at least 4000 high
// and word-wrapped; any other request gets std::nullopt. The cases expect 70 plus 20 to give 90,
// 71 plus 10 to give 81, and 14.5 plus 20 (34.5) to be cut to 34.
TEST_P(IntroductionRow, IsTheMeasuredHeightWithItsMarginCutToWholePoints) {
    const IntroductionCase& c = GetParam();
    kit::setTextMeasurer([&](std::string_view text, const kit::Font& font, kit::Size constraint,
                             kit::LineBreakMode mode) -> std::optional<kit::Size> {
        if (text != c.text || font.pointSize != 12 || constraint.width != 300 || constraint.height < 4000 ||
            mode != kit::LineBreakMode::WordWrap)
            return std::nullopt;
        return kit::Size{300, c.measured};
    });
    std::shared_ptr<UVUser> someone;
    if (c.text) {
        someone = user("", 0, "0");
        someone->setUserDescription(c.text);
    }
    EXPECT_EQ(profileCellHeight(someone), c.row);
    if (!someone) return;
    auto cell = shown(ProfileCell::create());
    fillProfileCell(*cell, someone);
    // The label hides exactly when the row is 0, here for the empty introduction. A shown label is
    // as high as the measured text, without the margin.
    EXPECT_EQ(cell->profile_label()->isHidden(), c.row == 0);
    EXPECT_EQ(cell->profile_label()->text(), c.text);
    if (c.row != 0) {
        EXPECT_EQ(cell->profile_label()->frame().height(), c.measured);
    }
}

INSTANTIATE_TEST_SUITE_P(Heights, IntroductionRow,
                         testing::Values(IntroductionCase{"NoUser", nullptr, 0, 0},
                                         IntroductionCase{"Empty", "", 0, 0},
                                         IntroductionCase{"SeventyGetsTwenty", "seventy", 70, 90},
                                         IntroductionCase{"SeventyOneGetsTen", "seventy-one", 71, 81},
                                         IntroductionCase{"FractionsAreCut", "half", 14.5, 34}),
                         [](const testing::TestParamInfo<IntroductionCase>& info) { return info.param.name; });

TEST_F(UserPageCells, TheWebAddressRowShowsItsAddressOrNothing) {
    // A null user has no row, while a user with an address gets a 37-point row.
    EXPECT_EQ(profileURLCellHeight(nullptr), 0);
    auto cell = shown(ProfileURLCell::create());
    auto someone = user("", 0, "0");
    someone->setURL("http://aki.example/");
    EXPECT_EQ(profileURLCellHeight(someone), 37);
    fillProfileURLCell(*cell, someone, page);
    EXPECT_EQ(cell->url_button()->title(kit::ControlStateNormal), "http://aki.example/");
    ASSERT_TRUE(tap(Element(cell->url_button())));
    EXPECT_EQ(page->heard, std::vector<std::string>{"URL"});

    // Removing the address drops the row to 0 and, when the same cell is refilled, hides the
    // button.
    someone->setURL(std::nullopt);
    EXPECT_EQ(profileURLCellHeight(someone), 0);
    fillProfileURLCell(*cell, someone, page);
    EXPECT_TRUE(cell->url_button()->isHidden());
}

// One row of posted items of any kind, as the tests see it.
struct PostedRow {
    std::shared_ptr<kit::TableViewCell> cell;
    // The cell's three item buttons in order, copied out of buttons().
    std::vector<std::shared_ptr<kit::Button>> slots;
    std::shared_ptr<kit::Button> more;
    // Calls fillPostedItems with this cell; the lambda holds the cell, store and page by shared
    // pointer.
    std::function<void(const UVReplyList&)> fill;
};

// Builds the same view of a row for each of the three cell types, so one loop checks them all.
template <class Cell>
PostedRow postedRow(const std::shared_ptr<ImageStore>& store, const std::shared_ptr<UserPageTarget>& page) {
    auto cell = Cell::create();
    return {cell, {cell->buttons().begin(), cell->buttons().end()}, cell->more_button(),
            [cell, store, page](const UVReplyList& items) { fillPostedItems(*cell, items, store, page); }};
}

TEST_F(UserPageCells, PostedItemRowsEnableTheirItemsAndShowMoreFromThreeOn) {
    const std::string address = picture("posted.png");
    const struct {
        const char* kind;
        PostedRow row;
        double corner;
    } kinds[] = {{"Icon", postedRow<MypageIconListCell>(mainStore, page), 10},
                 {"WP", postedRow<MypageWPListCell>(mainStore, page), 0},
                 {"ST", postedRow<MypageSTListCell>(mainStore, page), 0}};
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.kind);
        shown(kind.row.cell);
        for (const int count : {3, 2, 0, 5}) {  // the more button comes back after a row that hid it
            SCOPED_TRACE(count);
            kind.row.fill(items(count, address));
            // The more button hides below three items; a count of 5 still fills only the three
            // slots.
            EXPECT_EQ(kind.row.more->isHidden(), count < 3);
            for (int i = 0; i < 3; ++i) {
                // Slot i is enabled only when item i exists, and its tag is the slot index, not
                // the item id (40 + i).
                EXPECT_EQ(kind.row.slots[i]->isEnabled(), i < count) << i;
                if (i < count) {
                    EXPECT_EQ(kind.row.slots[i]->tag(), i);
                }
            }
        }
        // Icon slots are rounded with radius 10, while wallpaper and stamp slots have no rounding.
        for (const auto& slot : kind.row.slots) EXPECT_EQ(slot->layer().cornerRadius, kind.corner);
        page->heard.clear();
        // Slot 2 sends "<kind>Image 2", and the more button, tag 0, sends "<kind>More 0".
        ASSERT_TRUE(tap(Element(kind.row.slots[2])));
        ASSERT_TRUE(tap(Element(kind.row.more)));
        EXPECT_EQ(page->heard, (std::vector<std::string>{std::string(kind.kind) + "Image 2",
                                                         std::string(kind.kind) + "More 0"}));
    }
    // Lets the downloads started by all the fills finish; the wallpaper row's first slot then
    // shows the served picture.
    ASSERT_TRUE(kit::driver::runUntilIdle());
    EXPECT_EQ(background(*kinds[1].row.slots[0]), "downloaded");
}

// Captures of a user: id, thumbnail, liked, like count.
UVReplyList captures(int count, const std::string& thumbnail) {
    auto list = std::make_shared<std::vector<kit::Value>>();
    // Capture i has id 70 + i, the same address for thumbnail and image, and good_count 5 + i;
    // only the first is liked. Three captures give ids 70, 71 and 72 with counts 5, 6 and 7.
    for (int i = 0; i < count; ++i)
        list->push_back(kit::Value(kit::Dict{
            {"id", 70 + i}, {"thumbnail", thumbnail}, {"image", thumbnail}, {"img_height", 1136},
            {"is_good", i == 0 ? 1 : 0}, {"good_count", 5 + i}}));
    return list;
}

class CaptureRow : public UserPageCells, public testing::WithParamInterface<int> {};

TEST_P(CaptureRow, ShowsEachCaptureWithItsHeartAndTheEmptySlotsDisabled) {
    // The parameter is the number of captures: 0, 1 or 3.
    const int count = GetParam();
    const std::string thumbnail = picture("capture_thumb.png");
    auto cell = shown(HomeImageCell::create());
    auto owner = user("", 0, "0");
    owner->setHomeImages(captures(count, thumbnail));
    fillHomeImageCell(*cell, owner, mainStore, page);
    // Backgrounds are read only after the thumbnail downloads have run.
    ASSERT_TRUE(kit::driver::runUntilIdle());
    // Filled slots show the download, their count and an enabled heart that is selected only for
    // the first. Empty slots are disabled and show no_homeimage.png and "0".
    for (int i = 0; i < HomeImageCell::kSlots; ++i) {
        SCOPED_TRACE(i);
        const auto& slot = cell->home_images()[i];
        const auto& heart = cell->good_heart_buttons()[i];
        EXPECT_EQ(slot->isEnabled(), i < count);
        EXPECT_EQ(heart->isEnabled(), i < count);
        EXPECT_EQ(heart->isSelected(), i == 0 && count > 0);
        EXPECT_EQ(background(*slot), i < count ? "downloaded" : "no_homeimage.png");
        EXPECT_EQ(cell->good_count_labels()[i]->text(), i < count ? std::to_string(5 + i) : "0");
    }
    if (count == 0) return;
    // A capture slot sends its slot index while its heart sends the capture id, so slot 0 and
    // heart 0 give "HomeImage 0" and "HomeImageLike 70".
    ASSERT_TRUE(tap(Element(cell->home_images()[0])));
    ASSERT_TRUE(tap(Element(cell->good_heart_buttons()[0])));
    EXPECT_EQ(page->heard, (std::vector<std::string>{"HomeImage 0", "HomeImageLike 70"}));
}

// Names the cases "0Captures", "1Captures" and "3Captures".
INSTANTIATE_TEST_SUITE_P(Captures, CaptureRow, testing::Values(0, 1, 3),
                         [](const testing::TestParamInfo<int>& info) { return std::to_string(info.param) + "Captures"; });

TEST_F(UserPageCells, ACaptureGoneAtARefillNeverLandsInItsEmptySlot) {
    // This picture is served slowly, so the first fill's downloads are still under way at the
    // refill.
    const std::string slow = picture("capture_slow.png", service::PictureDelivery::Slow);
    auto cell = shown(HomeImageCell::create());
    auto owner = user("", 0, "0");
    owner->setHomeImages(captures(3, slow));
    fillHomeImageCell(*cell, owner, mainStore, page);
    owner->setHomeImages(captures(1, picture("capture_thumb.png")));
    // The refill leaves one capture, so slots 1 and 2 become empty while downloads for three
    // captures may still end.
    fillHomeImageCell(*cell, owner, mainStore, page);
    ASSERT_TRUE(kit::driver::runUntilIdle());
    EXPECT_EQ(background(*cell->home_images()[0]), "downloaded");
    // Slot 2 keeps the placeholder and stays visible, although a download for its old capture was
    // started.
    EXPECT_EQ(background(*cell->home_images()[2]), "no_homeimage.png");
    EXPECT_FALSE(cell->home_images()[2]->isHidden());
    EXPECT_FALSE(cell->good_heart_buttons()[1]->isSelected());
}

}  // namespace
