// The local service under load, and paging its long comment lists, over loopback with requests
// framed and ciphered by the application's own wire code.
// (1) "/top/contents" to 1 and then 8 clients at once, each sending its next request as soon as its
// last is answered: requests a second of each, and 8 over 1 (goal: at least 3); the process's CPU
// per request beside.
// (2) "/comment/lists" of items with 1,000 and 10,000 comments: the first and the last page in turn,
// the last over the first (goal: within 2 for 10,000), and every page from the first to the last.
// (3) "/user/follows" of 1,000 users at once, and the first "/news/lists" page of a user with 10,000
// news.
// (4) A "/feed/lists" page and an "/icon/search" page sorted by comments, of two services that differ
// only in their comments (1,000 and 100,000, on the items the reader follows): the service's CPU per
// request, the median of turns taken in turn on each, and 100,000 over 1,000 (goal: within 1.5).
// (5) The requests of a sample session (the top page, the news count, a comment page, the news) from
// 8 clients at once, each on its own kept connection: requests a second and the 99th percentile of
// their latency.
// (6) A small request, each on a connection of its own, while 600 clients send a request a byte a
// second: its latency, median, 99th percentile and longest (goal: within half a second).
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "AppSandbox.h"
#include "SampleData.h"
#include "Server.h"
#include "Stopwatch.h"
#include "Store.h"
#include "Accounts.h"
#include "core/UVConnection.h"
#include "core/UVConnectionNotification.h"
#include "foundation/Json.h"
#include "foundation/URLConnection.h"

namespace {

constexpr int kPageSize = 20;
constexpr int kRequestsPerClient = 100;
constexpr int kFollowed = 1000;
constexpr int kNews = 10000;

// A request as the application sends it: its body and content type, ready to send again and again.
struct Framed {
    std::string path;
    std::string body;
    std::string contentType;
};

AppSandbox& sandbox() {
    static AppSandbox shared;
    return shared;
}

// A service over the sample data in a folder of its own, with what `add` adds to the data.
std::unique_ptr<service::Server> sampleService(const std::filesystem::path& folder,
                                               const std::function<void(service::Store&)>& add) {
    std::filesystem::create_directories(folder);
    auto store = service::Store::open(folder / service::kDataFileName);
    service::seedSampleData(*store);
    add(*store);
    store.reset();
    service::Options options;
    options.dataFolder = folder;
    return service::Server::start(options);
}

// A request to `server` framed as the application frames it, with `token` of `user` when given.
Framed frameFor(const service::Server& server, const std::string& path, const kit::Dict& params,
             const std::string& token = "", long long user = 0) {
    UVConnection::instance().updateToken(token, static_cast<int>(user));
    const auto url = kit::URL::parse(server.baseURL() + path);
    const auto request = UVConnectionNotification::createURLRequest(*url, params);
    return {path, kit::stringFromData(request.body), request.value("Content-Type").value_or("")};
}

// The sample data, two icons with 1,000 and 10,000 comments, and a service over it.
struct LoadedService {
    LoadedService() {
        folder = sandbox().home / "bench-service";
        server = sampleService(folder, [this](service::Store& store) { addLoad(store); });
    }

    void addLoad(service::Store& store) {
        const auto icons = store.query("SELECT id FROM items WHERE kind = 'icon' ORDER BY id LIMIT 2");
        const auto user = store.queryRow("SELECT id FROM users ORDER BY id LIMIT 1")["id"];
        reader = user.integerValue();
        store.transaction([&] {
            for (int i = 0; i < kFollowed; ++i)
                followed.push_back(std::to_string(store.execute(
                    "INSERT INTO users (name, password, created) VALUES (?, '', '2013-01-01 00:00:00')",
                    {"follower " + std::to_string(i)})));
            for (int i = 0; i < kNews; ++i)
                store.execute(
                    "INSERT INTO news (user_id, text, created) VALUES (?, ?, datetime(1.3e9 + ?, 'unixepoch'))",
                               {user, "news " + std::to_string(i), i});
        });
        token = service::openSession(store, reader);
        const int counts[] = {1000, 10000};
        store.transaction([&] {
            for (int n = 0; n < 2; ++n) {
                const auto item = icons.at(static_cast<std::size_t>(n))["id"];
                commented[n] = item.integerValue();
                for (int i = 0; i < counts[n]; ++i)
                    store.execute("INSERT INTO comments (item_id, user_id, text, created) VALUES (?, ?, ?, ?)",
                                   {item, user, "comment " + std::to_string(i), 1.5e9 + i});
            }
        });
    }

