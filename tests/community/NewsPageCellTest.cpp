// The News tab's rows: the text of each news type, the item picture and the acting user's picture;
// the stamp rows of the feed and the news: their layout, texts and times.
#include <gtest/gtest.h>

#include "community/FeedPageUserIconButton.h"
#include "community/NewsPageCell.h"
#include "community/NewsPageIconButtonView.h"
#include "community/NewsPageSTButtonView.h"
#include "community/NewsPageSTCell.h"
#include "community/NewsPageUserIconButtonView.h"
#include "community/NewsPageWPButtonView.h"
#include "community/NewsPageWPCell.h"
#include "community/FeedPageCell.h"
#include "community/ST_FeedPageCell.h"
#include "community/WP_FeedPageCell.h"
#include "community/ST_FeedPageSTButton.h"
#include "core/ImageStore.h"
#include "core/RelativeDate.h"
#include "core/UVNews.h"
#include "core/ui/IconButton.h"
#include "core/ui/STButton.h"
#include "driver/Reset.h"
#include "foundation/DateFormatter.h"
#include "foundation/Device.h"
#include "support/SandboxFixture.h"
#include "support/TextContrast.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/ViewDrawing.h"

namespace {

// Builds each row on its own, outside any screen; the platform is reset before and after each
// test, which matters here because the last test changes the device's time zone and freezes the
// clock.
class NewsRows : public support::SandboxTest {
protected:
    void SetUp() override {
        SandboxTest::SetUp();
        kit::driver::resetPlatform();
    }
    void TearDown() override {
        kit::driver::resetPlatform();
        SandboxTest::TearDown();
    }
    // A record from user 2 about item 9, dated 59 minutes ago in the feed's pattern; the tests
    // compare button tags with 2 and 9 and time labels with "59minutes ago".
    static std::shared_ptr<UVNews> news(const char* type, int status, const char* from, const char* description) {
        auto n = std::make_shared<UVNews>();
        n->setType(type);
        n->setStatus(status);
        n->setFrom_id(2);
        n->setNewsFromName(from);
        n->setDescription(description);
        n->setTo_id(9);
        n->setDate(kit::DateFormatter::format(kit::Date(kit::Date::now().timeIntervalSince1970() - 59 * 60),
                                              std::string(kFeedDatePattern)));
        return n;
    }
    // One image store per test, handed to each cell it fills.
    std::shared_ptr<ImageStore> store = ImageStore::initWithDelegate();
};

TEST_F(NewsRows, EachTypeHasItsTextAndShowsTheItemOnlyWhenAboutOne) {
    const struct {
        const char* type;
        int status;
        std::string text;
        bool picture;
    } iconRows[] = {
        {"news", 0, "You got a message from the administrator.「Hi」", false},
        {"direct_message", 0, "You've got a message from「Hi」", false},
        {"icon_info", 1, "", true},
        {"icon_info", 2, "The icon you posted is open to public.", true},
        {"icon_info", 3,
         "The icon you posted is non-public according to the terms of service.Please contact us for details.", true},
        {"good_info", 0, "aki 'Liked' the icon you submitted.", true},
        {"comment_info", 0, "aki commented on an icon you submitted.「Hi」", true},
        {"reply_info", 0, "aki has replied to your comment. 「Hi」", true},
        {"follow_info", 0, "aki has started to follow you.", false},
        {"wp_good_info", 0, "", false},
        {"campaign_info", 0, "", false},
    };
    for (const auto& c : iconRows) {
        SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.status));
        auto cell = NewsPageCell::initWithStyle("NewsCell");
        cell->setIcon(news(c.type, c.status, "aki", "Hi"), store, nullptr);
        EXPECT_EQ(cell->news_label()->text(), c.text);
        EXPECT_EQ(cell->iconButtonView()->isHidden(), !c.picture);
        EXPECT_EQ(cell->time_label()->text(), "59minutes ago");
    }
    const struct {
        const char* type;
        int status;
        std::string text;
    } wallpaperRows[] = {
        {"wp_info", 3,
         "The wallpaper you posted is non-public according to the terms of service.Please contact us for details."},
        {"wp_good_info", 0, "aki 'Liked' the wallpaper you submitted."},
        {"wp_comment_info", 0, "aki commented on a wallpaper you submitted.「Hi」"},
        {"wp_reply_info", 0, "aki has replied to your comment. 「Hi」"},
    };
    for (const auto& c : wallpaperRows) {
        SCOPED_TRACE(c.type);
        // Wallpaper rows always show the picture, and its button carries the record's to_id, 9, as
        // its tag.
        auto cell = NewsPageWPCell::initWithStyle("WP_NewsCell");
        cell->setWallpaper(news(c.type, c.status, "aki", "Hi"), store, nullptr);
        EXPECT_EQ(cell->news_label()->text(), c.text);
        EXPECT_FALSE(cell->WPButtonView()->isHidden());
        EXPECT_EQ(cell->WPButtonView()->WPButton()->tag(), 9);
    }
}

