// Building the form and filling it for a new item or an edit.
#include "posting/PostFormViewController.h"

#include "core/AppDelegate.h"
#include "core/ImageStore.h"
#include "core/Localized.h"
#include "core/ReplyRows.h"
#include "core/UVContentRecord.h"
#include "core/UVTag.h"
#include "core/ui/ActivityView.h"
#include "core/ui/IconImage.h"
#include "core/ui/KeyboardCloseBar.h"
#include "core/ui/TitledButton.h"
#include "core/ui/UVNavigationController.h"
#include "posting/PostIconTopViewController.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/ScrollView.h"
#include "ui/Switch.h"
#include "ui/WebView.h"

namespace {

// The form is laid out for a width of 320. contentView is 700 high and scrolls inside
// mainScrollView, whose content size viewDidLoad sets to contentView's size.
constexpr double kWidth = 320;
constexpr double kContentHeight = 700;
// Every row sits at x 10 and is 300 wide, which leaves 10 on each side of 320.
constexpr double kRowWidth = 300;
constexpr double kCategoryRowY = 316;
constexpr double kChoiceRowHeight = 47;
// The settings block holds the open buttons (6 to 38), the notice (40 to 74), help and gloss (76
// to 103) and the post button (108 to 142), all inside 144.
constexpr double kSettingsHeight = 144;
constexpr double kPreviewSide = 144;

// The artwork under the form's buttons.
constexpr const char* kButtonPicture = "post_form_button.png";
constexpr const char* kPostButtonPicture = "post_button.png";

}  // namespace

// Builds every subview before viewDidLoad, and the order matters. buildCaptions adds labels to
// color_view_ and sns_setting_view_, so it must follow the colour row and buildSettingsBlock.
// buildRulePage is added after the activity view, so the rule overlay draws above it.
void PostFormViewController::loadView() {
    UVBaseViewController::loadView();
    const auto root = view();
    const kit::Rect bounds = root->bounds();
    mainScrollView = kit::ScrollView::create(bounds);
    mainScrollView->setAutoresizingMask(kit::AutoresizingFlexibleSize);
    root->addSubview(mainScrollView);
    contentView = kit::View::create(kit::Rect(0, 0, kWidth, kContentHeight));
    mainScrollView->addSubview(contentView);

    // The preview is centred: x = (320 - 144) / 2 = 88, so it spans 88 to 232, starting 10 from
    // the top.
    const kit::Rect preview((kWidth - kPreviewSide) / 2, 10, kPreviewSide, kPreviewSide);
    icon_image_ = IconImage::create(preview);
    contentView->addSubview(icon_image_);
    // The gloss overlay has the preview's frame and is added after it, so it draws on top.
    // setFirstData and setData hide it when gloss is off.
    grossImage_ = kit::ImageView::create(preview);
    grossImage_->setImage(kit::Image::imageNamed("post_icon_gross.png"));
    contentView->addSubview(grossImage_);

    Icon_Name_Field_ = kit::TextField::create(kit::Rect(10, 164, kRowWidth, 31));
    Icon_Name_Field_->setBorderStyle(kit::TextBorderStyle::RoundedRect);
    Icon_Name_Field_->setAccessibilityLabel(localized("Title"));
    contentView->addSubview(Icon_Name_Field_);
    Icon_Details_Field_ = kit::TextView::create(kit::Rect(10, 217, kRowWidth, 88));
    Icon_Details_Field_->setAccessibilityLabel(localized("Explanation"));
    contentView->addSubview(Icon_Details_Field_);

    auto categoryRow = kit::View::create(kit::Rect(10, kCategoryRowY, kRowWidth, kChoiceRowHeight));
    contentView->addSubview(categoryRow);
    // The braced list creates each chip view and assigns it to its member in left-to-right order.
    // The members are therefore set before buildChoiceRow lays them out.
    buildChoiceRow(*categoryRow, localized("Select a category"), category_button_,
                   {category_back_ = kit::Button::create(), category_back_2 = kit::ImageView::create(),
                    category_label_ = kit::Label::create(), category_batsu_button_ = kit::Button::create()},
                   &PostFormViewController::pushCategoryButton, &PostFormViewController::pushCategoryBatsu);
    // The tag area ends exactly at kColorRowY, where the colour row begins.
    buildTagArea();
    color_view_ = kit::View::create(kit::Rect(10, kColorRowY, kRowWidth, kChoiceRowHeight));
    contentView->addSubview(color_view_);
    buildChoiceRow(*color_view_, localized("Select a color"), color_button_,
                   {color_back_ = kit::Button::create(), color_back_2 = kit::ImageView::create(),
                    color_label_ = kit::Label::create(), color_batsu_button_ = kit::Button::create()},
                   &PostFormViewController::pushColorButton, &PostFormViewController::pushColorBatsu);
    category_batsu_button_->setAccessibilityLabel(localized("Remove the category"));
    color_batsu_button_->setAccessibilityLabel(localized("Remove the color"));
    buildSettingsBlock();
    // Captions exist only for kinds with a nameCaption (stamp and wallpaper). viewDidLoad checks
    // captions_[0] before filling them.
    if (!model_.kind().nameCaption.empty()) buildCaptions();

    activityView_ = MainActivityView::create(bounds);
    root->addSubview(activityView_);
    buildRulePage();
    buildKeyboardBar();
}

