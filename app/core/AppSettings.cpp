#include "core/AppSettings.h"

#include "foundation/FileIO.h"
#include "foundation/Json.h"
#include "foundation/Sandbox.h"

namespace {

const kit::Dict& defaults() {
    static const kit::Dict values{
        {"api_base_url", "https://api.tavelin.app"},
        {"web_base_url", "https://www.tavelin.app"},
        {"ad_web_base_url", "https://ad.tavelin.app"},
        {"request_key", "5e0c7a93d21b8f64a0c3e97b15d2f860"},
    };
    return values;
}

}  // namespace

AppSettings& AppSettings::shared() {
    static AppSettings settings;
    return settings;
}

AppSettings::AppSettings() { load(); }

void AppSettings::load() {
    values_ = defaults();
    auto bytes = kit::files::read(kit::Sandbox::current().preferences() / "settings.json");
    if (!bytes) return;
    const kit::Value file = kit::json::parse(kit::stringFromData(*bytes));
    const kit::Dict* members = file.asDict();
    if (!members) return;
    for (const auto& [key, member] : *members)
        if (member.isString()) values_.set(key, member);
}

void AppSettings::set(std::string key, std::string value) { values_.set(std::move(key), std::move(value)); }

std::string AppSettings::value(std::string_view key) const { return values_[key].stringValue(); }