    // Framed with the reader's token when `signedIn`.
    Framed frame(const std::string& path, const kit::Dict& params, bool signedIn = false) const {
        return frameFor(*server, path, params, signedIn ? token : "", signedIn ? reader : 0);
    }

    // The item holding `comments` comments (1,000 or 10,000).
    long long itemWith(int comments) const { return commented[comments == 1000 ? 0 : 1]; }

    std::filesystem::path folder;
    long long commented[2] = {0, 0};
    long long reader = 0;  // follows kFollowed users and has kNews news
    std::string token;
    kit::Array followed;
    std::unique_ptr<service::Server> server;
};

LoadedService& loaded() {
    static LoadedService shared;
    return shared;
}

// One client on its own kept connection; false when a request is not answered with 200 and status 1.
struct Client {
    explicit Client(int port) : http("127.0.0.1", port) {
        http.set_keep_alive(true);
        http.set_tcp_nodelay(true);  // a body written after its headers goes at once
    }
    bool send(const Framed& request) {
        auto result = http.Post(request.path, request.body, request.contentType);
        return result && result->status == 200 && kit::json::parse(result->body)["status"].intValue() == 1;
    }
    httplib::Client http;
};

// `clients` clients at once, each sending kRequestsPerClient requests; false when one failed.
bool load(int clients, const Framed& request) {
    std::atomic<bool> failed{false};
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c) {
        threads.emplace_back([&] {
            Client client(loaded().server->port());
            for (int i = 0; i < kRequestsPerClient; ++i)
                if (!client.send(request)) failed = true;
        });
    }
    for (auto& thread : threads) thread.join();
    return !failed;
}

