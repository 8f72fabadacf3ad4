/*
 * Tests the shared general pasteboard: writing under one type replaces every other type, and each
 * write raises the change count and posts a change notification that names the added types. The
 * pasteboard is one object shared by all tests, so the fixture resets it both before and after
 * each test.
 */
#include <gtest/gtest.h>

#include "foundation/NotificationCenter.h"
#include "support/SandboxFixture.h"
#include "ui/Pasteboard.h"

namespace {

class PasteboardTest : public support::SandboxTest {
protected:
    void SetUp() override {
        SandboxTest::SetUp();
        // Reset before the test as well as after, so contents or a change count left by another
        // test cannot upset the count of 2 expected below.
        kit::Pasteboard::general()->reset();
    }
    void TearDown() override {
        kit::Pasteboard::general()->reset();
        SandboxTest::TearDown();
    }
};

// Records every notification it is sent, in order, so a test can check how many posts arrived and
// what each one carried.
struct Observer : kit::Object {
    std::vector<kit::Notification> heard;
    void changed(const kit::Notification& n) { heard.push_back(n); }
};

TEST_F(PasteboardTest, WritesPostTheChangeWithTheAddedTypes) {
    auto pasteboard = kit::Pasteboard::general();
    auto observer = std::make_shared<Observer>();
    kit::NotificationCenter::defaultCenter().addObserver(observer, &Observer::changed,
                                                         kit::kPasteboardChangedNotification);

    EXPECT_EQ(pasteboard->string(), "");
    pasteboard->setValue(kit::Value("コメント"), kit::kPasteboardTypeUTF8PlainText);
    EXPECT_EQ(pasteboard->string(), "コメント");
    pasteboard->setString("1234567");
    EXPECT_EQ(pasteboard->valueForPasteboardType(kit::kPasteboardTypeUTF8PlainText), kit::Value("1234567"));
    EXPECT_EQ(pasteboard->pasteboardTypes(), std::vector<std::string>{kit::kPasteboardTypeUTF8PlainText});
    // Two writes, setValue then setString, give two changes; this holds only because reset leaves
    // the count at zero.
    EXPECT_EQ(pasteboard->changeCount(), 2);

    ASSERT_EQ(observer->heard.size(), 2u);
    // The second post, from setString, is the one checked: it names the pasteboard as its object
    // and lists the plain-text type as added.
    EXPECT_EQ(observer->heard[1].object, pasteboard);
    EXPECT_EQ(observer->heard[1].userInfo[kit::kPasteboardChangedTypesAddedKey],
              kit::Value(kit::Array{kit::Value(kit::kPasteboardTypeUTF8PlainText)}));
}

TEST_F(PasteboardTest, AWriteReplacesTheOtherTypes) {
    auto pasteboard = kit::Pasteboard::general();
    pasteboard->setString("text");
    pasteboard->setValue(kit::Value(kit::dataFromString("png")), "public.png");
    // The string is empty because the PNG write dropped the UTF-8 text written just before it.
    EXPECT_EQ(pasteboard->string(), "");
    EXPECT_EQ(pasteboard->pasteboardTypes(), std::vector<std::string>{"public.png"});
}

}  // namespace
