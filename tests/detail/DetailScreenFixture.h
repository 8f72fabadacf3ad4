#pragma once
// The application launched for real against the local service with the test's own copy of the
// sample data, and an icon detail screen pushed on the Top tab. The session and the store are
// the test's to set; the device shows the United States region unless a test sets another.
#include <memory>
#include <string>

#include "AppScreenFixture.h"
#include "detail/AboutIconVIewController.h"
#include "detail/AboutStampViewController.h"
#include "detail/AboutWallPaperViewController.h"
#include "detail/WallPaperTopCell.h"
#include "driver/Touch.h"
#include "driver/Waiting.h"

namespace detailtest {

// Sample icons by age (see the service's sample details) and users.
inline constexpr int kNewestIcon = 1;    // demo's: 8 comments, 6 related wallpapers
inline constexpr int kSecondIcon = 2;    // 3 comments, 2 related wallpapers
inline constexpr int kThirdIcon = 3;     // no comments nor related wallpapers, four tags
inline constexpr int kExaminedIcon = 5;  // under examination
// Sample wallpapers by age: the newest (demo's, 640 x 1136, a match, 6 comments, 4 related icons,
// its picture sent with a length), the second (aki's, 640 x 960, 2 comments, 2 related icons, sent
// chunked), the third sent slowly, the fourth's address no picture, the fifth under examination.
inline constexpr int kNewestWallpaper = 31;
inline constexpr int kSecondWallpaper = 32;
inline constexpr int kSlowWallpaper = 33;
inline constexpr int kBrokenWallpaper = 34;
inline constexpr int kExaminedWallpaper = 35;

class DetailScreenTest : public servicetest::AppScreenTest {
protected:
    // Launches the application (once) and pushes a screen for the icon, with the paging hand-off
    // when `ids` is given; runs until the detail has arrived.
    std::shared_ptr<AboutIconVIewController> open(int iconID, kit::Array ids = {}, int index = 0, int page = 0);
    // The same for a stamp.
    std::shared_ptr<AboutStampViewController> openStamp(int stampID, kit::Array ids = {}, int index = 0, int page = 0);
    // The same for a wallpaper.
    std::shared_ptr<AboutWallPaperViewController> openWallpaper(int wallpaperID, kit::Array ids = {}, int index = 0,
                                                                int page = 0);

    // Taps the view as a finger would and runs until the answers have arrived.
    template <class V>
    bool tapAndSettle(const std::shared_ptr<V>& view) {
        const bool tapped = static_cast<bool>(kit::driver::tap(kit::driver::Element(view)));
        return static_cast<bool>(kit::driver::runUntilIdle()) && tapped;
    }
    // The wallpaper screen's top row, scrolled into view.
    static std::shared_ptr<WallPaperTopCell> wallpaperTopRow(AboutWallPaperViewController& screen);
    // Any detail screen's top row, scrolled into view.
    static std::shared_ptr<DetailTopCell> topRowOf(DetailViewController& screen);
    // A comment on the icon by the user, `age` seconds before the clock.
    void addComment(int iconID, int userID, const std::string& text, double age);
    // The sample's private icon.
    int privateIcon();
    int privateWallpaper();
    // How often the service answered the icon's detail.
    long long views(int iconID);

private:
    void launchOnce();
    void showPaged(DetailViewController& screen, kit::Array ids, int index, int page);
};

}  // namespace detailtest
