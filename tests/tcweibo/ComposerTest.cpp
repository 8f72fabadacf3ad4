// The broadcast composer as a person meets it: shared from an icon's detail screen against the
// Tencent Weibo stand-in, signed in.
#include <gtest/gtest.h>

#include "DetailScreenFixture.h"
#include "SampleUsers.h"
#include "TCWeiBoSDK/RelayModule/FileStreame.h"
#include "TCWeiBoSDK/RelayModule/TCWBFriendViewController.h"
#include "TCWeiBoSDK/RelayModule/TCWBRebroadcastMsgViewController.h"
#include "TCWeiBoSDK/RelayModule/TCWBTopicViewController.h"
#include "TCWeiBoSDK/RelayModule/UINoteView.h"
#include "TCWeiBoSDK/RelayModule/WordsLeftView.h"
#include "TCWeiBoSDK/TCWBEngine.h"
#include "TencentWeiboFixture.h"
#include "driver/DeviceSettings.h"
#include "driver/Dialogs.h"
#include "driver/Find.h"
#include "driver/Touch.h"
#include "driver/Typing.h"
#include "driver/Waiting.h"
#include "foundation/Device.h"
#include "foundation/Json.h"
#include "foundation/NotificationCenter.h"
#include "foundation/RunLoop.h"
#include "social/TCWeiboManager.h"
#include "ui/ActionSheet.h"
#include "ui/Button.h"
#include "ui/FirstResponder.h"
#include "ui/ImageView.h"
#include "ui/ImagePickerController.h"
#include "ui/Label.h"
#include "ui/NavigationController.h"
#include "ui/Window.h"
#include "support/SocialSessions.h"

namespace {

using service::tencent::StandIn;
using Composer = TCWBRebroadcastMsgViewController;

// Joins `count` copies of `piece`; a count of 0 or less gives "".
std::string times(std::string_view piece, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += piece;
    return text;
}

// Every test starts signed in to Tencent Weibo without any screen, and TearDown waits for the
// composer's merges before signing out and dropping the server.
class ComposerTest : public detailtest::DetailScreenTest {
protected:
    void SetUp() override {
        DetailScreenTest::SetUp();
        weibo = std::make_unique<tcweibotest::TencentWeiboServer>();
        const auto reply = weibo->standIn.handle({"POST", service::tencent::kAllowPath,
                                                  {{"client_id", "860417392"}, {"redirect_uri", "https://www.tavelin.app/"}, {"state", "s"}},
                                                  "", ""});
        // The first header of the reply is read as the redirect location; the part after '#' is
        // given to the engine as an authorize page's success.
        const std::string location = reply.headers.at(0).second;
        TCWeiboManager::sharedManager().weiboEngine().authorizeDidSucceedWithAccessToken(
            *TCWBAuthorizeViewController::create(), location.substr(location.find('#') + 1));
        ASSERT_TRUE(TCWeiboManager::sharedManager().isSessionValid());
    }
    void TearDown() override {
        waitForMerges();
        support::setTencentWeiboSessionValid(false);
        weibo.reset();
        DetailScreenTest::TearDown();
    }
    // Opens an icon's detail screen and shares it to Tencent Weibo; the composer is then up.
    std::shared_ptr<Composer> share(const std::function<void()>& beforeSharing = {}) {
        // `beforeSharing` runs once the detail screen is open and before share is tapped, for
        // example to go offline. The one-second wait lets the composer's presentation end.
        logIn(kAki);
        auto screen = open(detailtest::kThirdIcon);
        EXPECT_TRUE(screen);
        if (!screen) return nullptr;
        if (beforeSharing) beforeSharing();
        EXPECT_TRUE(tapAndSettle(topRowOf(*screen)->share_button()));
        EXPECT_TRUE(kit::driver::pressAlertButton("Tencent Weibo"));
        EXPECT_TRUE(kit::driver::wait(1));
        auto shown = composer();
        EXPECT_TRUE(shown);
        return shown;
    }
    std::shared_ptr<Composer> composer() const {
        // The composer is the first controller of a navigation presented from the app's root;
        // anything else presented, or nothing, gives nullptr.
        const auto navigation = std::dynamic_pointer_cast<kit::NavigationController>(
            app->window()->rootViewController()->presentedViewController());
        return navigation ? std::dynamic_pointer_cast<Composer>(navigation->viewControllers().front()) : nullptr;
    }
    // The list requests the stand-in received, as "<path> <pair>" of the pair that pages them.
    std::vector<std::string> listRequests() const {
        std::vector<std::string> found;
        for (const auto& request : weibo->server.requests()) {
            if (request.path == "/api/friends/mutual_list")
                found.push_back("mutual " + request.param("reqnum") + "@" + request.param("startindex"));
            else if (request.path == "/api/friends/get_intimate_friends")
                found.push_back("intimate " + request.param("reqnum"));
            else if (request.path == "/api/ht/recent_used")
                found.push_back("topics " + request.param("reqnum") + " p" + request.param("page"));
        }
        return found;
    }
    static std::size_t count(const std::vector<std::string>& list, std::string_view prefix) {
        // Counts entries that begin with `prefix`, so "mutual" matches every mutual request
        // whatever its numbers.
        return std::count_if(list.begin(), list.end(), [prefix](const std::string& s) { return s.starts_with(prefix); });
    }
    static kit::Array list(std::optional<std::filesystem::path> (*path)(std::string_view)) {
        // Reads the list stored for the account "tavelin_demo"; the path function must give a
        // path, and a file that is missing or unreadable reads as an empty array.
        return FileStreame::readList(*path("tavelin_demo")).value_or(kit::Array());
    }
    // The merges under way hold the composer: once it is gone they have ended.
    void waitForMerges() {
        // A weak pointer, so that waiting does not itself keep the composer alive.
        std::weak_ptr<Composer> held = composer();
        // A presentation under way ends first (nothing is dismissed meanwhile); then what the composer
        // put up over itself (a picker) goes, then the composer.
        kit::driver::wait(1);
        // Two rounds: the first dismisses what the composer presented (a picker) and the second
        // the composer; lock() skips a round once it is gone.
        for (int i = 0; i < 2; ++i)
            if (auto shown = held.lock()) shown->dismissViewController(false);
        EXPECT_TRUE(kit::RunLoop::main().runUntil([&] { return held.expired(); })) << "the composer is still held";
    }
    // The words-left label's text, e.g. "140" for empty text.
    std::string counter() const { return composer()->wordsLeftView()->labelWord()->text(); }
    // True when the driver found a view with the tag and tapped it.
    static bool tapTag(int tag) { return static_cast<bool>(kit::driver::tap(kit::driver::byTag(tag))); }

