#pragma once
// Sends the requests of the home screen's three pages and answers each from its reply cache while
// that is fresh (ReplyCache, 120 s): the screen's cache callback then runs at once, inside the
// call, with the cached reply, which is not analysed again, and nothing is sent. Otherwise the
// request goes through UVConnection with "contents_limit" (the limit in decimal) and the screen as
// observer; the screen caches a good reply itself. Also sends the recommended-users request, never
// cached, and tells whether the network is reachable. One instance; main thread only.
//
// A screen answers, by these public members (cache callbacks take the reply as a `const kit::Dict&`):
//   topContentsAPI           cacheLoadSucess           uVConnectionDidReceive        "TopIconContentsDidReceivesData"
//   topWallpaperContentsAPI  wallpaperCacheLoadSucess  WallpaperDataDidReceive       "WallpaperDataDidReceive"
//   topStampContentsAPI      stampCacheLoadSucess      StampDataDidReceive           "StampDataDidReceive"
//   pickupListsAPI           -                         RecommendDataDidReceivesData  "RecommendDataDidReceivesData"
// and to a failure with uVConnectionDidFailReceive, named "TopIconContentsDidReceivesError",
// "WallpaperDataDidReceivesError", "StampDataDidReceivesError" or "uVConnectionDidFailReceive".
#include <memory>
#include <string_view>

#include "core/AppSettings.h"
#include "core/ReplyCache.h"
#include "core/UVConnection.h"

class TavelinAPIManager final {
public:
    static TavelinAPIManager& sharedManager();

    template <class Screen>
    void topContentsAPI(const std::shared_ptr<Screen>& screen, int limit, std::string_view cacheName) {
        load<Screen>(screen, "/top/contents", limit, cacheName, &Screen::cacheLoadSucess, &Screen::uVConnectionDidReceive,
                     "TopIconContentsDidReceivesData", "TopIconContentsDidReceivesError");
    }
    template <class Screen>
    void topWallpaperContentsAPI(const std::shared_ptr<Screen>& screen, int limit, std::string_view cacheName) {
        load<Screen>(screen, "/wp_top/contents", limit, cacheName, &Screen::wallpaperCacheLoadSucess,
                     &Screen::WallpaperDataDidReceive, "WallpaperDataDidReceive", "WallpaperDataDidReceivesError");
    }
    template <class Screen>
    void topStampContentsAPI(const std::shared_ptr<Screen>& screen, int limit, std::string_view cacheName) {
        load<Screen>(screen, "/st_top/contents", limit, cacheName, &Screen::stampCacheLoadSucess,
                     &Screen::StampDataDidReceive, "StampDataDidReceive", "StampDataDidReceivesError");
    }
    template <class Screen>
    void pickupListsAPI(const std::shared_ptr<Screen>& screen) {
        UVConnection::instance().sendRequest<Screen>(
            AppSettings::shared().apiURL("/pickup/lists"), std::nullopt, screen, &Screen::RecommendDataDidReceivesData,
            "RecommendDataDidReceivesData", &Screen::uVConnectionDidFailReceive, "uVConnectionDidFailReceive");
    }

    bool isConnected() const;  // reachable by Wi-Fi or mobile data, asked afresh

    TavelinAPIManager(const TavelinAPIManager&) = delete;
    TavelinAPIManager& operator=(const TavelinAPIManager&) = delete;

private:
    static constexpr double kCacheLifetime = 120;

    TavelinAPIManager() = default;

    template <class Screen>
    void load(const std::shared_ptr<Screen>& screen, std::string_view path, int limit, std::string_view cacheName,
              void (Screen::*cached)(const kit::Dict&), UVConnection::Selector<Screen> finish, const char* finishName,
              const char* failName) {
        if (auto reply = ReplyCache::freshReply(cacheName, kCacheLifetime)) {
            ((*screen).*cached)(*reply);
            return;
        }
        UVConnection::instance().sendRequest<Screen>(AppSettings::shared().apiURL(path), limitParam(limit), screen,
                                                     finish, finishName, &Screen::uVConnectionDidFailReceive, failName);
    }
    static kit::Dict limitParam(int limit);
};
