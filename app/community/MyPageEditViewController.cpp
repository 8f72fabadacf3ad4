// The editor's form: its views, the pickers, the text inputs and the pictures.
#include "community/MyPageEditViewController.h"

#include "account/SettingDetailViewController.h"
#include "core/ImageStore.h"
#include "core/LocaleHelpers.h"
#include "core/Localized.h"
#include "core/UVUser.h"
#include "core/ui/ActivityView.h"
#include "core/ui/CenterButton.h"
#include "core/ui/IconButton.h"
#include "core/ui/KeyboardCloseBar.h"
#include "core/ui/TitledButton.h"
#include "ui/BarButtonItem.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/NavigationController.h"
#include "ui/NavigationItem.h"
#include "ui/ScrollView.h"
#include "ui/TextMetrics.h"
#include "ui/TextUnits.h"
#include "ui/Window.h"

namespace {

// Content width: each 300-wide input starts at x 10, so there is a 10-point margin on both sides
// (10 + 300 + 10 = 320).
constexpr double kWidth = 320;
// Content height: the lowest control, the help button at kSlotY + 190 = 590 and 30 tall, ends at
// 620, which is inside 640. The scroll view's content size is taken from this frame in
// viewDidLoad.
constexpr double kContentHeight = 640;
// Top of the capture row. Each slot is 144 tall, its delete button sits 150 below the slot's top,
// and the help button sits 190 below it.
constexpr double kSlotY = 400;
// Page id given to SettingDetailViewController by pushHowToTakeCapture.
constexpr int kHowToTakeCapturePage = 6;
// Side in pixels of the square a picked icon is resized to in takePicture. The icon button itself
// is laid out at 57 x 57.
constexpr int kIconSide = 114;

using Self = MyPageEditViewController;

// Builds a rounded 300 x 31 field at x 10. The localized placeholder also serves as its
// accessibility label. The field is returned so the caller can keep it in a member.
std::shared_ptr<kit::TextField> addField(kit::View& parent, double y, const char* placeholder) {
    auto field = kit::TextField::create(kit::Rect(10, y, 300, 31));
    field->setBorderStyle(kit::TextBorderStyle::RoundedRect);
    field->setPlaceholder(localized(placeholder));
    field->setAccessibilityLabel(localized(placeholder));
    parent.addSubview(field);
    return field;
}

}  // namespace

