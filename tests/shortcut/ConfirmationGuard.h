#pragma once
// The confirmation page opened without link data, on its first visit: its guide closed, a name
// typed, OK and "Yes" end at the re-select alert (the caller checks that nothing was sent). The
// alert is answered "No" afterwards.
#include <gtest/gtest.h>

#include "driver/Touch.h"
#include "driver/Typing.h"
#include "driver/Waiting.h"
#include "shortcut/LinkIconSetPageViewController.h"
#include "ui/AlertView.h"
#include "ui/Button.h"

namespace shortcuttest {

inline void expectReselectAlert(LinkIconSetPageViewController& page) {
    namespace driver = kit::driver;
    ASSERT_FALSE(page.Navigation_View_()->isHidden()) << "the first visit shows the guide";
    ASSERT_TRUE(driver::tap(driver::byText("Close")));
    ASSERT_TRUE(driver::type(driver::Element(page.icon_title_field_()), "Radio"));
    ASSERT_TRUE(driver::pressReturn()) << "the keyboard lies over the OK button";
    ASSERT_TRUE(driver::tap(driver::Element(page.ok_buton_())));
    ASSERT_TRUE(driver::pressAlertButton("Yes"));
    ASSERT_TRUE(driver::runUntilIdle());
    ASSERT_FALSE(kit::AlertView::shownAlerts().empty());
    EXPECT_EQ(kit::AlertView::shownAlerts().back()->message(), "Do you want to re-select the link?");
    ASSERT_TRUE(driver::pressAlertButton("No"));
}

}  // namespace shortcuttest
