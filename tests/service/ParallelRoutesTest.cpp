// Routes that only read run side by side with each other and between the writes: a read sees every
// write answered before it was sent, and the table of reading routes names only routes there are.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "LocalServiceFixture.h"
#include "ReadingRoutes.h"
#include "Route.h"
#include "Store.h"
#include "core/UVConnectionNotification.h"
#include "foundation/Json.h"
#include "foundation/URLConnection.h"

namespace servicetest {
namespace {

constexpr int kInterleavedWrites = 30;
constexpr int kParallelReaders = 4;
constexpr int kUncommentedIcon = 3;  // no comments in the sample data

class ParallelRoutes : public LocalServiceTest {
protected:
    // Framed here, sent from any thread.
    kit::URLRequest framed(const std::string& path, const kit::Dict& params) {
        return UVConnectionNotification::createURLRequest(*kit::URL::parse(server->baseURL() + path), params);
    }
};

// The reply's JSON, or null when it did not come with status 1.
kit::Value answeredWell(const kit::URLRequest& request) {
    const auto result = kit::URLConnection::sendSynchronousRequest(request);
    if (!result.response || result.response->statusCode != 200) return kit::Value();
    kit::Value reply = kit::json::parse(kit::stringFromData(result.body));
    return reply["status"].intValue() == 1 ? reply : kit::Value();
}

TEST_F(ParallelRoutes, AReadSeesEveryWriteAnsweredBeforeItWasSent) {
    signIn(kAki);
    const kit::Dict item{{"target_icon_id", std::to_string(kUncommentedIcon)}, {"mode", "icon"}};
    kit::Dict comment = item;
    comment.set("comment", "meanwhile");
    kit::Dict page = item;
    page.set("page", "0");
    const kit::URLRequest write = framed("/comment/make", comment);
    const kit::URLRequest read = framed("/comment/lists", page);

    std::atomic<int> answered{0};
    std::atomic<int> reads{0};
    std::atomic<bool> failed{false};
    std::vector<std::thread> readers;
    for (int r = 0; r < kParallelReaders; ++r) {
        readers.emplace_back([&] {
            while (answered < kInterleavedWrites) {
                const int before = answered;
                const kit::Value reply = answeredWell(read);
                const auto count = reply["result"]["count"].integerValue();
                if (reply.isNull() || count < before || count > kInterleavedWrites) failed = true;
                ++reads;
            }
        });
    }
    for (int w = 0; w < kInterleavedWrites; ++w) {
        if (answeredWell(write).isNull()) failed = true;
        ++answered;
    }
    for (auto& reader : readers) reader.join();

    EXPECT_FALSE(failed);
    EXPECT_GT(reads.load(), kParallelReaders);
    EXPECT_EQ(openStore()->queryRow("SELECT COUNT(*) AS count FROM comments WHERE item_id = ?",
                                    {kUncommentedIcon})["count"].integerValue(),
              kInterleavedWrites);
}

TEST(ReadingRoutes, NameOnlyRoutesOfTheService) {
    const service::RouteTable routes = service::apiRoutes();
    for (const auto& reading : service::readingRoutes()) EXPECT_TRUE(routes.contains(reading.path)) << reading.path;
}

}  // namespace
}  // namespace servicetest
