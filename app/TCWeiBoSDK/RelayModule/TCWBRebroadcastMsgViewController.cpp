/*
 * Builds and runs the broadcast composer: the screen is laid out once in viewDidLoad, text edits
 * keep the words-left counter and the Send button current, and the pickers insert at a caret the
 * composer keeps while it is not first responder. Send either offers to cut an over-long text or
 * closes the composer and posts the text or picture through the engine. On load it also asks for
 * the mutual, intimate and topic lists. Keyboard notifications resize the upper views through a
 * keyboard height shared by every composer, which the destructor resets.
 */
#include "TCWeiBoSDK/RelayModule/TCWBRebroadcastMsgViewController.h"

#include <cmath>

#include "TCWeiBoSDK/RelayModule/FileStreame.h"
#include "TCWeiBoSDK/RelayModule/PictureUpload.h"
#include "TCWeiBoSDK/RelayModule/TCWBFriendViewController.h"
#include "TCWeiBoSDK/RelayModule/TCWBTopicViewController.h"
#include "TCWeiBoSDK/RelayModule/UINoteView.h"
#include "TCWeiBoSDK/RelayModule/WordCount.h"
#include "TCWeiBoSDK/RelayModule/WordsLeftView.h"
#include "core/SystemVersion.h"
#include "foundation/Bundle.h"
#include "foundation/Device.h"
#include "foundation/RunLoop.h"
#include "services/ServiceLog.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/Animation.h"
#include "ui/Button.h"
#include "ui/FirstResponder.h"
#include "ui/Image.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/NavigationController.h"
#include "ui/TextMetrics.h"

namespace {

// The content posted when a picture goes with an empty text.
constexpr const char* kShareWithoutText = "#分享图片#";
constexpr const char* kOverLimitTitle = "抱歉, 每条广播字数上限为140字!";
constexpr const char* kCutExcess = "清除超出文字";
constexpr const char* kCancel = "取消";
constexpr double kBarHeight = 44;
constexpr double kBarWidth = 320;
// Seconds of the animation that moves the views after a keyboard height change.
constexpr double kKeyboardMove = 0.3;

// One height for every composer, so a new composer starts from the height the last one saw; it
// starts at 216 and each destructor sets it back.
double& sharedKeyboardHeight() {
    static double height = TCWBRebroadcastMsgViewController::kDefaultKeyboardHeight;
    return height;
}

std::string languageText(const char* key) { return kit::Bundle::main().localizedString(key, "Language"); }

// The two layouts: tall from system 6.0 on, short before.
struct Layout {
    double upBaseHeight;
    double textHeight;
    double midBaseTop;
    double downBaseTop;
};
constexpr Layout kTall{214, 210, 258, 332};
constexpr Layout kShort{126, 122, 170, 244};

}  // namespace

std::shared_ptr<TCWBRebroadcastMsgViewController> TCWBRebroadcastMsgViewController::create(
    std::shared_ptr<TCWBEngine> engine, TCWBBroadcastParameters parameters) {
    return std::make_shared<TCWBRebroadcastMsgViewController>(std::move(engine), std::move(parameters));
}

TCWBRebroadcastMsgViewController::TCWBRebroadcastMsgViewController(std::shared_ptr<TCWBEngine> engine,
                                                                   TCWBBroadcastParameters parameters)
    : weiboEngine_(std::move(engine)), parameters_(std::move(parameters)) {
    // The compose screen is recorded as soon as the composer is made, with the starting content or
    // an empty text.
    kit::ServiceLog::record({"TencentWeibo", "compose", parameters_.content.value_or(""), {}});
}

TCWBRebroadcastMsgViewController::~TCWBRebroadcastMsgViewController() {
    // Only the list requests this composer started are cancelled here; the post was handed to the
    // caller's delegate.
    if (weiboEngine_) weiboEngine_->cancelSpecifiedDelegateAllRequest(this);
    weiboEngine_.reset();
    kit::NotificationCenter::defaultCenter().removeObserver(this);
    if (locationManager_) {
        // The delegate is cleared before stopping, so no update reaches a composer that is being
        // destroyed.
        locationManager_->setDelegate({});
        locationManager_->stopUpdatingLocation();
    }
    if (locationTimer_) locationTimer_->invalidate();
    // The next composer starts again from the default height.
    sharedKeyboardHeight() = kDefaultKeyboardHeight;
}

double TCWBRebroadcastMsgViewController::lastKeyboardHeight() { return sharedKeyboardHeight(); }

bool TCWBRebroadcastMsgViewController::shouldAutorotateToInterfaceOrientation(kit::InterfaceOrientation orientation) const {
    // Portrait only, as the frames below are laid out for a fixed portrait width.
    return orientation == kit::InterfaceOrientation::Portrait;
}