    std::unique_ptr<tcweibotest::TencentWeiboServer> weibo;
};

TEST_F(ComposerTest, OpeningPagesThroughTheListsAndMergesThemIntoTheAccountFiles) {
    auto shown = share();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->parameters().content.value_or("").substr(0, 19), "Recommend this icon");
    // Waits up to 20 s for 14 mutual friends, 20 topics and 4 intimate friends to be stored and
    // for exactly 5 list requests to have been made.
    ASSERT_TRUE(kit::RunLoop::main().runUntil([&] {
        return list(&FileStreame::getMutualFriendPath).size() == 14 && list(&FileStreame::getTopicPath).size() == 20 &&
               list(&FileStreame::getIntimateFriendPath).size() == 4 && listRequests().size() == 5;
    }, 20));
    const auto requests = listRequests();
    // First 10 mutual friends from 0, 20 intimate ones and topic page 1; then a mutual page with
    // more to come that brought someone new asks again from the start for 10 more than the last,
    // and a full topic page asks for the next one.
    std::vector<std::string> mutual;
    std::vector<std::string> topics;
    for (const auto& each : requests) {
        if (each.starts_with("mutual")) mutual.push_back(each);
        if (each.starts_with("topics")) topics.push_back(each);
    }
    EXPECT_EQ(count(requests, "intimate 20"), 1u);
    EXPECT_EQ(mutual, (std::vector<std::string>{"mutual 10@0", "mutual 20@0"}));
    EXPECT_EQ(topics, (std::vector<std::string>{"topics 15 p1", "topics 15 p2"}));
    // The paging indexes as the composer left them after these requests.
    EXPECT_EQ(shown->nMutualIndex(), 2);
    EXPECT_EQ(shown->nRecentHtIndex(), 3);

    const auto friends = list(&FileStreame::getMutualFriendPath);
    std::set<std::string> names;
    for (const auto& item : friends) {
        names.insert(item["name"].stringValue());
        // Each stored friend carries the same value under "head" and "headurl".
        EXPECT_EQ(item["head"], item["headurl"]);
    }
    // 14 distinct names although "mutual 20@0" asked again from the start: entries already stored
    // are not added twice.
    EXPECT_EQ(names.size(), 14u);  // the repeated page added nothing twice
    EXPECT_EQ(friends[0]["nick"].stringValue(), "张伟");
    const auto topicList = list(&FileStreame::getTopicPath);
    EXPECT_EQ(topicList[0].stringValue(), "旅行");
    EXPECT_EQ(topicList[19].stringValue(), "天气");
    // Nothing more is asked.
    ASSERT_TRUE(kit::driver::wait(2));
    EXPECT_EQ(listRequests().size(), 5u);
}

