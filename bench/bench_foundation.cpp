// Reading a service reply: JSON text into a Value, and the keyed archive's round trip of it. Posting
// a notification while a screen holds registrations for requests that are gone.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "foundation/Json.h"
#include "foundation/KeyedArchive.h"
#include "foundation/NotificationCenter.h"
#include "SampleReply.h"
#include "Stopwatch.h"

namespace {

void BM_JsonParseReply(benchmark::State& state) {
    const std::string text = kit::json::write(sampleReply());
    for (auto _ : state) benchmark::DoNotOptimize(kit::json::parse(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_JsonParseReply);

void BM_JsonWriteReply(benchmark::State& state) {
    const kit::Value reply = sampleReply();
    for (auto _ : state) benchmark::DoNotOptimize(kit::json::write(reply));
}
BENCHMARK(BM_JsonWriteReply);

void BM_KeyedArchiveRoundTrip(benchmark::State& state) {
    const kit::Value reply = sampleReply();
    std::size_t size = 0;
    for (auto _ : state) {
        const kit::Data bytes = kit::KeyedArchive::archive(reply);
        size = bytes.size();
        benchmark::DoNotOptimize(kit::KeyedArchive::unarchive(bytes));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}
BENCHMARK(BM_KeyedArchiveRoundTrip);

struct Sender final : kit::Object {};

struct Screen final : kit::Object {
    void heard(const kit::Notification&) { ++count; }
    int count = 0;
};

// A screen registered, in a center of its own, for `dead` requests that have ended (as a long-lived
// screen is after as many requests) and for one running request.
struct Registrations {
    explicit Registrations(int dead) : screen(std::make_shared<Screen>()), request(std::make_shared<Sender>()) {
        for (int i = 0; i < dead; ++i) {
            auto ended = std::make_shared<Sender>();
            center.addObserver(screen, &Screen::heard, "BenchDidFinish", ended);
        }
        center.addObserver(screen, &Screen::heard, "BenchDidFinish", request);
    }
    void post() { center.post("BenchDidFinish", request); }
    kit::NotificationCenter center;
    std::shared_ptr<Screen> screen;
    std::shared_ptr<Sender> request;
};

// One post with 200 dead registrations against one with `range(0)`, interleaved in one run.
// Goal: post_over_post_200 flat (about 1) up to 20,000.
void BM_PostWithDeadRegistrations(benchmark::State& state) {
    Registrations few(200);
    Registrations many(static_cast<int>(state.range(0)));
    Stopwatch fewPosts;
    Stopwatch manyPosts;
    for (auto _ : state) {
        fewPosts.time([&] { few.post(); });
        manyPosts.time([&] { many.post(); });
    }
    reportAgainst(state, "post", manyPosts, "post_200", fewPosts);
}
BENCHMARK(BM_PostWithDeadRegistrations)
    ->ArgName("dead")
    ->Arg(8'000)
    ->Arg(20'000)
    ->Iterations(2'000)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