void TCWBRebroadcastMsgViewController::viewDidLoad() {
    // A strong self is needed to register this composer as the notifications' observer and the
    // requests' target.
    const auto self = strongSelf<TCWBRebroadcastMsgViewController>();
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(true, false);
    view()->setBackgroundColor(kit::Color::white());
    buildScreen();
    // A picture handed in by the caller is attached just as a picked one would be.
    if (parameters_.image) attachPicture(parameters_.image);

    auto& center = kit::NotificationCenter::defaultCenter();
    center.addObserver(self, &TCWBRebroadcastMsgViewController::keyboardWasShown, kit::kKeyboardDidShowNotification);
    center.addObserver(self, &TCWBRebroadcastMsgViewController::keyboardWillHide, kit::kKeyboardWillHideNotification);

    locationManager_ = kit::LocationManager::create();
    // Location updates do not start here; this only sets up the manager.
    locationManager_->setDelegate(weakSelf<kit::LocationManagerDelegate>());
    locationManager_->setDesiredAccuracy(kit::kLocationAccuracyBest);
    locationManager_->setDistanceFilter(kit::kLocationAccuracyKilometer);

    // The mutual list is asked for in pages of 10, the intimate list once with 20, and the topics
    // by pages; each reply goes to its did/failed method on this composer.
    requestMutualList(10);
    weiboEngine_->getFriendIntimateListWithFormat(
        "json", 20, self,
        [](kit::Object& me, const kit::Value& reply) {
            static_cast<TCWBRebroadcastMsgViewController&>(me).didRequestIntimateFriend(reply);
        },
        [](kit::Object& me, const TCWBError& error) {
            static_cast<TCWBRebroadcastMsgViewController&>(me).failedRequestIntimateFriend(error);
        });
    requestTopicPage();

    // Shows the note view with a delay when the device is offline.
    UINoteView::showWhenOffline(noteView_, kNoNetworkNoteDelay);
}

void TCWBRebroadcastMsgViewController::buildScreen() {
    // The layout is chosen once; the views keep these frames until the keyboard moves them.
    const Layout& layout = atLeastOS6() ? kTall : kShort;
    const double width = view()->bounds().width();
    buildBars();

    viewUpBase_ = kit::View::create({0, kBarHeight, width, layout.upBaseHeight});
    view()->addSubview(viewUpBase_);
    // The text view is 320 wide whatever the screen width.
    textView_ = kit::TextView::create({0, 0, 320, layout.textHeight});
    textView_->setFont(kit::Font::systemFont(18));
    textView_->setDelegate(weakSelf<kit::TextViewDelegate>());
    textView_->setTag(kTextViewTag);
    textView_->setText(parameters_.content.value_or(""));
    // The caret starts after the starting content, counted in UTF-16 units as the text view counts
    // ranges.
    curSelectedRange_ = {kit::utf16Length(textView_->text()), 0};
    viewUpBase_->addSubview(textView_);

    viewMidBase_ = kit::View::create({0, layout.midBaseTop, 320, 59});
    view()->addSubview(viewMidBase_);
    buildMiddle();

    // The lower area is as tall as the default keyboard, so it fills the space the keyboard
    // covers.
    viewDownBase_ = kit::View::create({0, layout.downBaseTop, width, kDefaultKeyboardHeight});
    viewDownBase_->setBackgroundColor(kit::Color::withPattern(kit::Image::imageNamed("composeEmotionBg")));
    view()->addSubview(viewDownBase_);

    noteView_ = UINoteView::create({80, 50, 160, 160});
    noteView_->setTag(kNoteTag);
    view()->addSubview(noteView_);
}