void BM_TopContentsEightClientsOverOne(benchmark::State& state) {
    const Framed request = loaded().frame("/top/contents", kit::Dict{});
    load(8, request);  // connections and statements warmed
    double seconds[2] = {0, 0}, cpuSeconds[2] = {0, 0};
    for (auto _ : state) {
        for (const int clients : {1, 8}) {
            const auto start = std::chrono::steady_clock::now();
            const std::clock_t cpuStart = std::clock();
            if (!load(clients, request)) state.SkipWithError("a request failed");
            cpuSeconds[clients == 8] += static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
            seconds[clients == 8] += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
    }
    const double requests[2] = {static_cast<double>(state.iterations()) * kRequestsPerClient,
                                static_cast<double>(state.iterations()) * 8 * kRequestsPerClient};
    state.counters["one_client_per_s"] = requests[0] / seconds[0];
    state.counters["eight_clients_per_s"] = requests[1] / seconds[1];
    state.counters["eight_over_one"] = (requests[1] / seconds[1]) / (requests[0] / seconds[0]);
    // The process's CPU (clients and service together) for each request.
    state.counters["one_client_cpu_us"] = cpuSeconds[0] * 1e6 / requests[0];
    state.counters["eight_clients_cpu_us"] = cpuSeconds[1] * 1e6 / requests[1];
}
BENCHMARK(BM_TopContentsEightClientsOverOne)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

Framed commentPage(int comments, int page) {
    return loaded().frame("/comment/lists", kit::Dict{{"mode", "icon"},
                                                      {"target_icon_id", std::to_string(loaded().itemWith(comments))},
                                                      {"page", std::to_string(page)}});
}

void BM_CommentLastPageOverFirst(benchmark::State& state) {
    const int comments = static_cast<int>(state.range(0));
    const Framed first = commentPage(comments, 0);
    const Framed last = commentPage(comments, comments / kPageSize - 1);
    Client client(loaded().server->port());
    Stopwatch firstTime, lastTime;
    for (auto _ : state) {
        bool answered = true;
        firstTime.time([&] { answered = client.send(first) && answered; });
        lastTime.time([&] { answered = client.send(last) && answered; });
        if (!answered) state.SkipWithError("a page was not answered");
    }
    reportAgainst(state, "last", lastTime, "first", firstTime);
}
BENCHMARK(BM_CommentLastPageOverFirst)->ArgName("comments")->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_CommentPagingThrough(benchmark::State& state) {
    const int comments = static_cast<int>(state.range(0));
    std::vector<Framed> pages;
    for (int page = 0; page < comments / kPageSize; ++page) pages.push_back(commentPage(comments, page));
    Client client(loaded().server->port());
    Stopwatch paging;
    for (auto _ : state) {
        paging.time([&] {
            for (const auto& page : pages)
                if (!client.send(page)) state.SkipWithError("a page was not answered");
        });
    }
    state.counters["per_page_us"] = paging.wall() * 1e6 / static_cast<double>(pages.size() * state.iterations());
}
BENCHMARK(BM_CommentPagingThrough)
    ->ArgName("comments")
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Each turn follows the same users afresh: their follows are removed beside the service first.
void BM_FollowAThousandUsers(benchmark::State& state) {
    const Framed request = loaded().frame("/user/follows", kit::Dict{{"target_user_ids", loaded().followed}}, true);
    auto store = service::Store::open(loaded().folder / service::kDataFileName);
    Client client(loaded().server->port());
    for (auto _ : state) {
        state.PauseTiming();
        store->execute("DELETE FROM follows WHERE user_id = ?", {loaded().reader});
        state.ResumeTiming();
        if (!client.send(request)) state.SkipWithError("the follows were not answered");
    }
}
BENCHMARK(BM_FollowAThousandUsers)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FirstNewsPageOfTenThousand(benchmark::State& state) {
    const Framed request = loaded().frame("/news/lists", kit::Dict{{"mode", "news"}, {"page", "1"}}, true);
    Client client(loaded().server->port());
    for (auto _ : state)
        if (!client.send(request)) state.SkipWithError("the page was not answered");
}
BENCHMARK(BM_FirstNewsPageOfTenThousand)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The sample data with `comments` comments more, spread over the items of the users whom its
// reader follows, and a service over it.
struct CommentedService {
    explicit CommentedService(int comments) {
        long long reader = 0;
        std::string token;
        server = sampleService(sandbox().home / ("comments-" + std::to_string(comments)), [&](service::Store& store) {
            reader = store.queryRow("SELECT user_id FROM follows ORDER BY user_id LIMIT 1")["user_id"].integerValue();
            const auto items = store.query(
                "SELECT items.id FROM items JOIN follows ON follows.follow_id = items.user_id AND follows.user_id = ?"
                " ORDER BY items.id",
                {reader});
            store.transaction([&] {
                for (int i = 0; i < comments; ++i)
                    store.execute("INSERT INTO comments (item_id, user_id, text, created) VALUES (?, ?, ?, ?)",
                                  {items[static_cast<std::size_t>(i) % items.size()]["id"], reader,
                                   "comment " + std::to_string(i), 1.5e9 + i});
            });
            token = service::openSession(store, reader);
        });
        feed = frameFor(*server, "/feed/lists", kit::Dict{{"page", "1"}, {"limit", "20"}}, token, reader);
        search = frameFor(*server, "/icon/search", kit::Dict{{"sort", "comment"}, {"page", "1"}, {"limit", "60"}});
    }
    std::unique_ptr<service::Server> server;
    Framed feed;
    Framed search;
};

double cpuSeconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The service's CPU for each request: the process's CPU less this (the client's) thread's.
class ServiceCPU {
public:
    bool time(Client& client, const Framed& request) {
        const double process0 = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
        const double client0 = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        const bool answered = client.send(request);
        const double clientCPU = cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - client0;
        turns_.push_back(cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - process0 - clientCPU);
        return answered;
    }
    double median() const {
        if (turns_.empty()) return 0;
        std::vector<double> turns = turns_;
        const auto middle = turns.begin() + static_cast<std::ptrdiff_t>(turns.size() / 2);
        std::nth_element(turns.begin(), middle, turns.end());
        return *middle;
    }

private:
    std::vector<double> turns_;
};

void BM_FeedAndCommentSortOverComments(benchmark::State& state) {
    static CommentedService few(1000);
    static CommentedService many(100000);
    const Framed* requests[2][2] = {{&few.feed, &few.search}, {&many.feed, &many.search}};
    Client clients[2] = {Client(few.server->port()), Client(many.server->port())};
    ServiceCPU cpu[2][2];
    for (auto _ : state) {
        for (int kind = 0; kind < 2; ++kind)
            for (int size = 0; size < 2; ++size)
                if (!cpu[size][kind].time(clients[size], *requests[size][kind])) state.SkipWithError("not answered");
    }
    const char* names[2] = {"feed", "comment_sort"};
    for (int kind = 0; kind < 2; ++kind) {
        state.counters[std::string(names[kind]) + "_1000_cpu_us"] = cpu[0][kind].median() * 1e6;
        state.counters[std::string(names[kind]) + "_100000_cpu_us"] = cpu[1][kind].median() * 1e6;
        state.counters[std::string(names[kind]) + "_100000_over_1000"] = cpu[1][kind].median() / cpu[0][kind].median();
    }
}
BENCHMARK(BM_FeedAndCommentSortOverComments)->Unit(benchmark::kMicrosecond)->UseRealTime()->Iterations(300);

// The value below which `share` of the values lie.
double percentile(std::vector<double> values, double share) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<std::size_t>(share * static_cast<double>(values.size())))];
}

