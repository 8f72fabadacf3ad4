#pragma once
// The local service with the social networks' stand-ins it checks sign-ins with.
#include <memory>

#include "LocalServiceFixture.h"
#include "NetworkStandIns.h"

namespace servicetest {

class SocialSignInTest : public LocalServiceTest {
protected:
    void SetUp() override {
        LocalServiceTest::SetUp();
        networks = std::make_unique<NetworkStandIns>("service-consumer-key", "service-consumer-secret");
        useSocialNetworks(networks->networks());
    }
    void TearDown() override {
        LocalServiceTest::TearDown();
        networks.reset();
    }
    // A sign-in as the network's account `id` with a token the network issued to it.
    kit::Dict signInAs(const std::string& network, const std::string& id) { return networks->signIn(network, id); }

    std::unique_ptr<NetworkStandIns> networks;
};

}  // namespace servicetest
