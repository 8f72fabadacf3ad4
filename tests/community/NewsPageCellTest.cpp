// The News tab's rows: the text of each news type, the item picture and the acting user's picture.
#include <gtest/gtest.h>

#include "community/NewsPageCell.h"
#include "community/NewsPageIconButtonView.h"
#include "community/NewsPageUserIconButtonView.h"
#include "community/NewsPageWPButtonView.h"
#include "community/NewsPageWPCell.h"
#include "core/ImageStore.h"
#include "core/RelativeDate.h"
#include "core/UVNews.h"
#include "core/ui/IconButton.h"
#include "driver/Reset.h"
#include "foundation/DateFormatter.h"
#include "support/SandboxFixture.h"
#include "ui/Label.h"

namespace {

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
        auto cell = NewsPageWPCell::initWithStyle("WP_NewsCell");
        cell->setWallpaper(news(c.type, c.status, "aki", "Hi"), store, nullptr);
        EXPECT_EQ(cell->news_label()->text(), c.text);
        EXPECT_FALSE(cell->WPButtonView()->isHidden());
        EXPECT_EQ(cell->WPButtonView()->WPButton()->tag(), 9);
    }
}

TEST_F(NewsRows, TheServicesOwnNewsHasADisabledUserPictureAndNoTimeForAnUnreadableDate) {
    auto fromService = news("news", 0, "", "Hi");
    fromService->setFrom_id(0);
    fromService->setDate("soon");
    auto cell = NewsPageCell::initWithStyle("NewsCell");
    cell->setIcon(fromService, store, nullptr);
    EXPECT_FALSE(cell->userButtonView()->iconButton()->isEnabled());
    EXPECT_EQ(cell->time_label()->text(), "");

    auto fromUser = NewsPageCell::initWithStyle("NewsCell");
    fromUser->setIcon(news("good_info", 0, "aki", ""), store, nullptr);
    EXPECT_TRUE(fromUser->userButtonView()->iconButton()->isEnabled());
    EXPECT_EQ(fromUser->userButtonView()->iconButton()->tag(), 2);
    EXPECT_EQ(fromUser->iconButtonView()->iconButton()->tag(), 9);
}

}  // namespace
