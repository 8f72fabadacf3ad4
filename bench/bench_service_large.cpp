// The reading routes of the local service over a large store, over loopback with requests framed
// and ciphered by the application's own wire code.
// (1) Each reading route's first page on the sample data and on a store of 200,000 items (the
// sample's items copied, with their tags): the median of a few turns on a kept connection, in ms
// (goal: within 50 ms on the large store).
// (2) A small request ("/news/count"), each on a new connection, while four clients on kept
// connections keep asking the slowest reading routes of the large store (those that were slowest
// before the lists' counts were kept and the orders indexed, and those slowest since): median,
// 99th percentile and longest (goals: 99th percentile within 100 ms, none over half a second).
// (3) Probes of other routes ("/icon/search", "/news/count", a mail sign-in), each on a new
// connection, while 20 Twitter sign-ins wait on a host that accepts and never answers: longest
// and median beside them, longest when idle, and the calls the host held at once (goal: every
// probe answered as when idle, none over half a second).
// (4) Small requests beside clients posting wallpapers (below).
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Accounts.h"
#include "AppSandbox.h"
#include "HangingHost.h"
#include "SampleData.h"
#include "Server.h"
#include "Store.h"
#include "core/UVConnection.h"
#include "core/UVConnectionNotification.h"
#include "foundation/Json.h"
#include "foundation/URLConnection.h"
#include "ui/Image.h"