// Builds the whole view tree in a fixed order: scroll view and content view, the form rows, the
// capture slots, then the pickers and the activity view on the root. The activity view is added
// after the scroll view, so it is drawn over the form.
void MyPageEditViewController::loadView() {
    UVBaseViewController::loadView();
    const auto root = view();
    // Strong pointer used as the target of every button and picker action built below.
    const auto self = strongSelf<Self>();
    // The form scrolls within the space the bars leave, whatever the root's size when built.
    scrollview_ = kit::ScrollView::create(root->bounds());
    // A flexible size lets the scroll view follow the root when its size changes after loading.
    scrollview_->setAutoresizingMask(kit::AutoresizingFlexibleSize);
    root->addSubview(scrollview_);
    contentView_ = kit::View::create(kit::Rect(0, 0, kWidth, kContentHeight));
    scrollview_->addSubview(contentView_);
    auto& form = *contentView_;

    username_field_ = addField(form, 10, "User name");
    // Each row is a 90 x 40 titled button with a 200 x 20 label to its right, 10 points lower, so
    // the label sits inside the button's height. The button and label are stored through the
    // reference parameters.
    const auto choiceRow = [&](double y, const char* title, std::shared_ptr<kit::Button>& button,
                               std::shared_ptr<kit::Label>& label, void (Self::*action)(kit::Button&)) {
        button = addTitledButton(form, kit::Rect(10, y, 90, 40), localized(title), self, action);
        label = kit::Label::create(kit::Rect(110, y + 10, 200, 20));
        form.addSubview(label);
    };
    // The two choice rows are 50 points apart (y 51 and 101), between the name field and the
    // introduction.
    choiceRow(51, "Gender", seibetsu_button_, seibetsu_label_, &Self::pushSeibetsuButton);
    choiceRow(101, "Country", country_button_, country_label_, &Self::pushCountryButton);
    // The introduction is 100 tall; textViewShouldChangeTextInRange refuses text whose layout
    // exceeds that height less 10.
    profile_field_ = kit::TextView::create(kit::Rect(10, 151, 300, 100));
    profile_field_->setAccessibilityLabel(localized("Self introduction"));
    form.addSubview(profile_field_);
    // Clear empties only the introduction. It sets the text directly, so the length and height
    // check is not applied.
    addTitledButton(form, kit::Rect(250, 255, 60, 24), localized("Clear"), self, &Self::clearKeyboard);
    website_field_ = addField(form, 285, "Web site");

    // The icon is laid out at 57 x 57; a picked icon is resized to kIconSide before being shown
    // here.
    user_icon_ = IconButton::create(kit::Rect(10, 326, 57, 57));
    user_icon_->setAccessibilityLabel(localized("Icon"));
    user_icon_->addTarget(self, &Self::pushUsericonButton, kit::ControlEventTouchUpInside);
    form.addSubview(user_icon_);
    // Kept so fillForm, takePicture and the delete alert can show or hide it to match
    // isSetUserIcon_.
    usericon_delete_button_ = addTitledButton(form, kit::Rect(80, 340, 70, 30), localized("Delete"), self,
                                        &Self::pushIconDeleteButton);

    // Per-slot delete actions, indexed by slot. The loop reads deletes[slot], so the table needs
    // an entry for every slot below CaptureSlots::kCount.
    void (Self::*deletes[])(kit::Button&) = {&Self::pushHomeImageDeleteButton, &Self::pushHomeImageDeleteButton_2,
                                             &Self::pushHomeImageDeleteButton_3};
    for (int slot = 0; slot < CaptureSlots::kCount; ++slot) {
        // Slots are 102 apart: x 10, 112 and 214. The last one, 96 wide, ends at 310, matching the
        // inputs' right edge.
        auto button = IconButton::create(kit::Rect(10 + slot * 102, kSlotY, 96, 144));
        button->setAccessibilityLabel(localized("Capture") + " " + std::to_string(slot + 1));
        // Every slot shares pushHomeImage, which finds its slot by comparing the sender with
        // homeimages_.
        button->addTarget(self, &Self::pushHomeImage, kit::ControlEventTouchUpInside);
        button->setBackgroundImage(kit::Image::imageNamed("no_homeimage.png"));
        form.addSubview(button);
        // homeimages_ is filled in slot order, so an element's index is its slot number.
        // pushHomeImage depends on this.
        homeimages_.push_back(button);
        homeimage_delete_buttons_.push_back(
            addTitledButton(form, kit::Rect(10 + slot * 102, kSlotY + 150, 96, 30), localized("Delete"), self, deletes[slot]));
    }
    addTitledButton(form, kit::Rect(10, kSlotY + 190, 300, 30), localized("How to take a capture"), self,
              &Self::pushHowToTakeCapture);

    // The pickers live on the root rather than the scrolling form, raised by kPickerLift. Both OK
    // actions lower them through lowerPickers.
    genderPicker_ = ChoicePicker::create(*root, kPickerLift);
    genderPicker_->setOkAction(self, &Self::pushPickerOk);
    countryPicker_ = ChoicePicker::create(*root, kPickerLift);
    countryPicker_->setOkAction(self, &Self::pushPickerOk_country);
    for (const auto& picker : {genderPicker_, countryPicker_}) picker->setForm(scrollview_);
    // Full-size cover shown while requests run. It is faded by updateSlots and by the reply
    // handlers.
    activityView_ = MainActivityView::create(root->bounds());
    activityView_->setAutoresizingMask(kit::AutoresizingFlexibleSize);
    root->addSubview(activityView_);
    // One close bar is shared as the input accessory of all three inputs; its button ends editing
    // everywhere.
    keyboardBar_ = makeKeyboardCloseBar(self, &Self::closeKeyboard);
}

