#pragma once
// The application's built-in addresses and keys, read at start from "settings.json" in the
// sandbox's preferences folder and overridable by the device shell. Each has a default; a file
// that is missing, unreadable or not a JSON object leaves the defaults in place, and a member of
// the wrong type is ignored.
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/Value.h"

class AppSettings {
public:
    static AppSettings& shared();

    void load();                                 // (re)reads the sandbox's settings file
    void set(std::string key, std::string value);  // an override, e.g. from the shell's options
    std::string value(std::string_view key) const;

    std::string apiBaseURL() const { return value("api_base_url"); }
    std::string webBaseURL() const { return value("web_base_url"); }
    std::string adWebBaseURL() const { return value("ad_web_base_url"); }
    std::string requestKey() const { return value("request_key"); }
    std::string analyticsKey() const { return value("analytics_key"); }
    std::string reviewStoreID() const { return value("review_store_id"); }
    // The longest reply body the application reads, in bytes ("largest_reply_bytes", decimal text,
    // 16 MB by default); a value that is no positive number gives the default.
    std::int64_t largestReplyBytes() const;
    std::string lineShareURL() const { return value("line_share_url"); }  // LINE's text-share address
    std::string translateURL() const { return value("translate_url"); }   // the comments' translation page
    std::string companySiteURL() const { return value("company_site_url"); }
    std::string twitterPageURL() const { return value("twitter_page_url"); }    // the service's own
    std::string facebookPageURL() const { return value("facebook_page_url"); }  // the service's own
    std::string supportMailAddress() const { return value("support_mail_address"); }
    std::string tencentAppKey() const { return value("tencent_app_key"); }
    std::string tencentAppSecret() const { return value("tencent_app_secret"); }
    std::string tencentOpenURL() const { return value("tencent_open_url"); }  // no trailing "/"

    // The address of an API path: "%@/top/contents" filled with the API base address.
    std::string apiURL(std::string_view path) const { return apiBaseURL() + std::string(path); }

private:
    AppSettings();
    kit::Dict values_;
};