void TCWBRebroadcastMsgViewController::buildBars() {
    const auto self = strongSelf<TCWBRebroadcastMsgViewController>();
    auto bar = kit::ImageView::create({0, 0, view()->bounds().width(), kBarHeight});
    bar->setImage(kit::Image::imageNamed("composeupbg.png"));
    bar->setUserInteractionEnabled(true);
    view()->addSubview(bar);

    auto title = kit::Label::create();
    title->setTag(kTitleTag);
    title->setBackgroundColor(kit::Color::clear());
    title->setTextColor(kit::Color::white());
    title->setFont(kit::Font::systemFont(17));
    title->setTextAlignment(kit::TextAlignment::Center);
    title->setText(languageText("Rebroadcast"));
    const kit::Size size = kit::sizeWithFont(title->text(), title->font());
    // Centered in a bar 320 wide: a title of 80 by 20 points gets x 120 and y 12.
    title->setFrame({(kBarWidth - size.width) / 2, (kBarHeight - size.height) / 2, size.width, size.height});
    view()->addSubview(title);

    // Each bar button gets its localized title from the Language table and its background image
    // for the normal state.
    const auto barButton = [&](kit::Rect frame, const char* key, const char* background) {
        auto button = kit::Button::create(kit::ButtonType::Custom, frame);
        button->setBackgroundImage(kit::Image::imageNamed(background), kit::ControlStateNormal);
        button->setTitle(languageText(key), kit::ControlStateNormal);
        button->titleLabel()->setFont(kit::Font::systemFont(14));
        view()->addSubview(button);
        return button;
    };
    barButton({5, 5.5, 52, 33}, "Cancel", "composequxiaobtn.png")
        ->addTarget(self, &TCWBRebroadcastMsgViewController::cancelCompose, kit::ControlEventTouchUpInside);
    // Send also has a highlighted background and calls DoneCompose.
    sendButton_ = barButton({263, 5, 52, 33}, "Send", "composesentbtn.png");
    sendButton_->setTag(kSendButtonTag);
    sendButton_->setBackgroundImage(kit::Image::imageNamed("composesentbtnhover.png"), kit::ControlStateHighlighted);
    sendButton_->addTarget(self, &TCWBRebroadcastMsgViewController::DoneCompose, kit::ControlEventTouchUpInside);
}

std::shared_ptr<kit::Button> TCWBRebroadcastMsgViewController::addToolButton(
    int tag, double x, const char* image, const char* highlighted, void (TCWBRebroadcastMsgViewController::*action)()) {
    // Tool buttons are 22 points square at y 42 inside the middle area.
    auto button = kit::Button::create(kit::ButtonType::Custom, {x, 42, 22, 22});
    button->setTag(tag);
    button->setImage(kit::Image::imageNamed(image), kit::ControlStateNormal);
    if (highlighted) button->setImage(kit::Image::imageNamed(highlighted), kit::ControlStateHighlighted);
    button->addTarget(strongSelf<TCWBRebroadcastMsgViewController>(), action, kit::ControlEventTouchUpInside);
    viewMidBase_->addSubview(button);
    return button;
}

void TCWBRebroadcastMsgViewController::buildMiddle() {
    imageViewPlaceBtn_ = kit::ImageView::create({0, 30, 320, 45});
    imageViewPlaceBtn_->setImage(kit::Image::imageNamed("composeiconbg.png"));
    imageViewPlaceBtn_->setUserInteractionEnabled(true);
    viewMidBase_->addSubview(imageViewPlaceBtn_);
    viewWordNum_ = WordsLeftView::create({0, 15, view()->bounds().width(), 17});
    viewWordNum_->setWordsNum(tcwb_words::kWordLimit);
    imageViewPlaceBtn_->addSubview(viewWordNum_);

    // Buttons sit 52 points apart, at x 20, 72, 124 and 176.
    addToolButton(kAtButtonTag, 20, "composeAt.png", "composeAthover.png",
                  &TCWBRebroadcastMsgViewController::friendSearchBtnClicked);
    addToolButton(kTopicButtonTag, 72, "compose#.png", "compose#hover.png",
                  &TCWBRebroadcastMsgViewController::topicSearchBtnClicked);
    addToolButton(kCameraButtonTag, 124, "composeCameraEnable.png", "composeCamerahover.png",
                  &TCWBRebroadcastMsgViewController::pickImageBtnClick);
    positionButton_ = addToolButton(kLocationButtonTag, 176, "composedingwei.png", nullptr,
                                    &TCWBRebroadcastMsgViewController::positionBtnClicked);
    // The spinner takes the location button's frame, so it can stand in its place while a location
    // is sought.
    loadingView_ = kit::ActivityIndicatorView::create(kit::ActivityIndicatorStyle::Gray);
    loadingView_->setFrame({176, 42, 22, 22});
    loadingView_->setHidden(true);
    viewMidBase_->addSubview(loadingView_);
}

void TCWBRebroadcastMsgViewController::viewWillAppear(bool animated) {
    kit::ViewController::viewWillAppear(animated);
    // Each time the composer appears the text view takes focus and gets back the kept caret.
    setTextViewIsFirstResponser(true);
}