void MyPageEditViewController::viewDidLoad() {
    UVBaseViewController::viewDidLoad();
    setTitle(localized("Change"));
    // A single image picker serves both the icon and the captures. actionSheetClickedButtonAtIndex
    // sets its source before each presentation.
    imagePicker_ = kit::ImagePickerController::create();
    imagePicker_->setDelegate(weakSelf<kit::ImagePickerControllerDelegate>());
    imageStore_ = ImageStore::initWithDelegate();
    // The gender row index chosen later becomes the user's gender id in pushPickerOk, so row order
    // must match the ids.
    genderPicker_->setRows(getGenderList());
    countryPicker_->setRows(getCountryNameList());
    // Content size equals the content view's frame (320 x 640), so the form scrolls whenever the
    // root is shorter.
    scrollview_->setContentSize(contentView_->frame().size);
    scrollview_->flashScrollIndicators();
    // Done is created here and immediately disabled by setNavigationEnabled(false) below; fillForm
    // enables it after the fetch.
    navigationItem().setRightBarButtonItem(kit::BarButtonItem::create(
        localized("Done"), kit::BarButtonItemStyle::Done, strongSelf<Self>(), &Self::pushDidButton));
    // Both fields get a Done return key, this controller as delegate and the shared close bar.
    for (const auto& field : {username_field_, website_field_}) {
        field->setReturnKeyType(kit::ReturnKeyType::Done);
        field->setDelegate(weakSelf<kit::TextFieldDelegate>());
        field->setInputAccessoryView(keyboardBar_);
    }
    website_field_->setKeyboardType(kit::KeyboardType::URL);
    profile_field_->setDelegate(weakSelf<kit::TextViewDelegate>());
    profile_field_->setPlaceholder(localized("Self introduction(Max 100 characters/Allow up to five elements newline)"));
    // With scrolling off, the view's frame height becomes the visible limit that the change check
    // enforces.
    profile_field_->setScrollEnabled(false);
    profile_field_->setInputAccessoryView(keyboardBar_);
    // Until the fetch's reply fills the form, Done and all capture slots stay disabled.
    setNavigationEnabled(false);
    for (const auto& slot : homeimages_) slot->setEnabled(false);
    getMyDetail();
}

void MyPageEditViewController::viewWillAppear(bool animated) {
    UVBaseViewController::viewWillAppear(animated);
    appearOffPostTab();
    // std::exchange reads and clears the flag in one step, so a fetch lost while away is resent
    // exactly once on return.
    if (std::exchange(lostFetch_, false)) getMyDetail();
}

void MyPageEditViewController::viewWillDisappear(bool animated) {
    kit::NotificationCenter::defaultCenter().removeObserver(this);
    // The OR keeps an earlier lost fetch marked even when leave() reports nothing now.
    lostFetch_ = fetch_.leave() || lostFetch_;
    // Stops the image store's downloads, such as the icon fetched by fillForm.
    imageStore_->cancelAllConnections();
    UVBaseViewController::viewWillDisappear(animated);
}

void MyPageEditViewController::setNavigationEnabled(bool enabled) {
    // Before viewDidLoad installs Done there is no item, and nothing happens.
    if (const auto& done = navigationItem().rightBarButtonItem()) done->setEnabled(enabled);
}

// The form.

void MyPageEditViewController::fillForm() {
    // Missing fields show as empty text. An unknown or missing country code also shows an empty
    // country label.
    username_field_->setText(user_->user_name().value_or(""));
    seibetsu_label_->setText(user_->gender_name().value_or(""));
    country_label_->setText(getCountryNameForCode(user_->country().value_or("")).value_or(""));
    // The introduction and web address are set only when non-empty, so the placeholders stay
    // visible otherwise.
    if (!user_->description()->empty()) profile_field_->setText(*user_->description());
    if (!user_->homepage_url()->empty()) website_field_->setText(*user_->homepage_url());
    const std::string icon = user_->image().value_or("");
    // Whether the user has a stored icon address. profileParameters sends "image_delete" when this
    // is false on Done.
    isSetUserIcon_ = !icon.empty();
    _isChangeIcon = false;  // a picked icon no longer shows
    usericon_delete_button_->setHidden(!isSetUserIcon_);
    if (isSetUserIcon_)
        user_icon_->setUVIcon(icon, imageStore_);
    else
        user_icon_->setBackgroundImage(kit::Image::imageNamed("noimage_icon.png"));
    // Re-enables Done, which viewDidLoad turned off until this first fill.
    setNavigationEnabled(true);
    updateSlots();
}

