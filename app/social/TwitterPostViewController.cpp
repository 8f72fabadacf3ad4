/*
 * Builds and runs the tweet composer. loadView lays out the text view, a count label under it and
 * a loading view over everything. viewDidLoad fills the text view from text_ with the hashtag
 * appended, and every edit recounts the units left. Posting hands the text to the shared Twitter
 * manager, which calls tweetSuccess or tweetFailed back on this screen after setMainView; the
 * loading view stays shown between the send and that reply.
 */
#include "social/TwitterPostViewController.h"

#include "core/Localized.h"
#include "core/ui/ActivityView.h"
#include "core/ui/CenterButton.h"
#include "core/ui/LocalizedAlert.h"
#include "social/TwitterManager.h"
#include "ui/Animation.h"
#include "ui/BarButtonItem.h"
#include "ui/Label.h"
#include "ui/NavigationController.h"
#include "ui/NavigationItem.h"
#include "ui/TextUnits.h"

namespace {

// Appended to the shared text in refreshTextView; its nine UTF-16 units count against the 140 like
// any typed text.
constexpr const char* kHashtag = " #Tavelin";
// Seconds the text view takes to grow or shrink when editing starts or ends.
constexpr double kKeyboardAnimation = 0.3;

}  // namespace

void TwitterPostViewController::loadView() {
    UVBaseViewController::loadView();
    const double width = view()->bounds().width();
    mainView_ = kit::View::create(view()->bounds());
    mainView_->setAutoresizingMask(kit::AutoresizingFlexibleSize);
    view()->addSubview(mainView_);
    textView_ = kit::TextView::create(kit::Rect(10, 10, width - 20, kRestingHeight));
    textView_->setAccessibilityLabel(localized("Tweet"));
    mainView_->addSubview(textView_);
    // The count sits right-aligned 5 points under the resting text view and does not move when the
    // view shrinks while editing.
    textCount_ = kit::Label::create(kit::Rect(width - 70, kRestingHeight + 15, 60, 21));
    textCount_->setTextAlignment(kit::TextAlignment::Right);
    textCount_->setTextColor(kit::Color::rgba(0.5, 0.5, 0.5));
    mainView_->addSubview(textCount_);
    // Added last so it covers the editor; refreshTextView hides it, and postClicked shows it again
    // while a tweet is in flight.
    loadView_ = MainActivityView::create(view()->bounds());
    view()->addSubview(loadView_);
}

void TwitterPostViewController::viewDidLoad() {
    UVBaseViewController::viewDidLoad();
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(false, false);
    setTitle("Twitter");
    textView_->setReturnKeyType(kit::ReturnKeyType::Done);
    textView_->setDelegate(weakSelf<kit::TextViewDelegate>());
    // Text given with setText before the view loads is shown here; a later setText appears only
    // through refreshTextView.
    refreshTextView(text_);
    navigationItem().setRightBarButtonItem(kit::BarButtonItem::create(localized("Post"), kit::BarButtonItemStyle::Plain,
                                                                      strongSelf<TwitterPostViewController>(),
                                                                      &TwitterPostViewController::postClicked));
}

void TwitterPostViewController::viewWillAppear(bool animated) {
    UVBaseViewController::viewWillAppear(animated);
    appearOffPostTab();
}

void TwitterPostViewController::refreshTextView(const std::string& text) {
    loadView_->setHidden(true);
    textView_->setText(text + kHashtag);
    showCount(kit::utf16Length(textView_->text()));
}

void TwitterPostViewController::showCount(std::size_t length) {
    // Signed, so a text over the limit shows a negative count: "hello" plus the hashtag is 14
    // units, which leaves 126.
    const auto left = kLongestTweet - static_cast<long>(length);
    textCount_->setText(std::to_string(left));
    textCount_->setTextColor(left < 0 ? kit::Color::rgba(1, 0, 0) : kit::Color::rgba(0.5, 0.5, 0.5));
}

bool TwitterPostViewController::textViewShouldChangeTextInRange(kit::TextView& view, kit::TextRange range,
                                                                const std::string& replacement) {
    // A replacement of exactly a newline is the Done key: it closes the keyboard and is not
    // inserted, while pasted text that contains newlines still goes in.
    if (replacement == "\n") {
        view.resignFirstResponder();
        return false;
    }
    // The view still holds the old text here, so the count is taken on the text as it will be
    // after the edit.
    showCount(kit::utf16Length(kit::replacingRange(view.text(), range, replacement)));
    return true;
}

void TwitterPostViewController::setTextViewHeight(double height) {
    // The lambda holds its own reference to the text view, so the animation keeps the view alive
    // even if the screen goes first.
    kit::animate(kKeyboardAnimation, [view = textView_, height] {
        auto frame = view->frame();
        frame.size.height = height;
        view->setFrame(frame);
    });
}

void TwitterPostViewController::textViewDidBeginEditing(kit::TextView&) { setTextViewHeight(kEditingHeight); }

void TwitterPostViewController::textViewDidEndEditing(kit::TextView&) { setTextViewHeight(kRestingHeight); }

void TwitterPostViewController::postClicked(kit::BarButtonItem& /*sender*/) {
    const auto tweet = textView_->text();
    // The limit is checked on what the view holds, hashtag included, in UTF-16 units: 141 units is
    // refused, 140 goes on.
    if (tweet.empty() || kit::utf16Length(tweet) > static_cast<std::size_t>(kLongestTweet)) {
        showLocalizedAlert("Error", "Please check the number of words.", "Yes");
        return;
    }
    auto& twitter = TwitterManager::sharedManager();
    // Set before the sign-in check so the manager's later replies reach this screen either way.
    twitter.setMainView(strongSelf<TwitterPostViewController>());
    if (!twitter.isAuthorized()) {
        showTwitterOAuthView();
        return;
    }
    // On false the manager started nothing, and the screen stays editable with no loading view.
    if (twitter.postTweetView(strongSelf<TwitterPostViewController>(), tweet)) {
        loadView_->setHidden(false);
        textView_->resignFirstResponder();
    }
}

void TwitterPostViewController::showTwitterOAuthView() {
    auto page = SA_OAuthTwitterController::controllerToEnterCredentialsWithTwitterEngine(
        TwitterManager::sharedManager().engine(), weakSelf<SA_OAuthTwitterControllerDelegate>(), 1);
    // With no page nothing is presented, and the post is not tried again.
    if (page) presentViewController(page, true);
}

void TwitterPostViewController::tweetSuccess() {
    loadView_->setHidden(true);
    showLocalizedAlert("Confirmation", "Posting is completed.", "Yes");
    // Popped only on success; tweetFailed leaves the text for another try.
    if (auto navigation = navigationController()) navigation->popViewController(true);
}

void TwitterPostViewController::tweetFailed() { loadView_->setHidden(true); }
