#pragma once
// The signed-in user's profile and captures editor, pushed by the own page. It fetches
// "/my/detail" and fills the form: name, gender and country (pickers taking a row through their
// OK buttons), the introduction (at most 100 UTF-16 units and the view's height), the web address,
// the icon and up to three captures. "Done" checks name, gender and country in that order, uploads
// the captures picked here ("/homeimage/create") and sends the profile ("/user/modify"), after
// which "isNeedMypageReload" is raised and the editor pops. Deleting the icon waits for "Done";
// deleting a stored capture is sent at once ("/homeimage/delete") and closes the gap. A fetch left
// unanswered while the editor was away is sent again on its return; the sending requests are
// answered also while it is covered. The error panel's Reload repeats the request `_nowSendAPI`
// names: 1 the fetch, 2 the last deletion, 3 "Done".
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "community/CaptureSlots.h"
#include "core/ActionRequest.h"
#include "core/CurrentRequest.h"
#include "core/ui/ChoicePicker.h"
#include "core/ui/ErrorAlertHost.h"
#include "core/ui/UVBaseViewController.h"
#include "foundation/NotificationCenter.h"
#include "ui/ActionSheet.h"
#include "ui/AlertView.h"
#include "ui/ImagePickerController.h"
#include "ui/TextField.h"
#include "ui/TextView.h"

class IconButton;
class ImageStore;
class MainActivityView;
class ThumbnailLoader;
class UVUser;

namespace kit {
class Button;
class Label;
class ScrollView;
}  // namespace kit

