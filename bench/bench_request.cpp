// The request layer's own cost: building a body, reading a reply, and a whole round trip to a
// loopback server against a bare libcurl POST of the same bytes, with and without keep-alive.
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <functional>
#include <memory>
#include <string>

#include "AppSandbox.h"
#include "SampleReply.h"
#include "Stopwatch.h"
#include "TestServer.h"
#include "core/AppSettings.h"
#include "core/UVConnection.h"
#include "core/UVConnectionNotification.h"
#include "foundation/Json.h"
#include "foundation/RunLoop.h"

namespace {

// One temporary installation and two loopback services for the whole run, answering the same
// reply: one closes each connection after its request, the other keeps connections alive.
struct Environment {
    Environment() : keptAlive(loopback::TestServer::Transport::Plain, loopback::TestServer::Connections::KeptAlive) {
        reply = kit::json::write(sampleReply());
        for (auto* server : {&onePerRequest, &keptAlive}) {
            server->on("POST", "/top/contents", [this](const loopback::RecordedRequest&) {
                loopback::Reply answer;
                answer.body = reply;
                return answer;
            });
        }
        useServer(keptAlive);
    }
    void useServer(const loopback::TestServer& server) { AppSettings::shared().set("api_base_url", server.baseURL()); }
    AppSandbox sandbox;
    std::string reply;
    loopback::TestServer onePerRequest;
    loopback::TestServer keptAlive;
};

Environment& environment() {
    static Environment env;
    return env;
}

const kit::Dict kEightParams{{"contents_limit", "10"}, {"page", "1"},       {"kind", "0"},  {"category_id", "12"},
                             {"color_id", "3"},        {"sort", "new"},      {"keyword", "ねこ"}, {"tag_id", "77"}};

void BM_BuildRequestBody(benchmark::State& state) {
    environment();
    const kit::URL url = *kit::URL::parse("https://api.example/top/contents");
    for (auto _ : state) benchmark::DoNotOptimize(UVConnectionNotification::createURLRequest(url, kEightParams));
}
BENCHMARK(BM_BuildRequestBody);

class Screen : public kit::Object {
public:
    void didFinish(const kit::Notification&) { done = true; }
    void didFail(const kit::Notification&) { done = true; }
    bool done = false;
};

// One request through the front until the screen hears its end (the reply is analysed apart).
void frontRoundTrip(const std::shared_ptr<Screen>& screen) {
    screen->done = false;
    UVConnection::instance().sendRequest(AppSettings::shared().apiURL("/top/contents"), kEightParams, screen,
                                         &Screen::didFinish, "BenchDidReceive", &Screen::didFail, "BenchDidFail");
    kit::RunLoop::main().runUntil([&] { return screen->done; }, 10);
}

size_t collect(char* data, size_t size, size_t count, void* out) {
    static_cast<std::string*>(out)->append(data, size * count);
    return size * count;
}

size_t skipHeader(char*, size_t size, size_t count, void*) { return size * count; }

// The same bytes posted with libcurl alone, the way the run loop drives a transfer: a new easy
// handle per request with the connection's options, on one persistent multi handle (so it keeps
// its connections as the loop's does), polled until the transfer ends.
class BareClient {
public:
    BareClient() {
        curl_multi_setopt(multi_, CURLMOPT_MAX_HOST_CONNECTIONS, 4L);
        headers_ = curl_slist_append(headers_, "Content-Type: multipart/form-data; boundary=UlvexPost");
        headers_ = curl_slist_append(headers_, "Expect:");
    }
    ~BareClient() {
        curl_multi_cleanup(multi_);
        curl_slist_free_all(headers_);
    }

    // Out of line, so that a profile shows it apart from the benchmark's loop.
    __attribute__((noinline)) void roundTrip(const kit::URLRequest& request) {
        CURL* easy = curl_easy_init();
        std::string body;
        const std::string url = request.url.absoluteString();
        curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, 8000L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(easy, CURLOPT_USERAGENT, "bench");
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers_);
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, skipHeader);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, collect);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
        curl_multi_add_handle(multi_, easy);
        for (int running = 1; running > 0;) {
            curl_multi_perform(multi_, &running);
            if (running > 0) curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
        }
        int left = 0;
        while (curl_multi_info_read(multi_, &left)) {
        }
        curl_multi_remove_handle(multi_, easy);
        curl_easy_cleanup(easy);
        benchmark::DoNotOptimize(body);
    }

private:
    CURLM* multi_ = curl_multi_init();
    curl_slist* headers_ = nullptr;
};

// A finished request's notification, kept so that its reply can be analysed again and again.
class Capture : public kit::Object {
public:
    void heard(const kit::Notification& n) { notification = n; }
    kit::Notification notification;
};

void BM_AnalyzeReply(benchmark::State& state) {
    environment();
    auto capture = std::make_shared<Capture>();
    UVConnection::instance().sendRequest(AppSettings::shared().apiURL("/top/contents"), kEightParams, capture,
                                         &Capture::heard, "BenchCapture", &Capture::heard, "BenchCaptureFail");
    kit::RunLoop::main().runUntil([&] { return capture->notification.object != nullptr; }, 10);
    for (auto _ : state)
        benchmark::DoNotOptimize(UVConnection::instance().connectionAnalyzeWithNotification(capture->notification));
}
BENCHMARK(BM_AnalyzeReply);

// The front against bare libcurl, which posts the front's bytes built once before timing ("bare")
// or builds them anew for each request with the front's own encoder ("bare_encoding": what the
// front adds beyond the request's content). The three take turns going first. Arg 1: connections
// kept alive, arg 0: one connection per request.
void BM_RoundTripFrontOverBareCurl(benchmark::State& state) {
    Environment& env = environment();
    const bool keepAlive = state.range(0) != 0;
    env.useServer(keepAlive ? env.keptAlive : env.onePerRequest);
    auto screen = std::make_shared<Screen>();
    BareClient bare;
    const std::string address = AppSettings::shared().apiURL("/top/contents");
    const kit::URLRequest request = UVConnectionNotification::createURLRequest(*kit::URL::parse(address), kEightParams);
    frontRoundTrip(screen);  // all connect once before timing
    bare.roundTrip(request);
    Stopwatch front;
    Stopwatch bareCurl;
    Stopwatch bareEncoding;
    const std::function<void()> turns[] = {
        [&] { front.time([&] { frontRoundTrip(screen); }); },
        [&] { bareCurl.time([&] { bare.roundTrip(request); }); },
        [&] {
            bareEncoding.time([&] {
                bare.roundTrip(UVConnectionNotification::createURLRequest(*kit::URL::parse(address), kEightParams));
            });
        },
    };
    std::size_t first = 0;
    for (auto _ : state) {
        for (std::size_t i = 0; i < std::size(turns); ++i) turns[(first + i) % std::size(turns)]();
        first = (first + 1) % std::size(turns);
    }
    env.useServer(env.keptAlive);
    reportAgainst(state, "front", front, "bare", bareCurl);
    reportAgainst(state, "front", front, "bare_encoding", bareEncoding);
    const double n = static_cast<double>(state.iterations());
    state.counters["front_cpu_us"] = front.cpu() * 1e6 / n;
    state.counters["bare_cpu_us"] = bareCurl.cpu() * 1e6 / n;
}
BENCHMARK(BM_RoundTripFrontOverBareCurl)
    ->ArgName("keep_alive")
    ->Arg(0)
    ->Arg(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

}  // namespace
