#include "IndexSampleData.h"

#include <array>

#include "Store.h"

namespace service {

void seedIndexSamples(Store& store) {
    const auto first = store.queryRow("SELECT id FROM categories WHERE kind = 'icon' ORDER BY position, id");
    if (first.empty()) return;
    store.execute("UPDATE items SET category_id = ? WHERE kind = 'icon'", {first["id"]});
    const auto colours = store.query("SELECT id FROM colors ORDER BY position, id LIMIT 2");
    if (colours.size() < 2) return;
    store.execute("UPDATE items SET color_id = ? WHERE kind = 'icon'", {colours[1]["id"]});
    store.execute("UPDATE items SET color_id = ? WHERE kind = 'icon' AND id IN (SELECT item_id FROM item_tags"
                  " JOIN tags ON tags.id = item_tags.tag_id WHERE tags.name = 'rainbow')",
                  {colours[0]["id"]});
}

}  // namespace service
