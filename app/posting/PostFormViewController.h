#pragma once
// The post form of one kind (PostFormKind): a new item from a picture, or the edit of one of the
// user's items. The user names it (at most 20 characters; required), explains it (at most 100;
// the return key closes the keyboard), picks a category and a colour (the category and colour
// picker) and up to three tags (the tag picker; a ✕ removes one), chooses public or private and,
// for icons, the gloss, and sends it. Going public first asks the service for the user's review
// status while the stored "user_status" is "standard", "wait" or "beginner": its answer may lay
// the posting rules over the form, refuse with a notice, or make the item public; a failed ask
// shows the error panel, whose Reload asks again. One post is in flight at a time; its reply is
// handled also while the form is covered or after it has gone: a success alerts, marks the user's
// own page stale ("isNeedMypageReload") and pops the form; a refusal or failure keeps every value.
// The colour row and the settings block follow the tag area's height. The kinds' screens set the mode and item before the view loads.
#include <cstdint>
#include <array>
#include <memory>
#include <string>

#include "core/ImageStoreDelegate.h"
#include "core/UVText.h"
#include "core/ui/ErrorAlertHost.h"
#include "core/ui/UVBaseViewController.h"
#include "foundation/NotificationCenter.h"
#include "posting/PostFormModel.h"
#include "posting/PostIconListDelegate.h"
#include "posting/PostIconTagDelegate.h"
#include "ui/TextField.h"
#include "ui/TextView.h"

class IconImage;
class MainActivityView;
class UVContentRecord;

namespace kit {
class ActivityIndicatorView;
class Button;
class ImageView;
class Label;
class ScrollView;
class Switch;
}  // namespace kit

