// The main thread's share of a wallpaper save: decoding the downloaded 640 x 1136 JPEG from its
// bytes, and writing the decoded picture into the album (the photo library's file) with its
// completion delivered. The album encodes on a worker: "answer_ms" is how long the main thread is
// held by the save's call (the median), "main_cpu_ms" the main thread's CPU for the whole save and
// "save_ms" the save until its completion. Goal: decode plus answer_ms within 50 ms.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <vector>

#include "AppSandbox.h"
#include "Stopwatch.h"
#include "foundation/RunLoop.h"
#include "ui/Image.h"
#include "ui/PhotoLibrary.h"

namespace {

// A picture with detail in it (gradients and a pattern), so the JPEG is not trivially small.
kit::Data wallpaperJPEG() {
    constexpr int width = 640, height = 1136;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
            p[0] = static_cast<std::uint8_t>(x * 255 / width);
            p[1] = static_cast<std::uint8_t>(y * 255 / height);
            p[2] = static_cast<std::uint8_t>(((x / 16 + y / 16) % 2) * 128 + (x * y) % 97);
            p[3] = 255;
        }
    return kit::Image::create(width, height, std::move(rgba))->jpegData(0.9);
}

void BM_DecodeWallpaperJPEG(benchmark::State& state) {
    const kit::Data bytes = wallpaperJPEG();
    for (auto _ : state) benchmark::DoNotOptimize(kit::Image::imageWithData(bytes));
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_DecodeWallpaperJPEG)->Unit(benchmark::kMillisecond);

void BM_WriteWallpaperIntoAlbum(benchmark::State& state) {
    AppSandbox sandbox;
    kit::PhotoLibrary::setAuthorizationStatus(kit::PhotoAuthorizationStatus::Authorized);
    const auto image = kit::Image::imageWithData(wallpaperJPEG());
    Stopwatch call, completion;
    for (auto _ : state) {
        bool saved = false;
        call.time([&] {
            kit::PhotoLibrary::saveImage(*image, "Tavelin 壁紙", [&](const auto& error) { saved = !error; });
        });
        completion.time([&] { kit::RunLoop::main().runUntil([&] { return saved; }); });
        if (!saved) state.SkipWithError("the picture was not saved");
        state.PauseTiming();
        for (const auto& file : kit::PhotoLibrary::savedFiles("Tavelin 壁紙")) std::filesystem::remove(file);
        state.ResumeTiming();
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["answer_ms"] = call.medianWall() * 1e3;
    state.counters["main_cpu_ms"] = (call.cpu() + completion.cpu()) * 1e3 / iterations;
    state.counters["save_ms"] = (call.wall() + completion.wall()) * 1e3 / iterations;
}
BENCHMARK(BM_WriteWallpaperIntoAlbum)->Unit(benchmark::kMillisecond);

}  // namespace
