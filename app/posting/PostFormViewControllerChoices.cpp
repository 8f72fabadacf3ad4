// The category, colour and tags of the form, public or private, and the gloss.
#include <algorithm>

#include "account/SettingDetailViewController.h"
#include "core/Localized.h"
#include "core/ReplyFields.h"
#include "core/ui/LocalizedAlert.h"
#include "core/ui/IconImage.h"
#include "foundation/Device.h"
#include "posting/PostFormViewController.h"
#include "posting/PostIconCategoryListViewController.h"
#include "posting/PostIconTagListViewController.h"
#include "ui/AlertView.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/NavigationController.h"
#include "ui/ScrollView.h"
#include "ui/Switch.h"

namespace {

// Values handed to the list picker as its categoryCheck and compared with the picker's
// "category_check" answer: 0 asks for categories, 1 for colours.
constexpr int kCategoryList = 0;
constexpr int kColorList = 1;
// Page id given to SettingDetailViewController by pushAboutPostRule to open the posting rules
// help.
constexpr int kPostingRulesPage = 7;

// True only when the device's first preferred language is exactly "en"; an empty list counts as
// not English. Every chip width depends on it through PostFormModel::chipWidth.
bool firstLanguageIsEnglish() {
    const auto& languages = kit::Device::current().preferredLanguages;
    return !languages.empty() && languages.front() == "en";
}

// Sizes a chip to `width` at its laid-out place, with its stretched picture, and puts its ✕ beside it.
void sizeChip(kit::Button& back, kit::ImageView& back2, kit::Button& batsu, double width, double batsuGap,
              const std::string& picture) {
    // Keeps the chip's laid-out x and y and replaces only its width and height; the plain image
    // view gets the same frame so it stays under the button.
    const kit::Rect frame(back.frame().x(), back.frame().y(), width, PostFormModel::kChipHeight);
    back.setFrame(frame);
    back2.setFrame(frame);
    // Both the normal and the highlighted state get the same stretched picture, so the chip looks
    // the same while pressed.
    const auto stretched = kit::Image::imageNamed(picture)->stretchableImage(5, 2);
    back.setBackgroundImage(stretched, kit::ControlStateNormal);
    back.setBackgroundImage(stretched, kit::ControlStateHighlighted);
    // The ✕ is placed at width plus gap rather than at the chip's x plus width, and keeps its own
    // y. For example, width 60 and gap 5 put a 17-point ✕ at x 65.
    batsu.setFrame(kit::Rect(width + batsuGap, batsu.frame().y(), 17, 17));
}

}  // namespace

// Category and colour.

std::array<kit::View*, 4> PostFormViewController::choiceChip(bool isCategory) const {
    // Callers only hide or show all four views together, so the order of the array matters to no
    // one here.
    if (isCategory) return {category_label_.get(), category_back_.get(), category_back_2.get(), category_batsu_button_.get()};
    return {color_label_.get(), color_back_.get(), color_back_2.get(), color_batsu_button_.get()};
}

// An entry without a record id names nothing the form could send: the choice stays as it was.
void PostFormViewController::postIconListSelected(const kit::Dict& selection) {
    const auto id = ReplyFields::recordId(selection["id"]);
    if (!id) return;
    // The picker's "category_check" decides which row the answer fills: 0 is the category and any
    // other value the colour. The id is stored as decimal text, so 42 becomes "42".
    showChoice(selection["category_check"].integerValue() == kCategoryList, std::to_string(*id),
               selection["name"].stringValue());
}

void PostFormViewController::showChoice(bool isCategory, const std::string& id, const std::string& name) {
    // Both choices live in one dictionary under "category" and "color"; a new pick overwrites that
    // key's previous id.
    model_.selectedCategory_Color.set(isCategory ? "category" : "color", id);
    auto& label = isCategory ? category_label_ : color_label_;
    label->setText(name);
    // Showing the chip hides the choose button, and clearChoice does the reverse, so each row
    // shows either the button or the chip.
    for (kit::View* view : choiceChip(isCategory)) view->setHidden(false);
    (isCategory ? category_button_ : color_button_)->setHidden(true);
    // The width comes from the name's UTF-16 length, not its byte count, so a three-character
    // Japanese name counts as 3 rather than 9.
    sizeChoiceChip(isCategory, kit::utf16Length(name));
}

