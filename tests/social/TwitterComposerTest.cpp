/*
 * Drives the tweet composer screen through the UI driver against the standIn server from the
 * screen-test fixture. Each test opens the composer with a starting text, then acts through taps,
 * typing and the Post button. Results are read from the counter label, the text view, the alerts,
 * the navigation stack and the tweets standIn kept.
 */
#include <gtest/gtest.h>

#include <string>

#include "TwitterStandInFixture.h"
#include "driver/Find.h"
#include "driver/Touch.h"
#include "driver/Typing.h"
#include "driver/Waiting.h"
#include "social/TwitterManager.h"
#include "social/TwitterPostViewController.h"
#include "ui/AlertView.h"
#include "ui/Label.h"

namespace {

class TwitterComposer : public socialtest::TwitterScreenTest {
protected:
    std::shared_ptr<TwitterPostViewController> composer;

    // Runs the main loop until idle after the push, so the screen is shown and its text set before
    // a test reads it.
    void open(const std::string& text) {
        composer = TwitterPostViewController::create();
        composer->setText(text);
        navigation->pushViewController(composer, false);
        kit::driver::runUntilIdle();
    }
    std::string count() const { return composer->textCount()->text(); }
    void post() {
        ASSERT_TRUE(kit::driver::tap(kit::driver::byText("Post")));
        kit::driver::runUntilIdle();
    }
};

TEST_F(TwitterComposer, TheCounterCountsTheHashtagAndTurnsRedPastTheLimit) {
    // 131 letters plus the nine characters of the appended space and hashtag make 140, so the
    // counter reads 0. One more typed letter makes 141 and the counter shows -1.
    open(std::string(131, 'a'));
    EXPECT_EQ(composer->textView()->text(), std::string(131, 'a') + " #Tavelin");
    EXPECT_EQ(count(), "0");
    // The text view is 170 high while it is being edited. It goes back to 330 once Return ends
    // editing, and Return puts no newline into the text.
    ASSERT_TRUE(kit::driver::tap(composer->textView()));
    EXPECT_EQ(composer->textView()->frame().size.height, 170);
    ASSERT_TRUE(kit::driver::type("b"));
    EXPECT_EQ(count(), "-1");
    EXPECT_EQ(composer->textCount()->textColor(), kit::Color::rgba(1, 0, 0));
    ASSERT_TRUE(kit::driver::pressReturn());
    EXPECT_EQ(composer->textView()->text().find('\n'), std::string::npos);
    EXPECT_FALSE(composer->textView()->isEditing());
    kit::driver::runUntilIdle();
    EXPECT_EQ(composer->textView()->frame().size.height, 330);

    // An over-long text is not sent: posting shows the word-count alert, and standIn accepts no
    // request.
    post();
    EXPECT_EQ(alertMessage(), "Please check the number of words.");
    EXPECT_TRUE(standIn->accepted().empty());
}

TEST_F(TwitterComposer, PostingSignedOutOpensTheSignInPageAndPostsNothing) {
    open("Recommend this icon");
    post();
    EXPECT_TRUE(std::dynamic_pointer_cast<SA_OAuthTwitterController>(composer->presentedViewController()));
    EXPECT_TRUE(standIn->tweets().empty());
}

TEST_F(TwitterComposer, APostedTweetSaysSoAndClosesTheScreen) {
    // Signs in the manager's shared engine, which the composer posts with.
    signIn(TwitterManager::sharedManager().engine());
    open("Recommend this icon");
    post();
    EXPECT_EQ(standIn->tweets(), std::vector<std::string>{"Recommend this icon #Tavelin"});
    EXPECT_EQ(alertMessage(), "Posting is completed.");
    EXPECT_EQ(navigation->topViewController(), root);
}

TEST_F(TwitterComposer, AFailedTweetLeavesTheScreenForAnotherTry) {
    signIn(TwitterManager::sharedManager().engine());
    open("Recommend this icon");
    standIn->setFault(twitter_standin::Fault::ServerError);
    post();
    EXPECT_EQ(alertTitle(), "Your tweeting was failed.");
    // A failed post leaves the composer on top and clears the manager's in-flight flag, so Post
    // can be pressed again.
    EXPECT_EQ(navigation->topViewController(), composer);
    EXPECT_FALSE(TwitterManager::sharedManager().tweeted());
}

}  // namespace
