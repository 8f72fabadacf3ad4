#pragma once
// A walk over the screens a person reaches in the shell: shell steps are run one after another, and
// the front screen is walked (driver/ControlWalk.h) after every step that brings a screen (by class
// and title) not walked yet; each control out of a finger's reach is a test failure. A screen that
// comes under a cover (a first-visit guide, a picker's panel: a view of the screen, not a control,
// that the driver finds over some of its controls, leaving a finger no room on them however far
// they scroll (driver/Covering.h), and that holds buttons of its own) is walked once a step takes
// the cover away, as a person closes it first; the cover's buttons must be within reach, and a
// screen left under its cover and never walked is a failure. A cover raised by a step of
// `walkedAgainAfter` over a screen walked before has only its buttons walked. Every cover closes by
// one Close button, alike on every screen.
// Each text shown must also be read: every text of every screen walked, of its covers and of the
// first launch's guide; it must show in a picture of the screen and stand out from what lies under
// it (unreadableTexts).
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Launch.h"
#include "ui/View.h"
#include "support/SandboxFixture.h"

namespace device {

// One line for each text shown under `root` (a label's, a text view's, an enabled control's: a
// button's title, a field's typed text; placeholders aside) that does not read in a picture of the
// screen (support/TextContrast.h), once it is scrolled into view, a control's within reach:
// "Button \"Post\": its text cannot be told from what lies under it"; or that lies where nobody
// sees it even then (clipped away, covered), save above a list's content, which a pull reveals.
// The scroll views are put back where they were.
std::vector<std::string> unreadableTexts(const std::shared_ptr<kit::View>& root);

// The sample data's demo user signs in from the Top's login toolbar, then closes the Top's guide.
inline const std::vector<std::string> kSignInSteps{"tap Login", "type \"Mail address\" demo@tavelin.test",
                                                   "type Password demo1234", "tap Login", "alert OK", "tap Close"};

// The sign-in's steps, then `steps`.
inline std::vector<std::string> signedIn(const std::vector<std::string>& steps) {
    std::vector<std::string> all = kSignInSteps;
    all.insert(all.end(), steps.begin(), steps.end());
    return all;
}

class ScreenWalkTest : public support::SandboxTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // Runs each step as the shell would, letting the work and the animations end, then walks.
    void run(const std::vector<std::string>& steps);
    // Walks the front screen as if `step` had brought it.
    void walkFront(const std::string& step);
    bool walkedOne(const std::string& screenClass) const;

    std::string language;  // the device's, set before SetUp; empty: the default
    std::set<std::string> walkedAgainAfter;  // steps that uncover or raise part of the screen
    std::set<std::string> walked;  // "Class \"title\"", with " after STEP" for a walk again

private:
    std::map<std::string, std::string> underCover_;  // "Class \"title\"" not walked yet, to the step that showed it covered
    std::map<std::string, std::string> closeLooks_;  // how the covers' Close buttons look, to the first screen of each
    std::unique_ptr<Launch> launch_;
};

}  // namespace device