// Lays out one choice row: a full-width choose button, then on top of it at x 0 the chip (back
// button, image, label) and the remove button. The action pointers let the category row and the
// colour row share this code.
void PostFormViewController::buildChoiceRow(kit::View& row, const std::string& chooseTitle,
                                            std::shared_ptr<kit::Button>& chooseButton, Chip chip,
                                            void (PostFormViewController::*choose)(kit::Button&),
                                            void (PostFormViewController::*clear)(kit::Button&)) {
    const auto self = strongSelf<PostFormViewController>();
    chooseButton = artworkButton(kit::Rect(0, 6, kRowWidth, 35), kButtonPicture, chooseTitle);
    chooseButton->addTarget(self, choose, kit::ControlEventTouchUpInside);
    row.addSubview(chooseButton);
    // 120 is the narrowest chip chipWidth gives for a category or colour. The remove button at x
    // 125 sits 5 to the right of a chip that width.
    const kit::Rect chipFrame(0, 9, 120, PostFormModel::kChipHeight);
    chip.back->setFrame(chipFrame);
    // The chip's back button is set to take no touches.
    chip.back->setUserInteractionEnabled(false);
    row.addSubview(chip.back);
    chip.back2->setFrame(chipFrame);
    row.addSubview(chip.back2);
    chip.label->setFrame(kit::Rect(8, 9, 230, PostFormModel::kChipHeight));
    chip.label->setBackgroundColor(kit::Color::clear());
    row.addSubview(chip.label);
    chip.batsu->setFrame(kit::Rect(125, 15, 17, 17));
    chip.batsu->setImage(kit::Image::imageNamed("batsu.png"));
    chip.batsu->addTarget(self, clear, kit::ControlEventTouchUpInside);
    row.addSubview(chip.batsu);
}

