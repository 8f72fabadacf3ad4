#pragma once
// The application launched for real against a loopback server that answers the three
// top-contents requests and "/news/count" with replies the test sets (by default a full icons,
// wallpapers and stamps page, logged out, and no unread news; the searches and rankings empty),
// with the home screen at the front. The lists it opens (searches, rankings, recommended apps) find nothing.
#include <memory>
#include <string>

#include "ServiceFixture.h"
#include "core/AppDelegate.h"
#include "foundation/Value.h"
#include "home/FirstViewController.h"

namespace hometest {

// A page reply in the service's schema. Pictures point at a closed port, so their downloads fail
// at once without reaching the server.
kit::Dict iconsReply();
kit::Dict pageReply(const char* itemsKey);  // wallpapers ("wps") or stamps ("sts")
kit::Dict newsReply(int count);

class HomeScreenTest : public coretest::ServiceTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Answers POST `path` with `reply` written as JSON, or with `body` as it is.
    void answer(const std::string& path, const kit::Dict& reply);
    void answerRaw(const std::string& path, std::string body);

    // Launches a new delegate and runs the loop until idle; the guide counts as read.
    std::shared_ptr<AppDelegate> launch();
    std::shared_ptr<FirstViewController> home() const;  // the root of the Top tab
    int requestsTo(const std::string& path) const;
    std::string cacheName(const std::string& path) const;

    std::shared_ptr<AppDelegate> app;
};

}  // namespace hometest
