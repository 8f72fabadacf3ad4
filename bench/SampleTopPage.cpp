/*
 * Builds a sample icons-page reply as nested kit::Dict and kit::Array values: a status wrapper
 * around a result that holds banners, apps, four item rows and five attention menus. The items
 * helper makes every item list from a run of consecutive ids.
 */
#include "SampleTopPage.h"

#include <string>

namespace {

// Returns `count` items with ids firstID through firstID+count-1, each id reused as user_id; for
// example, items(101, 10) yields ids 101 to 110.
kit::Array items(int firstID, int count) {
    kit::Array list;
    for (int id = firstID; id < firstID + count; ++id)
        list.emplace_back(kit::Dict{{"id", id},
                                 {"name", "item " + std::to_string(id)},
                                 {"image", "http://127.0.0.1:1/pic/" + std::to_string(id) + ".png"},
                                 {"user_id", id}});
    return list;
}

}  // namespace

kit::Dict sampleIconsPage() {
    kit::Array attention;
    // Menu m's icons start at 1000+100*m, so menu 2 holds ids 1200 to 1209, apart from the rows'
    // ids.
    for (int menu = 0; menu < 5; ++menu)
        attention.push_back(kit::Dict{{"attention", kit::Dict{{"title", "menu " + std::to_string(menu)}, {"id", menu}}},
                                      {"icons", items(1000 + 100 * menu, 10)}});
    kit::Array banners;
    for (int i = 0; i < 5; ++i)
        banners.push_back(kit::Dict{{"id", i}, {"image", "http://127.0.0.1:1/pic/b.png"}, {"url", "tavelin://x"}});
    kit::Array apps;
    for (int i = 0; i < 10; ++i)
        apps.push_back(kit::Dict{{"target_id", std::to_string(i)}, {"image", "http://127.0.0.1:1/pic/a.png"},
                                 {"target_name", "app"}, {"click_url", "https://apps.example/"}});
    // The rows start at 1, 101, 201 and 301, so no two rows share an id.
    const kit::Dict result{{"information", "Welcome"}, {"special", banners},  {"cpi", apps},
                           {"home_image", items(1, 10)}, {"new", items(101, 10)}, {"ranking", items(201, 10)},
                           {"user", items(301, 10)},     {"attention", attention}};
    return kit::Dict{{"status", 1}, {"token_status", 0}, {"result", result}};
}
