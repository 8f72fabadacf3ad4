#pragma once
// The composer's words-left number: a grey label (tag 500, system font 18) right-aligned in the
// view, 5 points from its right edge at 140 and 12 points for any other number.
#include <memory>
#include <string>

#include "ui/View.h"

namespace kit {
class Label;
}

class WordsLeftView final : public kit::View {
public:
    static constexpr int kLabelTag = 500;

    static std::shared_ptr<WordsLeftView> create(kit::Rect frame);
    explicit WordsLeftView(kit::Rect frame) : View(frame) {}

    int wordsNum() const { return wordsNum_; }
    void setWordsNum(int number);
    const std::shared_ptr<kit::Label>& labelWord() const { return labelWord_; }
    // The width of `text` in system font 18 wrapped within 100 points, without its fraction.
    static int getTextWidth(const std::string& text);

private:
    void build();  // the subviews, once the view is shared
    std::shared_ptr<kit::Label> labelWord_;
    int wordsNum_ = 0;
};