namespace {

constexpr long long kLargeItems = 200'000;
constexpr int kTurns = 5;
constexpr int kProbes = 200;
constexpr auto kProbeGap = std::chrono::milliseconds(10);
constexpr auto kLongestLoad = std::chrono::seconds(60);

struct Framed {
    std::string path;
    std::string body;
    std::string contentType;
};

// A reading route's first page as the application asks for it, signed in as the sample's first
// user when `signedIn`.
struct Read {
    const char* name;  // of the benchmark
    const char* path;
    kit::Dict params;
    bool signedIn = false;
};

// What the reads name, of the sample data (the same in every copy of it).
struct Named {
    long long icon = 0;
    long long message = 0;  // a direct message to the reader
    long long wpCategory = 0;
    long long tag = 0;  // the most used
};

// Every route of service::readingRoutes(), and searches by keyword (found in a tenth of the names,
// and found in none), by category, by tag and by downloads.
std::vector<Read> reads(const Named& named) {
    const kit::Dict firstPage{{"page", "1"}, {"limit", "60"}};
    kit::Dict found = firstPage, missing = firstPage;
    found.set("keyword_type", "keyword");
    found.set("keyword", "Neon");
    missing.set("keyword_type", "keyword");
    missing.set("keyword", "Absent");
    kit::Dict category = firstPage, tag = firstPage, downloads = firstPage;
    category.set("keyword_type", "wp_category_id");
    category.set("keyword", std::to_string(named.wpCategory));
    tag.set("keyword_type", "tag_id");
    tag.set("keyword", std::to_string(named.tag));
    downloads.set("sort", "dl");
    return {
        {"top", "/top/contents", {}},
        {"wp_top", "/wp_top/contents", {}},
        {"st_top", "/st_top/contents", {}},
        {"apply_cpi", "/apply/cpi", {}},
        {"ad_search", "/ad/search", {{"ad_type", "recommend"}}},
        {"apply_search", "/apply/search", {}},
        {"comment_lists",
         "/comment/lists",
         {{"mode", "icon"}, {"target_icon_id", std::to_string(named.icon)}, {"page", "0"}}},
        {"pickup_lists", "/pickup/lists", {}},
        {"news_count", "/news/count", {}, true},
        {"news_lists", "/news/lists", {{"mode", "news"}, {"page", "1"}}, true},
        {"message_detail", "/message/detail", {{"target_message_id", std::to_string(named.message)}}, true},
        {"feed_lists", "/feed/lists", {{"page", "1"}, {"limit", "20"}}, true},
        {"icon_search", "/icon/search", firstPage},
        {"wp_search", "/wp/search", firstPage},
        {"st_search", "/st/search", firstPage},
        {"icon_search_found", "/icon/search", found},
        {"icon_search_missing", "/icon/search", missing},
        {"wp_search_category", "/wp/search", category},
        {"st_search_tag", "/st/search", tag},
        {"icon_search_downloads", "/icon/search", downloads},
        {"ranking_monthly", "/ranking/search", {{"ranking_type", "icon"}, {"scope", "monthly"}}},
        {"wp_ranking_weekly", "/wp_ranking/search", {{"ranking_type", "wp"}, {"scope", "weekly"}}},
        {"st_ranking_daily", "/st_ranking/search", {{"ranking_type", "st"}, {"scope", "daily"}}},
        {"category_lists", "/category/lists", {}},
        {"wp_category_lists", "/wp_category/lists", {}},
        {"st_category_lists", "/st_category/lists", {}},
        {"color_lists", "/color/lists", {{"mode", "icon"}}},
        {"tag_lists", "/tag/lists", {{"mode", "wp"}}},
        {"tag_search", "/tag/search", {{"keyword", "c"}, {"page", "1"}}},
        {"user_show_status", "/user/show_status", {}, true},
        {"user_search", "/user/search", {{"type", "keyword"}, {"keyword", "a"}}},
        {"account_search", "/account/search", {}, true},
        {"account_friends", "/account/friends", {{"account_type", "facebook"}, {"friend_ids", kit::Array{"1", "2"}}},
         true},
        {"account_check", "/account/check", {{"account_type", "tavelin"}, {"mailaddress", "free@tavelin.test"}}},
        {"login_check", "/login/check", {}, true},
        {"login_send_password", "/login/send_password", {{"mailaddress", "demo@tavelin.test"}}},
    };
}

AppSandbox& sandbox() {
    static AppSandbox shared;
    return shared;
}

// Copies the sample's items (with their tags) until the store holds `total`, in one transaction:
// copy n of item i is item i + n * (the sample's largest id).
void copyItems(service::Store& store, long long total) {
    const kit::Dict sample = store.queryRow("SELECT COUNT(*) AS count, MAX(id) AS id FROM items");
    const long long count = sample["count"].integerValue();
    const long long stride = sample["id"].integerValue();
    store.transaction([&] {
        for (long long have = count, offset = stride; have < total;
             have += std::min(count, total - have), offset += stride) {
            store.execute(
                "INSERT INTO items (id, kind, user_id, name, image, full_image, category_id, color_id, is_gross,"
                " height, is_match, is_open, downloads, created, in_review) SELECT id + ?1, kind, user_id, name,"
                " image, full_image, category_id, color_id, is_gross, height, is_match, is_open, downloads, created,"
                " in_review FROM items WHERE id <= ?2 ORDER BY id LIMIT ?3",
                {offset, stride, total - have});
            store.execute(
                "INSERT INTO item_tags (item_id, tag_id) SELECT item_tags.item_id + ?1, item_tags.tag_id FROM item_tags"
                " JOIN items ON items.id = item_tags.item_id + ?1 WHERE item_tags.item_id <= ?2",
                {offset, stride});
        }
    });
}

// The sample data, with its items copied up to `items` when more, and a service over it.
struct Service {
    explicit Service(const std::string& name, long long items = 0) {
        const auto folder = sandbox().home / name;
        std::filesystem::create_directories(folder);
        auto store = service::Store::open(folder / service::kDataFileName);
        service::seedSampleData(*store);
        reader = store->queryRow("SELECT id FROM users ORDER BY id LIMIT 1")["id"].integerValue();
        const auto id = [&](const std::string& sql, const kit::Array& params = {}) {
            return store->queryRow(sql, params)["id"].integerValue();
        };
        named.icon = id("SELECT id FROM items WHERE kind = 'icon' ORDER BY id LIMIT 1");
        named.message = id("SELECT id FROM news WHERE user_id = ? AND type = 'direct_message'", {reader});
        named.wpCategory = id("SELECT id FROM categories WHERE kind = 'wp' ORDER BY position, id LIMIT 1");
        named.tag = id("SELECT tag_id AS id FROM item_tags GROUP BY tag_id ORDER BY COUNT(*) DESC, tag_id LIMIT 1");
        token = service::openSession(*store, reader);
        if (items > 0) copyItems(*store, items);
        store.reset();
        service::Options options;
        options.dataFolder = folder;
        server = service::Server::start(options);
    }

