// The reading check of the screen walks on a small screen: each text is read where a person sees it
// once scrolled into view, and a text shown where nobody can see it is told apart from one that does
// not stand out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DriverFixture.h"
#include "ScreenWalk.h"
#include "driver/Waiting.h"
#include "ui/Label.h"

namespace device {
namespace {

class UnreadableTexts : public support::DriverTest {};

TEST_F(UnreadableTexts, ATextIsReadWhereItShowsOnceScrolledIntoView) {
    ASSERT_TRUE(kit::driver::runUntilIdle());
    screen->view()->setBackgroundColor(kit::Color::white());
    screen->button->setTitleColor(kit::Color::black());
    // The first row all but scrolled away above the list's top: only its edge shows.
    screen->table->setContentOffset({0, 40});
    screen->table->layoutSubviews();
    // A label outside the bounds of a parent that clips it, and one in the colour under it.
    auto strip = kit::View::create({220, 10, 90, 20});
    strip->setClipsToBounds(true);
    strip->addSubview(kit::Label::create({0, 30, 90, 20}, "Clipped"));
    screen->view()->addSubview(strip);
    auto pale = kit::Label::create({220, 40, 90, 20}, "Pale");
    pale->setTextColor(kit::Color::white(0.75, 1));
    screen->view()->addSubview(pale);

    EXPECT_EQ(unreadableTexts(screen->view()),
              (std::vector<std::string>{
                  "Label \"Clipped\": it is shown but lies where it cannot be seen",
                  "Label \"Pale\": its text has a contrast of 1.8 with what lies under it (#FFFFFF)",
              }));
    EXPECT_EQ(screen->table->contentOffset().y, 40) << "the list is put back where it was";
}

}  // namespace
}  // namespace device