TEST_F(NewsRows, TheServicesOwnNewsHasADisabledUserPictureAndNoTimeForAnUnreadableDate) {
    auto fromService = news("news", 0, "", "Hi");
    // from_id 0 marks the service's own news, which disables the user picture; a date of "soon"
    // cannot be parsed, so no time is shown.
    fromService->setFrom_id(0);
    fromService->setDate("soon");
    auto cell = NewsPageCell::initWithStyle("NewsCell");
    cell->setIcon(fromService, store, nullptr);
    EXPECT_FALSE(cell->userButtonView()->iconButton()->isEnabled());
    EXPECT_EQ(cell->time_label()->text(), "");

    auto fromUser = NewsPageCell::initWithStyle("NewsCell");
    fromUser->setIcon(news("good_info", 0, "aki", ""), store, nullptr);
    EXPECT_TRUE(fromUser->userButtonView()->iconButton()->isEnabled());
    // A user's news tags the user picture with from_id (2) and the item with to_id (9).
    EXPECT_EQ(fromUser->userButtonView()->iconButton()->tag(), 2);
    EXPECT_EQ(fromUser->iconButtonView()->iconButton()->tag(), 9);
}

TEST_F(NewsRows, StampRowsPlaceTheirPartsInHelveticaBold) {
    auto feed = ST_FeedPageCell::initWithStyle("ST_FeedCell");
    auto news = NewsPageSTCell::initWithStyle("ST_NewsCell");
    // The balloon is the feed cell's first subview.
    auto balloon = std::dynamic_pointer_cast<kit::ImageView>(feed->subviews().front());
    ASSERT_TRUE(balloon && balloon->image());
    EXPECT_EQ(balloon->image()->name(), "feedpage_baloon.png");
    const struct {
        const char* name;
        std::shared_ptr<kit::View> view;
        kit::Rect frame;
        std::shared_ptr<kit::Label> text;  // in Helvetica-Bold of `size`
        double size;
    } parts[] = {
        {"feed balloon", balloon, {50, 10, 265, 90}, nullptr, 0},
        {"feed poster's name", feed->user_name_button(), {75, 17, 150, 22}, feed->user_name_button()->titleLabel(), 11},
        {"feed stamp's name", feed->icon_name_label(), {78, 30, 160, 28}, feed->icon_name_label(), 17},
        {"feed time", feed->time_label(), {2, 55, 60, 21}, feed->time_label(), 10},
        {"feed thumbnail", feed->iconButtonView(), {240, 25, 65, 65}, nullptr, 0},
        {"feed thumbnail's button", feed->iconButtonView()->iconButton(), {0, 0, 65, 65}, nullptr, 0},
        {"feed thumbnail's back", feed->iconButtonView()->backImage(), {0, 0, 65, 65}, nullptr, 0},
        {"feed poster's picture", feed->userButtonView(), {7, 7, 44, 44}, nullptr, 0},
        {"feed like", feed->like_button(), {72, 60, 81, 30}, feed->like_button()->titleLabel(), 13},
        {"feed comments", feed->comment_button(), {155, 60, 81, 30}, feed->comment_button()->titleLabel(), 13},
        {"news text", news->news_label(), {66, 5, 190, 55}, news->news_label(), 11},
        {"news time", news->time_label(), {235, 49, 80, 14}, news->time_label(), 10},
        {"news stamp", news->iconButtonView(), {259, 8, 42, 42}, nullptr, 0},
        {"news stamp's button", news->iconButtonView()->iconButton(), {0, 0, 42, 42}, nullptr, 0},
        {"news user's picture", news->userButtonView(), {5, 5, 54, 54}, nullptr, 0},
    };
    // Every part's frame is compared exactly; the font is checked only for parts with a label, in
    // Helvetica-Bold at the listed size.
    for (const auto& part : parts) {
        SCOPED_TRACE(part.name);
        ASSERT_TRUE(part.view);
        EXPECT_EQ(part.view->frame(), part.frame);
        if (part.text) {
            EXPECT_EQ(part.text->font(), kit::Font::named("Helvetica-Bold", part.size));
        }
    }
    // The feed thumbnail's back image is tagged 16; the news stamp has none at all.
    EXPECT_EQ(feed->iconButtonView()->backImage()->tag(), 16);
    EXPECT_FALSE(news->iconButtonView()->backImage());  // the news stamp has no backing image
    EXPECT_EQ(news->news_label()->numberOfLines(), 3);
    // The name button's default title, compared as it stands.
    EXPECT_EQ(feed->user_name_button()->currentTitle(), "押してね");
}

