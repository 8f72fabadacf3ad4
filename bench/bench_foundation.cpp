// Reading a service reply: JSON text into a Value, and the keyed archive's round trip of it.
#include <benchmark/benchmark.h>

#include <string>

#include "foundation/Json.h"
#include "foundation/KeyedArchive.h"
#include "SampleReply.h"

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

}  // namespace