class MyPageEditViewController final : public UVBaseViewController,
                                       public kit::TextFieldDelegate,
                                       public kit::TextViewDelegate,
                                       public kit::ImagePickerControllerDelegate,
                                       public kit::ActionSheetDelegate,
                                       public kit::AlertViewDelegate,
                                       public ErrorAlertHost {
public:
    static constexpr int kIconDeleteAlertTag = 1;
    static constexpr int kCaptureDeleteAlertTag = 2;
    static constexpr int kLongestIntroduction = 100;  // UTF-16 units
    static constexpr double kPickerLift = 49;         // the tab bar's height

    static std::shared_ptr<MyPageEditViewController> create() { return std::make_shared<MyPageEditViewController>(); }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // Layout actions.
    void pushSeibetsuButton(kit::Button& sender);
    void pushCountryButton(kit::Button& sender);
    void pushPickerOk(kit::Button& sender);
    void pushPickerOk_country(kit::Button& sender);
    void pushUsericonButton(kit::Button& sender);
    void pushHomeImage(kit::Button& sender);
    void pushIconDeleteButton(kit::Button& sender);
    void pushHomeImageDeleteButton(kit::Button& sender);
    void pushHomeImageDeleteButton_2(kit::Button& sender);
    void pushHomeImageDeleteButton_3(kit::Button& sender);
    void pushHowToTakeCapture(kit::Button& sender);
    void closeKeyboard(kit::Button& sender);
    void clearKeyboard(kit::Button& sender);
    void pushDidButton();

    bool textFieldShouldReturn(kit::TextField& field) override;
    void textFieldDidBeginEditing(kit::TextField& field) override;
    void textViewDidBeginEditing(kit::TextView& view) override;
    bool textViewShouldChangeTextInRange(kit::TextView& view, kit::TextRange range,
                                         const std::string& replacement) override;
    void imagePickerControllerDidFinishPickingMediaWithInfo(kit::ImagePickerController& picker,
                                                            const kit::Dict& info) override;
    void imagePickerControllerDidCancel(kit::ImagePickerController& picker) override;
    void actionSheetClickedButtonAtIndex(kit::ActionSheet& sheet, int buttonIndex) override;
    void alertViewClickedButtonAtIndex(kit::AlertView& alert, int buttonIndex) override;
    void Push_ErrorAlertReloadButton(kit::Button& sender) override;
    void Push_ErrorAlertCloseButton(kit::Button& sender) override;

    // Reply handlers.
    void uVConnectionDidReceivesData(const kit::Notification& n);
    void updateDidReceivesData(const kit::Notification& n);
    // The upload's reply; the pictures sent no longer count as picked once the service has them.
    void HomeImageUpdateDidReceivesData(const kit::Notification& n, const std::vector<CaptureSlots::Upload>& sent);
    void HomeImageDeleteDidReceivesData(const kit::Notification& n);
    void uVConnectionDidFailReceive(const kit::Notification& n);

    // The capture picture's size on this device: 640 x 1136 on the taller phones (or when the
    // model cannot be read), else 640 x 960.
    static kit::Size captureSize(const std::string& deviceModel);

    // For tests and the shell.
    const std::shared_ptr<UVUser>& user() const { return user_; }
    const CaptureSlots& slots() const { return slots_; }
    // The request the error panel's Reload repeats, numbered as `_nowSendAPI`.
    enum class Request { None = 0, Fetch = 1, CaptureDeletion = 2, Done = 3 };
    Request nowSendAPI() const { return _nowSendAPI; }
    const std::shared_ptr<kit::TextField>& nameField() const { return username_field_; }
    const std::shared_ptr<kit::TextField>& websiteField() const { return website_field_; }
    const std::shared_ptr<kit::TextView>& introductionView() const { return profile_field_; }
    const std::shared_ptr<kit::Label>& genderLabel() const { return seibetsu_label_; }
    const std::shared_ptr<kit::Label>& countryLabel() const { return country_label_; }
    const std::shared_ptr<kit::Button>& genderButton() const { return seibetsu_button_; }
    const std::shared_ptr<kit::Button>& countryButton() const { return country_button_; }
    const std::shared_ptr<ChoicePicker>& genderPicker() const { return genderPicker_; }
    const std::shared_ptr<kit::ScrollView>& scrollView() const { return scrollview_; }
    const std::shared_ptr<ChoicePicker>& countryPicker() const { return countryPicker_; }
    const std::shared_ptr<IconButton>& iconButton() const { return user_icon_; }
    const std::shared_ptr<kit::Button>& iconDeleteButton() const { return usericon_delete_button_; }
    const std::vector<std::shared_ptr<IconButton>>& slotButtons() const { return homeimages_; }
    const std::vector<std::shared_ptr<kit::Button>>& slotDeleteButtons() const { return homeimage_delete_buttons_; }
    const std::shared_ptr<kit::ImagePickerController>& imagePicker() const { return imagePicker_; }
    const std::shared_ptr<MainActivityView>& activityView() const { return activityView_; }
    bool isSetUserIcon() const { return isSetUserIcon_; }

private:
    void getMyDetail();
    void fillForm();
    void updateSlots();
    void showSlotControls();
    // Each slot's picture, "no_homeimage.png" on an empty one, and a spinner on one awaiting its
    // thumbnail.
    void showSlotPictures();
    void loadThumbnail(std::uint64_t key, const std::string& address);
    // The awaited thumbnail of `key`, or none when it cannot be had: the slot then shows none.
    void thumbnailArrived(std::uint64_t key, const std::shared_ptr<const kit::Image>& picture);
    // Ends the thumbnail downloads of the slots no longer awaiting them.
    void dropUnawaitedThumbnails();
    void setNavigationEnabled(bool enabled);
    void raisePicker(ChoicePicker& picker);
    void lowerPickers(bool enableBothButtons);
    void endEditing();
    void showSheet(kit::ActionSheet& sheet);
    void askCaptureDeletion(int slot);
    void deleteCapture(int slot);
    // Sends the deletion of `_delete_homeimg_id`; with `holdNavigation` the navigation items wait
    // for its reply.
    void sendCaptureDeletion(bool holdNavigation);
    void takePicture(const std::shared_ptr<const kit::Image>& picture);
    void uploadCaptures();
    ActionRequest::Handler toScreenOrStale(void (MyPageEditViewController::*handler)(const kit::Notification&));
    void sendProfile();
    kit::Dict profileParameters() const;
    void showErrorPanel(ErrorPanelMode mode, const std::string& message);
    void connectionFailed();

    std::shared_ptr<kit::ScrollView> scrollview_;
    std::shared_ptr<kit::View> contentView_;
    std::shared_ptr<kit::TextField> username_field_;
    std::shared_ptr<kit::Button> seibetsu_button_;
    std::shared_ptr<kit::Label> seibetsu_label_;
    std::shared_ptr<kit::Button> country_button_;
    std::shared_ptr<kit::Label> country_label_;
    std::shared_ptr<kit::TextView> profile_field_;
    std::shared_ptr<kit::TextField> website_field_;
    std::shared_ptr<IconButton> user_icon_;
    std::shared_ptr<kit::Button> usericon_delete_button_;
    std::vector<std::shared_ptr<IconButton>> homeimages_;
    std::vector<std::shared_ptr<kit::Button>> homeimage_delete_buttons_;
    std::shared_ptr<ChoicePicker> genderPicker_;
    std::shared_ptr<ChoicePicker> countryPicker_;
    std::shared_ptr<MainActivityView> activityView_;
    std::shared_ptr<kit::View> keyboardBar_;

    std::shared_ptr<UVUser> user_;
    std::shared_ptr<kit::ImagePickerController> imagePicker_;
    std::shared_ptr<ImageStore> imageStore_;
    CaptureSlots slots_;
    struct ThumbnailLoad {
        std::uint64_t key;
        std::shared_ptr<ThumbnailLoader> loader;
    };
    std::vector<ThumbnailLoad> thumbnailLoads_;
    CurrentRequest fetch_;
    bool lostFetch_ = false;
    bool isSetUserIcon_ = false;
    bool _isChangeIcon = false;
    std::optional<std::string> new_country_;
    Request _nowSendAPI = Request::None;
    std::int64_t _delete_homeimg_id = 0;
    bool select_imagemode_flag_ = false;
    int check_which_image = 0;
    int deletingSlot_ = 0;
};
