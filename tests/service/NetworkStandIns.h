#pragma once
// The social networks' stand-ins that the local service checks sign-ins with (Twitter with its
// consumer, Facebook, Tencent Weibo), their certificates trusted while they live. A test points
// its service at them (LocalServiceTest::useSocialNetworks) and signs in with tokens they issued
// (Facebook's to the service's default application, whose token may ask it about them).
#include <memory>
#include <string>

#include "CertificateBundle.h"
#include "FacebookStandIn.h"
#include "Server.h"
#include "TencentWeiboStandInServer.h"
#include "TwitterStandIn.h"
#include "foundation/Value.h"

namespace servicetest {

class NetworkStandIns {
public:
    NetworkStandIns(const std::string& twitterConsumerKey, const std::string& twitterConsumerSecret);
    ~NetworkStandIns();
    NetworkStandIns(const NetworkStandIns&) = delete;
    NetworkStandIns& operator=(const NetworkStandIns&) = delete;

    // Where the service finds them, and the consumer it signs Twitter's calls with.
    service::SocialNetworks networks() const;
    // The parameters of a sign-in ("account_type", "sns_id" and the token) as the network's account
    // `id`, with a token the network issued to it as on another device.
    kit::Dict signIn(const std::string& network, const std::string& id);

    const std::string twitterConsumerKey;
    const std::string twitterConsumerSecret;
    std::unique_ptr<twitter_standin::TwitterStandIn> twitter;
    std::unique_ptr<facebook_standin::FacebookStandIn> facebook;
    std::unique_ptr<service::tencent::StandInServer> tencent;
    std::unique_ptr<loopback::CertificateBundle> certificates;  // of the three
};

}  // namespace servicetest
