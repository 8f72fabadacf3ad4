// A detail reply accepted with a `result` that is no item is a communication failure, as an
// unreadable body is: the panel offers Reload and the screen keeps waiting for its item.
#include <gtest/gtest.h>

#include <functional>

#include "DetailScreenFixture.h"
#include "TestServer.h"
#include "core/AppDelegate.h"
#include "core/AppSettings.h"
#include "core/ui/AttentionView.h"
#include "detail/DetailKind.h"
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
    auto screen = GetParam().open(*this);
    ASSERT_TRUE(screen && screen->isDataSet());
    loopback::TestServer standIn;
    std::string body;
    standIn.on("POST", screen->kind().detail.path,
               [&body](const loopback::RecordedRequest&) { return loopback::Reply{200, body}; });
    AppSettings::shared().set("api_base_url", standIn.baseURL());

    for (const char* result : {R"(["1","Cat"])", R"("Cat")", "7", "null"}) {
        SCOPED_TRACE(result);
        body = std::string(R"({"status":1,"token_status":0,"result":)") + result + "}";
        screen->getDataFromServer(screen->itemID());
        ASSERT_TRUE(kit::driver::runUntilIdle());
        EXPECT_TRUE(screen->isDataSet());  // the item shown stays shown, its buttons working
        auto panel = errorPanel();
        ASSERT_TRUE(panel);
        EXPECT_EQ(panel->titleLabel()->text(), "Communication failed.");
        ASSERT_TRUE(kit::driver::tap(kit::driver::byText("Cancel")));
        ASSERT_TRUE(kit::driver::wait(1));  // the panel fades out
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, IllTypedDetailResult,
    testing::Values(DetailOpening{"Icon", &IllTypedDetailResult::openIcon},
                    DetailOpening{"Wallpaper", &IllTypedDetailResult::openWallpaperItem},
                    DetailOpening{"Stamp", &IllTypedDetailResult::openStampItem}),
    [](const testing::TestParamInfo<DetailOpening>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace detailtest
