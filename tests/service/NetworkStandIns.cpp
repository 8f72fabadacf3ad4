#include "NetworkStandIns.h"

#include "foundation/URLConnection.h"

namespace servicetest {

NetworkStandIns::NetworkStandIns(const std::string& consumerKey, const std::string& consumerSecret)
    : twitterConsumerKey(consumerKey),
      twitterConsumerSecret(consumerSecret),
      twitter(std::make_unique<twitter_standin::TwitterStandIn>(consumerKey, consumerSecret)),
      facebook(std::make_unique<facebook_standin::FacebookStandIn>()),
      tencent(std::make_unique<service::tencent::StandInServer>()) {
    certificates = std::make_unique<loopback::CertificateBundle>(std::vector<std::string>{
        twitter->certificateFile(), facebook->certificateFile(), tencent->server.certificateFile()});
    kit::URLConnection::setCAFile(certificates->file());
    facebook->registerAppToken(service::SocialNetworks().facebookAppToken);
}

// Resets the CA file that the constructor set, giving it an empty path.
NetworkStandIns::~NetworkStandIns() { kit::URLConnection::setCAFile(""); }

service::SocialNetworks NetworkStandIns::networks() const {
    service::SocialNetworks networks;
    networks.twitterAPIHost = twitter->host();
    networks.twitterConsumerKey = twitterConsumerKey;
    networks.twitterConsumerSecret = twitterConsumerSecret;
    networks.facebookGraphBase = facebook->baseURL();  // its application is the service's default
    networks.tencentOpenURL = tencent->server.baseURL();  // its client is the service's default key
    return networks;
}

kit::Dict NetworkStandIns::signIn(const std::string& network, const std::string& id) {
    if (network == "twitter") {
        const auto token = twitter->grant({id, "tw_" + id, ""});
        return {{"account_type", "twitter"}, {"sns_id", id}, {"token_key", token.key}, {"token_secret", token.secret}};
    }
    // A network other than twitter, facebook or tencent leaves the token empty but still returns
    // parameters carrying that account_type.
    std::string token;
    if (network == "facebook") token = facebook->issueToken({id, "fb_" + id}, service::SocialNetworks().facebookAppID);
    if (network == "tencent") {
        token = "tc-granted-" + id;
        tencent->standIn.grant(id, "tc_" + id, token);
    }
    return {{"account_type", network}, {"sns_id", id}, {"access_token", token}};
}

}  // namespace servicetest