    Framed frame(const Read& read) const {
        UVConnection::instance().updateToken(read.signedIn ? token : "", static_cast<int>(read.signedIn ? reader : 0));
        const auto url = kit::URL::parse(server->baseURL() + read.path);
        const auto request = UVConnectionNotification::createURLRequest(*url, read.params);
        return {read.path, kit::stringFromData(request.body), request.value("Content-Type").value_or("")};
    }

    long long reader = 0;
    Named named;
    std::string token;
    std::unique_ptr<service::Server> server;
};

Service& sample() {
    static Service shared("sample");
    return shared;
}

Service& large() {
    static Service shared("large", kLargeItems);
    return shared;
}

struct Client {
    explicit Client(int port) : http("127.0.0.1", port) {
        http.set_keep_alive(true);
        http.set_tcp_nodelay(true);
    }
    // False unless answered with 200 and status 1.
    bool send(const Framed& request) {
        auto result = http.Post(request.path, request.body, request.contentType);
        return result && result->status == 200 && kit::json::parse(result->body)["status"].intValue() == 1;
    }
    httplib::Client http;
};

double percentile(std::vector<double> values, double share) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<std::size_t>(share * static_cast<double>(values.size())))];
}

double millisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The median of kTurns answers (after one not counted); negative when one was refused.
double firstPageMs(Service& service, const Read& read) {
    const Framed request = service.frame(read);
    Client client(service.server->port());
    bool answered = client.send(request);
    std::vector<double> turns;
    for (int turn = 0; turn < kTurns; ++turn) {
        const auto sent = std::chrono::steady_clock::now();
        answered = client.send(request) && answered;
        turns.push_back(millisecondsSince(sent));
    }
    return answered ? percentile(turns, 0.5) : -1;
}

void BM_ReadingRouteFirstPage(benchmark::State& state, const Read& read) {
    double ms[2] = {0, 0};
    for (auto _ : state) {
        ms[0] = firstPageMs(sample(), read);
        ms[1] = firstPageMs(large(), read);
    }
    if (ms[0] < 0 || ms[1] < 0) state.SkipWithError("a request was refused");
    state.counters["sample_ms"] = ms[0];
    state.counters["large_ms"] = ms[1];
}

const bool registered = [] {
    for (const Read& read : reads(Named{})) {
        benchmark::RegisterBenchmark(
            (std::string("BM_ReadingRouteFirstPage/") + read.name).c_str(),
            [name = std::string(read.name)](benchmark::State& state) {
                for (const Read& one : reads(large().named))
                    if (one.name == name) BM_ReadingRouteFirstPage(state, one);
            })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(1);
    }
    return true;
}();

// The four slowest reads before their counts were kept and their orders indexed, and the four
// slowest since.
constexpr const char* kSlowest[][4] = {
    {"wp_category_lists", "category_lists", "st_category_lists", "top"},
    {"icon_search_missing", "st_search_tag", "icon_search_found", "wp_search_category"},
};

void BM_SmallRequestBesideSlowReads(benchmark::State& state) {
    const int port = large().server->port();
    const Framed probe = large().frame({"news_count", "/news/count", {}, true});
    std::vector<Framed> slowest;
    for (const char* name : kSlowest[state.range(0)])
        for (const Read& read : reads(large().named))
            if (std::string(read.name) == name) slowest.push_back(large().frame(read));
    std::vector<double> latencies;
    int failed = 0;
    long long slowReads = 0;
    for (auto _ : state) {
        std::atomic<bool> done{false};
        std::atomic<long long> answered{0};
        std::vector<std::thread> loaders;
        const auto start = std::chrono::steady_clock::now();
        for (const Framed& request : slowest) {
            loaders.emplace_back([&] {
                Client client(port);
                while (!done && std::chrono::steady_clock::now() - start < kLongestLoad) {
                    client.send(request);
                    ++answered;
                }
            });
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(200));  // every loader has asked
        for (int i = 0; i < kProbes && std::chrono::steady_clock::now() - start < kLongestLoad; ++i) {
            Client client(port);
            const auto sent = std::chrono::steady_clock::now();
            if (!client.send(probe)) ++failed;
            latencies.push_back(millisecondsSince(sent));
            std::this_thread::sleep_for(kProbeGap);
        }
        done = true;
        for (auto& loader : loaders) loader.join();
        slowReads += answered;
    }
    state.counters["probes"] = static_cast<double>(latencies.size());
    state.counters["slow_reads"] = static_cast<double>(slowReads);
    state.counters["median_ms"] = percentile(latencies, 0.5);
    state.counters["p99_ms"] = percentile(latencies, 0.99);
    state.counters["longest_ms"] = percentile(latencies, 1.0);
    state.counters["failed"] = failed;
}
BENCHMARK(BM_SmallRequestBesideSlowReads)
    ->ArgName("slowest_since_change")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

