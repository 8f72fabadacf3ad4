/*
 * Configures the social networks' test servers for screen tests and answers a waiting sign-in as a
 * person would. The constructor builds the base with the application's own Twitter consumer key
 * and secret, points the application's Twitter host and Facebook dialog and Graph bases at the
 * servers, and makes the Twitter account follow. It then resets the social managers, and the
 * destructor resets them again. answerSignIn picks its path by network name: Facebook through the
 * browser, Twitter through its authorize page, and any other name through answerSocialSignIn.
 */
#include "SocialStandIns.h"

#include "core/AppSettings.h"
#include "driver/Browser.h"
#include "driver/Find.h"
#include "driver/Touch.h"
#include "driver/Waiting.h"
#include "driver/WebPages.h"
#include "social/FacebookManager.h"
#include "social/SocialSignIn.h"
#include "social/TCWeiboManager.h"
#include "social/TwitterManager.h"
#include "support/SocialSessions.h"

namespace servicetest {

SocialStandIns::SocialStandIns()
    : NetworkStandIns(AppSettings::shared().value("twitter_consumer_key"),
                      AppSettings::shared().value("twitter_consumer_secret")) {
    // Twitter's setting takes host() without a scheme, while Facebook's dialog and Graph bases
    // share the server's full base URL.
    AppSettings::shared().set("twitter_api_host", twitter->host());
    AppSettings::shared().set("facebook_dialog_base", facebook->baseURL());
    AppSettings::shared().set("facebook_graph_base", facebook->baseURL());
    twitter->setFollowing(true);
    resetManagers();
}

SocialStandIns::~SocialStandIns() { resetManagers(); }

void SocialStandIns::resetManagers() {
    // Cancels any Tencent sign-in still waiting, then signs out and detaches each manager's main
    // view, so no state or view carries into the next test.
    answerSocialSignIn("tencent", {.kind = SNSSignInAnswer::Kind::Cancel});
    TwitterManager::sharedManager().logout();
    FacebookManager::sharedManager().logout();
    support::setTencentWeiboSessionValid(false);
    TwitterManager::sharedManager().setMainView(nullptr);
    FacebookManager::sharedManager().setMainView(nullptr);
    TCWeiboManager::sharedManager().setMainView(nullptr);
}

int SocialStandIns::twitterRequests(const std::string& path) const {
    int count = 0;
    // The bool adds 0 or 1, so this counts exact path matches among the accepted requests.
    for (const auto& request : twitter->accepted()) count += request.path == path;
    return count;
}

int SocialStandIns::facebookRequests(const std::string& path) const {
    int count = 0;
    for (const auto& request : facebook->graphRequests()) count += request.path == path;
    return count;
}

bool SocialStandIns::answerSignIn(const std::string& network, const SNSSignInAnswer& answer) {
    if (network == "facebook") {
        // With no Facebook sign-in under way, nothing is changed and no browser is visited.
        if (!FacebookManager::sharedManager().isSigningIn()) return false;
        facebook->setAccount({answer.id, answer.name});
        // Both Failure and Cancel make the server refuse the sign-in.
        facebook->setRefusingSignIn(answer.kind != SNSSignInAnswer::Kind::Success);
        const bool visited = static_cast<bool>(kit::driver::visitBrowser());
        // Lets the manager handle the browser's return before the result is reported.
        kit::driver::runUntilIdle();
        return visited;
    }
    if (network != "twitter") {
        // Every network other than facebook and twitter reaches this branch. A success is granted
        // on the Tencent server first, so the token the manager then checks is known there.
        if (answer.kind == SNSSignInAnswer::Kind::Success) tencent->standIn.grant(answer.id, answer.name, answer.token);
        const bool answered = answerSocialSignIn(network, answer);
        kit::driver::runUntilIdle();
        return answered;
    }
    if (!kit::driver::takePage()) return false;  // the authorize page: no page, no sign-in waiting
    switch (answer.kind) {
        case SNSSignInAnswer::Kind::Success:
            // Keeps the account's current PIN and changes only its id and name.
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
    // Waits for the page to close before reporting success.
    kit::driver::wait(1.5);  // the page goes a second after its end
    return true;
}

}  // namespace servicetest