void PostFormViewController::clearChoice(bool isCategory) {
    (isCategory ? category_label_ : color_label_)->setText("");
    for (kit::View* view : choiceChip(isCategory)) view->setHidden(true);
    (isCategory ? category_button_ : color_button_)->setHidden(false);
    // The key is set to an empty value instead of being erased from the dictionary.
    model_.selectedCategory_Color.set(isCategory ? "category" : "color", kit::Value());
}

void PostFormViewController::sizeChoiceChip(bool isCategory, std::size_t length) {
    // The false argument selects chipWidth's non-tag rule; tag chips pass true in setLabelSize.
    const double width = PostFormModel::chipWidth(length, firstLanguageIsEnglish(), false);
    if (isCategory)
        sizeChip(*category_back_, *category_back_2, *category_batsu_button_, width, 5, "color_2.png");
    else
        sizeChip(*color_back_, *color_back_2, *color_batsu_button_, width, 5, "category_2.png");
}

void PostFormViewController::pushCategoryButton(kit::Button& /*sender*/) { openListPicker(kCategoryList); }
void PostFormViewController::pushColorButton(kit::Button& /*sender*/) { openListPicker(kColorList); }

void PostFormViewController::openListPicker(int categoryCheck) {
    // The picker is told which list to show and which kind of content it is for, and it answers
    // through postIconListSelected.
    auto picker = PostIconCategoryListViewController::create();
    picker->setCategory_check(categoryCheck);
    picker->setContents_check(model_.kind().contents_check);
    picker->setDelegate(weakSelf<PostFormViewController>());
    // Without a navigation controller the picker is created but never shown.
    if (auto navigation = navigationController()) navigation->pushViewController(picker, true);
}

void PostFormViewController::pushCategoryBatsu(kit::Button& /*sender*/) { clearChoice(true); }
void PostFormViewController::pushColorBatsu(kit::Button& /*sender*/) { clearChoice(false); }

// Tags.

void PostFormViewController::pushPlussButton(kit::Button& /*sender*/) {
    // At the limit the tag picker is not opened and the three-tag alert is shown instead.
    if (model_.listOfSelectedTags()->size() >= PostFormModel::kMostTags) {
        pushAlert();
        return;
    }
    auto picker = PostIconTagListViewController::create();
    picker->setDelegate(weakSelf<PostFormViewController>());
    picker->setListOfSelectedTags(model_.listOfSelectedTags());
    if (auto navigation = navigationController()) navigation->pushViewController(picker, true);
}

void PostFormViewController::pushAlert() {
    showLocalizedAlert("Error", "You can only choose 3 tags.", "Yes");
}

// The picker's whole list replaces the model's, and every row is redrawn from it.
void PostFormViewController::postIconTagSelectedArray(const std::shared_ptr<UVTagList>& tags) {
    model_.setListOfSelectedTags(tags);
    showTags();
}

void PostFormViewController::postIconTagSelected(const std::shared_ptr<UVTag>& tag) {
    // When addTag refuses the tag, the alert is shown; the rows are redrawn either way.
    if (!model_.addTag(tag)) pushAlert();
    showTags();
}

void PostFormViewController::pushBatsu_1(kit::Button& /*sender*/) { removeTagRow(0); }
void PostFormViewController::pushBatsu_2(kit::Button& /*sender*/) { removeTagRow(1); }
void PostFormViewController::pushBatsu_3(kit::Button& /*sender*/) { removeTagRow(2); }

