#pragma once
// The tweet composer, opened with the text to share: the text followed by " #Tavelin" in an
// editable view, the characters left of 140 (UTF-16 units, red below 0), the return key closing
// the keyboard (the view 170 high while editing, 330 otherwise). "Post" refuses an empty or
// over-long text with an alert, opens the sign-in page when not signed in, else tweets through the
// Twitter manager; success shows "Posting is completed." and pops the screen, failure leaves it
// for another try (the manager has shown why).
#include <memory>
#include <string>

#include "core/ui/UVBaseViewController.h"
#include "social/SA_OAuthTwitterController.h"
#include "social/SNSAccountCallbacks.h"
#include "ui/TextView.h"

class MainActivityView;

namespace kit {
class BarButtonItem;
class Label;
}  // namespace kit

class TwitterPostViewController final : public UVBaseViewController,
                                        public kit::TextViewDelegate,
                                        public SA_OAuthTwitterControllerDelegate,
                                        public SNSAccountCallbacks {
public:
    static constexpr int kLongestTweet = 140;
    static constexpr double kEditingHeight = 170;
    static constexpr double kRestingHeight = 330;

    static std::shared_ptr<TwitterPostViewController> create() { return std::make_shared<TwitterPostViewController>(); }

    const std::string& text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }

    std::shared_ptr<kit::TextView> textView() const { return textView_; }
    std::shared_ptr<kit::Label> textCount() const { return textCount_; }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void postClicked(kit::BarButtonItem& sender);
    void refreshTextView(const std::string& text);
    void showTwitterOAuthView();
    void tweetSuccess() override;
    void tweetFailed() override;

    void textViewDidBeginEditing(kit::TextView& view) override;
    void textViewDidEndEditing(kit::TextView& view) override;
    bool textViewShouldChangeTextInRange(kit::TextView& view, kit::TextRange range,
                                         const std::string& replacement) override;

    void OAuthTwitterControllerAuthenticatedWithUsername(SA_OAuthTwitterController&, const std::string&) override {}
    void OAuthTwitterControllerFailed(SA_OAuthTwitterController&) override {}
    void OAuthTwitterControllerCanceled(SA_OAuthTwitterController&) override {}

private:
    void showCount(std::size_t length);
    void setTextViewHeight(double height);

    std::string text_;
    std::shared_ptr<kit::View> mainView_;
    std::shared_ptr<kit::TextView> textView_;
    std::shared_ptr<kit::Label> textCount_;
    std::shared_ptr<MainActivityView> loadView_;
};