void BM_SampleSessionRequests(benchmark::State& state) {
    constexpr int kClients = 8;
    constexpr int kRounds = 100;
    const std::vector<Framed> session{loaded().frame("/top/contents", kit::Dict{}),
                                      loaded().frame("/news/count", kit::Dict{}, true), commentPage(1000, 0),
                                      loaded().frame("/news/lists", kit::Dict{{"mode", "news"}, {"page", "1"}}, true)};
    std::vector<double> latencies;
    double seconds = 0;
    std::atomic<bool> failed{false};
    for (auto _ : state) {
        std::vector<std::vector<double>> perClient(kClients);
        std::vector<std::thread> threads;
        const auto start = std::chrono::steady_clock::now();
        for (int c = 0; c < kClients; ++c) {
            threads.emplace_back([&, c] {
                Client client(loaded().server->port());
                for (int round = 0; round < kRounds; ++round) {
                    for (const Framed& request : session) {
                        const auto sent = std::chrono::steady_clock::now();
                        if (!client.send(request)) failed = true;
                        perClient[c].push_back(
                            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - sent).count());
                    }
                }
            });
        }
        for (auto& thread : threads) thread.join();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        for (const auto& some : perClient) latencies.insert(latencies.end(), some.begin(), some.end());
    }
    if (failed) state.SkipWithError("a request failed");
    state.counters["requests_per_s"] = static_cast<double>(latencies.size()) / seconds;
    state.counters["median_ms"] = percentile(latencies, 0.5);
    state.counters["p99_ms"] = percentile(latencies, 0.99);
}
BENCHMARK(BM_SampleSessionRequests)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// A loopback connection to `port`, or -1.
int connectTo(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) return fd;
    if (fd >= 0) ::close(fd);
    return -1;
}

void BM_SmallRequestUnderTricklers(benchmark::State& state) {
    constexpr int kTricklers = 600;
    constexpr int kRequests = 20;
    rlimit limit{};
    ::getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = std::max<rlim_t>(limit.rlim_cur, std::min<rlim_t>(limit.rlim_max, 4 * kTricklers));
    ::setrlimit(RLIMIT_NOFILE, &limit);
    const Framed request = loaded().frame("/news/count", kit::Dict{}, true);
    const int port = loaded().server->port();
    std::vector<double> latencies;
    int failed = 0;
    for (auto _ : state) {
        std::vector<int> tricklers;
        for (int i = 0; i < kTricklers; ++i)
            if (const int fd = connectTo(port); fd >= 0) tricklers.push_back(fd);
        std::atomic<bool> done{false};
        std::thread trickling([&] {
            const std::string bytes = "POST /news/count HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: ";
            for (std::size_t sent = 0; !done; ++sent) {
                for (const int fd : tricklers) ::send(fd, bytes.data() + sent % bytes.size(), 1, MSG_NOSIGNAL);
                for (int pause = 0; pause < 20 && !done; ++pause) std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        });
        std::this_thread::sleep_for(std::chrono::seconds(1));  // every trickler has sent its first bytes
        for (int i = 0; i < kRequests; ++i) {
            Client client(port);
            const auto sent = std::chrono::steady_clock::now();
            if (!client.send(request)) ++failed;
            latencies.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - sent).count());
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        done = true;
        trickling.join();
        for (const int fd : tricklers) ::close(fd);
        state.counters["tricklers"] = static_cast<double>(tricklers.size());
    }
    state.counters["median_ms"] = percentile(latencies, 0.5);
    state.counters["p99_ms"] = percentile(latencies, 0.99);
    state.counters["longest_ms"] = percentile(latencies, 1.0);
    state.counters["failed"] = failed;
}
BENCHMARK(BM_SmallRequestUnderTricklers)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