class PostFormViewController : public UVBaseViewController,
                               public kit::TextFieldDelegate,
                               public kit::TextViewDelegate,
                               public PostIconListDelegate,
                               public PostIconTagDelegate,
                               public PostAddTagDelegate,
                               public ErrorAlertHost,
                               public ImageStoreDelegate {
public:
    // The code layout, for three tags: the colour row and the settings block sit here.
    static constexpr double kColorRowY = 485;
    static constexpr double kSettingsBlockY = 540;

    int check_New_Post() const { return Check_New_Post_; }
    void setCheck_New_Post(int isNew) { Check_New_Post_ = isNew; }
    const std::shared_ptr<const kit::Image>& getIconImage() const { return getIconImage_; }
    void setGetIconImage(std::shared_ptr<const kit::Image> picture) { getIconImage_ = std::move(picture); }
    void setButtonEnabled(bool enabled);

    const PostFormModel& model() const { return model_; }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void didReceiveMemoryWarning() override;

    // Layout actions.
    void pushPostNewIconButton(kit::Button& sender);
    void pushOpenAction(kit::Button& sender);
    void pushNotOpenAction(kit::Button& sender);
    void pushCategoryButton(kit::Button& sender);
    void pushColorButton(kit::Button& sender);
    void pushCategoryBatsu(kit::Button& sender);
    void pushColorBatsu(kit::Button& sender);
    void pushPlussButton(kit::Button& sender);
    void pushBatsu_1(kit::Button& sender);
    void pushBatsu_2(kit::Button& sender);
    void pushBatsu_3(kit::Button& sender);
    void pushAboutPostRule(kit::Button& sender);
    void grossOnOff();
    void closeKeyboard(kit::Button& sender);

    // The pickers' answers.
    void postIconListSelected(const kit::Dict& selection) override;
    void postIconTagSelected(const std::shared_ptr<UVTag>& tag) override;
    void postIconTagSelectedArray(const std::shared_ptr<UVTagList>& tags) override;

    void Push_ErrorAlertReloadButton(kit::Button& sender) override;
    void Push_ErrorAlertCloseButton(kit::Button& sender) override;

    bool textFieldShouldChangeCharactersInRange(kit::TextField& field, kit::TextRange range,
                                                const std::string& replacement) override;
    bool textFieldShouldReturn(kit::TextField& field) override;
    void textFieldDidBeginEditing(kit::TextField& field) override;
    bool textViewShouldChangeTextInRange(kit::TextView& view, kit::TextRange range,
                                         const std::string& replacement) override;
    void textViewDidBeginEditing(kit::TextView& view) override;

    bool webViewShouldStartLoadWithRequest(kit::WebView& webView, const kit::URLRequest& request,
                                           kit::WebViewNavigationType type) override;
    void webViewDidFinishLoad(kit::WebView& webView) override;
    void webViewDidFailLoadWithError(kit::WebView& webView, const kit::Error& error) override;

    // Views, for the tests and the shell.
    const std::shared_ptr<kit::TextField>& nameField() const { return Icon_Name_Field_; }
    const std::shared_ptr<kit::TextView>& detailsField() const { return Icon_Details_Field_; }
    const std::shared_ptr<kit::Button>& postButton() const { return postButton_; }
    const std::shared_ptr<kit::View>& colorView() const { return color_view_; }
    const std::shared_ptr<kit::View>& settingView() const { return sns_setting_view_; }
    const std::shared_ptr<kit::View>& tagView() const { return tag_view_; }
    const std::shared_ptr<kit::Button>& tagChip(std::size_t row) const { return tagz_backs_.at(row); }
    const std::shared_ptr<kit::Label>& tagLabel(std::size_t row) const { return tag_labels.at(row); }
    const std::shared_ptr<kit::Button>& categoryChip() const { return category_back_; }
    const std::shared_ptr<kit::Button>& colorChip() const { return color_back_; }
    const std::shared_ptr<kit::Label>& notOpenLabel() const { return not_open_label; }
    const std::shared_ptr<kit::View>& notOpenView() const { return not_open_view; }
    const std::shared_ptr<kit::View>& publicPostRuleView() const { return _publicPostRuleView; }
    const std::shared_ptr<kit::WebView>& ruleWebView() const { return _webView; }
    const std::shared_ptr<kit::Button>& plusButton() const { return tag_plus_button_; }
    const std::shared_ptr<IconImage>& preview() const { return icon_image_; }
    const std::shared_ptr<kit::Label>& publicPostRuleLabel() const { return _publicPostRuleLabel; }
    const std::shared_ptr<MainActivityView>& busyOverlay() const { return activityView_; }

protected:
    explicit PostFormViewController(const PostFormKind& kind) : model_(kind) {}

    // The item being edited, and what of it only its kind knows.
    virtual std::shared_ptr<UVContentRecord> editedItem() const = 0;
    virtual std::int64_t editedItemID() const = 0;
    virtual UVText editedItemDescription() const = 0;
    virtual UVText editedItemPicture() const = 0;
    virtual int editedItemGross() const = 0;

private:
    struct Chip {
        std::shared_ptr<kit::Button> back;
        std::shared_ptr<kit::ImageView> back2;
        std::shared_ptr<kit::Label> label;
        std::shared_ptr<kit::Button> batsu;
    };
    void buildChoiceRow(kit::View& row, const std::string& chooseTitle, std::shared_ptr<kit::Button>& chooseButton,
                        Chip chip, void (PostFormViewController::*choose)(kit::Button&),
                        void (PostFormViewController::*clear)(kit::Button&));
    void buildTagArea();
    void buildSettingsBlock();
    void buildRulePage();
    void buildCaptions();
    void setCaptions();
    void buildKeyboardBar();

    void setFirstData();
    void setData();
    std::array<kit::View*, 4> choiceChip(bool isCategory) const;  // label, both backgrounds, ✕
    void openListPicker(int categoryCheck);  // 0 categories, 1 colours
    void showChoice(bool isCategory, const std::string& id, const std::string& name);
    void clearChoice(bool isCategory);
    void sizeChoiceChip(bool isCategory, std::size_t length);
    void setLabelSize(std::size_t length, std::size_t index);
    void showTags();  // the chips, the hint, the plus button and the area's height from the list
    void setTagAreaHeight(std::size_t tags);
    void removeTagRow(std::size_t index);
    void pushAlert();
    void setOpen(bool open);

    void getUserStatus();
    void UserStatusDidReceive(const kit::Notification& n);
    void UserStatusDidFailReceive(const kit::Notification& n);
    void showRuleWebview();
    void indicatorHidden(bool hidden);

    void Post_New_Icon();
    void Post_Edit_Icon();
    void sendPost(const std::string& path, kit::Dict params, std::string finishName, std::string failName,
                  std::string title, std::string message);
    // A post's reply or failure, with the form when it still exists.
    static void postDidReceive(const std::shared_ptr<PostFormViewController>& form, const kit::Notification& n,
                               const std::string& title, const std::string& message);
    static void postDidFail(const std::shared_ptr<PostFormViewController>& form);
    void postEnded(bool posted);

    PostFormModel model_;
    std::shared_ptr<ImageStore> imageStore;
    std::shared_ptr<const kit::Image> getIconImage_;
    int Check_New_Post_ = 1;
    bool isPosting_ = false;

    std::shared_ptr<kit::ScrollView> mainScrollView;
    std::shared_ptr<kit::View> contentView;
    std::shared_ptr<MainActivityView> activityView_;
    std::shared_ptr<IconImage> icon_image_;
    std::shared_ptr<kit::ImageView> grossImage_;
    std::shared_ptr<kit::TextField> Icon_Name_Field_;
    std::shared_ptr<kit::TextView> Icon_Details_Field_;
    std::shared_ptr<kit::Switch> grossSwitch_;
    std::array<std::shared_ptr<kit::Button>, 2> openSegmentedButtons_;
    std::shared_ptr<kit::Button> category_button_, color_button_;
    std::shared_ptr<kit::Button> category_back_, color_back_;
    std::shared_ptr<kit::ImageView> category_back_2, color_back_2;
    std::shared_ptr<kit::Label> category_label_, color_label_;
    std::shared_ptr<kit::Button> category_batsu_button_, color_batsu_button_;
    std::shared_ptr<kit::Label> tag_explanation_label_;
    std::array<std::shared_ptr<kit::Button>, 3> tagz_backs_;
    std::array<std::shared_ptr<kit::ImageView>, 3> tag_backs_2;
    std::array<std::shared_ptr<kit::Label>, 3> tag_labels;
    std::array<std::shared_ptr<kit::Button>, 3> batsu_buttons;
    std::shared_ptr<kit::Button> tag_plus_button_;
    std::shared_ptr<kit::View> sns_setting_view_;
    std::shared_ptr<kit::View> not_open_view;
    std::shared_ptr<kit::Label> not_open_label;
    std::shared_ptr<kit::View> tag_view_;
    std::shared_ptr<kit::ImageView> tag_background_;
    std::shared_ptr<kit::View> color_view_;
    std::shared_ptr<kit::Button> postButton_;
    std::shared_ptr<kit::View> keyboardBar_;
    std::shared_ptr<kit::ActivityIndicatorView> _indicator;
    std::shared_ptr<kit::WebView> _webView;
    std::shared_ptr<kit::View> _publicPostRuleView;
    std::shared_ptr<kit::Label> _publicPostRuleLabel;
    // The kind's captions set in code: name, information, its detail, category, colour and the two
    // open-level captions; none for a kind whose layout gives them.
    std::array<std::shared_ptr<kit::Label>, 7> captions_;
};
