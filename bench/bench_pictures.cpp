// The picture caches: a disk cache store at a short list against one at its full 500 names (where
// every store also evicts the oldest file), with and without writing the picture, against one PNG
// encoding of the picture in the same run; PNG encoding against one pass of libpng; and a hit in a
// memory store; a wallpaper's file decoded for a thumbnail's box against its whole decode.
#include <benchmark/benchmark.h>
#include <png.h>

#include <string>
#include <vector>

#include "AppSandbox.h"
#include "Stopwatch.h"
#include "core/ImageStore.h"
#include "core/StringArrayPlist.h"
#include "core/TVCache.h"
#include "foundation/FileIO.h"
#include "ui/Image.h"

namespace {

// A fresh installation whose disk cache already lists `count` names with the extension given, their
// files in place; removed at the end of the run.
struct FilledCache {
    FilledCache(std::size_t count, const std::string& extension) {
        TVCache().TVcacheDirCheck();
        const kit::Data bytes = kit::Image::filled(57, 57, 0x336699FF)->pngData();
        std::vector<std::string> names;
        for (std::size_t i = 0; i < count; ++i) {
            names.push_back("old" + std::to_string(i) + extension);
            kit::files::writeAtomically(TVCache::filesFolder() / names.back(), bytes, false,
                                        kit::files::Durability::Unsynced);
        }
        kit::files::writeAtomically(TVCache::listFile(), stringArrayPlist(names));
    }
    AppSandbox sandbox;
};

// Arg 5: the list grows from 5 names by one per store. Arg 500: it stays at 500, each store
// deleting the oldest name's file.
// store_over_encode: a store against one PNG encoding of the same picture, interleaved.
void storeInto(benchmark::State& state, const std::string& extension) {
    FilledCache cache(static_cast<std::size_t>(state.range(0)), extension);
    const auto picture = kit::Image::filled(57, 57, 0xCC3366FF);
    Stopwatch stores;
    Stopwatch encodings;
    int n = 0;
    for (auto _ : state) {
        stores.time([&] {
            TVCache().TVcacheImageStore(picture, "http://127.0.0.1/img/new" + std::to_string(n++) + extension);
        });
        encodings.time([&] { benchmark::DoNotOptimize(picture->pngData()); });
    }
    reportAgainst(state, "store", stores, "encode", encodings);
}

void BM_TVCacheStorePNG(benchmark::State& state) { storeInto(state, ".png"); }
void BM_TVCacheStoreListOnly(benchmark::State& state) { storeInto(state, ".gif"); }  // no picture file
BENCHMARK(BM_TVCacheStorePNG)->Arg(5)->Arg(500)->Iterations(300)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TVCacheStoreListOnly)->Arg(5)->Arg(500)->Iterations(300)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

// One pass of libpng's encoder into a buffer of its largest output: what an encoding costs.
kit::Data encodeOnce(int width, int height, const std::vector<std::uint8_t>& rgba) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
    kit::Data bytes(size);
    png_image_write_to_memory(&image, bytes.data(), &size, 0, rgba.data(), 0, nullptr);
    bytes.resize(size);
    return bytes;
}

// pngData against one libpng pass over the same pixels, interleaved; arg: the side in points.
void BM_PNGDataOverOnePass(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    const auto picture = kit::Image::filled(side, side, 0x336699FF);
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(side) * side * 4);
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = 0x33;
        rgba[i + 1] = 0x66;
        rgba[i + 2] = 0x99;
        rgba[i + 3] = 0xFF;
    }
    Stopwatch pngData;
    Stopwatch onePass;
    for (auto _ : state) {
        pngData.time([&] { benchmark::DoNotOptimize(picture->pngData()); });
        onePass.time([&] { benchmark::DoNotOptimize(encodeOnce(side, side, rgba)); });
    }
    reportAgainst(state, "pngData", pngData, "one_pass", onePass);
}
BENCHMARK(BM_PNGDataOverOnePass)->ArgName("side")->Arg(57)->Arg(114)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_ImageStoreHit(benchmark::State& state) {
    auto store = ImageStore::initWithDelegate();
    const auto picture = kit::Image::filled(57, 57, 0x336699FF);
    std::vector<std::string> urls;
    for (int i = 0; i < 500; ++i) {
        urls.push_back("http://127.0.0.1/img/icon_" + std::to_string(i) + ".png");
        store->setImage(picture, urls.back());
    }
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(store->getImage(urls[i++ % urls.size()]));
}
BENCHMARK(BM_ImageStoreHit);

// A 320x480 wallpaper's PNG (one colour, as the local service's) decoded for a box of
// range(0) x range(1) pixels, against decoding it whole, interleaved.
void BM_DecodeForShowing(benchmark::State& state) {
    const kit::Data bytes = kit::Image::filled(320, 480, 0x336699FF)->pngData();
    const kit::PixelBox box{static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
    Stopwatch reduced;
    Stopwatch whole;
    for (auto _ : state) {
        reduced.time([&] { benchmark::DoNotOptimize(kit::Image::imageForShowing(bytes, box)); });
        whole.time([&] { benchmark::DoNotOptimize(kit::Image::imageWithData(bytes)); });
    }
    reportAgainst(state, "reduced", reduced, "whole", whole);
}
BENCHMARK(BM_DecodeForShowing)
    ->Args({150, 225})
    ->Args({64, 96})
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
