// A detail reply accepted with a `result` that is no item, or an item whose id is refused, is a
// communication failure, as an unreadable body is: the panel offers Reload, and the item shown
// stays shown with its actions acting on it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "DetailScreenFixture.h"
#include "SampleUsers.h"
#include "ServiceWire.h"
#include "TestServer.h"
#include "core/AppDelegate.h"
#include "core/AppSettings.h"
#include "core/ui/AttentionView.h"
#include "detail/DetailKind.h"
#include "detail/DetailTopCell.h"
#include "driver/Touch.h"
#include "ui/Label.h"

namespace detailtest {
namespace {

class IllTypedDetailResult;

struct DetailOpening {
    const char* name;
    std::function<std::shared_ptr<DetailViewController>(IllTypedDetailResult&)> open;
};

void PrintTo(const DetailOpening& c, std::ostream* out) { *out << c.name; }

class IllTypedDetailResult : public DetailScreenTest, public testing::WithParamInterface<DetailOpening> {
public:
    // The fixture's openers for the table below.
    std::shared_ptr<DetailViewController> openIcon() { return open(kNewestIcon); }
    std::shared_ptr<DetailViewController> openWallpaperItem() { return openWallpaper(kNewestWallpaper); }
    std::shared_ptr<DetailViewController> openStampItem() {
        return openStamp(static_cast<int>(
            store->queryRow("SELECT id FROM items WHERE kind = 'st' AND is_open = 1 ORDER BY created DESC, id")["id"]
                .integerValue()));
    }
};

TEST_P(IllTypedDetailResult, ShowsTheCommunicationFailurePanel) {
    logIn(kAki);
    auto screen = GetParam().open(*this);
    ASSERT_TRUE(screen && screen->isDataSet());
    loopback::TestServer standIn;
    std::string body;
    standIn.on("POST", screen->kind().detail.path,
               [&body](const loopback::RecordedRequest&) { return loopback::Reply{200, body}; });
    AppSettings::shared().set("api_base_url", standIn.baseURL());

    for (const char* result : {R"(["1","Cat"])", R"("Cat")", "7", "null", R"({"name":"Cat"})", R"({"id":null})",
                               R"({"id":"12abc"})", R"({"id":-1})", R"({"id":0})", R"({"id":1.5})",
                               R"({"id":18446744073709551617})"}) {
        SCOPED_TRACE(result);
        body = std::string(R"({"status":1,"token_status":1,"result":)") + result + "}";
        screen->getDataFromServer(screen->itemID());
        ASSERT_TRUE(kit::driver::runUntilIdle());
        EXPECT_TRUE(screen->isDataSet());  // the item shown stays shown, its buttons working
        auto panel = errorPanel();
        ASSERT_TRUE(panel);
        EXPECT_EQ(panel->titleLabel()->text(), "Communication failed.");
        ASSERT_TRUE(kit::driver::tap(kit::driver::byText("Cancel")));
        ASSERT_TRUE(kit::driver::wait(1));  // the panel fades out
    }

    std::vector<std::string> likedIds;  // a like or an unlike, as the item stands
    for (const char* path : {screen->kind().like.path, screen->kind().unlike.path})
        standIn.on("POST", path, [&](const loopback::RecordedRequest& request) {
            const auto wire = service::readRequest(request.body, AppSettings::shared().requestKey());
            likedIds.push_back(wire ? wire->params[screen->kind().idKey].stringValue() : "unreadable");
            return loopback::Reply{200, R"({"status":1,"token_status":1,"result":{}})"};
        });
    const auto tapped = kit::driver::tap(kit::driver::Element(topRowOf(*screen)->like_button_()));
    ASSERT_TRUE(tapped) << tapped.error;
    ASSERT_TRUE(kit::driver::runUntilIdle());
    EXPECT_EQ(likedIds, std::vector<std::string>{std::to_string(screen->itemID())});
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, IllTypedDetailResult,
    testing::Values(DetailOpening{"Icon", &IllTypedDetailResult::openIcon},
                    DetailOpening{"Wallpaper", &IllTypedDetailResult::openWallpaperItem},
                    DetailOpening{"Stamp", &IllTypedDetailResult::openStampItem}),
    [](const testing::TestParamInfo<DetailOpening>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace detailtest