// Refreshes the slot controls and removes the activity cover. It is called after each fill or slot
// change.
void MyPageEditViewController::updateSlots() {
    showSlotControls();
    activityView_->fadeOut();
}

// The pickers.

void MyPageEditViewController::pushSeibetsuButton(kit::Button& /*sender*/) { raisePicker(*genderPicker_); }

void MyPageEditViewController::pushCountryButton(kit::Button& /*sender*/) { raisePicker(*countryPicker_); }

// A picker opens at its first row, whatever the form shows.
void MyPageEditViewController::raisePicker(ChoicePicker& picker) {
    seibetsu_button_->setEnabled(false);
    country_button_->setEnabled(false);
    endEditing();
    picker.picker()->selectRow(0, 0);
    picker.raise();
}

// Lowers both pickers and re-enables both buttons. A negative row leaves the label and the gender
// unchanged. Otherwise the row index itself becomes the gender id; for example, row 2 sets
// gender_id 2.
void MyPageEditViewController::pushPickerOk(kit::Button& /*sender*/) {
    lowerPickers(true);
    const int row = genderPicker_->selectedRow();
    if (row < 0) return;
    seibetsu_label_->setText(genderPicker_->rows()[row]);
    // user_ is still null before the fetch's reply; the label changes but no id is stored.
    if (user_) user_->setGender_id(row);
}

// A negative row or a row without a country code leaves the label and new_country_ unchanged.
// profileParameters sends new_country_ only if it differs from the stored country.
void MyPageEditViewController::pushPickerOk_country(kit::Button& /*sender*/) {
    lowerPickers(true);
    const int row = countryPicker_->selectedRow();
    const auto code = getCountryCodeAtIndex(row);
    if (row < 0 || !code) return;
    country_label_->setText(countryPicker_->rows()[row]);
    new_country_ = *code;
}

// Lowers the picker that is up; its button, or with `enableBothButtons` both, can be pressed again.
void MyPageEditViewController::lowerPickers(bool enableBothButtons) {
    // Every picker is lowered. A button is re-enabled either when enableBothButtons is set or when
    // its own picker was up.
    for (const auto& [picker, button] : {std::pair{genderPicker_, seibetsu_button_}, std::pair{countryPicker_, country_button_}}) {
        if (enableBothButtons || picker->isUp()) button->setEnabled(true);
        picker->lower();
    }
}

// The text inputs.

void MyPageEditViewController::textFieldDidBeginEditing(kit::TextField& field) {
    // Scrolls the field's top to the top of the form and closes any open picker, re-enabling both
    // choice buttons.
    scrollview_->setContentOffset({0, field.frame().y()}, true);
    if (genderPicker_->isUp() || countryPicker_->isUp()) lowerPickers(true);
}

void MyPageEditViewController::textViewDidBeginEditing(kit::TextView& view) {
    scrollview_->setContentOffset({0, view.frame().y()}, true);
    // Passes false, so only the button of a picker that is up is re-enabled.
    lowerPickers(false);
}

bool MyPageEditViewController::textFieldShouldReturn(kit::TextField& /*field*/) {
    // Both fields resign whichever one returned; the introduction keeps focus if it had it.
    username_field_->resignFirstResponder();
    website_field_->resignFirstResponder();
    return true;
}

// A change that makes the introduction longer than 100 units, or taller than the view, is refused
// whole.
bool MyPageEditViewController::textViewShouldChangeTextInRange(kit::TextView& view, kit::TextRange range,
                                                               const std::string& replacement) {
    // The check is made on the text as it would be after the edit. The length is in UTF-16 units,
    // so a character outside the basic plane counts as 2 toward the 100.
    const std::string result = kit::replacingRange(view.text(), range, replacement);
    if (kit::utf16Length(result) > kLongestIntroduction) return false;
    const kit::Size box = view.frame().size;
    // Lays the result out 15 narrower than the view with unlimited height. With the 100-tall view,
    // text taller than 90 points is refused.
    const kit::Size laidOut = kit::sizeWithFont(result, view.font(), {box.width - 15, kit::kUnlimitedExtent});
    return laidOut.height <= box.height - 10;
}

void MyPageEditViewController::closeKeyboard(kit::Button& /*sender*/) { endEditing(); }

