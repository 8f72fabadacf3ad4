// The fault layer: which request meets which fault, and what each does to the exchange.
#include "FaultLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/Json.h"

namespace monkey {
namespace {

kit::URLRequest requestTo(const std::string& url) {
    kit::URLRequest request;
    request.url = kit::URL::parse(url).value();
    return request;
}

// The layer is asked once per URL, in order, and the chosen faults come back in that same order.
std::vector<Fault> faultsFor(FaultLayer& layer, const std::vector<std::string>& urls) {
    std::vector<Fault> out;
    for (const auto& url : urls) out.push_back(layer.choose(requestTo(url)));
    return out;
}

TEST(FaultLayerTest, TheSeedAndThePathChooseTheFaultWhateverTheOrderAndThePort) {
    const std::vector<std::string> urls{"http://127.0.0.1:1000/top/contents", "http://127.0.0.1:1000/icon/detail",
                                        "http://127.0.0.1:1000/top/contents"};
    std::vector<Fault> first, again, reordered;
    {
        // All three layers use the same seed 7 and percent 50, so any difference between their
        // results comes only from the URLs or their order.
        FaultLayer layer(7, 50);
        first = faultsFor(layer, urls);
    }
    {
        FaultLayer layer(7, 50);
        // The port changes, and one URL gains a query, yet the expected faults are the same, so
        // only the path counts toward the choice.
        again = faultsFor(layer, {"http://127.0.0.1:2000/top/contents?page=2", "http://127.0.0.1:2000/icon/detail",
                                  "http://127.0.0.1:2000/top/contents"});
    }
    {
        FaultLayer layer(7, 50);
        reordered = faultsFor(layer, {urls[1], urls[0], urls[2]});
        // The first two results are swapped back into the original URL order, so the comparison
        // shows the fault follows the path and not the request's position.
        std::swap(reordered[0], reordered[1]);
    }
    EXPECT_EQ(first, again);
    EXPECT_EQ(first, reordered);
}

TEST(FaultLayerTest, ThePercentIsTheShareOfRequestsThatMeetAFault) {
    FaultLayer none(3, 0);
    FaultLayer all(3, 100);
    // Over 200 requests, a percent of 0 never gives a fault and a percent of 100 always does.
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(none.choose(requestTo("http://h/a")), Fault::None);
        EXPECT_NE(all.choose(requestTo("http://h/a")), Fault::None);
    }
    // count tallies how often the layer chose each fault; at 100 percent, each of the six faults
    // turns up at least once.
    for (const Fault fault : {Fault::Failure, Fault::Timeout, Fault::Delay, Fault::StatusZero, Fault::Garbage,
                              Fault::WrongResult})
        EXPECT_GT(all.count(fault), 0u) << faultName(fault);
}

TEST(FaultLayerTest, EachFaultActsOnTheExchangeAsNamed) {
    kit::URLRequest request = requestTo("http://h/a");
    request.timeoutInterval = 20;
    const kit::Data reply = kit::dataFromString(R"({"status":1,"result":{"id":"4"}})");

    const auto timeout = FaultLayer::interceptionFor(Fault::Timeout, request, 1);
    // A timeout waits the request's own timeoutInterval, here 20, before failing with
    // kURLErrorTimedOut.
    EXPECT_EQ(timeout.delay, 20);
    ASSERT_TRUE(timeout.error);
    EXPECT_EQ(timeout.error->code, kit::kURLErrorTimedOut);

    const auto failure = FaultLayer::interceptionFor(Fault::Failure, request, 1);
    EXPECT_EQ(failure.delay, 0);
    EXPECT_TRUE(failure.error);

    // A delay waits between 1 and 5 and then lets the exchange go through without an error.
    const auto delay = FaultLayer::interceptionFor(Fault::Delay, request, 1);
    EXPECT_GE(delay.delay, 1);
    EXPECT_LE(delay.delay, 5);
    EXPECT_FALSE(delay.error);

    // StatusZero keeps the exchange but rewrites the body to status 0 with a non-empty message.
    const auto refused = kit::json::parse(
        kit::stringFromData(FaultLayer::interceptionFor(Fault::StatusZero, request, 1).rewriteBody(reply)));
    EXPECT_EQ(refused["status"].intValue(), 0);
    EXPECT_FALSE(refused["message"].stringValue().empty());

    // For each roll from 0 to 19, WrongResult keeps status 1 but replaces result with something
    // that is not a dictionary.
    for (std::uint64_t roll = 0; roll < 20; ++roll) {
        const auto wrong = kit::json::parse(
            kit::stringFromData(FaultLayer::interceptionFor(Fault::WrongResult, request, roll).rewriteBody(reply)));
        EXPECT_EQ(wrong["status"].intValue(), 1);
        EXPECT_FALSE(wrong["result"].isDict()) << roll;
    }
    // Fault::None leaves rewriteBody empty, so the reply body is passed on unchanged.
    EXPECT_FALSE(FaultLayer::interceptionFor(Fault::None, request, 1).rewriteBody);
}

}  // namespace
}  // namespace monkey
