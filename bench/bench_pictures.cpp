// The picture caches: a disk cache store at a short list against one at its full 500 names (where
// every store also evicts the oldest file), with and without writing the picture, and a hit in a
// memory store.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/ImageStore.h"
#include "core/StringArrayPlist.h"
#include "core/TVCache.h"
#include "foundation/FileIO.h"
#include "foundation/Sandbox.h"
#include "ui/Image.h"

namespace {

// A fresh installation whose disk cache already lists `count` names with the extension given, their
// files in place; removed at the end of the run.
struct FilledCache {
    FilledCache(std::size_t count, const std::string& extension) : home(kit::Sandbox::useTemporaryRoot()) {
        TVCache().TVcacheDirCheck();
        const kit::Data bytes = kit::Image::filled(57, 57, 0x336699FF)->pngData();
        std::vector<std::string> names;
        for (std::size_t i = 0; i < count; ++i) {
            names.push_back("old" + std::to_string(i) + extension);
            kit::files::writeAtomically(TVCache::filesFolder() / names.back(), bytes);
        }
        kit::files::writeAtomically(TVCache::listFile(), stringArrayPlist(names));
    }
    ~FilledCache() {
        std::error_code ec;
        std::filesystem::remove_all(home, ec);
    }
    std::filesystem::path home;
};

// Arg 5: the list grows from 5 names by one per store. Arg 500: it stays at 500, each store
// deleting the oldest name's file.
void storeInto(benchmark::State& state, const std::string& extension) {
    FilledCache cache(static_cast<std::size_t>(state.range(0)), extension);
    const auto picture = kit::Image::filled(57, 57, 0xCC3366FF);
    int n = 0;
    for (auto _ : state)
        TVCache().TVcacheImageStore(picture, "http://127.0.0.1/img/new" + std::to_string(n++) + extension);
}

void BM_TVCacheStorePNG(benchmark::State& state) { storeInto(state, ".png"); }
void BM_TVCacheStoreListOnly(benchmark::State& state) { storeInto(state, ".gif"); }  // no picture file
BENCHMARK(BM_TVCacheStorePNG)->Arg(5)->Arg(500)->Iterations(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TVCacheStoreListOnly)->Arg(5)->Arg(500)->Iterations(300)->Unit(benchmark::kMicrosecond);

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

}  // namespace