// Resigns all three inputs, because any one of them may hold the keyboard.
void MyPageEditViewController::endEditing() {
    username_field_->resignFirstResponder();
    website_field_->resignFirstResponder();
    profile_field_->resignFirstResponder();
}

void MyPageEditViewController::clearKeyboard(kit::Button& /*sender*/) { profile_field_->setText(""); }

void MyPageEditViewController::pushHowToTakeCapture(kit::Button& /*sender*/) {
    auto help = SettingDetailViewController::create();
    help->setPageID(kHowToTakeCapturePage);
    help->setHidesBottomBarWhenPushed(true);
    // The help page is shown only when the editor sits in a navigation controller.
    if (auto navigation = navigationController()) navigation->pushViewController(help, true);
}

// Pictures.

void MyPageEditViewController::pushUsericonButton(kit::Button& /*sender*/) {
    // True marks icon mode, which actionSheetClickedButtonAtIndex, the picker result and
    // takePicture all read. The icon sheet offers the camera and the library; the capture sheet
    // offers only the library.
    select_imagemode_flag_ = true;
    auto sheet = kit::ActionSheet::create("", weakSelf<kit::ActionSheetDelegate>(), localized("Cancel"), std::nullopt,
                                          {localized("Take a picture"), localized("Choose from library")});
    showSheet(*sheet);
}

// Over the screen's window.
void MyPageEditViewController::showSheet(kit::ActionSheet& sheet) {
    // With no window yet, the sheet falls back to the editor's own view.
    std::shared_ptr<kit::View> host = view()->window();
    sheet.showInView(host ? host : view());
}

void MyPageEditViewController::pushHomeImage(kit::Button& sender) {
    select_imagemode_flag_ = false;
    // Remembers which slot was tapped. With no match, check_which_image keeps its previous value.
    for (int slot = 0; slot < CaptureSlots::kCount; ++slot)
        if (homeimages_[slot].get() == &sender) check_which_image = slot;
    auto sheet = kit::ActionSheet::create("", weakSelf<kit::ActionSheetDelegate>(), localized("Cancel"), std::nullopt,
                                          {localized("Choose from library")});
    showSheet(*sheet);
}

void MyPageEditViewController::actionSheetClickedButtonAtIndex(kit::ActionSheet& sheet, int buttonIndex) {
    // The choice is matched by its localized title, so the titles must equal those the sheets were
    // created with. Cancel and any other title return without opening the picker.
    const std::string choice = sheet.buttonTitleAtIndex(buttonIndex);
    if (choice == localized("Take a picture")) {
        // Without a camera, an alert is shown and the picker is not presented.
        if (!kit::ImagePickerController::isSourceTypeAvailable(kit::ImagePickerSourceType::Camera)) {
            kit::AlertView::create(localized("Confirmation"), localized("Camera function is not available."), {},
                                   localized("Error"))
                ->show();
            return;
        }
        imagePicker_->setSourceType(kit::ImagePickerSourceType::Camera);
        imagePicker_->setAllowsEditing(true);
    } else if (choice == localized("Choose from library")) {
        imagePicker_->setSourceType(kit::ImagePickerSourceType::PhotoLibrary);
        if (select_imagemode_flag_) imagePicker_->setAllowsEditing(true);
    } else {
        return;
    }
    presentViewController(imagePicker_, true);
}

// Cancelling only dismisses the picker; the form is unchanged.
void MyPageEditViewController::imagePickerControllerDidCancel(kit::ImagePickerController& /*picker*/) {
    dismissViewController(true);
}

void MyPageEditViewController::imagePickerControllerDidFinishPickingMediaWithInfo(kit::ImagePickerController& /*picker*/,
                                                                                  const kit::Dict& info) {
    dismissViewController(true);
    // In icon mode the edited image is preferred, with the original as fallback; captures always
    // use the original. takePicture ignores a null picture.
    auto picture = select_imagemode_flag_ ? info[kit::kImagePickerEditedImage].asImage() : nullptr;
    if (!picture) picture = info[kit::kImagePickerOriginalImage].asImage();
    takePicture(picture);
}

