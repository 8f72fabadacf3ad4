#include "AccountScreenFixture.h"

#include <gtest/gtest.h>

#include "driver/Find.h"
#include "driver/Touch.h"
#include "driver/Typing.h"
#include "driver/Waiting.h"
#include "driver/WebPages.h"
#include "core/AppSettings.h"
#include "foundation/URLConnection.h"
#include "social/FacebookManager.h"
#include "social/SocialSignIn.h"
#include "social/TCWeiboManager.h"
#include "social/TwitterManager.h"

namespace accounttest {

void AccountScreenTest::SetUp() {
    AppScreenTest::SetUp();
    twitter = std::make_unique<twitter_standin::TwitterStandIn>(AppSettings::shared().value("twitter_consumer_key"),
                                                               AppSettings::shared().value("twitter_consumer_secret"));
    AppSettings::shared().set("twitter_api_host", twitter->host());
    kit::URLConnection::setCAFile(twitter->certificateFile());
    twitter->setFollowing(true);
    resetSocialManagers();
}

int AccountScreenTest::twitterRequests(const std::string& path) const {
    int count = 0;
    for (const auto& request : twitter->accepted()) count += request.path == path;
    return count;
}

bool AccountScreenTest::answerSignIn(const std::string& network, const SNSSignInAnswer& answer) {
    if (network != "twitter") {
        const bool answered = answerSocialSignIn(network, answer);
        kit::driver::runUntilIdle();
        return answered;
    }
    if (!kit::driver::takePage()) return false;  // the authorize page: no page, no sign-in waiting
    switch (answer.kind) {
        case SNSSignInAnswer::Kind::Success:
            twitter->setAccount({answer.id, answer.name, twitter->account().pin});
            if (!kit::driver::submitForm("allow")) return false;
            break;
        case SNSSignInAnswer::Kind::Failure:
            if (!kit::driver::submitForm("cancel")) return false;
            break;
        case SNSSignInAnswer::Kind::Cancel:
            if (!kit::driver::tap(kit::driver::byText("Cancel"))) return false;
            break;
    }
    kit::driver::wait(1.5);  // the page goes a second after its end
    return true;
}

void AccountScreenTest::TearDown() {
    resetSocialManagers();
    AppScreenTest::TearDown();
    kit::URLConnection::setCAFile("");
    twitter.reset();
}

void AccountScreenTest::resetSocialManagers() {
    for (const char* network : {"facebook", "tencent"})
        answerSocialSignIn(network, {SNSSignInAnswer::Kind::Cancel});
    TwitterManager::sharedManager().logout();
    FacebookManager::sharedManager().setSessionValid(false);
    TCWeiboManager::sharedManager().setSessionValid(false);
    TwitterManager::sharedManager().setMainView(nullptr);
    FacebookManager::sharedManager().setMainView(nullptr);
    TCWeiboManager::sharedManager().setMainView(nullptr);
}

std::shared_ptr<LoginViewController> AccountScreenTest::openFromToolbar() {
    launch();
    app->dispLoginView();
    EXPECT_TRUE(kit::driver::runUntilIdle());
    return std::dynamic_pointer_cast<LoginViewController>(rootNavigation()->topViewController());
}

std::shared_ptr<LoginViewController> AccountScreenTest::openOnTab(ScreenClass backClass) {
    auto login = LoginViewController::create();
    login->setBackClass(std::move(backClass));
    show(login);
    return login;
}

void AccountScreenTest::typeInto(const std::shared_ptr<kit::TextField>& field, const std::string& text) {
    ASSERT_TRUE(kit::driver::type(kit::driver::Element(field), text));
}

void AccountScreenTest::tapTitled(const std::string& title) {
    ASSERT_TRUE(kit::driver::tap(kit::driver::byText(title))) << title;
    kit::driver::runUntilIdle();
}

}  // namespace accounttest