// A list reply whose every page says there is more: `count` entries, each with a friend's name and
// a topic's text (the same ones every time). `hasnext` null: the reply has none.
std::string endlessReply(int count, int ret = 0, int errcode = 0, kit::Value hasnext = 0) {
    // Each entry serves as both a friend (name, nick) and a topic (text); succnum is always 15. A
    // null `hasnext` leaves the key out. For example, endlessReply(2) gives entries f1 and f2 with
    // hasnext 0, which says more follow.
    kit::Array info;
    for (int i = 1; i <= count; ++i)
        info.push_back(kit::Dict{{"name", "f" + std::to_string(i)}, {"nick", "好友" + std::to_string(i)},
                                 {"text", "话题" + std::to_string(i)}});
    kit::Dict data{{"info", std::move(info)}, {"succnum", 15}};
    if (!hasnext.isNull()) data.set("hasnext", std::move(hasnext));
    return kit::json::write(kit::Dict{{"ret", ret}, {"errcode", errcode}, {"msg", "ok"}, {"data", std::move(data)}});
}

struct RefusalCase {
    std::string name;
    std::function<void(StandIn&)> answer;
};

class ComposerRefusal : public ComposerTest, public testing::WithParamInterface<RefusalCase> {};

TEST_P(ComposerRefusal, ChangesNoListAndEndsItsPaging) {
    // Whatever the refusal, only the three first requests (mutual, intimate and topics) are made,
    // none is repeated, and no list file is written.
    GetParam().answer(weibo->standIn);
    ASSERT_TRUE(share());
    ASSERT_TRUE(kit::driver::wait(3));
    EXPECT_EQ(listRequests().size(), 3u);
    EXPECT_TRUE(list(&FileStreame::getMutualFriendPath).empty());
    EXPECT_TRUE(list(&FileStreame::getIntimateFriendPath).empty());
    EXPECT_TRUE(list(&FileStreame::getTopicPath).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Replies, ComposerRefusal,
    testing::Values(RefusalCase{"ErrorCode", [](StandIn& s) { s.setReplies(StandIn::Replies::ErrorCode); }},
                    RefusalCase{"Ret", [](StandIn& s) { s.setReplies(200, endlessReply(15, 1, 0)); }},
                    RefusalCase{"ErrcodeWithRetZero", [](StandIn& s) { s.setReplies(200, endlessReply(15, 0, 5)); }}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

// Expected totals per case: mutual and topic requests made, and friends and topics stored.
struct EndlessCase {
    std::string name;
    std::function<void(StandIn&)> answer;
    std::size_t mutualRequests;
    std::size_t topicRequests;
    std::size_t friendsStored;
    std::size_t topicsStored;
};

class ComposerEndlessLists : public ComposerTest, public testing::WithParamInterface<EndlessCase> {};

// A service that always says there is more: the paging ends at a page that brings nothing new,
// and at the latest once it would ask past the first 200 entries of a list.
TEST_P(ComposerEndlessLists, EndWithABoundedNumberOfRequestsAndTheComposerStaysUsable) {
    // Request counts are checked after 3 s; the stored totals are then awaited, since the files
    // may be written after the last request.
    const EndlessCase& c = GetParam();
    c.answer(weibo->standIn);
    auto shown = share();
    ASSERT_TRUE(shown);
    ASSERT_TRUE(kit::driver::wait(3));
    const auto requests = listRequests();
    EXPECT_EQ(count(requests, "mutual"), c.mutualRequests);
    EXPECT_EQ(count(requests, "topics"), c.topicRequests);
    ASSERT_TRUE(kit::RunLoop::main().runUntil([&] {
        return list(&FileStreame::getMutualFriendPath).size() == c.friendsStored &&
               list(&FileStreame::getTopicPath).size() == c.topicsStored;
    }));
    // The composer takes typing, and nothing more is asked.
    ASSERT_TRUE(kit::driver::clear(kit::driver::Element(shown->textView())));
    ASSERT_TRUE(kit::driver::type("abc"));
    EXPECT_EQ(counter(), "138");
    ASSERT_TRUE(kit::driver::wait(2));
    EXPECT_EQ(listRequests().size(), requests.size());
}

// Worked numbers: an empty page brings nothing new, so one request of each. Fifteen repeated
// entries stop on the second page. Without a numeric hasnext the friends stop after one page,
// while the full 15-entry topic page asks again. With 1000 of each, friends grow by 10 up to 200
// in 20 requests; topics at 15 a page stop after page 13 (195), since page 14 would pass 200.
INSTANTIATE_TEST_SUITE_P(
    Services, ComposerEndlessLists,
    testing::Values(EndlessCase{"NothingEachTime", [](StandIn& s) { s.setReplies(200, endlessReply(0)); }, 1, 1, 0, 0},
                    EndlessCase{"TheSameEntriesEachTime", [](StandIn& s) { s.setReplies(200, endlessReply(15)); }, 2, 2,
                                15, 15},
                    // Only an exact 0 says more friends follow; the topics page on by their own count.
                    EndlessCase{"NoHasnext", [](StandIn& s) { s.setReplies(200, endlessReply(15, 0, 0, {})); }, 1, 2,
                                15, 15},
                    EndlessCase{"HasnextNotANumber",
                                [](StandIn& s) { s.setReplies(200, endlessReply(15, 0, 0, "more")); }, 1, 2, 15, 15},
                    // New entries on every page: 10, 20, … 200 friends; topic pages 1 to 13 (195 topics).
                    EndlessCase{"LongerThanAPickerIsScrolled",
                                [](StandIn& s) {
                                    s.setMutualFriendCount(1000);
                                    s.setTopicCount(1000);
                                },
                                20, 13, 200, 195}),
    [](const testing::TestParamInfo<EndlessCase>& info) { return info.param.name; });

TEST_F(ComposerTest, TheCounterFollowsTheTextAndSendRefusesMoreThan140WordsOfferingTheCut) {
    // As the counter shows, "abc" counts as two words (140 to 138), so "abc" plus 139 字 is 141
    // words and the counter reads -1.
    auto shown = share();
    ASSERT_TRUE(shown);
    auto text = shown->textView();
    EXPECT_TRUE(text->isFirstResponder());
    ASSERT_TRUE(kit::driver::clear(kit::driver::Element(text)));
    EXPECT_EQ(counter(), "140");
    EXPECT_TRUE(shown->sendButton()->isEnabled());  // the icon's picture is attached
    ASSERT_TRUE(kit::driver::type("abc"));
    EXPECT_EQ(counter(), "138");
    EXPECT_TRUE(shown->sendButton()->isEnabled());
    ASSERT_TRUE(text->paste(times("字", 139)));  // 141 words
    EXPECT_EQ(counter(), "-1");
    // The counter label ends 12 points inside the 320-wide screen.
    EXPECT_EQ(shown->wordsLeftView()->labelWord()->frame().maxX(), 320 - 12);

    // Over the limit, send shows the over-limit sheet instead of posting, and the send button
    // stays disabled while the sheet is up.
    ASSERT_TRUE(tapTag(Composer::kSendButtonTag));
    const auto sheets = kit::ActionSheet::shownSheets();
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_EQ(sheets[0]->tag(), Composer::kOverLimitSheetTag);
    EXPECT_EQ(sheets[0]->title(), "抱歉, 每条广播字数上限为140字!");
    EXPECT_EQ(sheets[0]->buttonTitleAtIndex(0), "清除超出文字");
    EXPECT_EQ(sheets[0]->buttonTitleAtIndex(1), "取消");
    EXPECT_EQ(sheets[0]->destructiveButtonIndex(), 1);
    EXPECT_FALSE(shown->sendButton()->isEnabled());
    // The cut keeps 140 words, "abc" plus 138 字, and puts the caret at 141, the text's length in
    // UTF-16 units.
    ASSERT_TRUE(kit::driver::pressAlertButton("清除超出文字"));
    EXPECT_EQ(text->text(), "abc" + times("字", 138));
    EXPECT_EQ(shown->curSelectedRange(), (kit::TextRange{141, 0}));
    EXPECT_EQ(counter(), "0");
    EXPECT_TRUE(weibo->standIn.broadcasts().empty());

    // A paste past 340 words is cut to 340 characters; the counter shows the count before the cut.
    ASSERT_TRUE(kit::driver::clear(kit::driver::Element(text)));
    // 400 字 are cut to 340 characters, but the counter reads -260 = 140 - 400, the count before
    // the cut.
    ASSERT_TRUE(text->paste(times("字", 400)));
    EXPECT_EQ(kit::utf16Length(text->text()), 340u);
    EXPECT_EQ(counter(), "-260");
}

TEST_F(ComposerTest, AMentionGoesInAtTheCaretKeptWhenTheTextViewGaveUpTheKeyboard) {
    auto shown = share();
    ASSERT_TRUE(shown);
    auto text = shown->textView();
    ASSERT_TRUE(kit::driver::clear(kit::driver::Element(text)));
    ASSERT_TRUE(kit::driver::type("abcdef"));
    text->setSelectedRange({3, 0});
    // Tapping @ ends editing; the composer keeps caret 3 in curSelectedRange so the later
    // insertion still lands there.
    ASSERT_TRUE(tapTag(Composer::kAtButtonTag));  // the caret is kept as the keyboard goes
    EXPECT_FALSE(text->isFirstResponder());
    // Inserting the 9 characters "@bob_lee " at 3 moves the caret to 12 in both the view and the
    // kept range.
    shown->insertTextAtCurrentIndex("@bob_lee ");
    EXPECT_EQ(text->text(), "abc@bob_lee def");
    EXPECT_EQ(text->selectedRange(), (kit::TextRange{12, 0}));
    EXPECT_EQ(shown->curSelectedRange(), (kit::TextRange{12, 0}));
    // Back on screen the caret is where the insertion left it and the counter is brought up to date.
    shown->setTextViewIsFirstResponser(true);
    EXPECT_EQ(text->selectedRange(), (kit::TextRange{12, 0}));
    EXPECT_EQ(counter(), std::to_string(140 - 8));

    // "#旅行#" is 4 UTF-16 units, so inserting it into empty text leaves the caret at 4.
    text->setText("");
    shown->insertTextAtCurrentIndex("#旅行#");
    EXPECT_EQ(text->text(), "#旅行#");
    EXPECT_EQ(text->selectedRange().location, 4u);
}

TEST_F(ComposerTest, TheAtAndNumberSignsOpenThePickersOnTheStoredListsAndTheChoiceGoesInAtTheCaret) {
    auto shown = share();
    ASSERT_TRUE(shown);
    // The pickers list what is stored, so the test waits up to 20 s for the intimate friends and
    // topics to be written.
    ASSERT_TRUE(kit::RunLoop::main().runUntil([&] {
        return list(&FileStreame::getIntimateFriendPath).size() == 4 && list(&FileStreame::getTopicPath).size() == 20;
    }, 20));
    const std::string intimate = list(&FileStreame::getIntimateFriendPath)[0]["name"].stringValue();
    auto text = shown->textView();
    ASSERT_TRUE(kit::driver::clear(kit::driver::Element(text)));
    ASSERT_TRUE(kit::driver::type("abcdef"));
    text->setSelectedRange({3, 0});

    // The picker is the first controller of a navigation presented over the composer; nullptr when
    // nothing is presented.
    const auto picker = [&]() -> std::shared_ptr<kit::ViewController> {
        const auto navigation = std::dynamic_pointer_cast<kit::NavigationController>(shown->presentedViewController());
        return navigation ? navigation->viewControllers().front() : nullptr;
    };
    ASSERT_TRUE(tapTag(Composer::kAtButtonTag));
    ASSERT_TRUE(kit::driver::wait(0.5));
    const auto friends = std::dynamic_pointer_cast<TCWBFriendViewController>(picker());
    ASSERT_TRUE(friends);
    // Section 0 holds the intimate friends, so row {0, 0} is the first stored one, and choosing it
    // closes the picker and inserts "@name " at caret 3.
    EXPECT_EQ(friends->tableView()->dataSource()->tableViewTitleForHeaderInSection(*friends->tableView(), 0), "常用联系人");
    ASSERT_TRUE(kit::driver::selectRow(kit::driver::Element(friends->tableView()), {0, 0}));
    ASSERT_TRUE(kit::driver::wait(0.5));
    EXPECT_FALSE(shown->presentedViewController());
    EXPECT_EQ(text->text(), "abc@" + intimate + " def");

    ASSERT_TRUE(tapTag(Composer::kTopicButtonTag));
    ASSERT_TRUE(kit::driver::wait(0.5));
    const auto topics = std::dynamic_pointer_cast<TCWBTopicViewController>(picker());
    ASSERT_TRUE(topics);
    ASSERT_TRUE(kit::driver::selectRow(kit::driver::Element(topics->tableView()), {0, 0}));
    ASSERT_TRUE(kit::driver::wait(0.5));
    EXPECT_FALSE(shown->presentedViewController());
    // The topic goes in where the mention left the caret, after its trailing space.
    EXPECT_EQ(text->text(), "abc@" + intimate + " #旅行#def");
}

TEST_F(ComposerTest, OfflineThePickersShowTheirNoteASecondAfterTheyAppear) {
    auto shown = share();
    ASSERT_TRUE(shown);
    // Offline: the topic picker's note is still hidden at 0.5 s and shown by 1.7 s.
    kit::Reachability::shared().setStatus(kit::NetworkStatus::NotReachable);
    ASSERT_TRUE(tapTag(Composer::kTopicButtonTag));
    ASSERT_TRUE(kit::driver::wait(0.5));
    const auto navigation = std::dynamic_pointer_cast<kit::NavigationController>(shown->presentedViewController());
    ASSERT_TRUE(navigation);
    const auto note = navigation->viewControllers().front()->view()->viewWithTag(TCWBTopicViewController::kNoteTag);
    ASSERT_TRUE(note);
    EXPECT_TRUE(note->isHidden());
    ASSERT_TRUE(kit::driver::wait(1.2));  // a second after the presentation ended
    EXPECT_FALSE(note->isHidden());
    navigation->dismissViewController(false);
}

TEST_F(ComposerTest, APictureAloneGoesAsAPicturePostWithTheShareTopic) {
    // Without a camera, tapping the camera button opens the library and shows no source sheet.
    kit::ImagePickerController::setCameraAvailable(false);
    auto shown = share();
    ASSERT_TRUE(shown);
    ASSERT_TRUE(shown->viewImage());  // the icon given with the share
    ASSERT_TRUE(kit::driver::clear(kit::driver::Element(shown->textView())));

    // Without a camera the library opens at once; the picked picture is made upright.
    ASSERT_TRUE(tapTag(Composer::kCameraButtonTag));
    ASSERT_TRUE(kit::driver::wait(1));
    // A 60 by 40 picture tagged as turned right; made upright it is 40 by 60, the size the checks
    // below expect.
    const auto sideways = kit::Image::filled(60, 40, 0xAA3322FF)->withOrientation(kit::ImageOrientation::Right);
    ASSERT_TRUE(kit::driver::pickImage(sideways));
    ASSERT_TRUE(kit::driver::wait(1));
    ASSERT_TRUE(shown->imageReadyPost());
    EXPECT_EQ(shown->imageReadyPost()->imageOrientation(), kit::ImageOrientation::Up);
    EXPECT_EQ(shown->imageReadyPost()->size(), (kit::Size{40, 60}));
    EXPECT_EQ(shown->viewImage()->frame(), kit::Rect(5, -2, 43, 32));
    EXPECT_TRUE(shown->sendButton()->isEnabled());

    // The thumbnail toggles the preview, which takes the keyboard's place.
    shown->AttachedPictureViewClicked();
    // The first click shows the 40 by 60 preview at 70, 60 and takes the keyboard; the second
    // hides it and gives the text view the keyboard back.
    ASSERT_TRUE(shown->ctrlimageView());
    EXPECT_FALSE(shown->ctrlimageView()->isHidden());
    EXPECT_FALSE(shown->textView()->isFirstResponder());
    EXPECT_EQ(shown->ctrlimageView()->baseView()->frame(), kit::Rect(70, 60, 40, 60));
    shown->AttachedPictureViewClicked();
    EXPECT_TRUE(shown->ctrlimageView()->isHidden());
    EXPECT_TRUE(shown->textView()->isFirstResponder());

    ASSERT_TRUE(tapTag(Composer::kSendButtonTag));
    ASSERT_TRUE(kit::driver::waitUntil([&] { return !weibo->standIn.broadcasts().empty(); }));
    const auto post = weibo->standIn.broadcasts().at(0);
    EXPECT_EQ(post.path, "/api/t/add_pic");
    // With empty text, the post's content is the share topic alone; no location pairs are sent
    // unless asked for.
    EXPECT_EQ(post.pairs.at("content"), "#分享图片#");
    EXPECT_EQ(post.pairs.at("appfrom"), "ios-sdk-2.0-publish");
    EXPECT_FALSE(post.pairs.contains("longitude"));
    const auto sent = kit::Image::imageWithData(kit::Data(post.pictureBytes.begin(), post.pictureBytes.end()));
    ASSERT_TRUE(sent);
    // The uploaded bytes decode to the upright 40 by 60 picture.
    EXPECT_EQ(sent->size(), (kit::Size{40, 60}));
}

TEST_F(ComposerTest, DeletingThePictureOfAnEmptyTextDisablesSendAndTheCameraSheetOffersBothSources) {
    // With no text left, deleting the picture leaves nothing to send: the thumbnail, preview and
    // prepared picture go, send is disabled and the text view is focused again.
    auto shown = share();
    ASSERT_TRUE(shown);
    ASSERT_TRUE(kit::driver::clear(kit::driver::Element(shown->textView())));
    shown->AttachedPictureViewClicked();
    ASSERT_TRUE(shown->ctrlimageView());
    shown->picCtrlViewDelBtnClicked();
    EXPECT_FALSE(shown->viewImage());
    EXPECT_FALSE(shown->ctrlimageView());
    EXPECT_FALSE(shown->imageReadyPost());
    EXPECT_FALSE(shown->sendButton()->isEnabled());
    EXPECT_TRUE(shown->textView()->isFirstResponder());

    // The camera is there by default, so a sheet offers both sources and has no destructive button
    // (-1).
    ASSERT_TRUE(tapTag(Composer::kCameraButtonTag));  // the camera is there
    const auto sheets = kit::ActionSheet::shownSheets();
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_EQ(sheets[0]->tag(), Composer::kCameraSheetTag);
    EXPECT_EQ(sheets[0]->buttonTitleAtIndex(0), "拍照");
    EXPECT_EQ(sheets[0]->buttonTitleAtIndex(1), "打开相册");
    EXPECT_EQ(sheets[0]->destructiveButtonIndex(), -1);
    ASSERT_TRUE(kit::driver::pressAlertButton("拍照"));
    ASSERT_TRUE(kit::driver::wait(1));
    const auto picker = std::dynamic_pointer_cast<kit::ImagePickerController>(shown->navigationController()->presentedViewController());
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->sourceType(), kit::ImagePickerSourceType::Camera);
    // Cancelled so no picker is left over the composer.
    ASSERT_TRUE(kit::driver::cancelImagePicker());
}

// `fixes` are given in order. `buttonShowsAFix` selects the hover image. `sent` is the expected
// longitude and latitude, each with six decimals, or none.
struct FixCase {
    const char* name;
    std::vector<kit::Location> fixes;
    bool buttonShowsAFix;
    std::optional<std::pair<std::string, std::string>> sent;  // longitude, latitude
};

class ComposerLocation : public ComposerTest, public testing::WithParamInterface<FixCase> {};

TEST_P(ComposerLocation, TheMostAccurateFixIsSentUnlessBothIntegerPartsAreZero) {
    auto shown = share();
    ASSERT_TRUE(shown);
    ASSERT_TRUE(tapTag(Composer::kLocationButtonTag));
    // While locating, the location button is hidden.
    EXPECT_TRUE(shown->view()->viewWithTag(Composer::kLocationButtonTag)->isHidden());  // the spinner instead
    for (const auto& fix : GetParam().fixes)
        ASSERT_TRUE(kit::driver::giveLocationFix(fix.latitude, fix.longitude, fix.horizontalAccuracy));
    // Waits out the locating, after which the button is back and shows whether a fix was kept.
    ASSERT_TRUE(kit::driver::wait(3.1));
    const auto button = kit::driver::findView<kit::Button>(kit::driver::byTag(Composer::kLocationButtonTag));
    ASSERT_TRUE(button);
    EXPECT_FALSE(button->isHidden());
    EXPECT_EQ(button->image(kit::ControlStateNormal)->name(),
              GetParam().buttonShowsAFix ? "composedingweihover.png" : "composedingwei.png");
    ASSERT_TRUE(tapTag(Composer::kSendButtonTag));
    ASSERT_TRUE(kit::driver::waitUntil([&] { return !weibo->standIn.broadcasts().empty(); }));
    const auto post = weibo->standIn.broadcasts().at(0);
    if (GetParam().sent) {
        EXPECT_EQ(post.pairs.at("longitude"), GetParam().sent->first);
        EXPECT_EQ(post.pairs.at("latitude"), GetParam().sent->second);
    } else {
        EXPECT_FALSE(post.pairs.contains("longitude"));
        EXPECT_FALSE(post.pairs.contains("latitude"));
    }
}

// Worked cases: with no fix, nothing is sent. Of accuracies 65, 10 and 100, the fix at 10 (35.70)
// is kept and sent as "139.760000", "35.700000". A fix at 0.7, 0.4 has both integer parts zero, so
// it lights the button but nothing is sent.
INSTANTIATE_TEST_SUITE_P(
    Fixes, ComposerLocation,
    testing::Values(FixCase{"None", {}, false, std::nullopt},
                    // The second is 2 km away (past the filter) and more accurate; the third is less.
                    FixCase{"MostAccurateKept",
                            {{35.68, 139.76, 65}, {35.70, 139.76, 10}, {35.80, 139.76, 100}},
                            true,
                            std::pair<std::string, std::string>{"139.760000", "35.700000"}},
                    FixCase{"NearTheOrigin", {{0.7, 0.4, 5}}, true, std::nullopt}),
    [](const testing::TestParamInfo<FixCase>& info) { return info.param.name; });

TEST_F(ComposerTest, ATallerKeyboardMovesTheViewsAndTheSharedHeightReturnsWhenTheComposerGoes) {
    auto shown = share();
    ASSERT_TRUE(shown);
    // 216 is the shared height before any keyboard notice.
    EXPECT_EQ(Composer::lastKeyboardHeight(), 216);
    EXPECT_EQ(shown->viewUpBase()->frame(), kit::Rect(0, 44, 320, 214));
    EXPECT_EQ(shown->viewMidBase()->frame(), kit::Rect(0, 258, 320, 59));
    // A keyboard 252 high, 36 more than 216, shrinks the upper base from 214 to 178 and its text
    // view to 174, and moves the middle base up from 258 to 222.
    kit::NotificationCenter::defaultCenter().post(
        kit::kKeyboardDidShowNotification, nullptr,
        kit::Dict{{kit::kKeyboardFrameEndUserInfoKey, kit::Array{0.0, 316.0, 320.0, 252.0}}});
    ASSERT_TRUE(kit::driver::wait(0.5));
    EXPECT_EQ(Composer::lastKeyboardHeight(), 252);
    EXPECT_EQ(shown->viewUpBase()->frame(), kit::Rect(0, 44, 320, 178));
    EXPECT_EQ(shown->textView()->frame(), kit::Rect(0, 0, 320, 174));
    EXPECT_EQ(shown->viewMidBase()->frame(), kit::Rect(0, 222, 320, 59));

    // The test drops its own strong pointer so that expiry waits only on the composer's own
    // holders, then cancels.
    const std::weak_ptr<Composer> held = shown;
    shown.reset();
    ASSERT_TRUE(kit::driver::tap(kit::driver::byText("Cancel")));
    ASSERT_TRUE(kit::driver::wait(1));  // the dismissal
    ASSERT_TRUE(kit::RunLoop::main().runUntil([&] { return held.expired(); }));  // once the merges have ended
    EXPECT_FALSE(composer());
    // Once the composer is gone, the shared height is back to 216, and cancelling posted nothing.
    EXPECT_EQ(Composer::lastKeyboardHeight(), 216);
    EXPECT_TRUE(weibo->standIn.broadcasts().empty());
}

TEST_F(ComposerTest, BeforeSystem6TheShortLayoutIsUsed) {
    // With system 5.1.1 the upper base is 126 high, the middle base sits at 170 and the lower base
    // at 244.
    kit::Device::current().systemVersion = "5.1.1";
    auto shown = share();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->viewUpBase()->frame(), kit::Rect(0, 44, 320, 126));
    EXPECT_EQ(shown->textView()->frame(), kit::Rect(0, 0, 320, 122));
    EXPECT_EQ(shown->viewMidBase()->frame(), kit::Rect(0, 170, 320, 59));
    EXPECT_EQ(shown->viewDownBase()->frame().y(), 244);
}

TEST_F(ComposerTest, WithoutANetworkTheNoteShowsAfterASecondAndAHalf) {
    // Offline from before sharing: the note is hidden when share() returns (after its one-second
    // wait) and shown 0.6 s later, while the text view keeps the keyboard.
    auto shown = share([] { kit::Reachability::shared().setStatus(kit::NetworkStatus::NotReachable); });
    ASSERT_TRUE(shown);
    const auto note = std::dynamic_pointer_cast<UINoteView>(shown->view()->viewWithTag(Composer::kNoteTag));
    ASSERT_TRUE(note);
    EXPECT_TRUE(note->isHidden());  // a second after the composer came up
    ASSERT_TRUE(kit::driver::wait(0.6));
    EXPECT_FALSE(note->isHidden());
    const auto label = std::dynamic_pointer_cast<kit::Label>(note->viewWithTag(UINoteView::kTextTag));
    EXPECT_EQ(label->text(), "网络请求失败,稍候请重试");
    EXPECT_TRUE(shown->textView()->isFirstResponder());  // still usable
}

}  // namespace