// Builds the tag area at its largest height, 122 for three tags, with three fixed chip slots and
// the add button.
void PostFormViewController::buildTagArea() {
    const auto self = strongSelf<PostFormViewController>();
    const double height = PostFormModel::tagAreaHeight(PostFormModel::kMostTags);
    tag_view_ = kit::View::create(kit::Rect(10, kColorRowY - height, kRowWidth, height));
    contentView->addSubview(tag_view_);
    tag_background_ = kit::ImageView::create(kit::Rect(0, 0, kRowWidth, height));
    tag_background_->setImage(kit::Image::imageNamed("post_tag_back.png"));
    tag_view_->addSubview(tag_background_);
    tag_explanation_label_ = kit::Label::create(kit::Rect(10, 7, 250, 29), localized(model_.kind().tagHint));
    tag_explanation_label_->setFont(kit::Font::systemFont(14));
    tag_explanation_label_->setBackgroundColor(kit::Color::clear());
    tag_view_->addSubview(tag_explanation_label_);
    using Action = void (PostFormViewController::*)(kit::Button&);
    // Each slot's remove button gets its own action, so slot i calls the i-th of these three.
    const std::array<Action, 3> batsu{&PostFormViewController::pushBatsu_1, &PostFormViewController::pushBatsu_2,
                                      &PostFormViewController::pushBatsu_3};
    for (std::size_t i = 0; i < 3; ++i) {
        // The chips stack 38 apart at y 7, 45 and 83. The third ends at 83 + 29 = 112, inside the
        // 122-high area.
        const double y = 7 + 38 * static_cast<double>(i);
        tagz_backs_[i] = kit::Button::create(kit::ButtonType::Custom, kit::Rect(0, y, 110, PostFormModel::kChipHeight));
        tagz_backs_[i]->setUserInteractionEnabled(false);
        tag_view_->addSubview(tagz_backs_[i]);
        tag_backs_2[i] = kit::ImageView::create(kit::Rect(0, y, 110, PostFormModel::kChipHeight));
        tag_view_->addSubview(tag_backs_2[i]);
        tag_labels[i] = kit::Label::create(kit::Rect(8, y, 200, PostFormModel::kChipHeight));
        tag_labels[i]->setBackgroundColor(kit::Color::clear());
        tag_view_->addSubview(tag_labels[i]);
        // The remove button sits at x 116, 6 to the right of a 110-wide chip (chipWidth's
        // narrowest tag chip). The y offset of 6 centres its 17 points in the 29-high chip: 6 + 17
        // + 6 = 29.
        batsu_buttons[i] = kit::Button::create(kit::ButtonType::Custom, kit::Rect(116, y + 6, 17, 17));
        batsu_buttons[i]->setImage(kit::Image::imageNamed("batsu.png"));
        batsu_buttons[i]->setAccessibilityLabel(localized("Remove tag") + " " + std::to_string(i + 1));
        batsu_buttons[i]->addTarget(self, batsu[i], kit::ControlEventTouchUpInside);
        tag_view_->addSubview(batsu_buttons[i]);
    }
    // The add button spans x 264 to 293 at the right of the 300-wide area, level with the first
    // chip.
    tag_plus_button_ = kit::Button::create(kit::ButtonType::ContactAdd, kit::Rect(kRowWidth - 36, 7, 29, 29));
    tag_plus_button_->setAccessibilityLabel(localized("Add tags"));
    tag_plus_button_->addTarget(self, &PostFormViewController::pushPlussButton, kit::ControlEventTouchUpInside);
    tag_view_->addSubview(tag_plus_button_);
}

void PostFormViewController::buildSettingsBlock() {
    const auto self = strongSelf<PostFormViewController>();
    sns_setting_view_ = kit::View::create(kit::Rect(10, kSettingsBlockY, kRowWidth, kSettingsHeight));
    contentView->addSubview(sns_setting_view_);
    // Public and Private are two 150-wide halves of one row, acting as a two-way switch. The
    // selected-state artwork set below marks the current choice, and viewDidLoad selects Private
    // first.
    openSegmentedButtons_[0] = artworkButton(kit::Rect(0, 6, 150, 32), "post_open_button.png", localized("Public"));
    openSegmentedButtons_[0]->addTarget(self, &PostFormViewController::pushOpenAction, kit::ControlEventTouchUpInside);
    openSegmentedButtons_[1] = artworkButton(kit::Rect(150, 6, 150, 32), "post_open_button.png", localized("Private"));
    openSegmentedButtons_[1]->addTarget(self, &PostFormViewController::pushNotOpenAction,
                                        kit::ControlEventTouchUpInside);
    for (const auto& button : openSegmentedButtons_) {
        button->setBackgroundImage(kit::Image::imageNamed("post_open_button_on.png"), kit::ControlStateSelected);
        sns_setting_view_->addSubview(button);
    }

    // The notice is hidden in viewDidLoad. setData shows it only for public items whose
    // open_status is not 1.
    not_open_view = kit::View::create(kit::Rect(0, 40, kRowWidth, 34));
    not_open_label = kit::Label::create(kit::Rect(0, 0, kRowWidth, 34));
    not_open_label->setNumberOfLines(2);
    not_open_label->setFont(kit::Font::named("Helvetica", 10));
    not_open_view->addSubview(not_open_label);
    sns_setting_view_->addSubview(not_open_view);

    // Beside the gloss switch, or the block's width where there is none.
    const double helpWidth = model_.kind().hasGloss ? 150 : kRowWidth;
    auto help = artworkButton(kit::Rect(0, 76, helpWidth, 27), kButtonPicture, localized(model_.kind().helpTitle));
    help->addTarget(self, &PostFormViewController::pushAboutPostRule, kit::ControlEventTouchUpInside);
    sns_setting_view_->addSubview(help);
    // The switch spans x 221 to 300, to the right of the 150-wide help button. It is created for
    // every kind, so viewDidLoad can add its target and setData can set it without checking; it is
    // hidden where the kind has no gloss.
    grossSwitch_ = kit::Switch::create(kit::Rect(221, 76, 79, 27));
    grossSwitch_->setAccessibilityLabel(localized("Gloss"));
    grossSwitch_->setHidden(!model_.kind().hasGloss);
    sns_setting_view_->addSubview(grossSwitch_);

    // The title is set later: "Post" by setFirstData, "Edit" by setData.
    postButton_ = artworkButton(kit::Rect(0, 108, kRowWidth, 34), kPostButtonPicture);
    postButton_->addTarget(self, &PostFormViewController::pushPostNewIconButton, kit::ControlEventTouchUpInside);
    sns_setting_view_->addSubview(postButton_);
}