kit::Size MyPageEditViewController::captureSize(const std::string& deviceModel) {
    // An empty model or one containing "iPhone5" counts as tall: "iPhone5,2" gives 640 x 1136,
    // while "iPhone4,1" gives 640 x 960.
    const bool tall = deviceModel.empty() || deviceModel.find("iPhone5") != std::string::npos;
    return {640, tall ? 1136.0 : 960.0};
}

void MyPageEditViewController::takePicture(const std::shared_ptr<const kit::Image>& picture) {
    if (!picture) return;
    if (select_imagemode_flag_) {
        // Resizes to kIconSide square and shows it. _isChangeIcon makes profileParameters upload
        // it on Done. If resizing fails, the icon is left as it was.
        const auto icon = picture->resized(kIconSide, kIconSide);
        if (!icon) return;
        user_icon_->setBackgroundImage(icon);
        isSetUserIcon_ = true;
        usericon_delete_button_->setHidden(false);
        _isChangeIcon = true;
        return;
    }
    // The capture is resized to this device's screen size and placed in the slot pushHomeImage
    // recorded. Thumbnail downloads no slot still awaits are then dropped before the slots are
    // redrawn.
    const kit::Size size = captureSize(getDeviceModel());
    const auto capture = picture->resized(static_cast<int>(size.width), static_cast<int>(size.height));
    if (!capture) return;
    slots_.pick(check_which_image, capture);
    dropUnawaitedThumbnails();
    showSlotPictures();
    updateSlots();
}

// Deleting.

void MyPageEditViewController::pushIconDeleteButton(kit::Button& /*sender*/) {
    auto alert = kit::AlertView::create(localized("Confirmation"), localized("Are you sure to delete this?"),
                                        weakSelf<kit::AlertViewDelegate>(), localized("No"), {localized("Yes")});
    // The tag tells alertViewClickedButtonAtIndex which deletion was confirmed.
    alert->setTag(kIconDeleteAlertTag);
    alert->show();
}

// Each delete button asks for its fixed slot: 0, 1 or 2.
void MyPageEditViewController::pushHomeImageDeleteButton(kit::Button& /*sender*/) { askCaptureDeletion(0); }
void MyPageEditViewController::pushHomeImageDeleteButton_2(kit::Button& /*sender*/) { askCaptureDeletion(1); }
void MyPageEditViewController::pushHomeImageDeleteButton_3(kit::Button& /*sender*/) { askCaptureDeletion(2); }

void MyPageEditViewController::askCaptureDeletion(int slot) {
    // Only one slot is remembered, so the latest request is the one the alert's Yes deletes.
    deletingSlot_ = slot;
    auto alert = kit::AlertView::create(localized("Are you sure to delete this?"),
                                        localized("If you do, like the number is reset."),
                                        weakSelf<kit::AlertViewDelegate>(), localized("No"), {localized("Yes")});
    alert->setTag(kCaptureDeleteAlertTag);
    alert->show();
}

void MyPageEditViewController::alertViewClickedButtonAtIndex(kit::AlertView& alert, int buttonIndex) {
    // Anything but "Yes" cancels. Icon deletion stays local; Done later sends "image_delete"
    // because isSetUserIcon_ is false.
    if (alert.buttonTitleAtIndex(buttonIndex) != localized("Yes")) return;
    if (alert.tag() == kIconDeleteAlertTag) {
        isSetUserIcon_ = false;
        usericon_delete_button_->setHidden(true);
        user_icon_->setBackgroundImage(kit::Image::imageNamed("noimage_icon.png"));
    } else if (alert.tag() == kCaptureDeleteAlertTag) {
        deleteCapture(deletingSlot_);
    }
}

// The gap closes at once; the slots' ids and picks move with their pictures. Only the deletion of
// the first slot holds the navigation items.
void MyPageEditViewController::deleteCapture(int slot) {
    const int filled = slots_.count();
    // A tap on an empty slot's delete does nothing.
    if (slot >= filled) return;
    const std::int64_t id = slots_.remove(slot);
    dropUnawaitedThumbnails();
    showSlotPictures();
    updateSlots();
    // An id of 0 sends nothing, so the removal stays local. Otherwise the id is kept for the
    // request and for Reload, and only slot 0 holds the navigation items.
    if (id == 0) return;
    _delete_homeimg_id = id;
    sendCaptureDeletion(slot == 0);
}
