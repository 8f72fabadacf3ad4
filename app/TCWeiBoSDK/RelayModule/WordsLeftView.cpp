/*
 * Shows the words-left number in one label, which is resized and moved to the view's right side
 * each time the number is set.
 */
#include "TCWeiBoSDK/RelayModule/WordsLeftView.h"

#include "ui/Label.h"
#include "ui/TextMetrics.h"

namespace {

constexpr double kFontSize = 18;
constexpr double kLabelHeight = 17;
constexpr int kFullCount = 140;

}  // namespace

// build runs after construction, so the label is added to a view already held by a shared pointer.
std::shared_ptr<WordsLeftView> WordsLeftView::create(kit::Rect frame) {
    auto view = std::make_shared<WordsLeftView>(frame);
    view->build();
    return view;
}

void WordsLeftView::build() {
    labelWord_ = kit::Label::create();
    labelWord_->setTag(kLabelTag);
    labelWord_->setFont(kit::Font::systemFont(kFontSize));
    labelWord_->setBackgroundColor(kit::Color::clear());
    labelWord_->setText(std::to_string(wordsNum_));
    addSubview(labelWord_);
}

int WordsLeftView::getTextWidth(const std::string& text) {
    return static_cast<int>(kit::sizeWithFont(text, kit::Font::systemFont(kFontSize), {100, kit::kUnlimitedExtent}).width);
}

void WordsLeftView::setWordsNum(int number) {
    wordsNum_ = number;
    const std::string text = std::to_string(number);
    labelWord_->setText(text);
    labelWord_->setFont(kit::Font::systemFont(kFontSize));
    labelWord_->setTextColor(kit::Color::rgba(0.5333, 0.5333, 0.5333, 1));
    // Adds 12 points to the measured text width.
    const double width = getTextWidth(text) + 12;
    const double margin = number == kFullCount ? 5 : 12;
    // The x position comes from the view's width at this moment, so a later resize leaves the
    // label in place until the next set.
    labelWord_->setFrame({frame().width() - width - margin, 0, width, kLabelHeight});
}