// Seven small labels in a fixed order that setCaptions indexes. In order they go above the name
// field, above the explanation, under the hint, above the category row, on the colour row, and
// over the two halves of the open-level row; the last two sit 4 above the block's top.
void PostFormViewController::buildCaptions() {
    const auto caption = [](kit::View& parent, kit::Rect frame) {
        auto label = kit::Label::create(frame);
        label->setFont(kit::Font::named("Helvetica", 10));
        label->setBackgroundColor(kit::Color::clear());
        parent.addSubview(label);
        return label;
    };
    captions_ = {caption(*contentView, kit::Rect(10, 152, 150, 12)),
                 caption(*contentView, kit::Rect(10, 195, 150, 10)),
                 caption(*contentView, kit::Rect(10, 206, kRowWidth, 10)),
                 caption(*contentView, kit::Rect(10, kCategoryRowY - 4, 150, 10)),
                 caption(*color_view_, kit::Rect(0, 0, 150, 10)),
                 caption(*sns_setting_view_, kit::Rect(0, -4, 150, 10)),
                 caption(*sns_setting_view_, kit::Rect(150, -4, 150, 10))};
}

// Must run after buildCaptions, because entry i of texts goes to captions_[i].
void PostFormViewController::setCaptions() {
    const PostFormKind& kind = model_.kind();
    const std::array<std::string, 7> texts{kind.nameCaption, kind.infoCaption,
                                           "(It will make easier to search if you enter)",
                                           "Category", "Color", "Open level", "Open level "};
    for (std::size_t i = 0; i < texts.size(); ++i) captions_[i]->setText(localized(texts[i]));
    Icon_Name_Field_->setPlaceholder(localized(kind.namePlaceholder));
}

// A full-screen overlay with a 0.6-alpha dark background, a white title label and a web view. Both
// are inset 10 at the sides; the web view runs from y 30 to 10 above the bottom. It is added to
// the root last, so it covers the form, and viewDidLoad hides it.
void PostFormViewController::buildRulePage() {
    const kit::Rect bounds = view()->bounds();
    _publicPostRuleView = kit::View::create(bounds);
    _publicPostRuleView->setBackgroundColor(kit::Color::white(0, 0.6));
    _publicPostRuleLabel = kit::Label::create(kit::Rect(10, 10, bounds.width() - 20, 20));
    _publicPostRuleLabel->setFont(kit::Font::systemFont(14));
    _publicPostRuleLabel->setTextColor(kit::Color::white(1, 1));
    _publicPostRuleLabel->setBackgroundColor(kit::Color::clear());
    _publicPostRuleView->addSubview(_publicPostRuleLabel);
    _webView = kit::WebView::create(kit::Rect(10, 30, bounds.width() - 20, bounds.height() - 40));
    _publicPostRuleView->addSubview(_webView);
    view()->addSubview(_publicPostRuleView);
}

