#pragma once
// The social networks' stand-ins for screen tests: the application's Twitter host and Facebook
// bases point at them (Twitter's with the application's consumer), as the service does once the
// test has it use networks(); the social managers are signed out and wait for nothing at both ends.
#include <memory>
#include <string>

#include "NetworkStandIns.h"
#include "social/SNSSignInAnswer.h"

namespace servicetest {

class SocialStandIns : public NetworkStandIns {
public:
    SocialStandIns();
    ~SocialStandIns();

    static void resetManagers();
    // Answers the sign-in the network waits for as a person would, then runs until idle: Twitter on
    // its PIN page (a success allows as the answer's id and name, a failure refuses on the page, a
    // cancel is the page's Cancel; then 1.5 s pass, so the page has gone), Facebook in the browser
    // (a success signs in as the answer's id and name, a failure or a cancel comes back with an
    // error), Tencent Weibo through answerSocialSignIn (a success granted by its stand-in first).
    // False when none waits.
    bool answerSignIn(const std::string& network, const SNSSignInAnswer& answer);

    // The requests of that path the Twitter stand-in accepted.
    int twitterRequests(const std::string& path) const;
    // The Graph requests of that path whose token the Facebook stand-in accepted.
    int facebookRequests(const std::string& path) const;

    // Twitter's account follows the official one, so no follow offer shows unless a test says otherwise.
};

}  // namespace servicetest
