/*
 * Seeds two shortcuts on the most recently created icon, credited to user 1 and dated three days
 * and one hour back. It then raises that icon's download count by two to match; with no icon, it
 * does nothing.
 */
#include "ShortcutSampleData.h"

#include "Store.h"
#include "foundation/Date.h"

namespace service {

void seedShortcutSamples(Store& store) {
    // Among icons created at the same time, the lowest id wins.
    const kit::Dict newest = store.queryRow("SELECT id FROM items WHERE kind = 'icon' ORDER BY created DESC, id LIMIT 1");
    if (newest.empty()) return;
    const double now = kit::Date::now().timeIntervalSince1970();
    const struct {
        const char* title;
        const char* urlscheme;
        double age;
    } samples[] = {{"Mum", "tavelin://tavelin/starting?key=20130105093000", 86400 * 3},
                   {"News", "https://news.example.com/", 3600}};
    for (const auto& sample : samples)
        store.execute("INSERT INTO shortcuts (item_id, user_id, title, is_gross, urlscheme, created)"
                      " VALUES (?, 1, ?, 1, ?, ?)",
                      {newest["id"], sample.title, sample.urlscheme, now - sample.age});
    store.execute("UPDATE items SET downloads = downloads + 2 WHERE id = ?", {newest["id"]});
}

}  // namespace service