void TCWBRebroadcastMsgViewController::setTextViewIsFirstResponser(bool first) {
    if (!textView_) return;
    if (first) {
        textView_->becomeFirstResponder();
        // A range is set only on a non-empty text, since the kept range has no meaning for an
        // empty one.
        if (!textView_->text().empty()) textView_->setSelectedRange(curSelectedRange_);
        return;
    }
    // The caret is kept only when the text view was editing a non-empty text, so a later insertion
    // lands where the user left off.
    if (textView_->isFirstResponder() && !textView_->text().empty()) curSelectedRange_ = textView_->selectedRange();
    textView_->resignFirstResponder();
}

void TCWBRebroadcastMsgViewController::showNoteView(const std::string& text) {
    noteView_->setNoteText(text);
    noteView_->showNoteView();
}

// Text.

void TCWBRebroadcastMsgViewController::updateCounter(bool andSend) {
    // The count is in the word units of tcwb_words, not in characters.
    const int count = tcwb_words::calcStrWordCount(textView_->text());
    // Past kHardCutUnits the text is cut to its leading units; the counter below still shows the
    // count taken before the cut.
    if (count > static_cast<int>(tcwb_words::kHardCutUnits))
        textView_->setText(tcwb_words::leadingUnits(textView_->text(), tcwb_words::kHardCutUnits));
    viewWordNum_->setWordsNum(tcwb_words::kWordLimit - count);
    // Send is enabled by a non-empty text or by a picture, whether ready to post or local.
    if (andSend) sendButton_->setEnabled(!textView_->text().empty() || imageReadyPost_ || bImageLocal_);
}

void TCWBRebroadcastMsgViewController::textViewDidChange(kit::TextView& view) {
    // Only the composer's own text view, told by its tag, drives the counter.
    if (view.tag() == kTextViewTag) updateCounter(true);
}

void TCWBRebroadcastMsgViewController::textViewDidBeginEditing(kit::TextView& view) {
    // Beginning to edit refreshes only the counter and leaves Send as it is.
    if (view.tag() == kTextViewTag) updateCounter(false);
}

void TCWBRebroadcastMsgViewController::insertTextAtCurrentIndex(const std::string& text) {
    std::size_t point = 0;
    if (!textView_->text().empty()) {
        const std::string& current = textView_->text();
        // The kept caret can point past a text shortened since; it is clamped to the text's
        // length, so a caret at 5 in "abc" inserts at 3.
        point = std::min(curSelectedRange_.location, kit::utf16Length(current));
        textView_->setText(kit::replacingRange(current, {point, 0}, text));
        // The caret moves past the inserted text: inserting "@x " at 3 leaves it at 6.
        point += kit::utf16Length(text);
    } else {
        textView_->setText(text);
        point = kit::utf16Length(text);
    }
    curSelectedRange_.location = point;
    // The kept selection length is carried over with the new location.
    textView_->setSelectedRange({point, curSelectedRange_.length});
}

// Sending.

void TCWBRebroadcastMsgViewController::DoneCompose() {
    const auto self = strongSelf<TCWBRebroadcastMsgViewController>();
    // Send is disabled first; when the over-limit sheet is shown instead, it stays disabled until
    // the text changes or is cut.
    sendButton_->setEnabled(false);
    const std::string text = textView_->text();
    // A text over 140 words is not sent; the sheet lets the user cut it or cancel.
    if (tcwb_words::calcStrWordCount(text) > tcwb_words::kWordLimit) {
        auto sheet = kit::ActionSheet::create(kOverLimitTitle, weakSelf<kit::ActionSheetDelegate>(), kCancel, kCutExcess);
        sheet->setTag(kOverLimitSheetTag);
        sheet->setDestructiveButtonIndex(1);
        sheet->showInView(view());
        return;
    }
    const auto location = locationToSend();
    std::optional<kit::Data> picture;
    // The ready picture is brought to JPEG for upload; with no ready picture the post is a text
    // one.
    if (imageReadyPost_) picture = tcwb_upload::uploadJPEG(*imageReadyPost_);
    bImageLocal_ = false;
    // A picture with an empty text is sent with the share-picture content instead.
    const std::string content = picture && text.empty() ? kShareWithoutText : text;

    // The composer closes before the post starts, and the post's outcome goes only to the caller's
    // callbacks.
    dismissViewController(true);
    const auto delegate = parameters_.requestDelegate.delegate();
    // The start callback runs only when the caller's delegate still exists and a callback was
    // given.
    if (delegate && parameters_.postStartCallback) parameters_.postStartCallback(*delegate);
    const kit::Dict reserved{{"appfrom", "ios-sdk-2.0-publish"}};
    if (picture) {
        weiboEngine_->postPictureTweetWithFormat("json", content, std::nullopt, kit::Value(std::move(*picture)), "0",
                                                 location, reserved, delegate, parameters_.successCallback,
                                                 parameters_.failureCallback);
    } else {
        weiboEngine_->postTextTweetWithFormat("json", content, std::nullopt, location, reserved, delegate,
                                              parameters_.successCallback, parameters_.failureCallback);
    }
}