void PostFormViewController::removeTagRow(std::size_t index) {
    // An index past the list's end is ignored, so removeTag only ever gets a valid row.
    if (index >= model_.listOfSelectedTags()->size()) return;
    model_.removeTag(index);
    showTags();
}

void PostFormViewController::showTags() {
    const UVTagList& tags = *model_.listOfSelectedTags();
    // Only kMostTags rows exist. With 2 tags, rows 0 and 1 are shown and row 2 is hidden; with
    // more than kMostTags, only the first ones are shown.
    const std::size_t shown = std::min(tags.size(), PostFormModel::kMostTags);
    for (std::size_t row = 0; row < PostFormModel::kMostTags; ++row) {
        const bool visible = row < shown;
        for (kit::View* view : std::array<kit::View*, 4>{tagz_backs_[row].get(), tag_backs_2[row].get(),
                                                         tag_labels[row].get(), batsu_buttons[row].get()})
            view->setHidden(!visible);
        if (!visible) continue;
        const std::string name = tags[row]->name().value_or("");
        tag_labels[row]->setText(name);
        setLabelSize(kit::utf16Length(name), row);
    }
    // The hint is visible only while no tag is chosen.
    tag_explanation_label_->setHidden(!tags.empty());
    // At the limit the plus button disappears, so more tags can then come only from the picker's
    // whole-list answer.
    tag_plus_button_->setHidden(tags.size() >= PostFormModel::kMostTags);
    setTagAreaHeight(shown);
}

void PostFormViewController::setLabelSize(std::size_t length, std::size_t index) {
    sizeChip(*tagz_backs_[index], *tag_backs_2[index], *batsu_buttons[index],
             PostFormModel::chipWidth(length, firstLanguageIsEnglish(), true), 6, "tag_2.png");
}

// Both rows are placed from the fixed three-tag base values rather than from their current y, so
// repeated calls never add up shifts. For example, a shift of 30 puts the colour row at 455 and
// the settings block at 510.
void PostFormViewController::setTagAreaHeight(std::size_t tags) {
    const double height = PostFormModel::tagAreaHeight(tags);
    const double shift = PostFormModel::shiftForTags(tags);
    const kit::Rect area = tag_view_->frame();
    tag_view_->setFrame(kit::Rect(area.x(), area.y(), area.width(), height));
    // The background fills the resized area from its own origin.
    tag_background_->setFrame(kit::Rect(0, 0, area.width(), height));
    const kit::Rect color = color_view_->frame();
    color_view_->setFrame(kit::Rect(color.x(), kColorRowY - shift, color.width(), color.height()));
    const kit::Rect settings = sns_setting_view_->frame();
    sns_setting_view_->setFrame(kit::Rect(settings.x(), kSettingsBlockY - shift, settings.width(), settings.height()));
}

// Public, private and gloss.

void PostFormViewController::setOpen(bool open) {
    // The model keeps the open level as the text "1" or "0". The two segment buttons are set
    // opposite to each other, so exactly one of them shows as selected.
    model_.is_open = open ? "1" : "0";
    openSegmentedButtons_[0]->setSelected(open);
    openSegmentedButtons_[1]->setSelected(!open);
}

// Going private needs no status check, unlike pushOpenAction.
void PostFormViewController::pushNotOpenAction(kit::Button& /*sender*/) { setOpen(false); }

void PostFormViewController::grossOnOff() {
    // Reads the switch after it has changed. The model gets "1" or "0", and the gloss overlay is
    // shown only while the switch is on.
    const bool on = grossSwitch_->isOn();
    model_.is_gross = on ? "1" : "0";
    grossImage_->setHidden(!on);
    grossSwitch_->setSelected(on);
}

void PostFormViewController::pushAboutPostRule(kit::Button& /*sender*/) {
    auto help = SettingDetailViewController::create();
    help->setPageID(kPostingRulesPage);
    // The help screen hides the bottom bar while it is pushed.
    help->setHidesBottomBarWhenPushed(true);
    if (auto navigation = navigationController()) navigation->pushViewController(help, true);
}
