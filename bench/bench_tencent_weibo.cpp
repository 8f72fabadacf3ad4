// The Tencent Weibo composer's work that grows with its input.
// (1) The word count of a 340-character mixed text holding two addresses, as each keystroke asks
//     it; goal under 100 µs a call.
// (2) Merging mutual-friend pages of an account with 2,000 friends, ten times what the composer
//     asks for at most: each reply of the stand-in repeats the list from its start (10, 10, 20, …
//     2,000 friends), and each page is merged into the one list file. Counters: this thread's CPU
//     time of all merges and of the largest one; goal a merge linear in the file's size and the
//     whole paging under 2 s of CPU.
#include <benchmark/benchmark.h>

#include <string>

#include "AppSandbox.h"
#include "Stopwatch.h"
#include "TCWeiBoSDK/RelayModule/FileStreame.h"
#include "TCWeiBoSDK/RelayModule/TCWBListMerge.h"
#include "TCWeiBoSDK/RelayModule/WordCount.h"
#include "TencentWeiboStandIn.h"
#include "foundation/Json.h"
#include "ui/TextUnits.h"

namespace {

std::string mixedText() {
    std::string text = "今天去了 http://www.example.com/travel/kyoto?day=1 看到很多风景, also see "
                       "https://t.qq.com/tavelin_demo for more! ";
    const std::string filler = "旅行abc 壁纸 123 ";
    while (kit::utf16Length(text) + kit::utf16Length(filler) <= 340) text += filler;
    while (kit::utf16Length(text) < 340) text += "x";
    return text;
}

void BM_WordCountOfAMixedText(benchmark::State& state) {
    const std::string text = mixedText();
    for (auto _ : state) benchmark::DoNotOptimize(tcwb_words::calcStrWordCount(text));
    state.counters["characters"] = double(kit::utf16Length(text));
}
BENCHMARK(BM_WordCountOfAMixedText)->Unit(benchmark::kMicrosecond);

// The stand-in signed in for its account, answering the mutual list as the client asks it.
struct SignedInStandIn {
    SignedInStandIn() {
        standIn.setMutualFriendCount(kFriends);
        const auto allowed = standIn.handle({"POST", service::tencent::kAllowPath,
                                             {{"client_id", "860417392"}, {"redirect_uri", "https://www.tavelin.app/"}, {"state", "s"}},
                                             "", ""});
        (void)allowed;
    }
    kit::Array page(int reqNum) {
        const auto account = standIn.account();
        const auto reply = standIn.handle({"GET", "/api/friends/mutual_list",
                                           {{"oauth_consumer_key", "860417392"}, {"access_token", standIn.accessToken()},
                                            {"openid", account.openid}, {"clientip", "10.0.0.2"},
                                            {"oauth_version", "2.a"}, {"scope", "all"}, {"format", "json"},
                                            {"name", account.name}, {"reqnum", std::to_string(reqNum)},
                                            {"startindex", "0"}},
                                           "", ""});
        const kit::Value parsed = kit::json::parse(reply.body);
        const kit::Array* info = parsed["data"]["info"].asArray();
        kit::Array items = info ? *info : kit::Array();
        for (auto& item : items) item.asDict()->set("head", (*item.asDict())["headurl"]);
        return items;
    }
    static constexpr int kFriends = 2000;
    service::tencent::StandIn standIn;
};

void BM_MutualPagingOf2000Friends(benchmark::State& state) {
    AppSandbox sandbox;
    SignedInStandIn weibo;
    std::vector<kit::Array> pages{weibo.page(10)};  // a first page, then 10 × k for the k-th after it
    for (int k = 1; 10 * k <= SignedInStandIn::kFriends; ++k) pages.push_back(weibo.page(10 * k));
    double total = 0;
    double largest = 0;
    for (auto _ : state) {
        FileStreame::deleteDirectory(*FileStreame::getUserDirectory("tavelin_demo"));
        const auto path = *FileStreame::getMutualFriendPath("tavelin_demo");
        double biggest = 0;
        for (const auto& page : pages) {
            Stopwatch one;
            one.time([&] { tcwb_lists::mergeFriends(path, page); });
            biggest = std::max(biggest, one.cpu());
            total += one.cpu();
        }
        largest = std::max(largest, biggest);
        if (FileStreame::readList(path)->size() != SignedInStandIn::kFriends) state.SkipWithError("friends lost");
    }
    state.counters["pages"] = double(pages.size());
    state.counters["merge_cpu_s"] = total / double(state.iterations());
    state.counters["largest_merge_ms"] = largest * 1000;
}
BENCHMARK(BM_MutualPagingOf2000Friends)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
