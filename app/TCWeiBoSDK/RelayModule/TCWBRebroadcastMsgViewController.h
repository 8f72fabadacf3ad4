#pragma once
// The broadcast composer, presented by the engine in a navigation controller: the text with a
// words-left counter (140 words; a text past 340 words is cut to 340 UTF-16 units), a friend's
// mention or a topic inserted at the kept caret, a picture (camera or library, shown upright as a
// thumbnail and on a tap as a preview), the location, Cancel and Send. Send refuses a text over
// 140 words with a sheet that offers to cut it; else the composer closes, tells the caller's start
// callback and posts through the engine, with the picture's JPEG brought to about 500 KiB; the
// post's outcome goes to the caller's callbacks. While open it refreshes the pickers' lists: the
// list requests page through the replies until a page brings nothing new or the list's bound
// (TCWBListPaging), and each page is merged into its list file on a worker (TCWBListMerge), which
// keeps the composer alive until it ends. Going away cancels the composer's
// own requests (not the post). Tall layout from system 6.0, short before.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "TCWeiBoSDK/RelayModule/AttachedPictureCtrlView.h"
#include "TCWeiBoSDK/RelayModule/AttachedPictureView.h"
#include "TCWeiBoSDK/RelayModule/TCWBListPaging.h"
#include "TCWeiBoSDK/TCWBEngine.h"
#include "TCWeiBoSDK/TCWBError.h"
#include "foundation/NotificationCenter.h"
#include "services/LocationManager.h"
#include "ui/ActionSheet.h"
#include "ui/ImagePickerController.h"
#include "ui/TextUnits.h"
#include "ui/TextView.h"
#include "ui/ViewController.h"

class UINoteView;
class WordsLeftView;

namespace kit {
class ActivityIndicatorView;
class Button;
class Image;
class ImageView;
class Timer;
}  // namespace kit

// What the engine hands the composer.
struct TCWBBroadcastParameters {
    DelegateObject requestDelegate;
    TCWBPlainSelector postStartCallback;
    TCWBResultSelector successCallback;
    TCWBErrorSelector failureCallback;
    std::optional<std::string> content;
    std::shared_ptr<const kit::Image> image;
    std::optional<kit::Dict> reserved;
};

