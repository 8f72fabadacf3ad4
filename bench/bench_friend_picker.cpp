// The friend picker over 5,000 mutual friends (and 50 intimate ones), on the main thread:
// (1) the lists handed in and the table loaded (the pinyin sections and the search pool);
// (2) one search (the initials "zs") with the table reloaded on its results.
// Goal: under 20 ms each. Heads are not downloaded: the friends have no head address.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "AppSandbox.h"
#include "TCWeiBoSDK/RelayModule/TCWBFriendViewController.h"
#include "ui/SearchBar.h"

namespace {

constexpr int kMutual = 5000;
constexpr int kIntimate = 50;

// A character of U+0800..U+FFFF in UTF-8.
std::string threeBytes(char32_t c) {
    return {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
            static_cast<char>(0x80 | (c & 0x3F))};
}

// Display names as the service's are: mostly two or three Chinese characters, some Latin or
// digit-led, a few empty.
std::string nickFor(std::mt19937& random) {
    const int kind = static_cast<int>(random() % 10);
    if (kind == 0) return "user" + std::to_string(random() % 100000);
    if (kind == 1) return std::to_string(random() % 1000) + "go";
    if (random() % 200 == 0) return {};
    std::string nick;
    const int length = 2 + static_cast<int>(random() % 2);
    for (int i = 0; i < length; ++i) nick += threeBytes(static_cast<char32_t>(0x4E00 + random() % 20902));
    return nick;
}

kit::Array friends(std::mt19937& random, int count, int firstID) {
    kit::Array items;
    for (int i = 0; i < count; ++i)
        items.emplace_back(kit::Dict{{"name", "friend_" + std::to_string(firstID + i)}, {"nick", nickFor(random)}});
    return items;
}

struct Lists {
    Lists() {
        std::mt19937 random(44);
        mutual = friends(random, kMutual, 0);
        intimate = friends(random, kIntimate, kMutual - kIntimate / 2);  // half of them mutual too
    }
    kit::Array mutual;
    kit::Array intimate;
};

std::shared_ptr<TCWBFriendViewController> loadedPicker() {
    auto picker = TCWBFriendViewController::create();
    picker->setUserName("tavelin_demo");
    picker->view();
    return picker;
}

void BM_FriendPickerSections(benchmark::State& state) {
    AppSandbox sandbox;
    const Lists lists;
    const auto picker = loadedPicker();
    for (auto _ : state) {
        picker->setFriend(lists.mutual, lists.intimate);
        benchmark::DoNotOptimize(picker->tableView()->numberOfSections());
        benchmark::DoNotOptimize(picker->tableView()->visibleCells().size());
    }
}
BENCHMARK(BM_FriendPickerSections)->Unit(benchmark::kMillisecond);

void BM_FriendPickerSearch(benchmark::State& state) {
    AppSandbox sandbox;
    const Lists lists;
    const auto picker = loadedPicker();
    picker->setFriend(lists.mutual, lists.intimate);
    for (auto _ : state) {
        picker->searchBarTextDidChange(*picker->searchBar(), "zs");
        benchmark::DoNotOptimize(picker->tableView()->numberOfRowsInSection(0));
        benchmark::DoNotOptimize(picker->tableView()->visibleCells().size());
        state.PauseTiming();
        picker->searchBarTextDidChange(*picker->searchBar(), "");
        benchmark::DoNotOptimize(picker->tableView()->visibleCells().size());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FriendPickerSearch)->Unit(benchmark::kMillisecond);

}  // namespace
