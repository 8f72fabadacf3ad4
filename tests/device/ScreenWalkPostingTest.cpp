// The posting flow past its first screen, signed in: each kind's form empty and filled, with the
// keyboard raised and the public rules laid over it, and its pickers (categories, colours, tags).
#include <gtest/gtest.h>

#include "ScreenWalk.h"
#include "driver/ControlWalk.h"

namespace device {
namespace {

std::vector<std::string> operator+(std::vector<std::string> steps, const std::vector<std::string>& more) {
    steps.insert(steps.end(), more.begin(), more.end());
    return steps;
}

// Signed in, the centre tab's rules agreed to; then a kind's picture chosen from the library.
std::vector<std::string> toForm(const std::string& kind) {
    return kSignInSteps + std::vector<std::string>{"tab 2", "load finish", "tap Agree", "tap " + kind,
                                              "alert \"Choose from library\"", "picture"};
}

// The form filled: a category, a colour and three tags (the plus then gone); walked again after
// each picker hands its choice back.
const std::vector<std::string> kFilled{
    "scroll 300", "tap \"Select a category\"", "row 0 1", "tap \"Select a color\"", "row 0 2",
    "tap \"Add tags\"", "row 0 0", "row 0 1", "row 0 2", "row 0 3", "alert 0", "tap Done"};

class ScreenWalkPostingTest : public ScreenWalkTest {
protected:
    // Runs `step`, which lays something over the front screen: a control it hides may be out of
    // reach (its walk's line ends with `why`) until it goes; all else must stay within reach.
    void runCoveredBy(const std::string& step, const std::string& why) {
        run({step});
        const auto lines = kit::driver::unreachableControls();
        EXPECT_FALSE(lines.empty()) << "\"" << step << "\" hides nothing";
        for (const auto& line : lines) EXPECT_TRUE(line.ends_with(why)) << "after \"" << step << "\": " << line;
    }
};

TEST_F(ScreenWalkPostingTest, TheIconFormAndItsPickers) {
    walkedAgainAfter = {"row 0 1", "row 0 2", "tap Done"};
    run(toForm("Icon"));
    // Each field's keyboard hides the form's lower part until return closes it.
    runCoveredBy("tap Title", "is covered by the keyboard");
    run({"type Title Sunset", "return"});
    runCoveredBy("tap Explanation", "is covered by the keyboard");
    run({"return"});
    run(kFilled);
    for (const char* screen : {"PostIconMainViewController \"Post Icon\" after tap Done",
                               "PostIconCategoryListViewController \"List of categories\"",
                               "PostIconCategoryListViewController \"List of colors\"",
                               "PostIconTagListViewController \"List of tags\""})
        EXPECT_TRUE(walked.contains(screen)) << screen;
}

// The stamp form filled, then made public: the confirmation, and the public rules laid over the
// form until agreed to.
TEST_F(ScreenWalkPostingTest, TheStampFormAndThePublicRules) {
    walkedAgainAfter = {"tap Done", "link tavelin://page/rule_agree"};
    run(toForm("Stamp") + kFilled);
    runCoveredBy("tap Public", "an alert (\"Confirmation\") is in front");
    run({"alert 0", "load finish", "link tavelin://page/rule_agree"});
    EXPECT_TRUE(walked.contains("PostStampMainViewController \"Post Stamp\" after link tavelin://page/rule_agree"));
}

TEST_F(ScreenWalkPostingTest, TheWallpaperForms) {
    walkedAgainAfter = {"tap Done", "picture 640x1136"};
    // Filled, then left for a tall screen's wallpaper (a narrower preview).
    run(toForm("Wallpaper") + kFilled +
        std::vector<std::string>{"back", "tap \"Wallpaper (tall screen)\"", "alert \"Choose from library\"",
                                 "picture 640x1136"});
    EXPECT_TRUE(walked.contains("PostWallpaperMainViewController \"Post wallpaper\" after tap Done"));
    EXPECT_TRUE(walked.contains("PostWallpaperMainViewController \"Post wallpaper\" after picture 640x1136"));
}

// One of the user's icons edited from its detail screen (the own page's first icon), its chosen
// category and a tag then taken away.
TEST_F(ScreenWalkPostingTest, AnIconsEditForm) {
    walkedAgainAfter = {"tap \"Remove the category\"", "tap \"Remove tag 1\""};
    run(kSignInSteps + std::vector<std::string>{"tab Mypage", "tap Close", "tap @28", "tap Close", "tap Edit",
                                          "alert \"Edit the icon\"", "scroll 300", "tap \"Remove the category\"",
                                          "tap \"Remove tag 1\""});
    for (const char* screen : {"PostIconMainViewController \"Edit the icon\"",
                               "PostIconMainViewController \"Edit the icon\" after tap \"Remove tag 1\""})
        EXPECT_TRUE(walked.contains(screen)) << screen;
}

}  // namespace
}  // namespace device