class TCWBRebroadcastMsgViewController final : public kit::ViewController,
                                               public kit::TextViewDelegate,
                                               public kit::ImagePickerControllerDelegate,
                                               public kit::ActionSheetDelegate,
                                               public kit::LocationManagerDelegate,
                                               public AttachedPictureViewDelegate,
                                               public AttachedPictureCtrlViewDelegate {
public:
    static constexpr int kTitleTag = 11;
    static constexpr int kNoteTag = 12;
    static constexpr int kTextViewTag = 100;
    static constexpr int kCameraButtonTag = 521;
    static constexpr int kAtButtonTag = 523;
    static constexpr int kTopicButtonTag = 524;
    static constexpr int kOverLimitSheetTag = 529;
    static constexpr int kLocationButtonTag = 530;
    static constexpr int kSendButtonTag = 531;
    static constexpr int kCameraSheetTag = 532;
    static constexpr double kDefaultKeyboardHeight = 216;
    static constexpr double kLocationSeconds = 3.0;
    static constexpr double kNoNetworkNoteDelay = 1.5;

    // initWithEngine:parameter:
    static std::shared_ptr<TCWBRebroadcastMsgViewController> create(std::shared_ptr<TCWBEngine> engine,
                                                                     TCWBBroadcastParameters parameters);
    TCWBRebroadcastMsgViewController(std::shared_ptr<TCWBEngine> engine, TCWBBroadcastParameters parameters);
    ~TCWBRebroadcastMsgViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    bool shouldAutorotateToInterfaceOrientation(kit::InterfaceOrientation orientation) const override;

    // Inserts at the kept caret and moves it past the text (the pickers call it).
    void insertTextAtCurrentIndex(const std::string& text);
    // Becomes first responder restoring the kept caret, or keeps the caret and resigns.
    void setTextViewIsFirstResponser(bool first);
    void showNoteView(const std::string& text);

    // The buttons.
    void cancelCompose();
    void DoneCompose();
    void friendSearchBtnClicked();
    void topicSearchBtnClicked();
    void pickImageBtnClick();
    void positionBtnClicked();
    void stopLoading();

    // The keyboard: a change of its height moves the views by the difference.
    void keyboardWasShown(const kit::Notification& notification);
    void keyboardWillHide(const kit::Notification& notification);
    void scrollIfNeeded(double delta);

    // The list refresh's replies.
    void didRequestMutualList(const kit::Value& reply);
    void failedRequestMutualList(const TCWBError&) {}
    void didRequestIntimateFriend(const kit::Value& reply);
    void failedRequestIntimateFriend(const TCWBError&) {}
    void didRequestTopic(const kit::Value& reply);
    void failedRequestTopic(const TCWBError&) {}

    // Delegates.
    void textViewDidChange(kit::TextView& view) override;
    void textViewDidBeginEditing(kit::TextView& view) override;
    void actionSheetClickedButtonAtIndex(kit::ActionSheet& sheet, int buttonIndex) override;
    void imagePickerControllerDidFinishPickingMediaWithInfo(kit::ImagePickerController& picker,
                                                            const kit::Dict& info) override;
    void imagePickerControllerDidCancel(kit::ImagePickerController& picker) override;
    void locationManagerDidUpdateToLocation(kit::LocationManager& manager, const kit::Location& location,
                                            const std::optional<kit::Location>& previous) override;
    void AttachedPictureViewClicked() override;
    void picCtrlViewDelBtnClicked() override;

    // The keyboard height last seen by any composer; 216 at start and after a composer goes.
    static double lastKeyboardHeight();

    const TCWBBroadcastParameters& parameters() const { return parameters_; }
    std::shared_ptr<kit::TextView> textView() const { return textView_; }
    std::shared_ptr<WordsLeftView> wordsLeftView() const { return viewWordNum_; }
    std::shared_ptr<kit::Button> sendButton() const { return sendButton_; }
    std::shared_ptr<AttachedPictureView> viewImage() const { return viewImage_; }
    std::shared_ptr<AttachedPictureCtrlView> ctrlimageView() const { return ctrlimageView_; }
    std::shared_ptr<const kit::Image> imageReadyPost() const { return imageReadyPost_; }
    std::shared_ptr<kit::View> viewUpBase() const { return viewUpBase_; }
    std::shared_ptr<kit::View> viewMidBase() const { return viewMidBase_; }
    std::shared_ptr<kit::View> viewDownBase() const { return viewDownBase_; }
    const std::optional<kit::Location>& myLocation() const { return myLocation_; }
    kit::TextRange curSelectedRange() const { return curSelectedRange_; }
    std::int32_t nMutualIndex() const { return nMutualIndex_; }
    std::int32_t nRecentHtIndex() const { return nRecentHtIndex_; }

private:
    void buildScreen();
    void buildBars();
    void buildMiddle();
    std::shared_ptr<kit::Button> addToolButton(int tag, double x, const char* image, const char* highlighted,
                                               void (TCWBRebroadcastMsgViewController::*action)());
    void updateCounter(bool andSend);
    void attachPicture(std::shared_ptr<const kit::Image> picture);
    void openImagePicker(kit::ImagePickerSourceType source);
    std::optional<TCWBEngine::Location> locationToSend() const;
    void requestMutualList(int reqNum);
    void requestTopicPage();
    // A page merged into a list file on a worker; the composer lives until it has ended.
    void mergeOnWorker(std::optional<std::filesystem::path> (*listPath)(std::string_view), kit::Array entries,
                       bool (*merge)(const std::filesystem::path&, const kit::Array&));
    // The reply's `data` when it is a dictionary (the engine hands over no refused reply).
    static const kit::Dict* acceptedData(const kit::Value& reply);

    std::shared_ptr<TCWBEngine> weiboEngine_;
    TCWBBroadcastParameters parameters_;
    std::shared_ptr<kit::TextView> textView_;
    std::shared_ptr<kit::View> viewUpBase_;
    std::shared_ptr<kit::View> viewMidBase_;
    std::shared_ptr<kit::View> viewDownBase_;
    std::shared_ptr<kit::ImageView> imageViewPlaceBtn_;
    std::shared_ptr<WordsLeftView> viewWordNum_;
    std::shared_ptr<kit::ActivityIndicatorView> loadingView_;
    std::shared_ptr<kit::Button> sendButton_;
    std::shared_ptr<kit::Button> positionButton_;
    std::shared_ptr<UINoteView> noteView_;
    std::shared_ptr<kit::ImagePickerController> imagePickerController_;
    std::shared_ptr<AttachedPictureView> viewImage_;
    std::shared_ptr<AttachedPictureCtrlView> ctrlimageView_;
    std::shared_ptr<const kit::Image> imageReadyPost_;
    bool bImageLocal_ = false;
    std::shared_ptr<kit::LocationManager> locationManager_;
    std::optional<kit::Location> myLocation_;
    std::shared_ptr<kit::Timer> locationTimer_;
    bool bShowPosition_ = true;
    kit::TextRange curSelectedRange_;
    std::int32_t nMutualIndex_ = 0;
    std::int32_t nRecentHtIndex_ = 1;
    TCWBListPaging mutualPaging_{&tcwb_lists::friendName};
    TCWBListPaging topicPaging_{&tcwb_lists::topicText};
};