// The feed rows' white time reads on what lies under its glyphs, the longest time too, which runs
// past the balloon's left edge.
TEST_F(NewsRows, TheFeedRowsTimeReadsOnTheRow) {
    // Rows are drawn at twice their size, so the time label's frame in points is multiplied by
    // kScale to get its pixel area.
    constexpr double kScale = 2;
    const std::shared_ptr<FeedRowCell> rows[] = {FeedPageCell::initWithStyle("FeedCell"),
                                                 WP_FeedPageCell::initWithStyle("WP_FeedCell"),
                                                 ST_FeedPageCell::initWithStyle("ST_FeedCell")};
    for (const auto& row : rows) {
        SCOPED_TRACE(row->reuseIdentifier());
        // Each row is laid out at 320 by 130 points and given the longest time, "59minutes ago",
        // before it is drawn.
        row->setFrame({0, 0, 320, 130});
        row->setTime("59minutes ago");
        const kit::Rect time = row->time_label()->frame();
        // whyUnreadable returns an empty string when the label's color reads on the pixels drawn
        // under it.
        EXPECT_EQ(support::whyUnreadable(*kit::drawView(*row, kScale),
                                         {time.x() * kScale, time.y() * kScale, time.width() * kScale, time.height() * kScale},
                                         row->time_label()->textColor()),
                  "");
    }
}

TEST_F(NewsRows, AStampRowTellsTheReviewResultOrWhoActedOnTheStamp) {
    const struct {
        const char* type;
        int status;
        std::string text;
    } cases[] = {
        {"st_info", 1, ""},
        {"st_info", 2, "The Stamp you posted is open to public."},
        {"st_info", 3, "The Stamp you posted is non-public according to the terms of service"},
        {"st_info", 4, ""},
        {"st_good_info", 0, "Ann 'Liked' the Stamp you submitted. "},
        {"st_comment_info", 0, "Ann commented on an Stamp you submitted. 「nice」"},
        {"st_reply_info", 0, "Ann has replied to your comment. 「nice」"},
    };
    // One row filled again and again, as the News tab reuses it.
    auto cell = NewsPageSTCell::initWithStyle("ST_NewsCell");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.status));
        cell->setStamp(news(c.type, c.status, "Ann", "nice"), store, nullptr);
        EXPECT_EQ(cell->news_label()->text(), c.text);
        EXPECT_FALSE(cell->iconButtonView()->isHidden());
        // The stamp button tag is the record's to_id (9) and the user button tag its from_id (2),
        // for every type.
        EXPECT_EQ(cell->iconButtonView()->iconButton()->tag(), 9);
        EXPECT_EQ(cell->userButtonView()->iconButton()->tag(), 2);
    }
}

TEST_F(NewsRows, AStampRowCountsWholeMinutesOrHoursAndShowsADayOrMoreAsItsDate) {
    // The zone is set before the clock is frozen, so a date a day back is shown as the date in
    // that zone.
    kit::Device::current().timeZone = "Asia/Tokyo";
    constexpr double kNow = 1'678'244'430;  // 2023/03/08 12:00:30 in Tokyo
    kit::Clock::freeze(kNow);
    const struct {
        const char* name;
        double secondsAgo;
        std::string shown;
    } cases[] = {
        {"59:59", 59 * 60 + 59, "59minutes ago"},    {"1 h", 3600, "1hours ago"},
        {"23:59", 23 * 3600 + 59 * 60, "23hours ago"}, {"24 h", 86400, "03/07"},
        {"30 s ahead", -30, "0minutes ago"},          {"10 min ahead", -600, "0minutes ago"},
    };
    auto cell = NewsPageSTCell::initWithStyle("ST_NewsCell");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto entry = news("st_good_info", 0, "Ann", "");
        entry->setDate(kit::DateFormatter::format(kit::Date(kNow - c.secondsAgo), std::string(kFeedDatePattern)));
        cell->setStamp(entry, store, nullptr);
        EXPECT_EQ(cell->time_label()->text(), c.shown);
    }
    auto unreadable = news("st_good_info", 0, "Ann", "");
    // A date with no time part does not match the feed pattern, so the time label is emptied.
    unreadable->setDate("2023/03/08");
    cell->setStamp(unreadable, store, nullptr);
    EXPECT_EQ(cell->time_label()->text(), "");
}

}  // namespace
