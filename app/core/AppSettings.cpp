#include "core/AppSettings.h"

#include <charconv>

#include "foundation/FileIO.h"
#include "foundation/Json.h"
#include "foundation/Sandbox.h"

namespace {

constexpr std::int64_t kLargestReplyBytes = 16 * 1024 * 1024;

const kit::Dict& defaults() {
    static const kit::Dict values{
        {"api_base_url", "https://api.tavelin.app"},
        {"web_base_url", "https://www.tavelin.app"},
        {"ad_web_base_url", "https://ad.tavelin.app"},
        {"request_key", "5e0c7a93d21b8f64a0c3e97b15d2f860"},
        {"analytics_key", "3f9a1c7e5b2d48a6c0e1f72-5d8e2a4c-9b17-4f3e-a6d0-c82b1e947f35"},
        {"review_store_id", "612837450"},
        {"largest_reply_bytes", std::to_string(kLargestReplyBytes)},
        {"line_share_url", "https://line.me/R/msg/text/?"},
        {"translate_url", "http://translate.tavelin.app/m/translate"},  // a public page, served unencrypted
        // The help viewer's outside pages and the inquiry mail's address.
        {"company_site_url", "https://company.tavelin.app"},
        {"twitter_page_url", "https://twitter.com/tavelin_app"},
        {"facebook_page_url", "https://www.facebook.com/tavelin.app"},
        {"support_mail_address", "support@tavelin.app"},
        // Twitter's API host, the application's OAuth consumer, the client address of its requests
        // and the official account that the follow offer follows.
        {"twitter_api_host", "api.twitter.com"},
        {"twitter_consumer_key", "Qm4TzR8vLw2NcX7pHd3kYs"},
        {"twitter_consumer_secret", "Jf8wQ2mVx5Rt9LcZp3NhKd7YbG4sTn6WqE1uAo0MiP"},
        {"twitter_client_url", "http://www.tavelin.app/source"},
        {"twitter_official_id", "99112233"},
        {"twitter_official_screen_name", "tavelin_app"},
        {"facebook_app_id", "100000000000000"},  // placeholder; the sign-in return link is "fb" + this
        // Facebook's sign-in and dialog pages and its Graph API.
        {"facebook_dialog_base", "https://www.facebook.com"},
        {"facebook_graph_base", "https://graph.facebook.com"},
        // Tencent Weibo's open platform: the client's key and secret, and the platform's address.
        {"tencent_app_key", "860417392"},
        {"tencent_app_secret", "b7e2094fa1c65d83e0f97a2c4b1d6e58"},
        {"tencent_open_url", "https://open.t.qq.com"},
        // Ad accounts. Placeholders: the real ids are the operator's and come from settings.json.
        {"admob_unit_id", "ca-app-pub-0000000000000000/0000000000"},        // the base's own banners
        {"admob_japan_unit_id", "ca-app-pub-0000000000000000/0000000001"},  // list screens in Japan
        {"nend_api_key", "0000000000000000000000000000000000000000"},
        {"nend_spot_id", "1"},
        {"amoad_site_id", "0000000000000000000000000000000000000000000000000000000000000000"},
        {"feed_amoad_site_id", "a3f06c9e2d71b48a5e0c3f97d1b6a24e8c0f5d3a9b7e16c42f8d0a5e3b9c71f6"},  // Feed tab
        {"feed_nend_api_key", "3a9f1c7e05b28d64e1a0f7c3b95d2e8a6c04f1b7"},                           // Feed tab
        {"post_amoad_site_id", "0d7c3e9a15f2b84c6e0a9d71f3b5c28e4a6d0f9b2c7e1a53d8f4b06c9e2a7d15"},  // post tab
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

std::int64_t AppSettings::largestReplyBytes() const {
    const std::string text = value("largest_reply_bytes");
    std::int64_t bytes = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), bytes);
    return error == std::errc() && end == text.data() + text.size() && bytes > 0 ? bytes : kLargestReplyBytes;
}
