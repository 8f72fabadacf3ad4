// The request layer's own cost: building a body, reading a reply, and a whole round trip to a
// loopback server against a bare libcurl POST of the same bytes.
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "SampleReply.h"
#include "core/AppSettings.h"
#include "core/UVConnection.h"
#include "core/UVConnectionNotification.h"
#include "foundation/Json.h"
#include "foundation/RunLoop.h"
#include "foundation/Sandbox.h"
#include "support/TestServer.h"

namespace {

// One temporary installation and one loopback service for the whole run.
struct Environment {
    Environment() {
        home = kit::Sandbox::useTemporaryRoot();
        reply = kit::json::write(sampleReply());
        server.on("POST", "/top/contents", [this](const support::RecordedRequest&) {
            support::Reply answer;
            answer.body = reply;
            return answer;
        });
        AppSettings::shared().set("api_base_url", server.baseURL());
    }
    ~Environment() {
        std::error_code ec;
        std::filesystem::remove_all(home, ec);
    }
    std::filesystem::path home;
    std::string reply;
    support::TestServer server;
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

// The same bytes posted with libcurl alone.
void bareRoundTrip(const kit::URLRequest& request) {
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> easy(curl_easy_init(), curl_easy_cleanup);
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: multipart/form-data; boundary=UlvexPost");
    std::string body;
    curl_easy_setopt(easy.get(), CURLOPT_URL, request.url.absoluteString().c_str());
    curl_easy_setopt(easy.get(), CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(easy.get(), CURLOPT_POSTFIELDS, request.body.data());
    curl_easy_setopt(easy.get(), CURLOPT_POSTFIELDSIZE, static_cast<long>(request.body.size()));
    curl_easy_setopt(easy.get(), CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(easy.get(), CURLOPT_WRITEDATA, &body);
    curl_easy_perform(easy.get());
    curl_slist_free_all(headers);
    benchmark::DoNotOptimize(body);
}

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

void BM_RoundTripFrontOverBareCurl(benchmark::State& state) {
    environment();
    auto screen = std::make_shared<Screen>();
    const kit::URLRequest request = UVConnectionNotification::createURLRequest(
        *kit::URL::parse(AppSettings::shared().apiURL("/top/contents")), kEightParams);
    using Clock = std::chrono::steady_clock;
    Clock::duration front{};
    Clock::duration bare{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        frontRoundTrip(screen);
        const auto t1 = Clock::now();
        bareRoundTrip(request);
        front += t1 - t0;
        bare += Clock::now() - t1;
    }
    state.counters["front_us"] = std::chrono::duration<double, std::micro>(front).count() / state.iterations();
    state.counters["bare_us"] = std::chrono::duration<double, std::micro>(bare).count() / state.iterations();
    state.counters["front_over_bare"] = std::chrono::duration<double>(front) / std::chrono::duration<double>(bare);
}
BENCHMARK(BM_RoundTripFrontOverBareCurl)->Unit(benchmark::kMillisecond);

}  // namespace