// viewDidLoad attaches this bar to both text inputs; its button calls closeKeyboard.
void PostFormViewController::buildKeyboardBar() {
    keyboardBar_ = makeKeyboardCloseBar(strongSelf<PostFormViewController>(), &PostFormViewController::closeKeyboard);
}

// Order matters here. imageStore is created before setData, which passes it to setUVIcon. The tag
// list and category/colour choices are reset before setData or setFirstData fill them, because
// setData appends tags to the existing list.
void PostFormViewController::viewDidLoad() {
    UVBaseViewController::viewDidLoad();
    _publicPostRuleView->setHidden(true);
    imageStore = ImageStore::initWithDelegate(weakSelf<PostFormViewController>());
    openSegmentedButtons_[1]->setSelected(true);
    grossSwitch_->addTarget(strongSelf<PostFormViewController>(), &PostFormViewController::grossOnOff,
                            kit::ControlEventValueChanged);
    model_.setListOfSelectedTags(std::make_shared<UVTagList>());
    model_.selectedCategory_Color = kit::Dict();
    mainScrollView->setContentSize(contentView->frame().size);
    activityView_->setHidden(true);
    not_open_view->setHidden(true);
    // Check_New_Post_ 0 means edit and 1 means new. Any other value sets no title and fills
    // nothing.
    if (Check_New_Post_ == 0) {
        setTitle(localized(model_.kind().editTitle));
        setData();
    } else if (Check_New_Post_ == 1) {
        setTitle(localized(model_.kind().newTitle));
        setFirstData();
    }
    // captions_[0] is set only when buildCaptions ran, so setCaptions is skipped for the icon
    // kind.
    if (captions_[0]) setCaptions();
    Icon_Name_Field_->setReturnKeyType(kit::ReturnKeyType::Done);
    Icon_Name_Field_->setDelegate(weakSelf<PostFormViewController>());
    Icon_Name_Field_->setInputAccessoryView(keyboardBar_);
    Icon_Details_Field_->setPlaceholder(localized("Explanation (within 100 characters)"));
    Icon_Details_Field_->setReturnKeyType(kit::ReturnKeyType::Done);
    Icon_Details_Field_->setDelegate(weakSelf<PostFormViewController>());
    Icon_Details_Field_->setInputAccessoryView(keyboardBar_);
    _indicator = kit::ActivityIndicatorView::create(kit::ActivityIndicatorStyle::Gray);
    _indicator->setCenter(_webView->center());
    _webView->setDelegate(weakSelf<PostFormViewController>());
}

// Sets up a new item: private, no gloss, the picture taken from getIconImage_, both chips cleared,
// and the empty tag list shown.
void PostFormViewController::setFirstData() {
    postButton_->setTitle(localized("Post"));
    model_.is_open = "0";
    model_.is_gross = "0";
    grossImage_->setHidden(true);
    icon_image_->setImage(getIconImage_);
    // The corner radius is 8 for icons and 0 for the others. masksToBounds clips the image to that
    // radius.
    icon_image_->layer().cornerRadius = model_.kind().previewCornerRadius;
    icon_image_->layer().masksToBounds = true;
    clearChoice(true);
    clearChoice(false);
    showTags();
}