constexpr int kHangingCalls = 20;
constexpr int kProbeRounds = 20;
constexpr auto kLongWait = std::chrono::seconds(60);  // longer than a network call's timeout

// Each probe in turn, kProbeRounds times, each on a new connection: the latencies, and the count of
// those not answered.
std::vector<double> probeLatencies(int port, const std::vector<Framed>& probes, int& failed) {
    std::vector<double> latencies;
    for (int round = 0; round < kProbeRounds; ++round) {
        for (const Framed& probe : probes) {
            Client client(port);
            client.http.set_read_timeout(kLongWait);
            const auto sent = std::chrono::steady_clock::now();
            if (!client.send(probe)) ++failed;
            latencies.push_back(millisecondsSince(sent));
            std::this_thread::sleep_for(kProbeGap);
        }
    }
    return latencies;
}

void BM_ProbesBesideHangingNetworkCalls(benchmark::State& state) {
    Service& service = sample();
    const int port = service.server->port();
    loopback::HangingHost hanging;
    service::SocialNetworks networks;
    networks.twitterAPIHost = hanging.host();
    service.server->setSocialNetworks(networks);
    const Framed signIn = service.frame({"twitter_login",
                                         "/login/enter",
                                         {{"account_type", "twitter"},
                                          {"sns_id", "1001"},
                                          {"token_key", "key"},
                                          {"token_secret", "secret"}}});
    const std::vector<Framed> probes = {
        service.frame({"icon_search", "/icon/search", {{"page", "1"}, {"limit", "60"}}}),
        service.frame({"news_count", "/news/count", {}, true}),
        service.frame({"mail_login",
                       "/login/enter",
                       {{"account_type", "tavelin"}, {"mailaddress", "demo@tavelin.test"}, {"password", "demo1234"}}}),
    };
    std::vector<double> idle, beside;
    int failed = 0;
    for (auto _ : state) {
        idle = probeLatencies(port, probes, failed);
        std::vector<std::thread> callers;
        for (int i = 0; i < kHangingCalls; ++i) {
            callers.emplace_back([&] {
                Client client(port);
                client.http.set_read_timeout(kLongWait);
                client.send(signIn);  // refused once the host lets go
            });
        }
        hanging.awaitHeld(1, kLongWait);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));  // every sign-in has arrived
        beside = probeLatencies(port, probes, failed);
        state.counters["held"] = hanging.held();
        hanging.release();
        for (auto& caller : callers) caller.join();
    }
    service.server->setSocialNetworks({});
    state.counters["idle_longest_ms"] = percentile(idle, 1.0);
    state.counters["median_ms"] = percentile(beside, 0.5);
    state.counters["longest_ms"] = percentile(beside, 1.0);
    state.counters["over_500ms"] =
        static_cast<double>(std::count_if(beside.begin(), beside.end(), [](double ms) { return ms > 500; }));
    state.counters["failed"] = failed;
}
BENCHMARK(BM_ProbesBesideHangingNetworkCalls)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

// (4) Small requests, each on a new connection ("/news/count", a picture, "/icon/search" in turn),
// while four clients on kept connections post 640 x 1136 wallpapers to the sample data: the
// probes' median (goal: within 40 ms) and the posts answered a second.
namespace {

constexpr int kPosters = 4;
constexpr int kPostingProbes = 120;

// A photograph-like wallpaper: smooth gradients under a camera's grain, which neither the
// decoder nor the encoder finds flat.
std::shared_ptr<const kit::Image> wallpaper() {
    constexpr int kWidth = 640, kHeight = 1136;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kWidth) * kHeight * 4);
    std::uint32_t grain = 1;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            auto* pixel = &rgba[(static_cast<std::size_t>(y) * kWidth + x) * 4];
            const int base[3] = {x * 200 / kWidth, y * 200 / kHeight, (x + y) * 100 / (kWidth + kHeight)};
            for (int channel = 0; channel < 3; ++channel) {
                grain = grain * 1664525 + 1013904223;
                pixel[channel] = static_cast<std::uint8_t>(base[channel] + (grain >> 27));  // up to 31 above
            }
            pixel[3] = 255;
        }
    return kit::Image::create(kWidth, kHeight, std::move(rgba));
}

