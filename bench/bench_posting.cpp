// The post tab's work on the main thread before the form opens: a camera picture of 3264 x 2448
// drawn stretched to the tall wallpaper's 640 x 1136, then encoded as the PNG the form sends.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "posting/PostIconTopViewController.h"
#include "ui/Image.h"

namespace {

// A photograph-like picture: smooth gradients, so neither the redraw nor the encoder meets a flat colour.
std::shared_ptr<const kit::Image> cameraPicture() {
    constexpr int kWidth = 3264, kHeight = 2448;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kWidth) * kHeight * 4);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            auto* pixel = &rgba[(static_cast<std::size_t>(y) * kWidth + x) * 4];
            pixel[0] = static_cast<std::uint8_t>(x * 255 / kWidth);
            pixel[1] = static_cast<std::uint8_t>(y * 255 / kHeight);
            pixel[2] = static_cast<std::uint8_t>((x ^ y) & 0xFF);
            pixel[3] = 255;
        }
    return kit::Image::create(kWidth, kHeight, std::move(rgba));
}

void BM_TallWallpaperRedrawAndPNG(benchmark::State& state) {
    const auto picture = cameraPicture();
    for (auto _ : state) {
        auto drawn = PostIconTopViewController::redrawn(*picture, PostIconTopViewController::TallWallpaper);
        benchmark::DoNotOptimize(drawn->pngData());
    }
}
BENCHMARK(BM_TallWallpaperRedrawAndPNG)->Unit(benchmark::kMillisecond);

// The two steps apart.
void BM_TallWallpaperRedraw(benchmark::State& state) {
    const auto picture = cameraPicture();
    for (auto _ : state)
        benchmark::DoNotOptimize(PostIconTopViewController::redrawn(*picture, PostIconTopViewController::TallWallpaper));
}
BENCHMARK(BM_TallWallpaperRedraw)->Unit(benchmark::kMillisecond);

void BM_TallWallpaperPNG(benchmark::State& state) {
    const auto drawn = PostIconTopViewController::redrawn(*cameraPicture(), PostIconTopViewController::TallWallpaper);
    for (auto _ : state) benchmark::DoNotOptimize(drawn->pngData());
}
BENCHMARK(BM_TallWallpaperPNG)->Unit(benchmark::kMillisecond);

}  // namespace