// Fills the form from editedItem(). With no item, only the button title changes.
void PostFormViewController::setData() {
    const auto item = editedItem();
    postButton_->setTitle(localized("Edit"));
    if (!item) return;
    // Only public items can show a notice: status 1 shows none, status 3 the failed-review text,
    // status 2 the cannot-reopen text.
    if (item->is_open() == 1) {
        setOpen(true);
        const int status = item->open_status();
        if (status != 1) {
            not_open_view->setHidden(false);
            if (status == 3) not_open_label->setText(localized(model_.kind().failedReviewNotice));
            if (status == 2) not_open_label->setText(localized(model_.kind().cannotReopenNotice));
        }
    } else {
        setOpen(false);
    }
    // Gloss counts only for kinds with hasGloss. The model text, the overlay and the switch are
    // set from one flag, so the three agree.
    const bool gloss = model_.kind().hasGloss && editedItemGross() == 1;
    model_.is_gross = gloss ? "1" : "0";
    grossImage_->setHidden(!gloss);
    grossSwitch_->setOn(gloss);
    icon_image_->setUVIcon(editedItemPicture(), imageStore);
    icon_image_->layer().cornerRadius = model_.kind().previewCornerRadius;
    icon_image_->layer().masksToBounds = true;
    // An absent or empty name or description leaves its field as created.
    if (const auto& name = item->name(); name && !name->empty()) Icon_Name_Field_->setText(*name);
    if (const auto description = editedItemDescription(); description && !description->empty())
        Icon_Details_Field_->setText(*description);
    // An id of 0 means none, so the chip is cleared. Otherwise the id is passed as decimal text,
    // the form the model stores.
    if (item->category_id() != 0)
        showChoice(true, std::to_string(item->category_id()), item->category_name().value_or(""));
    else
        clearChoice(true);
    if (item->color_id() != 0)
        showChoice(false, std::to_string(item->color_id()), item->color_name().value_or(""));
    else
        clearChoice(false);
    // Tags parsed from the item's reply rows are pushed straight onto the list that viewDidLoad
    // just reset.
    if (const auto& tags = item->tags())
        for (auto& tag : replyRows(*tags, UVTag::fromReply)) model_.listOfSelectedTags()->push_back(std::move(tag));
    showTags();
}

void PostFormViewController::viewWillAppear(bool animated) {
    PostIconTopViewController::clearTabTitle();
    if (auto app = AppDelegate::shared()) app->setMainView(nullptr);
    // The tag picker edits the chosen list in place, also when left by its back button.
    showTags();
    UVBaseViewController::viewWillAppear(animated);
}

void PostFormViewController::viewWillDisappear(bool animated) {
    // Stops the store's pending image loads and ends this object's notification observations when
    // the screen leaves.
    imageStore->cancelAllConnections();
    kit::NotificationCenter::defaultCenter().removeObserver(this);
    UVBaseViewController::viewWillDisappear(animated);
}

void PostFormViewController::didReceiveMemoryWarning() {
    // Checks for null, because a memory warning can arrive before viewDidLoad has created the
    // store.
    if (imageStore) imageStore->clearAllImages();
    UVBaseViewController::didReceiveMemoryWarning();
}

void PostFormViewController::setButtonEnabled(bool enabled) { postButton_->setEnabled(enabled); }

// Text input.

bool PostFormViewController::textFieldShouldChangeCharactersInRange(kit::TextField& field, kit::TextRange range,
                                                                    const std::string& replacement) {
    // The name is limited to 20 UTF-16 units. A typed or pasted edit that would go past it is
    // refused whole, not cut short.
    return PostFormModel::acceptsEdit(field.text(), range, replacement, PostFormModel::kLongestName);
}

bool PostFormViewController::textFieldShouldReturn(kit::TextField& field) {
    field.resignFirstResponder();
    return true;
}

void PostFormViewController::textFieldDidBeginEditing(kit::TextField& field) {
    // Scrolls, animated, so the field's top lines up with the top of the view; the name field at y
    // 164 gives offset 164.
    mainScrollView->setContentOffset({0, field.frame().y()}, true);
}

bool PostFormViewController::textViewShouldChangeTextInRange(kit::TextView& view, kit::TextRange range,
                                                             const std::string& replacement) {
    // Only a replacement that is exactly "\n" closes the keyboard instead of inserting a line
    // break. Pasted text containing line breaks goes on to the 100-unit limit check.
    if (replacement == "\n") {
        view.resignFirstResponder();
        return false;
    }
    return PostFormModel::acceptsEdit(view.text(), range, replacement, PostFormModel::kLongestExplanation);
}

void PostFormViewController::textViewDidBeginEditing(kit::TextView& view) {
    mainScrollView->setContentOffset({0, view.frame().y()}, true);
}

// Resigns both inputs, so it works whichever one holds the keyboard.
void PostFormViewController::closeKeyboard(kit::Button& /*sender*/) {
    Icon_Name_Field_->resignFirstResponder();
    Icon_Details_Field_->resignFirstResponder();
}