void BM_ProbesBesidePostedWallpapers(benchmark::State& state) {
    static Service service("posting");
    const int port = service.server->port();
    const std::string picture =
        "/img/" + service::Store::open(sandbox().home / "posting" / service::kDataFileName)
                      ->queryRow("SELECT image FROM items WHERE kind = 'icon' ORDER BY id LIMIT 1")["image"]
                      .stringValue();
    const kit::Dict wallpaperPost{{"name", "Gradient"}, {"is_open", "1"}, {"image", kit::Value(wallpaper())}};
    const Framed post = service.frame({"wp_create", "/wp/create", wallpaperPost, true});
    const Framed newsCount = service.frame({"news_count", "/news/count", {}, true});
    const Framed iconSearch = service.frame({"icon_search", "/icon/search", {{"page", "1"}, {"limit", "60"}}});
    // Each kind of probe in turn; false unless answered well.
    const auto probe = [&](int turn) {
        Client client(port);
        if (turn % 3 == 0) return client.send(newsCount);
        if (turn % 3 == 2) return client.send(iconSearch);
        const auto got = client.http.Get(picture);
        return got && got->status == 200 && !got->body.empty();
    };
    for (int turn = 0; turn < 3; ++turn) probe(turn);  // the picture drawn, reading connections opened
    std::vector<double> lonePosts;  // with nothing beside them
    for (int turn = 0; turn < 3; ++turn) {
        Client client(port);
        const auto sent = std::chrono::steady_clock::now();
        client.send(post);
        lonePosts.push_back(millisecondsSince(sent));
    }

    std::vector<double> latencies[3];
    int failed = 0;
    long long posts = 0, postsFailed = 0;
    double seconds = 0;
    for (auto _ : state) {
        std::atomic<bool> done{false};
        std::atomic<long long> answered{0}, refused{0};
        std::vector<std::thread> posters;
        const auto start = std::chrono::steady_clock::now();
        for (int p = 0; p < kPosters; ++p) {
            posters.emplace_back([&] {
                Client client(port);
                while (!done && std::chrono::steady_clock::now() - start < kLongestLoad)
                    ++(client.send(post) ? answered : refused);
            });
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(200));  // every poster has sent
        const long long answeredBefore = answered;
        const auto measured = std::chrono::steady_clock::now();
        for (int i = 0; i < kPostingProbes && std::chrono::steady_clock::now() - start < kLongestLoad; ++i) {
            const auto sent = std::chrono::steady_clock::now();
            if (!probe(i)) ++failed;
            latencies[i % 3].push_back(millisecondsSince(sent));
            std::this_thread::sleep_for(kProbeGap);
        }
        posts += answered - answeredBefore;
        seconds += millisecondsSince(measured) / 1000;
        done = true;
        for (auto& poster : posters) poster.join();
        postsFailed += refused;
    }
    std::vector<double> all;
    for (const auto& kind : latencies) all.insert(all.end(), kind.begin(), kind.end());
    state.counters["probes"] = static_cast<double>(all.size());
    state.counters["median_ms"] = percentile(all, 0.5);
    state.counters["p99_ms"] = percentile(all, 0.99);
    state.counters["news_count_ms"] = percentile(latencies[0], 0.5);
    state.counters["picture_ms"] = percentile(latencies[1], 0.5);
    state.counters["icon_search_ms"] = percentile(latencies[2], 0.5);
    state.counters["post_kib"] = static_cast<double>(post.body.size()) / 1024;
    state.counters["lone_post_ms"] = percentile(lonePosts, 0.5);
    state.counters["posts_per_s"] = seconds > 0 ? static_cast<double>(posts) / seconds : 0;
    state.counters["failed"] = failed + static_cast<double>(postsFailed);
}
BENCHMARK(BM_ProbesBesidePostedWallpapers)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
