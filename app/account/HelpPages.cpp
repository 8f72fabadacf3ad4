/*
 * Maps a help page number to its address and request style. Service pages join the web base URL
 * with a path and are posted, while the company and social pages are plain GET addresses.
 */
#include "account/HelpPages.h"

#include "core/AppSettings.h"

std::optional<HelpPage> helpPage(int pageID, int manualIndex, const std::string& language) {
    const AppSettings& settings = AppSettings::shared();
    const auto service = [&](const std::string& path, bool inquiry = false) {
        return HelpPage{settings.webBaseURL() + path, true, inquiry};
    };
    const auto get = [](std::string address) { return HelpPage{std::move(address), false, false}; };
    switch (pageID) {
        case 0: return service("/rule");
        case 1: return service("/manual");
        case 2: return service("/faq", true);
        case 3:
            // Japanese goes to the company's own site, Korean and Traditional Chinese to their
            // localized page, and every other language to the English page.
            if (language == "ja") return get(settings.companySiteURL());
            if (language == "ko" || language == "zh-Hant")
                return get(settings.webBaseURL() + "/company/index_" + language + ".html");
            return get(settings.webBaseURL() + "/company/index_en.html");
        case 6: return service("/manual/page/6");
        case 7: return service("/manual/page/7");
        case 8: return service("/manual/page/3");
        case 9: return get(settings.twitterPageURL());
        case 10: return get(settings.facebookPageURL());
        case 11: return service("/manual/page/" + std::to_string(manualIndex));
        case 12: return service("/faq/#" + std::to_string(manualIndex), true);
        default: return std::nullopt;
    }
}