void TCWBRebroadcastMsgViewController::cancelCompose() { dismissViewController(true); }

void TCWBRebroadcastMsgViewController::actionSheetClickedButtonAtIndex(kit::ActionSheet& sheet, int buttonIndex) {
    if (sheet.tag() == kCameraSheetTag) {
        // On the camera sheet the first button opens the camera and the second the photo library;
        // any other button does nothing.
        if (buttonIndex == 0) openImagePicker(kit::ImagePickerSourceType::Camera);
        if (buttonIndex == 1) openImagePicker(kit::ImagePickerSourceType::PhotoLibrary);
        return;
    }
    if (sheet.tag() != kOverLimitSheetTag || buttonIndex != 0) return;
    // The cut keeps the first 140 words, or leaves an empty text when no substring is returned,
    // and the caret goes to the end.
    textView_->setText(tcwb_words::getSubString(textView_->text(), tcwb_words::kWordLimit).value_or(""));
    curSelectedRange_ = {kit::utf16Length(textView_->text()), 0};
    updateCounter(true);
}

// The pickers.

namespace {

// Missing account folder or unreadable list file both give no list.
std::optional<kit::Array> listFile(std::optional<FileStreame::Path> (*path)(std::string_view), const std::string& name) {
    const auto file = path(name);
    return file ? FileStreame::readList(*file) : std::nullopt;
}

}  // namespace

void TCWBRebroadcastMsgViewController::friendSearchBtnClicked() {
    // Resigning keeps the caret so the picker's insertion lands at it.
    setTextViewIsFirstResponser(false);
    const std::string name = weiboEngine_->name();
    auto picker = TCWBFriendViewController::create();
    picker->setUserName(name);
    picker->setRebroadcatstMsgViewController(strongSelf<TCWBRebroadcastMsgViewController>());
    // The friend picker refuses both lists when either file is missing, while the topic picker
    // below gets an empty list in that case.
    picker->setFriend(listFile(&FileStreame::getMutualFriendPath, name),
                      listFile(&FileStreame::getIntimateFriendPath, name));
    presentViewController(kit::NavigationController::create(picker), true);
}

void TCWBRebroadcastMsgViewController::topicSearchBtnClicked() {
    setTextViewIsFirstResponser(false);
    auto picker = TCWBTopicViewController::create();
    picker->setRebroadcatstMsgViewController(strongSelf<TCWBRebroadcastMsgViewController>());
    picker->setTopic(listFile(&FileStreame::getTopicPath, weiboEngine_->name()).value_or(kit::Array()));
    presentViewController(kit::NavigationController::create(picker), true);
}

// The keyboard.

void TCWBRebroadcastMsgViewController::keyboardWasShown(const kit::Notification& notification) {
    // The fourth value of the keyboard's end frame is taken as its height.
    const double height = notification.userInfo[kit::kKeyboardFrameEndUserInfoKey][3].doubleValue();
    const double delta = height - sharedKeyboardHeight();
    sharedKeyboardHeight() = height;
    // Changes under one point are ignored, so 216 to 216.5 moves nothing while 216 to 252 moves
    // the views by 36.
    if (std::trunc(delta) == 0) return;
    // The move is posted to the main run loop with a weak pointer, so a composer gone by then is
    // not touched.
    const std::weak_ptr<TCWBRebroadcastMsgViewController> weak = strongSelf<TCWBRebroadcastMsgViewController>();
    kit::RunLoop::main().post([weak, delta] {
        if (auto composer = weak.lock()) composer->scrollIfNeeded(delta);
    });
}

void TCWBRebroadcastMsgViewController::keyboardWillHide(const kit::Notification& notification) {
    // A hide is handled like a show: the end frame's height is compared with the last one seen.
    keyboardWasShown(notification);
}

void TCWBRebroadcastMsgViewController::scrollIfNeeded(double delta) {
    kit::animate(kKeyboardMove, [this, delta] {
        // A taller keyboard shortens the upper area and text view by the same delta; a negative
        // delta lengthens them.
        for (const auto& shorter : {viewUpBase_, std::static_pointer_cast<kit::View>(textView_)}) {
            kit::Rect frame = shorter->frame();
            frame.size.height -= delta;
            shorter->setFrame(frame);
        }
        kit::Rect frame = viewMidBase_->frame();
        // The middle area moves up by the delta so it stays just above the keyboard.
        frame.origin.y -= delta;
        viewMidBase_->setFrame(frame);
    });
}
