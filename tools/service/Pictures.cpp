#include "Pictures.h"

#include <algorithm>
#include <cctype>

#include "Store.h"
#include "ui/Image.h"

namespace service {

bool isPictureName(std::string_view name) {
    if (name.empty() || name.size() > 128 || name.front() == '.') return false;
    return std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '_' || c == '-' || c == '.';
    });
}

void addGeneratedPicture(Store& store, std::string_view name, int width, int height, std::uint32_t rgba) {
    store.execute("INSERT OR REPLACE INTO pictures (name, width, height, color, data) VALUES (?, ?, ?, ?, NULL)",
                  {name, width, height, static_cast<long long>(rgba)});
}

std::optional<kit::Data> pictureData(Store& store, std::string_view name) {
    if (!isPictureName(name)) return std::nullopt;
    const kit::Dict row = store.queryRow("SELECT width, height, color, data FROM pictures WHERE name = ?", {name});
    if (row.empty()) return std::nullopt;
    if (const kit::Data* stored = row["data"].asData()) return *stored;

    auto image = kit::Image::filled(row["width"].intValue(), row["height"].intValue(),
                                    static_cast<std::uint32_t>(row["color"].integerValue()));
    kit::Data png = image ? image->pngData() : kit::Data();
    if (png.empty()) return std::nullopt;
    store.execute("UPDATE pictures SET data = ? WHERE name = ?", {png, name});
    return png;
}

}  // namespace service
