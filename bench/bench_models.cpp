// Turning a top-contents reply of 100 items into the icon page's records: from the parsed reply,
// and from the JSON text as it arrives.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "core/TVLTopData.h"
#include "foundation/Json.h"

namespace {

// Each record's is_gross alternates with its id's parity: id 7 gives 1, id 8 gives 0.
kit::Value icon(int id) {
    return kit::Dict{{"id", id}, {"name", "icon " + std::to_string(id)},
                     {"image", "https://img.example/icons/" + std::to_string(id) + ".png"}, {"is_gross", id % 2}};
}

// Ids run from first to first + count - 1, so icons(30, 30) gives ids 30 to 59.
kit::Array icons(int first, int count) {
    kit::Array items;
    for (int id = first; id < first + count; ++id) items.push_back(icon(id));
    return items;
}

// 30 new, 30 ranked and 4 attention menus of 10: 100 items, with banners, apps and users.
kit::Value topContentsReply() {
    kit::Array special, cpi, users, attention;
    for (int i = 0; i < 5; ++i) {
        special.push_back(kit::Dict{{"id", i}, {"position", i}, {"image", "https://img.example/b.png"},
                                    {"url", "tavelin://icon_detail?id=1"}, {"target_id", "77"}});
        cpi.push_back(kit::Dict{{"target_id", "1234567"}, {"image", "https://img.example/app.png"},
                                {"target_name", "App"}, {"is_download", 0}, {"click_url", "https://ad.example/"},
                                {"asp_campaign_id", "c1"}});
        users.push_back(kit::Dict{{"id", i}, {"name", "user"}, {"image", "https://img.example/u.png"}});
    }
    // Menu i holds ids 100 + 10*i to 109 + 10*i, so the four cover 100 to 139 without meeting the
    // new (0 to 29) or ranked (30 to 59) ids.
    for (int i = 0; i < 4; ++i)
        attention.push_back(kit::Dict{{"attention", kit::Dict{{"id", i}, {"title", "Menu"}}},
                                      {"condition", kit::Dict{{"category_id", "3"}}},
                                      {"icons", icons(100 + 10 * i, 10)}});
    return kit::Dict{{"status", 1},
                     {"result", kit::Dict{{"information", "Hello"}, {"special", special}, {"cpi", cpi},
                                          {"home_image", kit::Array{}}, {"new", icons(0, 30)},
                                          {"ranking", icons(30, 30)}, {"user", users}, {"attention", attention}}}};
}

// The reply is built once before the loop, so only setData on the same TVLTopData object is timed.
void BM_TopDataFromReply(benchmark::State& state) {
    const kit::Value reply = topContentsReply();
    auto data = std::make_shared<TVLTopData>();
    for (auto _ : state) {
        data->setData(reply);
        // Reading the fresh icon contents' size keeps the conversion's result in use.
        benchmark::DoNotOptimize(data->freshIconData()->contents()->size());
    }
}
BENCHMARK(BM_TopDataFromReply)->Unit(benchmark::kMicrosecond);

void BM_TopDataFromJSON(benchmark::State& state) {
    // The JSON text is written once; each iteration times parsing it and then setData on the
    // parsed value.
    const std::string text = kit::json::write(topContentsReply());
    auto data = std::make_shared<TVLTopData>();
    for (auto _ : state) {
        data->setData(kit::json::parse(text));
        benchmark::DoNotOptimize(data->freshIconData()->contents()->size());
    }
    // Bytes processed are iterations times the text's length, so the report also gives a parsing
    // rate per second.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_TopDataFromJSON)->Unit(benchmark::kMicrosecond);

}  // namespace
